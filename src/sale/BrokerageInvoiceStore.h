#pragma once
// The brokerage invoice's storage: its tblBrokeryInvoice row and its ledger
// rows under ("BI", number). SAVE, MODIFY and DELETE are each one
// transaction; a refusal writes nothing and a database failure throws
// db::DbError after the rollback. MODIFY rewrites each ledger row by the
// SrNo it was loaded with, so swapping the buyer and the seller moves each
// row once.

#include "platform/db/Database.h"
#include "sale/BrokerageInvoice.h"
#include "sale/SaleStoreSupport.h"

#include <optional>

namespace corvans::sale {

struct LoadedBrokerageInvoice {
    int invoiceNo = 0;
    BrokerageInvoice invoice;  // as stored, computed
    LoadedDocument document;
};

class BrokerageInvoiceStore {
public:
    BrokerageInvoiceStore(db::Database& db, QString userName, QDate today);

    int nextInvoiceNo();
    bool numberTaken(int invoiceNo);
    std::optional<LoadedBrokerageInvoice> load(int invoiceNo);

    // Refused: the number, the buyer/seller checks, both accounts must
    // exist, the date; "Brokery Invoice # already exist" for a number taken.
    std::optional<Refusal> save(const BrokerageInvoice& invoice, BrokerageInvoice* saved = nullptr);
    std::optional<Refusal> modify(const BrokerageInvoice& invoice, LoadedBrokerageInvoice& loaded);
    std::optional<Refusal> remove(int invoiceNo, const QDate& typedDate, const LoadedBrokerageInvoice& loaded);

private:
    std::optional<Refusal> checkEntry(const BrokerageInvoice& invoice);

    db::Database& m_db;
    QString m_user;
    QDate m_today;
};

}  // namespace corvans::sale
