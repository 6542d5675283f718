#pragma once
// The storage of the purchase deals (tblPurchaseSodaBook): save / load by
// number / modify / delete, each one transaction. A deal posts nothing. Its
// number is the table's key: SAVE refuses a number already used, also when
// another user took it a moment before. MODIFY and DELETE act only on the
// deal loaded, and refuse it when another user changed or deleted it since.
// A date in the closed period is refused, the stored one too; so is a
// broker, seller or item code that names no account or item
// (ledger/DealCodes.h).

#include "purchase/DocumentStore.h"
#include "purchase/PurchaseDeal.h"

namespace corvans::purchase {

using LoadedDeal = LoadedRow<PurchaseDeal>;

class PurchaseDealStore {
public:
    explicit PurchaseDealStore(db::Database& db) : m_db(db) {}

    int nextNumber();
    // The deal of this number, its names filled in; nullopt when none.
    std::optional<LoadedDeal> load(int number);

    // nullopt when written; else the refusal, with nothing written.
    std::optional<Refusal> save(const PurchaseDeal& deal, const QString& userName, const QDate& entryDate);
    std::optional<Refusal> modify(const LoadedDeal& loaded, const PurchaseDeal& deal, const QString& userName,
                                  const QDate& entryDate);
    std::optional<Refusal> remove(const LoadedDeal& loaded, int typedNo, const QDate& typedDate);

private:
    db::Database& m_db;
};

}  // namespace corvans::purchase
