#include "purchase/PurchaseDealStore.h"

#include "ledger/PostingEntry.h"

namespace corvans::purchase {

namespace {

const QString kTable = QStringLiteral("tblPurchaseSodaBook");
// The deals' own number lock, apart from every voucher type.
const QString kLockName = QStringLiteral("SODA BOOK");

const QStringList kColumns = {QStringLiteral("InvoiceNo"), QStringLiteral("VDate"),    QStringLiteral("BrokerCode"),
                              QStringLiteral("ItemCode"),  QStringLiteral("Quantity"), QStringLiteral("Rate"),
                              QStringLiteral("PRate"),     QStringLiteral("SellerCode"), QStringLiteral("Loading"),
                              QStringLiteral("Remarks"),   QStringLiteral("UserName"), QStringLiteral("EntryDate")};

QVariantList valuesOf(const PurchaseDeal& d, const QString& user, const QDate& today)
{
    return {d.invoiceNo,   d.vDate,         d.brokerCode,         d.itemCode, whole(d.quantity).toVariant(),
            d.rate.toVariant(), d.pRate.toVariant(), d.sellerCode, d.loading,  d.remarks,
            user,          today};
}

}  // namespace

int PurchaseDealStore::nextNumber()
{
    return detail::nextNumber(m_db, kTable);
}

std::optional<LoadedDeal> PurchaseDealStore::load(int number)
{
    const auto row = detail::readRow(m_db, kTable, number);
    if (!row)
        return std::nullopt;
    LoadedDeal loaded;
    PurchaseDeal& d = loaded.record;
    d.invoiceNo = int(row->integer(QStringLiteral("InvoiceNo")));
    d.vDate = row->date(QStringLiteral("VDate"));
    d.brokerCode = row->text(QStringLiteral("BrokerCode"));
    d.brokerName = detail::partyUrduName(m_db, d.brokerCode);
    d.sellerCode = row->text(QStringLiteral("SellerCode"));
    d.sellerName = detail::partyUrduName(m_db, d.sellerCode);
    d.itemCode = row->text(QStringLiteral("ItemCode"));
    d.itemName = detail::itemUrduName(m_db, d.itemCode);
    d.quantity = row->decimal(QStringLiteral("Quantity"));
    d.rate = row->decimal(QStringLiteral("Rate"));
    d.pRate = row->decimal(QStringLiteral("PRate"));
    d.loading = row->text(QStringLiteral("Loading"));
    d.remarks = row->text(QStringLiteral("Remarks"));
    loaded.rowPrint = detail::rowPrint(m_db, kTable, number, false);
    return loaded;
}

std::optional<Refusal> PurchaseDealStore::save(const PurchaseDeal& deal, const QString& userName,
                                               const QDate& entryDate)
{
    if (auto refusal = detail::checkNumber(deal.invoiceNo))
        return refusal;
    if (auto refusal = checkPurchaseDeal(deal, EntryAction::Save))
        return refusal;
    db::Transaction tx(m_db);
    ledger::lockDocumentNumbers(m_db, {kLockName});
    if (auto refusal = detail::checkDates(m_db, deal.vDate))
        return refusal;
    if (detail::readRow(m_db, kTable, deal.invoiceNo))
        return Refusal{kSodaBookExists, kNumberField};
    try {
        detail::insertRow(m_db, kTable, kColumns, valuesOf(deal, userName, entryDate));
    } catch (const db::DbError& e) {
        if (e.isUniqueViolation())
            return Refusal{kSodaBookExists, kNumberField};
        throw;
    }
    tx.commit();
    return std::nullopt;
}

std::optional<Refusal> PurchaseDealStore::checkLoaded(const LoadedDeal& loaded, int typedNo)
{
    if (auto refusal = detail::checkNumber(typedNo))
        return refusal;
    if (typedNo != loaded.record.invoiceNo)
        return Refusal{kInvoiceNotFound, kNumberField};
    const QString now = detail::rowPrint(m_db, kTable, typedNo, true);
    if (now.isEmpty())
        return Refusal{kInvoiceNotFound, kNumberField};
    if (now != loaded.rowPrint)
        return Refusal{kSodaBookChanged, kNumberField};
    return std::nullopt;
}

std::optional<Refusal> PurchaseDealStore::modify(const LoadedDeal& loaded, const PurchaseDeal& deal,
                                                 const QString& userName, const QDate& entryDate)
{
    if (auto refusal = checkPurchaseDeal(deal, EntryAction::Modify))
        return refusal;
    db::Transaction tx(m_db);
    ledger::lockDocumentNumbers(m_db, {kLockName});
    if (auto refusal = checkLoaded(loaded, deal.invoiceNo))
        return refusal;
    if (auto refusal = detail::checkDates(m_db, deal.vDate, {loaded.record.vDate}))
        return refusal;
    detail::updateRow(m_db, kTable, kColumns, valuesOf(deal, userName, entryDate), deal.invoiceNo);
    tx.commit();
    return std::nullopt;
}

std::optional<Refusal> PurchaseDealStore::remove(const LoadedDeal& loaded, int typedNo, const QDate& typedDate)
{
    db::Transaction tx(m_db);
    ledger::lockDocumentNumbers(m_db, {kLockName});
    if (auto refusal = checkLoaded(loaded, typedNo))
        return refusal;
    if (auto refusal = detail::checkDates(m_db, typedDate, {loaded.record.vDate}))
        return refusal;
    detail::deleteRow(m_db, kTable, typedNo);
    tx.commit();
    return std::nullopt;
}

}  // namespace corvans::purchase
