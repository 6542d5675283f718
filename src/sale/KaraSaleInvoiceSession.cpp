/*
 * Drives the kara invoice form's number box and its SAVE, MODIFY and DELETE against a
 * KaraSaleInvoiceStore. It keeps three things: the invoice the boxes show in `record`, the invoice
 * last loaded in `m_loaded`, and what PRINT prints in `m_print`. In enter mode, leaving the number
 * box goes through enterNumber. In the other modes it loads the stored kara invoice or clears the
 * amounts. After each successful write the box is given the store's next number.
 */
#include "sale/KaraSaleInvoiceSession.h"

#include "sale/SaleDeal.h"
#include "sale/SaleDealStore.h"
#include "sale/SaleStoreSupport.h"

namespace corvans::sale {

void KaraSaleInvoiceSession::proposeNumber(KaraSaleInvoiceStore& store)
{
    record.invoiceNo = store.nextInvoiceNo();
}

NumberLeft KaraSaleInvoiceSession::numberLeft(KaraSaleInvoiceStore& store, db::Database& db, const QString& text,
                                              QString* message)
{
    if (text.trimmed().isEmpty())
        return NumberLeft::Nothing;
    // Text that is not a number gives nullopt, and in enter mode numberTaken is then not asked.
    const std::optional<int> number = typedNumber(text);
    if (mode == FormMode::Enter) {
        const NumberLeft outcome = enterNumber(db, number, number && store.numberTaken(*number), message);
        if (outcome != NumberLeft::Refused)
            record = calculateKaraInvoice(record);
        return outcome;
    }
    // Text that is not a number leaves nothing loaded and takes the cleared branch with number 0.
    m_loaded = number ? store.load(*number) : std::nullopt;
    if (!m_loaded) {
        // No kara invoice of that number: the amounts go, nothing else.
        record.invoiceNo = number.value_or(0);
        clearAmounts(record);
        record = calculateKaraInvoice(record);
        return NumberLeft::Cleared;
    }
    record = m_loaded->invoice;
    m_print = PrintKey{kKaraVoucherType, m_loaded->invoiceNo};
    return NumberLeft::Loaded;
}

std::optional<Refusal> KaraSaleInvoiceSession::save(KaraSaleInvoiceStore& store)
{
    KaraSaleInvoice saved;
    if (auto refusal = store.save(record, &saved))
        return refusal;
    m_print = PrintKey{kKaraVoucherType, saved.invoiceNo};
    record = saved;
    // The saved fields stay in `record`; only the number moves on to the store's next one.
    proposeNumber(store);
    return std::nullopt;
}

std::optional<Refusal> KaraSaleInvoiceSession::modify(KaraSaleInvoiceStore& store)
{
    if (auto refusal = onLoaded([&](LoadedKaraInvoice& loaded) { return store.modify(record, loaded); }))
        return refusal;
    m_print = PrintKey{kKaraVoucherType, m_loaded->invoiceNo};
    record = calculateKaraInvoice(record);
    proposeNumber(store);
    return std::nullopt;
}

std::optional<Refusal> KaraSaleInvoiceSession::remove(KaraSaleInvoiceStore& store)
{
    if (auto refusal = onLoaded([&](const LoadedKaraInvoice& loaded) {
            return store.remove(record.invoiceNo, record.vDate, loaded);
        }))
        return refusal;
    // Forgets the deleted invoice, so it is no longer the loaded one.
    m_loaded.reset();
    proposeNumber(store);
    return std::nullopt;
}

}  // namespace corvans::sale
