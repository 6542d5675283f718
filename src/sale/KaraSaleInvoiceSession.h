#pragma once
// The kara sale invoice form apart from its widgets: its mode, the invoice
// as the boxes show it, the number box's loader, SAVE, MODIFY and DELETE
// through the store, and what PRINT prints.
//
// Unlike the sale invoice, SAVE keeps every field for the next invoice (the
// number moves on), and kara numbers are taken over every sale and kara
// invoice.

#include "sale/InvoiceSession.h"
#include "sale/KaraSaleInvoice.h"
#include "sale/KaraSaleInvoiceStore.h"

#include <optional>

namespace corvans::sale {

class KaraSaleInvoiceSession : public InvoiceSession<KaraSaleInvoice, LoadedKaraInvoice> {
public:
    // The next number over every sale and kara invoice.
    void proposeNumber(KaraSaleInvoiceStore& store);
    // The number box was left with `text` in it; `message` gets the refusal.
    NumberLeft numberLeft(KaraSaleInvoiceStore& store, db::Database& db, const QString& text, QString* message);

    // SAVE: every field stays, the number moves on, PRINT prints the
    // invoice saved.
    std::optional<Refusal> save(KaraSaleInvoiceStore& store);
    // MODIFY and DELETE of the invoice loaded; on success the number moves on.
    std::optional<Refusal> modify(KaraSaleInvoiceStore& store);
    std::optional<Refusal> remove(KaraSaleInvoiceStore& store);
};

}  // namespace corvans::sale
