#include "sale/SaleInvoiceSession.h"

#include "sale/SaleDealStore.h"
#include "sale/SaleStoreSupport.h"

namespace corvans::sale {

std::optional<int> typedNumber(const QString& text)
{
    bool ok = false;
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
    if (text.trimmed().isEmpty())
        return NumberLeft::Nothing;
    const std::optional<int> number = typedNumber(text);
    if (mode == FormMode::Enter) {
        if (number && store.numberTaken(record.voucherType(), *number)) {
            if (message)
                *message = kInvoiceExists;
            return NumberLeft::Refused;
        }
        record.invoiceNo = number.value_or(0);
        const auto deal = number ? SaleDealStore(db, QString(), QDate()).load(*number) : std::nullopt;
        if (takeDealTerms(record, deal ? std::optional(deal->deal) : std::nullopt) == NumberLeft::Cleared) {
            record.setItem(SaleItem{kEmptyCode, QString(), 0, QString()});
            return NumberLeft::Cleared;
        }
        chooseItem(db, deal->deal.itemCode);
        record.itemName = deal->deal.itemName;
        return NumberLeft::Prefilled;
    }
    m_loaded = number ? store.load(record.voucherType(), *number) : std::nullopt;
    if (!m_loaded) {
        // Nothing of that number: the amounts go, nothing else.
        const QString saleType = record.saleType;
        SaleInvoice cleared = record;
        cleared.invoiceNo = number.value_or(0);
        cleared.vehicleNo.clear();
        cleared.quantity = cleared.rate = cleared.weight = cleared.bardana = 0;
        for (Charge* c : {&cleared.watta, &cleared.bardanaPrice, &cleared.loading, &cleared.discount, &cleared.brokery})
            *c = Charge{};
        cleared.saleType = saleType;
        record = calculateSaleInvoice(cleared);
        return NumberLeft::Cleared;
    }
    record = m_loaded->invoice;
    m_print = PrintKey{m_loaded->voucherType, m_loaded->invoiceNo};
    return NumberLeft::Loaded;
}

std::optional<Refusal> SaleInvoiceSession::save(SaleInvoiceStore& store)
{
    SaleInvoice saved;
    if (auto refusal = store.save(record, &saved))
        return refusal;
    m_print = PrintKey{saved.voucherType(), saved.invoiceNo};
    SaleInvoice next = record;
    next.vehicleNo.clear();
    next.loaderName.clear();
    next.quantity = next.rate = next.weight = next.bardana = next.munshiana = 0;
    for (Charge* c : {&next.watta, &next.bardanaPrice, &next.loading, &next.discount, &next.brokery})
        *c = Charge{};
    record = calculateSaleInvoice(next);
    proposeNumber(store);
    return std::nullopt;
}

std::optional<Refusal> SaleInvoiceSession::modify(SaleInvoiceStore& store)
{
    if (!m_loaded)
        return numberRefusal(kInvoiceNotFound);
    if (auto refusal = store.modify(record, *m_loaded))
        return refusal;
    m_print = PrintKey{m_loaded->voucherType, m_loaded->invoiceNo};
    proposeNumber(store);
    return std::nullopt;
}

std::optional<Refusal> SaleInvoiceSession::remove(SaleInvoiceStore& store)
{
    if (!m_loaded)
        return numberRefusal(kInvoiceNotFound);
    if (auto refusal = store.remove(record.voucherType(), record.invoiceNo, record.vDate, *m_loaded))
        return refusal;
    m_loaded.reset();
    proposeNumber(store);
    return std::nullopt;
}

}  // namespace corvans::sale
