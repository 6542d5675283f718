#include "purchase/InvoiceStore.h"

namespace corvans::purchase {

namespace {

QVariant amount(const Decimal& d)
{
    return d.toVariant();
}

// The columns both invoice tables share, read into the common fields.
void readCommon(PurchaseInvoiceCommon& r, const db::Row& row)
{
    r.invoiceNo = int(row.integer(QStringLiteral("InvoiceNo")));
    r.vDate = row.date(QStringLiteral("VDate"));
    r.vehicleNo = row.text(QStringLiteral("VehicleNo"));
    r.loaderName = row.text(QStringLiteral("Loader"));
    r.brokerCode = row.text(QStringLiteral("BrokerCode"));
    r.itemCode = row.text(QStringLiteral("ItemCode"));
    r.sellerCode = row.text(QStringLiteral("SellerCode"));
    r.incomeCode = row.text(QStringLiteral("IncomeCode"));
    r.quantity = row.decimal(QStringLiteral("Quantity"));
    r.rate = row.decimal(QStringLiteral("Rate"));
    r.weight = row.decimal(QStringLiteral("Weight"));
    r.bardana = row.decimal(QStringLiteral("Bardana"));
    r.vibration = row.decimal(QStringLiteral("Vibration"));
    r.karayaKanta = row.decimal(QStringLiteral("KarayaKanta"));
    r.munshiana = row.decimal(QStringLiteral("Munshiana"));
    r.unloadingTotal = row.decimal(QStringLiteral("Unloading"));
    r.taxTotal = row.decimal(QStringLiteral("Tax"));
    r.brokerySellerTotal = row.decimal(QStringLiteral("BrokerySeller"));
    r.discountTotal = row.decimal(QStringLiteral("Discount"));
}

// --- tblPurchaseInvoice ----------------------------------------------------------

QVariantList purchaseInvoiceValues(const PurchaseInvoice& r, const QString& user, const QDate& today)
{
    return {r.invoiceNo,
            r.vDate,
            r.vehicleNo,
            r.brokerCode,
            r.itemCode,
            amount(whole(r.quantity)),
            amount(r.rate),
            amount(r.weight),
            amount(r.bardana),
            amount(r.jurmana),
            amount(r.wattaTotal),
            amount(r.kacherTotal),
            amount(r.namiTotal),
            amount(r.karayaKanta),
            amount(r.brokerySellerTotal),
            amount(r.unloadingTotal),
            amount(r.discountTotal),
            amount(r.taxTotal),
            r.sellerCode,
            r.incomeCode,
            user,
            today,
            r.loaderName,
            amount(r.munshiana),
            amount(r.vibration)};
}

PurchaseInvoice readPurchaseInvoice(const db::Row& row)
{
    PurchaseInvoice r;
    readCommon(r, row);
    r.jurmana = row.decimal(QStringLiteral("Jurmana"));
    r.wattaTotal = row.decimal(QStringLiteral("Watta"));
    r.kacherTotal = row.decimal(QStringLiteral("Kacher"));
    r.namiTotal = row.decimal(QStringLiteral("Nami"));
    return r;
}

InvoiceTable<PurchaseInvoice> purchaseInvoiceTable()
{
    return {QStringLiteral("tblPurchaseInvoice"),
            kPurchaseVoucherType,
            {QStringLiteral("InvoiceNo"),   QStringLiteral("VDate"),     QStringLiteral("VehicleNo"),
             QStringLiteral("BrokerCode"),  QStringLiteral("ItemCode"),  QStringLiteral("Quantity"),
             QStringLiteral("Rate"),        QStringLiteral("Weight"),    QStringLiteral("Bardana"),
             QStringLiteral("Jurmana"),     QStringLiteral("Watta"),     QStringLiteral("Kacher"),
             QStringLiteral("Nami"),        QStringLiteral("KarayaKanta"), QStringLiteral("BrokerySeller"),
             QStringLiteral("Unloading"),   QStringLiteral("Discount"),  QStringLiteral("Tax"),
             QStringLiteral("SellerCode"),  QStringLiteral("IncomeCode"), QStringLiteral("UserName"),
             QStringLiteral("EntryDate"),   QStringLiteral("Loader"),    QStringLiteral("Munshiana"),
             QStringLiteral("Vibration")},
            &purchaseInvoiceValues,
            &readPurchaseInvoice,
            &purchaseInvoicePostingRules,
            &checkPurchaseInvoice,
            [](PurchaseInvoice r) { return withPerUnitValuesFromTotals(std::move(r)); }};
}

// --- tblPurchaseChana ------------------------------------------------------------

QVariantList purchaseChanaValues(const PurchaseChana& r, const QString& user, const QDate& today)
{
    return {r.invoiceNo,
            r.vDate,
            r.vehicleNo,
            r.brokerCode,
            r.itemCode,
            amount(whole(r.quantity)),
            amount(r.rate),
            amount(r.weight),
            amount(r.nami),
            amount(r.bardana),
            amount(r.vibration),
            amount(r.kundi),
            amount(r.kacher),
            amount(r.damage),
            amount(r.sabzDana),
            amount(r.watta),
            amount(r.karayaKanta),
            amount(r.brokerySellerTotal),
            amount(r.unloadingTotal),
            amount(r.discountTotal),
            amount(r.taxTotal),
            r.sellerCode,
            r.incomeCode,
            user,
            today,
            r.loaderName,
            amount(r.munshiana)};
}

PurchaseChana readPurchaseChana(const db::Row& row)
{
    PurchaseChana r;
    readCommon(r, row);
    r.nami = row.decimal(QStringLiteral("Nami"));
    r.kundi = row.decimal(QStringLiteral("Kundi"));
    r.kacher = row.decimal(QStringLiteral("Kacher"));
    r.damage = row.decimal(QStringLiteral("Damage"));
    r.sabzDana = row.decimal(QStringLiteral("SabzDana"));
    r.watta = row.decimal(QStringLiteral("Watta"));
    return r;
}

InvoiceTable<PurchaseChana> purchaseChanaTable()
{
    return {QStringLiteral("tblPurchaseChana"),
            kChanaVoucherType,
            {QStringLiteral("InvoiceNo"),  QStringLiteral("VDate"),      QStringLiteral("VehicleNo"),
             QStringLiteral("BrokerCode"), QStringLiteral("ItemCode"),   QStringLiteral("Quantity"),
             QStringLiteral("Rate"),       QStringLiteral("Weight"),     QStringLiteral("Nami"),
             QStringLiteral("Bardana"),    QStringLiteral("Vibration"),  QStringLiteral("Kundi"),
             QStringLiteral("Kacher"),     QStringLiteral("Damage"),     QStringLiteral("SabzDana"),
             QStringLiteral("Watta"),      QStringLiteral("KarayaKanta"), QStringLiteral("BrokerySeller"),
             QStringLiteral("Unloading"),  QStringLiteral("Discount"),   QStringLiteral("Tax"),
             QStringLiteral("SellerCode"), QStringLiteral("IncomeCode"), QStringLiteral("UserName"),
             QStringLiteral("EntryDate"),  QStringLiteral("Loader"),     QStringLiteral("Munshiana")},
            &purchaseChanaValues,
            &readPurchaseChana,
            &purchaseChanaPostingRules,
            &checkPurchaseChana,
            [](PurchaseChana r) { return withPerUnitValuesFromTotals(std::move(r)); }};
}

// The refusal the user reads for the posting entry's.
std::optional<Refusal> refusalOf(ledger::PostingRefusal refusal)
{
    switch (refusal) {
    case ledger::PostingRefusal::None:
        return std::nullopt;
    case ledger::PostingRefusal::DateClosed:
        return Refusal{kDateClosed, kDateField};
    case ledger::PostingRefusal::Changed:
        return Refusal{ledger::kInvoiceChangedText, kNumberField};
    case ledger::PostingRefusal::NoRows:
    case ledger::PostingRefusal::BothSides:
    case ledger::PostingRefusal::NegativeSide:
    case ledger::PostingRefusal::Unbalanced:
        break;
    }
    return Refusal{kNotBalanced, kNumberField};
}

}  // namespace

std::map<int, long long> matchStoredRows(const std::vector<ledger::PlannedRow>& planned,
                                         const std::vector<StoredLedgerRow>& stored)
{
    std::map<int, long long> byLine;
    std::vector<bool> taken(stored.size(), false);
    const auto sameSide = [](const ledger::PlannedRow& p, const StoredLedgerRow& s) {
        return p.side == ledger::Side::Debit ? !s.debit.isZero() || s.credit.isZero() : !s.credit.isZero();
    };
    const auto sameAmount = [](const ledger::PlannedRow& p, const StoredLedgerRow& s) {
        return p.debit() == s.debit && p.credit() == s.credit;
    };
    const std::function<bool(const ledger::PlannedRow&, const StoredLedgerRow&)> passes[] = {
        [&](const auto& p, const auto& s) { return p.account == s.account && sameAmount(p, s); },
        [&](const auto& p, const auto& s) { return p.account == s.account && sameSide(p, s); },
        [&](const auto& p, const auto& s) { return sameSide(p, s); },
    };
    for (const auto& pass : passes) {
        for (const ledger::PlannedRow& p : planned) {
            if (byLine.contains(p.line))
                continue;
            for (size_t i = 0; i < stored.size(); ++i) {
                if (!taken[i] && pass(p, stored[i])) {
                    taken[i] = true;
                    byLine[p.line] = stored[i].srNo;
                    break;
                }
            }
        }
    }
    return byLine;
}

template <class Record>
InvoiceStore<Record>::InvoiceStore(db::Database& db, InvoiceTable<Record> table)
    : m_db(db), m_table(std::move(table))
{
}

template <class Record>
int InvoiceStore<Record>::nextNumber()
{
    return detail::nextNumber(m_db, m_table.table);
}

template <class Record>
bool InvoiceStore<Record>::exists(int number)
{
    return detail::readRow(m_db, m_table.table, number).has_value();
}

template <class Record>
std::optional<typename InvoiceStore<Record>::Loaded> InvoiceStore<Record>::load(int number)
{
    const auto row = detail::readRow(m_db, m_table.table, number);
    if (!row)
        return std::nullopt;
    Loaded loaded;
    Record r = m_table.read(*row);
    r.sellerName = detail::partyUrduName(m_db, r.sellerCode);
    r.brokerName = detail::partyUrduName(m_db, r.brokerCode);
    r.incomeName = detail::partyUrduName(m_db, r.incomeCode);
    r.itemName = detail::itemUrduName(m_db, r.itemCode);
    r.itemAccountCode = detail::itemAccountCode(m_db, r.itemCode);
    loaded.record = m_table.perUnitValues(std::move(r));
    loaded.rowPrint = detail::rowPrint(m_db, m_table.table, number, false);
    const ledger::DocumentKey key{m_table.voucherType, number, QDate()};
    loaded.posted = ledger::storedDocument(m_db, key);
    std::vector<StoredLedgerRow> stored;
    for (const db::Row& l : m_db.select(QStringLiteral("SELECT SrNo, PartyCode, PartyDR, PartyCR FROM tblPartyBalance "
                                                       "WHERE VoucherType = ? AND VoucherNo = ? ORDER BY SrNo"),
                                        {m_table.voucherType, number}))
        stored.push_back({l.integer(QStringLiteral("SrNo")), l.text(QStringLiteral("PartyCode")),
                          l.decimal(QStringLiteral("PartyDR")), l.decimal(QStringLiteral("PartyCR"))});
    loaded.srNoByLine = matchStoredRows(ledger::planRows(m_table.rules(), loaded.record), stored);
    return loaded;
}

template <class Record>
ledger::PostingEntry InvoiceStore<Record>::entryOf(const Record& r, const QString& userName,
                                                   const QDate& entryDate) const
{
    ledger::PostingEntry entry({m_table.voucherType, r.invoiceNo, r.vDate}, userName, entryDate);
    entry.setInvoiceNo(QString::number(r.invoiceNo));
    entry.setMustBalance(true);
    for (const ledger::PlannedRow& row : ledger::planRows(m_table.rules(), r))
        entry.add(row);
    return entry;
}

template <class Record>
std::optional<Refusal> InvoiceStore<Record>::checkEntry(Record& r, EntryAction action)
{
    // The goods account of the record's own item, never one looked up
    // elsewhere.
    r.itemAccountCode = detail::itemAccountCode(m_db, r.itemCode);
    return m_table.check(r, action);
}

template <class Record>
std::optional<Refusal> InvoiceStore<Record>::save(Record r, const QString& userName, const QDate& entryDate)
{
    if (auto refusal = detail::checkNumber(r.invoiceNo))
        return refusal;
    db::Transaction tx(m_db);
    ledger::lockDocumentNumbers(m_db, {m_table.voucherType});
    if (auto refusal = checkEntry(r, EntryAction::Save))
        return refusal;
    if (auto refusal = detail::checkDates(m_db, r.vDate))
        return refusal;
    if (exists(r.invoiceNo) || ledger::documentExists(m_db, {m_table.voucherType, r.invoiceNo, QDate()}))
        return Refusal{kInvoiceExists, kNumberField};
    const ledger::PostingEntry entry = entryOf(r, userName, entryDate);
    try {
        detail::insertRow(m_db, m_table.table, m_table.columns, m_table.values(r, userName, entryDate));
    } catch (const db::DbError& e) {
        if (e.isUniqueViolation())
            return Refusal{kInvoiceExists, kNumberField};
        throw;
    }
    if (auto refusal = refusalOf(entry.post(m_db).refusal))
        return refusal;  // rolled back with the transaction
    tx.commit();
    return std::nullopt;
}

template <class Record>
std::optional<Refusal> InvoiceStore<Record>::modify(const Loaded& loaded, Record r, const QString& userName,
                                                    const QDate& entryDate)
{
    if (auto refusal = detail::checkNumber(r.invoiceNo))
        return refusal;
    if (r.invoiceNo != loaded.record.invoiceNo)
        return Refusal{kInvoiceNotFound, kNumberField};
    db::Transaction tx(m_db);
    ledger::lockDocumentNumbers(m_db, {m_table.voucherType});
    const QString now = detail::rowPrint(m_db, m_table.table, r.invoiceNo, true);
    if (now.isEmpty())
        return Refusal{kInvoiceNotFound, kNumberField};
    if (now != loaded.rowPrint)
        return Refusal{ledger::kInvoiceChangedText, kNumberField};
    if (auto refusal = checkEntry(r, EntryAction::Modify))
        return refusal;
    if (auto refusal = detail::checkDates(m_db, r.vDate, {loaded.record.vDate, loaded.posted.checkedDate()}))
        return refusal;
    ledger::PostingEntry entry = entryOf(r, userName, entryDate);
    entry.matchStored(loaded.srNoByLine);
    detail::updateRow(m_db, m_table.table, m_table.columns, m_table.values(r, userName, entryDate), r.invoiceNo);
    if (auto refusal = refusalOf(entry.replace(m_db, loaded.posted).refusal))
        return refusal;  // rolled back with the transaction
    tx.commit();
    return std::nullopt;
}

template <class Record>
std::optional<Refusal> InvoiceStore<Record>::remove(const Loaded& loaded, int typedNo, const QDate& typedDate)
{
    if (auto refusal = detail::checkNumber(typedNo))
        return refusal;
    if (typedNo != loaded.record.invoiceNo)
        return Refusal{kInvoiceNotFound, kNumberField};
    db::Transaction tx(m_db);
    ledger::lockDocumentNumbers(m_db, {m_table.voucherType});
    const QString now = detail::rowPrint(m_db, m_table.table, typedNo, true);
    if (now.isEmpty())
        return Refusal{kInvoiceNotFound, kNumberField};
    if (now != loaded.rowPrint)
        return Refusal{ledger::kInvoiceChangedText, kNumberField};
    if (auto refusal = detail::checkDates(m_db, typedDate, {loaded.record.vDate, loaded.posted.checkedDate()}))
        return refusal;
    detail::deleteRow(m_db, m_table.table, typedNo);
    if (auto refusal = refusalOf(ledger::PostingEntry::remove(m_db, loaded.posted, typedDate)))
        return refusal;
    tx.commit();
    return std::nullopt;
}

template class InvoiceStore<PurchaseInvoice>;
template class InvoiceStore<PurchaseChana>;

PurchaseInvoiceStore::PurchaseInvoiceStore(db::Database& db) : InvoiceStore(db, purchaseInvoiceTable()) {}

PurchaseChanaStore::PurchaseChanaStore(db::Database& db) : InvoiceStore(db, purchaseChanaTable()) {}

}  // namespace corvans::purchase
