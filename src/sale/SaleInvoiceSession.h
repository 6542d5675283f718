#pragma once
// The sale invoice form apart from its widgets: its mode, the invoice as
// the boxes show it, the number box's loader, SAVE, MODIFY and DELETE
// through the store, and what PRINT prints.

#include "sale/DocumentSession.h"
#include "sale/SaleInvoice.h"
#include "sale/SaleInvoiceStore.h"

#include <QStringList>
#include <optional>

namespace corvans::sale {

class SaleInvoiceSession {
public:
    FormMode mode = FormMode::Enter;
    SaleInvoice record;

    // The sale type was left: the next free number of its voucher type.
    void proposeNumber(SaleInvoiceStore& store);
    // The item code changed: the record's own item (divisor and account).
    void chooseItem(db::Database& db, const QString& code);
    // The number box was left with `text` in it; `message` gets the refusal.
    NumberLeft numberLeft(SaleInvoiceStore& store, db::Database& db, const QString& text, QString* message);

    // SAVE: on success the amounts are cleared for the next invoice (date,
    // sale type, accounts, item and mark stay), the number moves on and
    // PRINT prints the invoice saved.
    std::optional<Refusal> save(SaleInvoiceStore& store);
    // MODIFY and DELETE of the invoice loaded; on success the number moves on.
    std::optional<Refusal> modify(SaleInvoiceStore& store);
    std::optional<Refusal> remove(SaleInvoiceStore& store);

    const std::optional<PrintKey>& printKey() const { return m_print; }
    bool hasLoaded() const { return m_loaded.has_value(); }

private:
    std::optional<LoadedSaleInvoice> m_loaded;
    std::optional<PrintKey> m_print;
};

}  // namespace corvans::sale
