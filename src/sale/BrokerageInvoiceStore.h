#pragma once
// The brokerage invoice's storage: its tblBrokeryInvoice row and its ledger
// rows under ("BI", number). SAVE, MODIFY and DELETE are each one
// transaction; a refusal writes nothing and a database failure throws
// db::DbError after the rollback. MODIFY rewrites each ledger row by the
// SrNo it was loaded with, so swapping the buyer and the seller moves each
// row once.

#include "platform/db/Database.h"
#include "sale/BrokerageInvoice.h"
#include "sale/DocumentStore.h"
#include "sale/SaleStoreSupport.h"

namespace corvans::sale {

using LoadedBrokerageInvoice = LoadedRecord<BrokerageInvoice>;

// Loads, saves, modifies and deletes as every numbered store does
// (NumberedDocumentStore). Refused besides the entry's checks: both accounts
// must exist; "Brokery Invoice # already exist" for a number taken.
class BrokerageInvoiceStore : public NumberedDocumentStore<BrokerageInvoice> {
public:
    BrokerageInvoiceStore(db::Database& db, QString userName, QDate today);

    int nextInvoiceNo();
    bool numberTaken(int invoiceNo) override;

private:
    QVariantList keyOf(int invoiceNo) const override;
    BrokerageInvoice completed(BrokerageInvoice stored) override;
    BrokerageInvoice prepared(const BrokerageInvoice& entered) const override;
    // The same checks for SAVE and MODIFY.
    std::optional<Refusal> checkEntry(const BrokerageInvoice& invoice, EntryAction action) override;
};

}  // namespace corvans::sale
