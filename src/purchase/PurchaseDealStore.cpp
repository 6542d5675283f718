/*
 * Stores purchase deals in one table keyed by the deal number. Each write opens a transaction,
 * takes the deals' number lock, checks closed-period dates and codes, and commits only after every
 * check passes. Load reads the row by number and looks up the broker, seller and item names from
 * their codes. Modify and remove act on a deal loaded earlier and check it against the stored row
 * before writing.
 */
#include "purchase/PurchaseDealStore.h"

#include "ledger/DealCodes.h"
#include "ledger/PostingEntry.h"

namespace corvans::purchase {

namespace {

// The deals' own number lock, apart from every voucher type.
const QString kLockName = QStringLiteral("SODA BOOK");

// tblPurchaseSodaBook; the quantity is stored whole.
const db::RecordMapping<PurchaseDeal>& dealMapping()
{
    // Built once, on the first call. The quantity is written through whole(), so a fractional
    // quantity is stored whole; reading takes the stored decimal as it is.
    static const db::RecordMapping<PurchaseDeal> m =
        db::RecordMapping<PurchaseDeal>(QStringLiteral("tblPurchaseSodaBook"))
            .key(QStringLiteral("InvoiceNo"), &PurchaseDeal::invoiceNo)
            .column(QStringLiteral("VDate"), &PurchaseDeal::vDate)
            .column(QStringLiteral("BrokerCode"), &PurchaseDeal::brokerCode)
            .column(QStringLiteral("ItemCode"), &PurchaseDeal::itemCode)
            .column(
                QStringLiteral("Quantity"), [](const PurchaseDeal& d) { return whole(d.quantity).toVariant(); },
                [](PurchaseDeal& d, const db::Row& row, const QString& c) { d.quantity = row.decimal(c); })
            .column(QStringLiteral("Rate"), &PurchaseDeal::rate)
            .column(QStringLiteral("PRate"), &PurchaseDeal::pRate)
            .column(QStringLiteral("SellerCode"), &PurchaseDeal::sellerCode)
            .column(QStringLiteral("Loading"), &PurchaseDeal::loading)
            .column(QStringLiteral("Remarks"), &PurchaseDeal::remarks);
    return m;
}

const QString kTable = dealMapping().table();

// The deal's codes name an account or an item each; inside the write's
// transaction.
std::optional<Refusal> checkCodes(db::Database& db, const PurchaseDeal& deal)
{
    return ledger::checkDealCodes(db, {.broker = deal.brokerCode,
                                       .party = deal.sellerCode,
                                       .item = deal.itemCode,
                                       .partyField = QStringLiteral("utSellerName"),
                                       .partyMissing = texts::invoices::kSellerMissing});
}

}  // namespace

int PurchaseDealStore::nextNumber()
{
    return detail::nextNumber(m_db, kTable);
}

std::optional<LoadedDeal> PurchaseDealStore::load(int number)
{
    auto loaded = detail::loadRow(m_db, dealMapping(), number);
    if (!loaded)
        return std::nullopt;
    // The names are not columns of the table; they are looked up from the codes on every load.
    PurchaseDeal& d = loaded->record;
    ledger::nameAccounts(m_db, d, {{&PurchaseDeal::brokerCode, &PurchaseDeal::brokerName},
                                   {&PurchaseDeal::sellerCode, &PurchaseDeal::sellerName}});
    d.itemName = detail::itemUrduName(m_db, d.itemCode);
    return loaded;
}

std::optional<Refusal> PurchaseDealStore::save(const PurchaseDeal& deal, const QString& userName,
                                               const QDate& entryDate)
{
    // The number range and the deal's own figures need no database, so they are checked before the
    // transaction opens.
    if (auto refusal = detail::checkNumber(deal.invoiceNo, kSodaBookNumberRange))
        return refusal;
    if (auto refusal = checkPurchaseDeal(deal, EntryAction::Save))
        return refusal;
    db::Transaction tx(m_db);
    // The lock is taken before the row is read, so the existence check and the insert both run
    // under it.
    ledger::lockDocumentNumbers(m_db, {kLockName});
    if (auto refusal = detail::checkDates(m_db, deal.vDate))
        return refusal;
    if (detail::readRow(m_db, kTable, deal.invoiceNo))
        return Refusal{kSodaBookExists, kNumberField};
    if (auto refusal = checkCodes(m_db, deal))
        return refusal;
    // A failed insert gives the same refusal as a number that already exists.
    if (!detail::insertRow(m_db, dealMapping(), deal, userName, entryDate))
        return Refusal{kSodaBookExists, kNumberField};
    // The write takes effect only here; every earlier return leaves the transaction uncommitted.
    tx.commit();
    return std::nullopt;
}

std::optional<Refusal> PurchaseDealStore::modify(const LoadedDeal& loaded, const PurchaseDeal& deal,
                                                 const QString& userName, const QDate& entryDate)
{
    if (auto refusal = checkPurchaseDeal(deal, EntryAction::Modify))
        return refusal;
    db::Transaction tx(m_db);
    ledger::lockDocumentNumbers(m_db, {kLockName});
    // Checks, under the lock, the deal loaded against the stored row and the number, before
    // anything is written.
    if (auto refusal = detail::checkLoaded(m_db, kTable, loaded, deal.invoiceNo, kSodaBookNumberTexts))
        return refusal;
    // Both the new date and the loaded date are checked, so a deal can be moved neither into nor
    // out of a closed period.
    if (auto refusal = detail::checkDates(m_db, deal.vDate, {loaded.record.vDate}))
        return refusal;
    if (auto refusal = checkCodes(m_db, deal))
        return refusal;
    detail::updateRow(m_db, dealMapping(), deal, userName, entryDate);
    tx.commit();
    return std::nullopt;
}

// Takes the typed number and date rather than the loaded record's, so the checks below compare
// what the user typed with the deal loaded.
std::optional<Refusal> PurchaseDealStore::remove(const LoadedDeal& loaded, int typedNo, const QDate& typedDate)
{
    db::Transaction tx(m_db);
    ledger::lockDocumentNumbers(m_db, {kLockName});
    if (auto refusal = detail::checkLoaded(m_db, kTable, loaded, typedNo, kSodaBookNumberTexts))
        return refusal;
    if (auto refusal = detail::checkDates(m_db, typedDate, {loaded.record.vDate}))
        return refusal;
    // Deletes the row of the typed number, which has already passed checkLoaded against the deal
    // loaded.
    m_db.exec(dealMapping().deleteSql(), {typedNo});
    tx.commit();
    return std::nullopt;
}

}  // namespace corvans::purchase
