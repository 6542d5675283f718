#pragma once
// The storage of the two purchase invoices: the document row in its table
// (tblPurchaseInvoice, tblPurchaseChana) and its ledger rows ("PV", "PVC")
// through the posting entry, save / load by number / modify / delete, each
// write one transaction.
//
// SAVE resolves the goods account from the record's own item code, runs the
// entry check, refuses a closed date and a number already used (the table's
// key backs the check), inserts the row and posts the rows of the invoice's
// posting-rule table. A load remembers the digest of the row and the SrNo of
// each ledger row by its rule's line; MODIFY and DELETE act only on the
// invoice loaded, refuse it when another user changed or deleted it since,
// and move, rewrite, insert and delete ledger rows by those SrNo.

#include "ledger/PostingEntry.h"
#include "platform/db/RecordMapping.h"
#include "purchase/DocumentStore.h"
#include "purchase/PurchaseChana.h"
#include "purchase/PurchaseInvoice.h"

#include <map>

namespace corvans::purchase {

// An invoice as loaded: the record (names, goods account and per-unit
// values filled in), its row's digest, its ledger rows and the SrNo of the
// row of each posting rule's line.
template <class Record>
struct LoadedInvoice : LoadedRow<Record> {
    ledger::StoredDocument posted;
    std::map<int, long long> srNoByLine;
};

// What tells one invoice table from the other.
template <class Record>
struct InvoiceTable {
    const db::RecordMapping<Record>& mapping;  // the row, keyed by InvoiceNo; stamps apart
    QString voucherType;
    const ledger::PostingRuleTable<Record>& (*rules)();
    std::optional<Refusal> (*check)(const Record&, EntryAction);
    Record (*perUnitValues)(Record);
};

template <class Record>
class InvoiceStore {
public:
    using Loaded = LoadedInvoice<Record>;

    InvoiceStore(db::Database& db, InvoiceTable<Record> table);

    const InvoiceTable<Record>& table() const { return m_table; }
    // The next number: the largest of the table plus one.
    int nextNumber();
    // An invoice of this number is stored.
    bool exists(int number);
    // The invoice of this number; nullopt when there is none.
    std::optional<Loaded> load(int number);

    // nullopt when written; else the refusal, with nothing written.
    std::optional<Refusal> save(Record record, const QString& userName, const QDate& entryDate);
    std::optional<Refusal> modify(const Loaded& loaded, Record record, const QString& userName,
                                  const QDate& entryDate);
    // Deletes the loaded invoice and every ledger row it had when loaded.
    // `typedNo` and `typedDate` are the number and date the form shows.
    std::optional<Refusal> remove(const Loaded& loaded, int typedNo, const QDate& typedDate);

    // The entry check of SAVE and MODIFY, on the goods account of the
    // record's own item (filled in `record`).
    std::optional<Refusal> checkEntry(Record& record, EntryAction action);

private:
    ledger::PostingEntry entryOf(const Record& record, const QString& userName, const QDate& entryDate) const;

    db::Database& m_db;
    InvoiceTable<Record> m_table;
};

class PurchaseInvoiceStore : public InvoiceStore<PurchaseInvoice> {
public:
    explicit PurchaseInvoiceStore(db::Database& db);
};

class PurchaseChanaStore : public InvoiceStore<PurchaseChana> {
public:
    explicit PurchaseChanaStore(db::Database& db);
};

extern template class InvoiceStore<PurchaseInvoice>;
extern template class InvoiceStore<PurchaseChana>;

}  // namespace corvans::purchase
