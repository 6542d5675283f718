/*
 * Builds the column mapping, voucher type, posting rules, entry check and per-unit recomputation
 * of each purchase invoice table as an InvoiceTable, and implements InvoiceStore over it. A load
 * reads the row, fills in the account names, item name and goods account, rebuilds the per-unit
 * values, and maps each posting rule's line to the SrNo of its stored ledger row. Save, modify and
 * remove each open one transaction, lock the voucher type's document numbers, run their checks,
 * then write the row and post, replace or remove the ledger entry. Only a run with no refusal
 * reaches commit.
 */
#include "purchase/InvoiceStore.h"

namespace corvans::purchase {

namespace {

// A member of the fields both invoices keep, as a member of the invoice.
template <class Record, class T>
T Record::*common(T PurchaseInvoiceCommon::*member)
{
    // The implicit conversion from a pointer to a PurchaseInvoiceCommon member to a pointer to the
    // same member of Record compiles only when Record derives from PurchaseInvoiceCommon, so one
    // column list serves both invoice types.
    return member;
}

// The columns both invoice tables share, in their order at the front of
// each table; the quantity is stored whole.
template <class Record>
db::RecordMapping<Record> commonColumns(const QString& table)
{
    db::RecordMapping<Record> m(table);
    // Quantity is the only column with its own writer: it stores whole(quantity) and reads the
    // column back as a decimal, so a fractional quantity is not kept as typed.
    m.key(QStringLiteral("InvoiceNo"), common<Record>(&PurchaseInvoiceCommon::invoiceNo))
        .column(QStringLiteral("VDate"), common<Record>(&PurchaseInvoiceCommon::vDate))
        .column(QStringLiteral("VehicleNo"), common<Record>(&PurchaseInvoiceCommon::vehicleNo))
        .column(QStringLiteral("Loader"), common<Record>(&PurchaseInvoiceCommon::loaderName))
        .column(QStringLiteral("BrokerCode"), common<Record>(&PurchaseInvoiceCommon::brokerCode))
        .column(QStringLiteral("ItemCode"), common<Record>(&PurchaseInvoiceCommon::itemCode))
        .column(QStringLiteral("SellerCode"), common<Record>(&PurchaseInvoiceCommon::sellerCode))
        .column(QStringLiteral("IncomeCode"), common<Record>(&PurchaseInvoiceCommon::incomeCode))
        .column(
            QStringLiteral("Quantity"), [](const Record& r) { return whole(r.quantity).toVariant(); },
            [](Record& r, const db::Row& row, const QString& c) { r.quantity = row.decimal(c); })
        .column(QStringLiteral("Rate"), common<Record>(&PurchaseInvoiceCommon::rate))
        .column(QStringLiteral("Weight"), common<Record>(&PurchaseInvoiceCommon::weight))
        .column(QStringLiteral("Bardana"), common<Record>(&PurchaseInvoiceCommon::bardana))
        .column(QStringLiteral("Vibration"), common<Record>(&PurchaseInvoiceCommon::vibration))
        .column(QStringLiteral("KarayaKanta"), common<Record>(&PurchaseInvoiceCommon::karayaKanta))
        .column(QStringLiteral("Munshiana"), common<Record>(&PurchaseInvoiceCommon::munshiana))
        .column(QStringLiteral("Unloading"), common<Record>(&PurchaseInvoiceCommon::unloadingTotal))
        .column(QStringLiteral("Tax"), common<Record>(&PurchaseInvoiceCommon::taxTotal))
        .column(QStringLiteral("BrokerySeller"), common<Record>(&PurchaseInvoiceCommon::brokerySellerTotal))
        .column(QStringLiteral("Discount"), common<Record>(&PurchaseInvoiceCommon::discountTotal));
    return m;
}

// tblPurchaseInvoice: the weight deductions as totals, and the penalty.
const db::RecordMapping<PurchaseInvoice>& purchaseInvoiceMapping()
{
    // Built once on the first call; returning a reference to this static keeps
    // InvoiceTable::mapping, which is a reference, valid for the life of the program.
    static const db::RecordMapping<PurchaseInvoice> m =
        commonColumns<PurchaseInvoice>(QStringLiteral("tblPurchaseInvoice"))
            .column(QStringLiteral("Jurmana"), &PurchaseInvoice::jurmana)
            .column(QStringLiteral("Watta"), &PurchaseInvoice::wattaTotal)
            .column(QStringLiteral("Kacher"), &PurchaseInvoice::kacherTotal)
            .column(QStringLiteral("Nami"), &PurchaseInvoice::namiTotal);
    return m;
}

// tblPurchaseChana: the six per-bag deductions as typed.
const db::RecordMapping<PurchaseChana>& purchaseChanaMapping()
{
    static const db::RecordMapping<PurchaseChana> m =
        commonColumns<PurchaseChana>(QStringLiteral("tblPurchaseChana"))
            .column(QStringLiteral("Nami"), &PurchaseChana::nami)
            .column(QStringLiteral("Kundi"), &PurchaseChana::kundi)
            .column(QStringLiteral("Kacher"), &PurchaseChana::kacher)
            .column(QStringLiteral("Damage"), &PurchaseChana::damage)
            .column(QStringLiteral("SabzDana"), &PurchaseChana::sabzDana)
            .column(QStringLiteral("Watta"), &PurchaseChana::watta);
    return m;
}

InvoiceTable<PurchaseInvoice> purchaseInvoiceTable()
{
    // perUnitValues runs on every load, after the names and goods account are filled, to derive
    // the per-unit boxes from the stored totals.
    return {purchaseInvoiceMapping(), kPurchaseVoucherType, &purchaseInvoicePostingRules, &checkPurchaseInvoice,
            [](PurchaseInvoice r) { return withPerUnitValuesFromTotals(std::move(r)); }};
}

InvoiceTable<PurchaseChana> purchaseChanaTable()
{
    return {purchaseChanaMapping(), kChanaVoucherType, &purchaseChanaPostingRules, &checkPurchaseChana,
            [](PurchaseChana r) { return withPerUnitValuesFromTotals(std::move(r)); }};
}

// The refusal the user reads for the posting entry's.
std::optional<Refusal> refusalOf(ledger::PostingRefusal refusal)
{
    // None is the only case with no refusal. DateClosed points the user at the date box, Changed
    // at the number box, and every other posting refusal falls through to kNotBalanced on the
    // number box.
    switch (refusal) {
    case ledger::PostingRefusal::None:
        return std::nullopt;
    case ledger::PostingRefusal::DateClosed:
        return Refusal{kDateClosed, kDateField};
    case ledger::PostingRefusal::Changed:
        return Refusal{ledger::kInvoiceChangedText, kNumberField};
    case ledger::PostingRefusal::UnknownAccount:  // posted() gives its text
    case ledger::PostingRefusal::NoRows:
    case ledger::PostingRefusal::BothSides:
    case ledger::PostingRefusal::NegativeSide:
    case ledger::PostingRefusal::Unbalanced:
        break;
    }
    return Refusal{kNotBalanced, kNumberField};
}

// The same for a posting, whose refusal of an account names the box.
std::optional<Refusal> refusalOf(const ledger::Posted& posted)
{
    // Only an unknown account carries its own text and box (the rule's AccountBox, such as
    // utSellerName). Any other refusal goes through the enum overload.
    if (posted.refusal == ledger::PostingRefusal::UnknownAccount)
        return Refusal{posted.account.message, posted.account.field};
    return refusalOf(posted.refusal);
}

}  // namespace

template <class Record>
InvoiceStore<Record>::InvoiceStore(db::Database& db, InvoiceTable<Record> table)
    : m_db(db), m_table(std::move(table))
{
}

template <class Record>
int InvoiceStore<Record>::nextNumber()
{
    return detail::nextNumber(m_db, m_table.mapping.table());
}

template <class Record>
bool InvoiceStore<Record>::exists(int number)
{
    // Reads the whole row only to test whether it is present.
    return detail::readRow(m_db, m_table.mapping.table(), number).has_value();
}

template <class Record>
std::optional<typename InvoiceStore<Record>::Loaded> InvoiceStore<Record>::load(int number)
{
    auto row = detail::loadRow(m_db, m_table.mapping, number);
    if (!row)
        return std::nullopt;
    Loaded loaded{std::move(*row)};
    Record& r = loaded.record;
    // Fills each name field from its code for the seller, broker and expense accounts.
    ledger::nameAccounts(m_db, r,
                         {{&Record::sellerCode, &Record::sellerName},
                          {&Record::brokerCode, &Record::brokerName},
                          {&Record::incomeCode, &Record::incomeName}});
    r.itemName = detail::itemUrduName(m_db, r.itemCode);
    r.itemAccountCode = detail::itemAccountCode(m_db, r.itemCode);
    r = m_table.perUnitValues(std::move(r));
    // This key carries no date, the same as in save's duplicate check.
    const ledger::DocumentKey key{m_table.voucherType, number, QDate()};
    loaded.posted = ledger::storedDocument(m_db, key);
    loaded.srNoByLine =
        ledger::matchStoredRows(ledger::planRows(m_table.rules(), loaded.record), ledger::storedLedgerRows(m_db, key));
    return loaded;
}

template <class Record>
ledger::PostingEntry InvoiceStore<Record>::entryOf(const Record& r, const QString& userName,
                                                   const QDate& entryDate) const
{
    return ledger::invoiceEntry({m_table.voucherType, r.invoiceNo, r.vDate}, ledger::planRows(m_table.rules(), r),
                                userName, entryDate);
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
    // The number is checked before the transaction opens, so a bad number returns before anything
    // is begun or locked.
    if (auto refusal = detail::checkNumber(r.invoiceNo))
        return refusal;
    // Every return before tx.commit() leaves the transaction uncommitted, so a refusal leaves
    // nothing written.
    db::Transaction tx(m_db);
    // The lock comes before the duplicate check, so the check, the insert and the posting all
    // happen under it.
    ledger::lockDocumentNumbers(m_db, {m_table.voucherType});
    if (auto refusal = checkEntry(r, EntryAction::Save))
        return refusal;
    if (auto refusal = detail::checkDates(m_db, r.vDate))
        return refusal;
    // The number counts as used when either the invoice row or a ledger document of this voucher
    // type exists. A failed insert at the next step gives the same refusal.
    if (exists(r.invoiceNo) || ledger::documentExists(m_db, {m_table.voucherType, r.invoiceNo, QDate()}))
        return Refusal{kInvoiceExists, kNumberField};
    // Built after checkEntry, so row 1 debits the goods account resolved from this record's own
    // item.
    const ledger::PostingEntry entry = entryOf(r, userName, entryDate);
    if (!detail::insertRow(m_db, m_table.mapping, r, userName, entryDate))
        return Refusal{kInvoiceExists, kNumberField};
    if (auto refusal = refusalOf(entry.post(m_db)))
        return refusal;  // rolled back with the transaction
    tx.commit();
    return std::nullopt;
}

template <class Record>
std::optional<Refusal> InvoiceStore<Record>::modify(const Loaded& loaded, Record r, const QString& userName,
                                                    const QDate& entryDate)
{
    db::Transaction tx(m_db);
    ledger::lockDocumentNumbers(m_db, {m_table.voucherType});
    // Refuses before any write when the loaded invoice is gone or its row no longer matches the
    // digest taken at load, and compares the loaded number against r.invoiceNo.
    if (auto refusal =
            detail::checkLoaded(m_db, m_table.mapping.table(), loaded, r.invoiceNo, kInvoiceNumberTexts))
        return refusal;
    if (auto refusal = checkEntry(r, EntryAction::Modify))
        return refusal;
    // Along with the new date, passes the loaded date and the posted entry's checked date, so
    // checkDates sees the dates the invoice had when it was loaded.
    if (auto refusal = detail::checkDates(m_db, r.vDate, {loaded.record.vDate, loaded.posted.checkedDate()}))
        return refusal;
    ledger::PostingEntry entry = entryOf(r, userName, entryDate);
    // Gives each planned row the SrNo of its stored row by line, so replace can rewrite, insert or
    // delete rows by SrNo.
    entry.matchStored(loaded.srNoByLine);
    detail::updateRow(m_db, m_table.mapping, r, userName, entryDate);
    if (auto refusal = refusalOf(entry.replace(m_db, loaded.posted)))
        return refusal;  // rolled back with the transaction
    tx.commit();
    return std::nullopt;
}

template <class Record>
std::optional<Refusal> InvoiceStore<Record>::remove(const Loaded& loaded, int typedNo, const QDate& typedDate)
{
    db::Transaction tx(m_db);
    ledger::lockDocumentNumbers(m_db, {m_table.voucherType});
    // The typed number is checked against the loaded invoice before the delete below uses it as
    // the key.
    if (auto refusal =
            detail::checkLoaded(m_db, m_table.mapping.table(), loaded, typedNo, kInvoiceNumberTexts))
        return refusal;
    if (auto refusal = detail::checkDates(m_db, typedDate, {loaded.record.vDate, loaded.posted.checkedDate()}))
        return refusal;
    m_db.exec(m_table.mapping.deleteSql(), {typedNo});
    // Removes the ledger rows recorded in loaded.posted at load time, not whatever the ledger
    // holds now.
    if (auto refusal = refusalOf(ledger::PostingEntry::remove(m_db, loaded.posted, typedDate)))
        return refusal;
    tx.commit();
    return std::nullopt;
}

// The member definitions live only in this file, so these two instantiations, matching the extern
// declarations in the header, are the only record types the store links for.
template class InvoiceStore<PurchaseInvoice>;
template class InvoiceStore<PurchaseChana>;

// Each concrete store only binds its table description; all behaviour comes from the shared
// template.
PurchaseInvoiceStore::PurchaseInvoiceStore(db::Database& db) : InvoiceStore(db, purchaseInvoiceTable()) {}

PurchaseChanaStore::PurchaseChanaStore(db::Database& db) : InvoiceStore(db, purchaseChanaTable()) {}

}  // namespace corvans::purchase
