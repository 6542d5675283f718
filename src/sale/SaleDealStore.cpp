#include "sale/SaleDealStore.h"

#include "ledger/PostingEntry.h"

namespace corvans::sale {

namespace {

// Serialises the writers of the book on PostgreSQL (SQLite's write
// transaction already does).
const QString kDealLock = QStringLiteral("SaleSodaBook");

const db::RecordMapping<SaleDeal>& dealMapping()
{
    static const auto mapping = db::RecordMapping<SaleDeal>(QStringLiteral("tblSaleSodaBook"))
        .key(QStringLiteral("InvoiceNo"), &SaleDeal::invoiceNo)
        .column(QStringLiteral("VDate"), &SaleDeal::vDate)
        .column(QStringLiteral("BrokerCode"), &SaleDeal::brokerCode)
        .column(QStringLiteral("ItemCode"), &SaleDeal::itemCode)
        .column(QStringLiteral("Quantity"), &SaleDeal::quantity)
        .column(QStringLiteral("Rate"), &SaleDeal::rate)
        .column(QStringLiteral("PRate"), &SaleDeal::pRate)
        .column(QStringLiteral("BuyerCode"), &SaleDeal::buyerCode)
        .column(QStringLiteral("Loading"), &SaleDeal::loading)
        .column(QStringLiteral("Remarks"), &SaleDeal::remarks);
    return mapping;
}

std::optional<db::Row> dealRow(db::Database& db, int dealNo, bool lock)
{
    QString sql = QStringLiteral("SELECT * FROM tblSaleSodaBook WHERE InvoiceNo = ?");
    if (lock && db.engine() == db::Engine::PostgreSQL)
        sql += QStringLiteral(" FOR UPDATE");
    return db.selectOne(sql, {dealNo});
}

}  // namespace

SaleDealStore::SaleDealStore(db::Database& db, QString userName, QDate today)
    : m_db(db), m_user(std::move(userName)), m_today(today)
{
}

int SaleDealStore::nextDealNo()
{
    return nextNumber(m_db, QStringLiteral("SELECT MAX(InvoiceNo) FROM tblSaleSodaBook"));
}

std::optional<LoadedSaleDeal> SaleDealStore::load(int dealNo)
{
    const auto r = dealRow(m_db, dealNo, false);
    if (!r)
        return std::nullopt;
    LoadedSaleDeal loaded;
    SaleDeal& d = loaded.deal;
    dealMapping().read(*r, d);
    d.brokerName = partyNameUrdu(m_db, d.brokerCode);
    d.buyerName = partyNameUrdu(m_db, d.buyerCode);
    if (const auto item = saleItem(m_db, d.itemCode))
        d.itemName = item->nameUrdu;
    loaded.rowPrint = rowFingerprint(*r);
    return loaded;
}

std::optional<Refusal> SaleDealStore::save(const SaleDeal& deal)
{
    if (!numberInRange(deal.invoiceNo))
        return numberRefusal(kSodaBookNumberRange);
    if (auto refusal = checkSaleDeal(deal, EntryAction::Save))
        return refusal;
    db::Transaction tx(m_db);
    ledger::lockDocumentNumbers(m_db, {kDealLock});
    if (!deal.vDate.isValid())
        return dateRefusal(kDateMissing);
    if (dateClosed(m_db, deal.vDate))
        return dateRefusal();
    if (dealRow(m_db, deal.invoiceNo, false))
        return numberRefusal(kSodaBookExists);
    try {
        m_db.exec(dealMapping().insertSql(kStampColumns),
                  QVariantList{m_user, m_today} + dealMapping().insertValues(deal));
    } catch (const db::DbError& e) {
        if (e.isUniqueViolation())
            return numberRefusal(kSodaBookExists);  // another user saved it first
        throw;
    }
    tx.commit();
    return std::nullopt;
}

std::optional<Refusal> SaleDealStore::checkLoaded(int dealNo, const LoadedSaleDeal& loaded, bool lock)
{
    if (dealNo != loaded.deal.invoiceNo || !numberInRange(dealNo))
        return numberRefusal(kSodaBookNotFound);
    const auto row = dealRow(m_db, dealNo, lock);
    if (!row)
        return numberRefusal(kSodaBookNotFound);
    if (rowFingerprint(*row) != loaded.rowPrint)
        return numberRefusal(kDealChanged);
    if (dateClosed(m_db, row->date(QStringLiteral("VDate"))))
        return dateRefusal();
    return std::nullopt;
}

std::optional<Refusal> SaleDealStore::modify(const SaleDeal& deal, LoadedSaleDeal& loaded)
{
    if (auto refusal = checkSaleDeal(deal, EntryAction::Modify))
        return refusal;
    {
        db::Transaction tx(m_db);
        ledger::lockDocumentNumbers(m_db, {kDealLock});
        if (auto refusal = checkLoaded(deal.invoiceNo, loaded, true))
            return refusal;
        if (!deal.vDate.isValid())
            return dateRefusal(kDateMissing);
        if (dateClosed(m_db, deal.vDate))
            return dateRefusal();
        m_db.exec(dealMapping().updateSql(kStampColumns), dealMapping().updateValues(deal, {m_user, m_today}));
        tx.commit();
    }
    loaded = load(deal.invoiceNo).value_or(loaded);
    return std::nullopt;
}

std::optional<Refusal> SaleDealStore::remove(int dealNo, const LoadedSaleDeal& loaded)
{
    db::Transaction tx(m_db);
    ledger::lockDocumentNumbers(m_db, {kDealLock});
    if (auto refusal = checkLoaded(dealNo, loaded, true))
        return refusal;
    m_db.exec(dealMapping().deleteSql(), {dealNo});
    tx.commit();
    return std::nullopt;
}

}  // namespace corvans::sale
