#include "sale/KaraSaleInvoiceStore.h"

#include "ledger/PostingEntry.h"

namespace corvans::sale {

namespace {

std::optional<db::Row> karaRow(db::Database& db, int invoiceNo, bool lock)
{
    QString sql = QStringLiteral("SELECT * FROM tblSaleInvoice WHERE InvoiceNo = ? AND Type = ?");
    if (lock && db.engine() == db::Engine::PostgreSQL)
        sql += QStringLiteral(" FOR UPDATE");
    return db.selectOne(sql, {invoiceNo, kKaraType});
}

ledger::DocumentKey ledgerKey(int invoiceNo)
{
    return {kKaraVoucherType, invoiceNo, QDate()};
}

const db::RecordMapping<KaraSaleInvoice>& karaMapping()
{
    static const auto mapping = [] {
        db::RecordMapping<KaraSaleInvoice> m(QStringLiteral("tblSaleInvoice"));
        m.key(QStringLiteral("InvoiceNo"), &KaraSaleInvoice::invoiceNo);
        mapFixedKey<KaraSaleInvoice>(m, QStringLiteral("Type"), [](const KaraSaleInvoice&) { return kKaraType; });
        m.column(QStringLiteral("VDate"), &KaraSaleInvoice::vDate)
            .column(QStringLiteral("VehicleNo"), &KaraSaleInvoice::vehicleNo)
            .column(QStringLiteral("BrokerCode"), &KaraSaleInvoice::brokerCode)
            .column(QStringLiteral("ItemCode"), &KaraSaleInvoice::itemCode)
            .column(QStringLiteral("Quantity"), &KaraSaleInvoice::quantity)
            .column(QStringLiteral("Rate"), &KaraSaleInvoice::rate)
            .column(QStringLiteral("Weight"), &KaraSaleInvoice::weight)
            .column(QStringLiteral("Bardana"), &KaraSaleInvoice::bardana);
        mapChargeTotal(m, QStringLiteral("Brokery"), &KaraSaleInvoice::brokery);
        mapChargeTotal(m, QStringLiteral("Loading"), &KaraSaleInvoice::loading);
        mapChargeTotal(m, QStringLiteral("Discount"), &KaraSaleInvoice::discount);
        m.column(QStringLiteral("BuyerCode"), &KaraSaleInvoice::buyerCode)
            .column(QStringLiteral("IncomeCode"), &KaraSaleInvoice::incomeCode)
            .column(QStringLiteral("Loader"), &KaraSaleInvoice::loaderName);
        return m;
    }();
    return mapping;
}

}  // namespace

KaraSaleInvoiceStore::KaraSaleInvoiceStore(db::Database& db, QString userName, QDate today)
    : m_db(db), m_user(std::move(userName)), m_today(today)
{
}

int KaraSaleInvoiceStore::nextInvoiceNo()
{
    return nextNumber(m_db, QStringLiteral("SELECT MAX(InvoiceNo) FROM tblSaleInvoice"));
}

bool KaraSaleInvoiceStore::numberTaken(int invoiceNo)
{
    if (m_db.selectOne(QStringLiteral("SELECT InvoiceNo FROM tblSaleInvoice WHERE InvoiceNo = ?"), {invoiceNo}))
        return true;
    return ledger::documentExists(m_db, ledgerKey(invoiceNo));
}

std::optional<LoadedKaraInvoice> KaraSaleInvoiceStore::load(int invoiceNo)
{
    const auto r = karaRow(m_db, invoiceNo, false);
    if (!r)
        return std::nullopt;
    KaraSaleInvoice i;
    karaMapping().read(*r, i);
    i.buyerName = partyNameUrdu(m_db, i.buyerCode);
    i.brokerName = partyNameUrdu(m_db, i.brokerCode);
    i.incomeName = partyNameUrdu(m_db, i.incomeCode);
    if (const auto item = saleItem(m_db, i.itemCode))
        i.itemName = item->nameUrdu;

    LoadedKaraInvoice loaded;
    loaded.invoiceNo = invoiceNo;
    loaded.invoice = karaInvoiceLoaded(i);
    const ledger::DocumentKey key = ledgerKey(invoiceNo);
    loaded.document.ledger = ledger::storedDocument(m_db, key);
    loaded.document.srNoByLine = matchStoredRows(ledger::planRows(karaInvoicePostingRules(), loaded.invoice),
                                                 documentLedgerRows(m_db, key));
    loaded.document.rowPrint = rowFingerprint(*r);
    loaded.document.storedDate = i.vDate;
    return loaded;
}

std::optional<Refusal> KaraSaleInvoiceStore::checkEntry(const KaraSaleInvoice& invoice, EntryAction action)
{
    if (!numberInRange(invoice.invoiceNo))
        return numberRefusal(kInvoiceNumberRange);
    if (auto refusal = checkKaraInvoice(invoice, action))
        return refusal;
    if (!invoice.vDate.isValid())
        return dateRefusal(kDateMissing);
    if (dateClosed(m_db, invoice.vDate))
        return dateRefusal();
    return std::nullopt;
}

std::optional<Refusal> KaraSaleInvoiceStore::save(const KaraSaleInvoice& entered, KaraSaleInvoice* saved)
{
    db::Transaction tx(m_db);
    const KaraSaleInvoice invoice = calculateKaraInvoice(entered);
    if (auto refusal = checkEntry(invoice, EntryAction::Save))
        return refusal;
    // Every sale and kara number counts: both types' writers wait.
    ledger::lockDocumentNumbers(m_db, {kSaleVoucherType, kSaleChanaVoucherType});
    if (numberTaken(invoice.invoiceNo))
        return numberRefusal(kInvoiceExists);
    try {
        m_db.exec(karaMapping().insertSql(kStampColumns),
                  QVariantList{m_user, m_today} + karaMapping().insertValues(invoice));
    } catch (const db::DbError& e) {
        if (e.isUniqueViolation())
            return numberRefusal(kInvoiceExists);
        throw;
    }
    const ledger::PostingEntry entry =
        documentEntry({kKaraVoucherType, invoice.invoiceNo, invoice.vDate},
                      ledger::planRows(karaInvoicePostingRules(), invoice), m_user, m_today);
    if (auto refusal = postingRefusal(entry.post(m_db).refusal))
        return refusal;
    tx.commit();
    if (saved)
        *saved = invoice;
    return std::nullopt;
}

std::optional<Refusal> KaraSaleInvoiceStore::checkLoaded(int invoiceNo, const LoadedKaraInvoice& loaded)
{
    if (invoiceNo != loaded.invoiceNo || !numberInRange(invoiceNo))
        return numberRefusal(kInvoiceNotFound);
    // The document kind: only a kara row of the number lets the ledger be touched.
    const auto row = karaRow(m_db, invoiceNo, true);
    if (!row)
        return numberRefusal(kInvoiceNotFound);
    if (rowFingerprint(*row) != loaded.document.rowPrint)
        return numberRefusal(ledger::kInvoiceChangedText);
    if (dateClosed(m_db, row->date(QStringLiteral("VDate"))))
        return dateRefusal();
    return std::nullopt;
}

std::optional<Refusal> KaraSaleInvoiceStore::modify(const KaraSaleInvoice& entered, LoadedKaraInvoice& loaded)
{
    {
        db::Transaction tx(m_db);
        const KaraSaleInvoice invoice = calculateKaraInvoice(entered);
        ledger::lockDocumentNumbers(m_db, {kSaleVoucherType, kSaleChanaVoucherType});
        if (auto refusal = checkLoaded(invoice.invoiceNo, loaded))
            return refusal;
        if (auto refusal = checkEntry(invoice, EntryAction::Modify))
            return refusal;
        m_db.exec(karaMapping().updateSql(kStampColumns), karaMapping().updateValues(invoice, {m_user, m_today}));
        const ledger::PostingEntry entry = documentEntry(
            {kKaraVoucherType, invoice.invoiceNo, invoice.vDate}, ledger::planRows(karaInvoicePostingRules(), invoice),
            m_user, m_today, loaded.document.srNoByLine);
        if (auto refusal = postingRefusal(entry.replace(m_db, loaded.document.ledger).refusal))
            return refusal;
        tx.commit();
    }
    loaded = load(loaded.invoiceNo).value_or(loaded);
    return std::nullopt;
}

std::optional<Refusal> KaraSaleInvoiceStore::remove(int invoiceNo, const QDate& typedDate,
                                                    const LoadedKaraInvoice& loaded)
{
    db::Transaction tx(m_db);
    ledger::lockDocumentNumbers(m_db, {kSaleVoucherType, kSaleChanaVoucherType});
    if (auto refusal = checkLoaded(invoiceNo, loaded))
        return refusal;
    if (typedDate.isValid() && dateClosed(m_db, typedDate))
        return dateRefusal();
    m_db.exec(karaMapping().deleteSql(), {invoiceNo, kKaraType});
    const std::optional<QDate> alsoDate = typedDate.isValid() ? std::optional(typedDate) : std::nullopt;
    if (auto refusal = postingRefusal(ledger::PostingEntry::remove(m_db, loaded.document.ledger, alsoDate)))
        return refusal;
    tx.commit();
    return std::nullopt;
}

}  // namespace corvans::sale
