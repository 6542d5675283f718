#pragma once
// The sale soda book's storage: tblSaleSodaBook, one row per deal. A deal
// posts nothing. SAVE, MODIFY and DELETE are each one transaction; a refusal
// writes nothing and a database failure throws db::DbError after the
// rollback.

#include "platform/db/Database.h"
#include "sale/DocumentStore.h"
#include "sale/SaleDeal.h"
#include "sale/SaleStoreSupport.h"

#include <optional>

namespace corvans::sale {

// A deal as loaded, with what MODIFY and DELETE check later.
struct LoadedSaleDeal {
    SaleDeal deal;
    QString rowPrint;
};

class SaleDealStore : public DocumentStore<SaleDeal> {
public:
    SaleDealStore(db::Database& db, QString userName, QDate today);

    // The largest deal number plus one; 1 for an empty book.
    int nextDealNo();
    // The deal of that number with the names of its accounts and item.
    std::optional<LoadedSaleDeal> load(int dealNo);

    // Refused: a number outside 1..32767, a missing or closed date, the
    // broker and buyer check, a broker, buyer or item code that names no
    // account or item (ledger/DealCodes.h; MODIFY too), a number already in
    // the book.
    std::optional<Refusal> save(const SaleDeal& deal);
    // Only the deal that was loaded, still as it was loaded: otherwise
    // "not found" (another number in the box, or the deal is gone) or
    // "changed". The new and the stored date must both be open. On success
    // `loaded` holds the deal as now stored.
    std::optional<Refusal> modify(const SaleDeal& deal, LoadedSaleDeal& loaded);
    std::optional<Refusal> remove(int dealNo, const LoadedSaleDeal& loaded);
};

}  // namespace corvans::sale
