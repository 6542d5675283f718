#pragma once
// What the sale and kara invoice sessions keep besides their own steps: the
// mode the menu command set, the record as the boxes show it, the invoice
// last loaded (the only one MODIFY and DELETE may act on) and the one PRINT
// prints.

#include "sale/DocumentSession.h"
#include "sale/SaleDeal.h"
#include "sale/SaleDealStore.h"
#include "sale/SaleStoreSupport.h"

#include <optional>

namespace corvans::sale {

template <class Record, class Loaded>
class InvoiceSession {
public:
    FormMode mode = FormMode::Enter;
    Record record;

    const std::optional<PrintKey>& printKey() const { return m_print; }
    bool hasLoaded() const { return m_loaded.has_value(); }

protected:
    // ENTER mode, a number left in the box: a number `taken` is refused
    // (`message` gets the text); a free one goes into the record with the
    // terms of the sale deal of that number (Prefilled), or without any
    // deal terms (Cleared).
    NumberLeft enterNumber(db::Database& db, std::optional<int> number, bool taken, QString* message)
    {
        if (taken) {
            if (message)
                *message = kInvoiceExists;
            return NumberLeft::Refused;
        }
        record.invoiceNo = number.value_or(0);
        const auto deal = number ? SaleDealStore(db, QString(), QDate()).load(*number) : std::nullopt;
        return takeDealTerms(record, deal ? std::optional(deal->deal) : std::nullopt);
    }

    // MODIFY or DELETE through `act` on the invoice loaded; refused with
    // "not found" while none is.
    template <class Act>
    std::optional<Refusal> onLoaded(Act act)
    {
        if (!m_loaded)
            return numberRefusal(kInvoiceNotFound);
        return act(*m_loaded);
    }

    std::optional<Loaded> m_loaded;
    std::optional<PrintKey> m_print;
};

}  // namespace corvans::sale
