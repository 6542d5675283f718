#pragma once
// The sale invoice form apart from its widgets: its mode, the invoice as
// the boxes show it, the number box's loader, SAVE, MODIFY and DELETE
// through the store, and what PRINT prints.

#include "sale/InvoiceSession.h"
#include "sale/SaleInvoice.h"
#include "sale/SaleInvoiceStore.h"

#include <QStringList>
#include <optional>

namespace corvans::sale {

class SaleInvoiceSession : public InvoiceSession<SaleInvoice, LoadedSaleInvoice> {
public:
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
};

}  // namespace corvans::sale
