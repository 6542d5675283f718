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
    const std::optional<int> number = typedNumber(text);
    if (mode == FormMode::Enter) {
        if (number && store.numberTaken(*number)) {
            if (message)
                *message = kInvoiceExists;
            return NumberLeft::Refused;
        }
        record.invoiceNo = number.value_or(0);
        const auto deal = number ? SaleDealStore(db, QString(), QDate()).load(*number) : std::nullopt;
        const NumberLeft outcome = takeDealTerms(record, deal ? std::optional(deal->deal) : std::nullopt);
        record = calculateKaraInvoice(record);
        return outcome;
    }
    m_loaded = number ? store.load(*number) : std::nullopt;
    if (!m_loaded) {
        // No kara invoice of that number: the amounts go, nothing else.
        KaraSaleInvoice cleared = record;
        cleared.invoiceNo = number.value_or(0);
        cleared.vehicleNo.clear();
        cleared.quantity = cleared.rate = cleared.weight = cleared.bardana = 0;
        for (Charge* c : {&cleared.loading, &cleared.discount, &cleared.brokery})
            *c = Charge{};
        record = calculateKaraInvoice(cleared);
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
    proposeNumber(store);
    return std::nullopt;
}

std::optional<Refusal> KaraSaleInvoiceSession::modify(KaraSaleInvoiceStore& store)
{
    if (!m_loaded)
        return numberRefusal(kInvoiceNotFound);
    if (auto refusal = store.modify(record, *m_loaded))
        return refusal;
    m_print = PrintKey{kKaraVoucherType, m_loaded->invoiceNo};
    record = calculateKaraInvoice(record);
    proposeNumber(store);
    return std::nullopt;
}

std::optional<Refusal> KaraSaleInvoiceSession::remove(KaraSaleInvoiceStore& store)
{
    if (!m_loaded)
        return numberRefusal(kInvoiceNotFound);
    if (auto refusal = store.remove(record.invoiceNo, record.vDate, *m_loaded))
        return refusal;
    m_loaded.reset();
    proposeNumber(store);
    return std::nullopt;
}

}  // namespace corvans::sale
