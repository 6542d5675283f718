#include "sale/SaleInvoiceStore.h"

#include "ledger/PostingEntry.h"

namespace corvans::sale {

namespace {

// The number space of a voucher type: kara rows (no voucher type) are "SV".
const QString kNumberSpace = QStringLiteral("COALESCE(VoucherType, 'SV')");

std::optional<db::Row> invoiceRow(db::Database& db, const QString& voucherType, int invoiceNo, bool lock)
{
    QString sql = QStringLiteral("SELECT * FROM tblSaleInvoice WHERE VoucherType = ? AND InvoiceNo = ?");
    if (lock && db.engine() == db::Engine::PostgreSQL)
        sql += QStringLiteral(" FOR UPDATE");
    return db.selectOne(sql, {voucherType, invoiceNo});
}

ledger::DocumentKey ledgerKey(const QString& voucherType, int invoiceNo)
{
    return {voucherType, invoiceNo, QDate()};
}

const db::RecordMapping<SaleInvoice>& invoiceMapping()
{
    static const auto mapping = [] {
        db::RecordMapping<SaleInvoice> m(QStringLiteral("tblSaleInvoice"));
        mapFixedKey<SaleInvoice>(m, QStringLiteral("VoucherType"), [](const SaleInvoice& i) { return i.voucherType(); });
        m.key(QStringLiteral("InvoiceNo"), &SaleInvoice::invoiceNo)
            .column(QStringLiteral("VDate"), &SaleInvoice::vDate)
            .column(QStringLiteral("VehicleNo"), &SaleInvoice::vehicleNo)
            .column(QStringLiteral("BrokerCode"), &SaleInvoice::brokerCode)
            .column(QStringLiteral("ItemCode"), &SaleInvoice::itemCode)
            .column(QStringLiteral("Quantity"), &SaleInvoice::quantity)
            .column(QStringLiteral("Rate"), &SaleInvoice::rate)
            .column(QStringLiteral("Weight"), &SaleInvoice::weight)
            .column(QStringLiteral("Bardana"), &SaleInvoice::bardana);
        mapChargeTotal(m, QStringLiteral("Watta"), &SaleInvoice::watta);
        mapChargeTotal(m, QStringLiteral("Brokery"), &SaleInvoice::brokery);
        mapChargeTotal(m, QStringLiteral("Loading"), &SaleInvoice::loading);
        mapChargeTotal(m, QStringLiteral("Discount"), &SaleInvoice::discount);
        mapChargeTotal(m, QStringLiteral("BardanaPrice"), &SaleInvoice::bardanaPrice);
        m.column(QStringLiteral("BuyerCode"), &SaleInvoice::buyerCode)
            .column(QStringLiteral("IncomeCode"), &SaleInvoice::incomeCode)
            .column(QStringLiteral("Loader"), &SaleInvoice::loaderName)
            .column(QStringLiteral("Type"), &SaleInvoice::saleType)
            .column(QStringLiteral("Marka"), &SaleInvoice::marka)
            .column(QStringLiteral("Munshiana"), &SaleInvoice::munshiana);
        return m;
    }();
    return mapping;
}

}  // namespace

SaleInvoiceStore::SaleInvoiceStore(db::Database& db, QString userName, QDate today)
    : m_db(db), m_user(std::move(userName)), m_today(today)
{
}

int SaleInvoiceStore::nextInvoiceNo(const QString& voucherType)
{
    return nextNumber(m_db, QStringLiteral("SELECT MAX(InvoiceNo) FROM tblSaleInvoice WHERE %1 = ?").arg(kNumberSpace),
                      {voucherType});
}

bool SaleInvoiceStore::numberTaken(const QString& voucherType, int invoiceNo)
{
    if (m_db.selectOne(QStringLiteral("SELECT InvoiceNo FROM tblSaleInvoice WHERE %1 = ? AND InvoiceNo = ?")
                           .arg(kNumberSpace),
                       {voucherType, invoiceNo}))
        return true;
    return ledger::documentExists(m_db, ledgerKey(voucherType, invoiceNo));
}

QStringList SaleInvoiceStore::markas()
{
    QStringList out;
    for (const db::Row& r : m_db.select(QStringLiteral("SELECT DISTINCT Marka FROM tblSaleInvoice WHERE Marka IS NOT "
                                                       "NULL AND Marka <> '' ORDER BY Marka")))
        out << r.text(QStringLiteral("Marka"));
    return out;
}

std::optional<LoadedSaleInvoice> SaleInvoiceStore::load(const QString& voucherType, int invoiceNo)
{
    const auto r = invoiceRow(m_db, voucherType, invoiceNo, false);
    if (!r)
        return std::nullopt;
    SaleInvoice i;
    invoiceMapping().read(*r, i);
    i.saleType = saleTypeOfVoucher(voucherType);
    i.buyerName = partyNameUrdu(m_db, i.buyerCode);
    i.brokerName = partyNameUrdu(m_db, i.brokerCode);
    i.incomeName = partyNameUrdu(m_db, i.incomeCode);
    if (const auto item = saleItem(m_db, i.itemCode))
        i.setItem(*item);

    LoadedSaleInvoice loaded;
    loaded.voucherType = voucherType;
    loaded.invoiceNo = invoiceNo;
    loaded.invoice = saleInvoiceLoaded(i);
    const ledger::DocumentKey key = ledgerKey(voucherType, invoiceNo);
    loaded.document.ledger = ledger::storedDocument(m_db, key);
    loaded.document.srNoByLine = matchStoredRows(ledger::planRows(saleInvoicePostingRules(), loaded.invoice),
                                                 documentLedgerRows(m_db, key));
    loaded.document.rowPrint = rowFingerprint(*r);
    loaded.document.storedDate = i.vDate;
    return loaded;
}

SaleInvoice SaleInvoiceStore::prepared(const SaleInvoice& invoice)
{
    SaleInvoice i = invoice;
    // The goods account and the divisor are those of the record's own item.
    const auto item = saleItem(m_db, i.itemCode);
    i.weightFormula = item ? item->weightFormula : 0;
    i.itemAccountCode = item ? item->accountCode : QString();
    return calculateSaleInvoice(std::move(i));
}

std::optional<Refusal> SaleInvoiceStore::checkEntry(const SaleInvoice& invoice, EntryAction action)
{
    if (!numberInRange(invoice.invoiceNo))
        return numberRefusal(kInvoiceNumberRange);
    if (invoice.voucherType().isEmpty())
        return Refusal{kInvoiceNumberRange, QStringLiteral("cmbSaleType")};
    if (auto refusal = checkSaleInvoice(invoice, action))
        return refusal;
    if (!invoice.vDate.isValid())
        return dateRefusal(kDateMissing);
    if (dateClosed(m_db, invoice.vDate))
        return dateRefusal();
    return std::nullopt;
}

std::optional<Refusal> SaleInvoiceStore::save(const SaleInvoice& entered, SaleInvoice* saved)
{
    db::Transaction tx(m_db);
    const SaleInvoice invoice = prepared(entered);
    if (auto refusal = checkEntry(invoice, EntryAction::Save))
        return refusal;
    const QString type = invoice.voucherType();
    ledger::lockDocumentNumbers(m_db, {type});
    if (numberTaken(type, invoice.invoiceNo))
        return numberRefusal(kInvoiceExists);
    try {
        m_db.exec(invoiceMapping().insertSql(kStampColumns),
                  QVariantList{m_user, m_today} + invoiceMapping().insertValues(invoice));
    } catch (const db::DbError& e) {
        if (e.isUniqueViolation())
            return numberRefusal(kInvoiceExists);  // another user saved it first
        throw;
    }
    const ledger::PostingEntry entry =
        documentEntry({type, invoice.invoiceNo, invoice.vDate}, ledger::planRows(saleInvoicePostingRules(), invoice),
                      m_user, m_today);
    if (auto refusal = postingRefusal(entry.post(m_db).refusal))
        return refusal;
    tx.commit();
    if (saved)
        *saved = invoice;
    return std::nullopt;
}

std::optional<Refusal> SaleInvoiceStore::checkLoaded(const QString& voucherType, int invoiceNo,
                                                     const LoadedSaleInvoice& loaded)
{
    if (voucherType != loaded.voucherType || invoiceNo != loaded.invoiceNo || !numberInRange(invoiceNo))
        return numberRefusal(kInvoiceNotFound);
    const auto row = invoiceRow(m_db, voucherType, invoiceNo, true);
    if (!row)
        return numberRefusal(kInvoiceNotFound);
    if (rowFingerprint(*row) != loaded.document.rowPrint)
        return numberRefusal(ledger::kInvoiceChangedText);
    if (dateClosed(m_db, row->date(QStringLiteral("VDate"))))
        return dateRefusal();
    return std::nullopt;
}

std::optional<Refusal> SaleInvoiceStore::modify(const SaleInvoice& entered, LoadedSaleInvoice& loaded)
{
    {
        db::Transaction tx(m_db);
        const SaleInvoice invoice = prepared(entered);
        const QString type = invoice.voucherType();
        ledger::lockDocumentNumbers(m_db, {loaded.voucherType});
        if (auto refusal = checkLoaded(type, invoice.invoiceNo, loaded))
            return refusal;
        if (auto refusal = checkEntry(invoice, EntryAction::Modify))
            return refusal;
        m_db.exec(invoiceMapping().updateSql(kStampColumns), invoiceMapping().updateValues(invoice, {m_user, m_today}));
        const ledger::PostingEntry entry = documentEntry(
            {type, invoice.invoiceNo, invoice.vDate}, ledger::planRows(saleInvoicePostingRules(), invoice), m_user,
            m_today, loaded.document.srNoByLine);
        if (auto refusal = postingRefusal(entry.replace(m_db, loaded.document.ledger).refusal))
            return refusal;
        tx.commit();
    }
    loaded = load(loaded.voucherType, loaded.invoiceNo).value_or(loaded);
    return std::nullopt;
}

std::optional<Refusal> SaleInvoiceStore::remove(const QString& voucherType, int invoiceNo, const QDate& typedDate,
                                                const LoadedSaleInvoice& loaded)
{
    db::Transaction tx(m_db);
    ledger::lockDocumentNumbers(m_db, {loaded.voucherType});
    if (auto refusal = checkLoaded(voucherType, invoiceNo, loaded))
        return refusal;
    if (typedDate.isValid() && dateClosed(m_db, typedDate))
        return dateRefusal();
    m_db.exec(invoiceMapping().deleteSql(), {voucherType, invoiceNo});
    const std::optional<QDate> alsoDate = typedDate.isValid() ? std::optional(typedDate) : std::nullopt;
    if (auto refusal = postingRefusal(ledger::PostingEntry::remove(m_db, loaded.document.ledger, alsoDate)))
        return refusal;
    tx.commit();
    return std::nullopt;
}

}  // namespace corvans::sale
