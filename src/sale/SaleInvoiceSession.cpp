/*
 * Holds the sale invoice record the form shows and decides what leaving the number box does in
 * each mode. It then carries SAVE, MODIFY and DELETE to the store and updates the record, the
 * loaded copy and the print key from the outcome. numberLeft fills m_loaded outside Enter mode,
 * and modify and remove work through that loaded copy. Each successful action ends by proposing
 * the next number.
 */
#include "sale/SaleInvoiceSession.h"

#include "sale/SaleDealStore.h"
#include "sale/SaleStoreSupport.h"

namespace corvans::sale {

std::optional<int> typedNumber(const QString& text)
{
    bool ok = false;
    // Surrounding spaces are ignored: " 12 " gives 12, while "12a" or a number outside
    // numberInRange gives nullopt.
    const int n = text.trimmed().toInt(&ok);
    if (!ok || !numberInRange(n))
        return std::nullopt;
    return n;
}

void SaleInvoiceSession::proposeNumber(SaleInvoiceStore& store)
{
    record.invoiceNo = store.nextInvoiceNo(record.voucherType());
}

void SaleInvoiceSession::chooseItem(db::Database& db, const QString& code)
{
    if (const auto item = saleItem(db, code))
        record.setItem(*item);
    else
        record.setItem(SaleItem{code, QString(), 0, QString()});
    record = calculateSaleInvoice(record);
}

NumberLeft SaleInvoiceSession::numberLeft(SaleInvoiceStore& store, db::Database& db, const QString& text,
                                          QString* message)
{
    // A blank box changes nothing and touches neither the store nor the database.
    if (text.trimmed().isEmpty())
        return NumberLeft::Nothing;
    const std::optional<int> number = typedNumber(text);
    if (mode == FormMode::Enter) {
        const Decimal quantityBefore = record.quantity;
        const NumberLeft outcome =
            enterNumber(db, number, number && store.numberTaken(record.voucherType(), *number), message);
        if (outcome == NumberLeft::Cleared) {
            // A cleared entry drops the item back to the empty code, with no divisor or account.
            record.setItem(SaleItem{kEmptyCode, QString(), 0, QString()});
        } else if (outcome == NumberLeft::Prefilled) {
            // The deal's item brings its divisor and account; its name stays the deal's.
            const QString dealItemName = record.itemName;
            chooseItem(db, record.itemCode);
            record.itemName = dealItemName;
            // The deal's quantity is a changed quantity: the charges follow it.
            if (record.quantity != quantityBefore)
                record = saleInvoiceBoxLeft(record, SaleBox::Quantity);
        }
        return outcome;
    }
    // Outside Enter mode the typed number is looked up; an unparsed number skips the store and
    // counts as not found.
    m_loaded = number ? store.load(record.voucherType(), *number) : std::nullopt;
    if (!m_loaded) {
        // Nothing of that number: the amounts go, nothing else.
        record.invoiceNo = number.value_or(0);
        clearAmounts(record);
        record.watta = record.bardanaPrice = Charge{};
        record = calculateSaleInvoice(record);
        return NumberLeft::Cleared;
    }
    record = m_loaded->invoice;
    m_print = PrintKey{m_loaded->voucherType, m_loaded->invoiceNo};
    return NumberLeft::Loaded;
}

std::optional<Refusal> SaleInvoiceSession::save(SaleInvoiceStore& store)
{
    SaleInvoice saved;
    // A refusal returns before anything in the session changes.
    if (auto refusal = store.save(record, &saved))
        return refusal;
    m_print = PrintKey{saved.voucherType(), saved.invoiceNo};
    SaleInvoice next = record;
    clearAmounts(next);
    next.loaderName.clear();
    next.munshiana = 0;
    next.watta = next.bardanaPrice = Charge{};
    record = calculateSaleInvoice(next);
    // The number is proposed after the record is rebuilt, because the rebuilt copy still carries
    // the saved invoice's number.
    proposeNumber(store);
    return std::nullopt;
}

std::optional<Refusal> SaleInvoiceSession::modify(SaleInvoiceStore& store)
{
    if (auto refusal = onLoaded([&](LoadedSaleInvoice& loaded) { return store.modify(record, loaded); }))
        return refusal;
    // m_loaded is read only after onLoaded has succeeded; the print key follows the loaded
    // invoice's type and number.
    m_print = PrintKey{m_loaded->voucherType, m_loaded->invoiceNo};
    proposeNumber(store);
    return std::nullopt;
}

std::optional<Refusal> SaleInvoiceSession::remove(SaleInvoiceStore& store)
{
    if (auto refusal = onLoaded([&](const LoadedSaleInvoice& loaded) {
            return store.remove(record.voucherType(), record.invoiceNo, record.vDate, loaded);
        }))
        return refusal;
    // The deleted invoice is no longer held as loaded.
    m_loaded.reset();
    proposeNumber(store);
    return std::nullopt;
}

}  // namespace corvans::sale
