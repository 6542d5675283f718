#include "sale/BrokerageInvoiceStore.h"

#include "ledger/PostingEntry.h"

namespace corvans::sale {

namespace {

std::optional<db::Row> brokerageRow(db::Database& db, int invoiceNo, bool lock)
{
    QString sql = QStringLiteral("SELECT * FROM tblBrokeryInvoice WHERE InvoiceNo = ?");
    if (lock && db.engine() == db::Engine::PostgreSQL)
        sql += QStringLiteral(" FOR UPDATE");
    return db.selectOne(sql, {invoiceNo});
}

ledger::DocumentKey ledgerKey(int invoiceNo)
{
    return {kBrokerageVoucherType, invoiceNo, QDate()};
}

const db::RecordMapping<BrokerageInvoice>& brokerageMapping()
{
    static const auto mapping = db::RecordMapping<BrokerageInvoice>(QStringLiteral("tblBrokeryInvoice"))
        .key(QStringLiteral("InvoiceNo"), &BrokerageInvoice::invoiceNo)
        .column(QStringLiteral("VDate"), &BrokerageInvoice::vDate)
        .column(QStringLiteral("VehicleNo"), &BrokerageInvoice::vehicleNo)
        .column(QStringLiteral("BuyerCode"), &BrokerageInvoice::buyerCode)
        .column(QStringLiteral("ItemCode"), &BrokerageInvoice::itemCode)
        .column(QStringLiteral("Quantity"), &BrokerageInvoice::quantity)
        .column(QStringLiteral("Rate"), &BrokerageInvoice::rate)
        .column(QStringLiteral("BrokerySeller"), &BrokerageInvoice::brokerySellerTotal)
        .column(QStringLiteral("BrokeryBuyer"), &BrokerageInvoice::brokeryBuyerTotal)
        .column(QStringLiteral("Discount"), &BrokerageInvoice::discountTotal)
        .column(QStringLiteral("SellerCode"), &BrokerageInvoice::sellerCode)
        .column(QStringLiteral("IncomeCode"), &BrokerageInvoice::incomeCode);
    return mapping;
}

bool accountExists(db::Database& db, const QString& code)
{
    return db.selectOne(QStringLiteral("SELECT PartyCode FROM tblPartyInfo WHERE PartyCode = ?"), {code}).has_value();
}

}  // namespace

BrokerageInvoiceStore::BrokerageInvoiceStore(db::Database& db, QString userName, QDate today)
    : m_db(db), m_user(std::move(userName)), m_today(today)
{
}

int BrokerageInvoiceStore::nextInvoiceNo()
{
    return nextNumber(m_db, QStringLiteral("SELECT MAX(InvoiceNo) FROM tblBrokeryInvoice"));
}

bool BrokerageInvoiceStore::numberTaken(int invoiceNo)
{
    return brokerageRow(m_db, invoiceNo, false).has_value() || ledger::documentExists(m_db, ledgerKey(invoiceNo));
}

std::optional<LoadedBrokerageInvoice> BrokerageInvoiceStore::load(int invoiceNo)
{
    const auto r = brokerageRow(m_db, invoiceNo, false);
    if (!r)
        return std::nullopt;
    BrokerageInvoice i;
    brokerageMapping().read(*r, i);
    i.buyerName = partyNameUrdu(m_db, i.buyerCode);
    i.sellerName = partyNameUrdu(m_db, i.sellerCode);
    i.incomeName = partyNameUrdu(m_db, i.incomeCode);
    if (const auto item = saleItem(m_db, i.itemCode))
        i.itemName = item->nameUrdu;

    LoadedBrokerageInvoice loaded;
    loaded.invoiceNo = invoiceNo;
    loaded.invoice = brokerageInvoiceLoaded(i);
    const ledger::DocumentKey key = ledgerKey(invoiceNo);
    loaded.document.ledger = ledger::storedDocument(m_db, key);
    loaded.document.srNoByLine = matchStoredRows(ledger::planRows(brokerageInvoicePostingRules(), loaded.invoice),
                                                 documentLedgerRows(m_db, key));
    loaded.document.rowPrint = rowFingerprint(*r);
    loaded.document.storedDate = i.vDate;
    return loaded;
}

std::optional<Refusal> BrokerageInvoiceStore::checkEntry(const BrokerageInvoice& invoice)
{
    if (!numberInRange(invoice.invoiceNo))
        return numberRefusal(kInvoiceNumberRange);
    if (auto refusal = checkBrokerageInvoice(invoice))
        return refusal;
    if (!accountExists(m_db, invoice.buyerCode))
        return Refusal{QStringLiteral("Buyer A/C is missing, Please check buyer name."), QStringLiteral("utBuyerName")};
    if (!accountExists(m_db, invoice.sellerCode))
        return Refusal{QStringLiteral("Seller A/C is missing, Please check seller name."),
                       QStringLiteral("utSellerName")};
    if (!invoice.vDate.isValid())
        return dateRefusal(kDateMissing);
    if (dateClosed(m_db, invoice.vDate))
        return dateRefusal();
    return std::nullopt;
}

std::optional<Refusal> BrokerageInvoiceStore::save(const BrokerageInvoice& entered, BrokerageInvoice* saved)
{
    db::Transaction tx(m_db);
    const BrokerageInvoice invoice = calculateBrokerageInvoice(entered);
    if (auto refusal = checkEntry(invoice))
        return refusal;
    ledger::lockDocumentNumbers(m_db, {kBrokerageVoucherType});
    if (numberTaken(invoice.invoiceNo))
        return numberRefusal(kBrokeryInvoiceExists);
    try {
        m_db.exec(brokerageMapping().insertSql(kStampColumns),
                  QVariantList{m_user, m_today} + brokerageMapping().insertValues(invoice));
    } catch (const db::DbError& e) {
        if (e.isUniqueViolation())
            return numberRefusal(kBrokeryInvoiceExists);
        throw;
    }
    const ledger::PostingEntry entry =
        documentEntry({kBrokerageVoucherType, invoice.invoiceNo, invoice.vDate},
                      ledger::planRows(brokerageInvoicePostingRules(), invoice), m_user, m_today);
    if (auto refusal = postingRefusal(entry.post(m_db).refusal))
        return refusal;
    tx.commit();
    if (saved)
        *saved = invoice;
    return std::nullopt;
}

std::optional<Refusal> BrokerageInvoiceStore::checkLoaded(int invoiceNo, const LoadedBrokerageInvoice& loaded)
{
    if (invoiceNo != loaded.invoiceNo || !numberInRange(invoiceNo))
        return numberRefusal(kInvoiceNotFound);
    const auto row = brokerageRow(m_db, invoiceNo, true);
    if (!row)
        return numberRefusal(kInvoiceNotFound);
    if (rowFingerprint(*row) != loaded.document.rowPrint)
        return numberRefusal(ledger::kInvoiceChangedText);
    if (dateClosed(m_db, row->date(QStringLiteral("VDate"))))
        return dateRefusal();
    return std::nullopt;
}

std::optional<Refusal> BrokerageInvoiceStore::modify(const BrokerageInvoice& entered, LoadedBrokerageInvoice& loaded)
{
    {
        db::Transaction tx(m_db);
        const BrokerageInvoice invoice = calculateBrokerageInvoice(entered);
        ledger::lockDocumentNumbers(m_db, {kBrokerageVoucherType});
        if (auto refusal = checkLoaded(invoice.invoiceNo, loaded))
            return refusal;
        if (auto refusal = checkEntry(invoice))
            return refusal;
        m_db.exec(brokerageMapping().updateSql(kStampColumns),
                  brokerageMapping().updateValues(invoice, {m_user, m_today}));
        const ledger::PostingEntry entry = documentEntry(
            {kBrokerageVoucherType, invoice.invoiceNo, invoice.vDate},
            ledger::planRows(brokerageInvoicePostingRules(), invoice), m_user, m_today, loaded.document.srNoByLine);
        if (auto refusal = postingRefusal(entry.replace(m_db, loaded.document.ledger).refusal))
            return refusal;
        tx.commit();
    }
    loaded = load(loaded.invoiceNo).value_or(loaded);
    return std::nullopt;
}

std::optional<Refusal> BrokerageInvoiceStore::remove(int invoiceNo, const QDate& typedDate,
                                                     const LoadedBrokerageInvoice& loaded)
{
    db::Transaction tx(m_db);
    ledger::lockDocumentNumbers(m_db, {kBrokerageVoucherType});
    if (auto refusal = checkLoaded(invoiceNo, loaded))
        return refusal;
    if (typedDate.isValid() && dateClosed(m_db, typedDate))
        return dateRefusal();
    m_db.exec(brokerageMapping().deleteSql(), {invoiceNo});
    const std::optional<QDate> alsoDate = typedDate.isValid() ? std::optional(typedDate) : std::nullopt;
    if (auto refusal = postingRefusal(ledger::PostingEntry::remove(m_db, loaded.document.ledger, alsoDate)))
        return refusal;
    tx.commit();
    return std::nullopt;
}

}  // namespace corvans::sale
