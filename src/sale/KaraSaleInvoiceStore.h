#pragma once
// The kara sale invoice's storage: its tblSaleInvoice row (Type "KARA", no
// voucher type) and its ledger rows under ("SV", number). SAVE, MODIFY and
// DELETE are each one transaction; a refusal writes nothing and a database
// failure throws db::DbError after the rollback.
//
// Kara and "SV" sale invoices share one number space (the schema's unique
// key on (COALESCE(VoucherType, 'SV'), InvoiceNo)), so ("SV", number) in the
// ledger always belongs to one document. Every statement that touches the
// ledger runs only after the kara row of that number is found in the same
// transaction: a number that holds a sale invoice is never reached.

#include "platform/db/Database.h"
#include "sale/DocumentStore.h"
#include "sale/KaraSaleInvoice.h"
#include "sale/SaleStoreSupport.h"

namespace corvans::sale {

using LoadedKaraInvoice = LoadedRecord<KaraSaleInvoice>;

// Loads, saves, modifies and deletes as every numbered store does
// (NumberedDocumentStore).
class KaraSaleInvoiceStore : public NumberedDocumentStore<KaraSaleInvoice> {
public:
    KaraSaleInvoiceStore(db::Database& db, QString userName, QDate today);

    // The largest number of every sale and kara invoice plus one.
    int nextInvoiceNo();
    // Any sale or kara invoice has the number (or ledger rows under ("SV", it)).
    bool numberTaken(int invoiceNo) override;

private:
    // The kara invoice of that number (never a sale invoice's row).
    QVariantList keyOf(int invoiceNo) const override;
    KaraSaleInvoice completed(KaraSaleInvoice stored) override;
    KaraSaleInvoice prepared(const KaraSaleInvoice& entered) const override;
    std::optional<Refusal> checkEntry(const KaraSaleInvoice& invoice, EntryAction action) override;
};

}  // namespace corvans::sale
