#pragma once
// What every sale document store is built on: the connection, the user and
// the day its rows are stamped with, and the table it keeps its kind of
// document in (DocumentWriter takes each step). A store of documents found
// by their number alone (the kara and brokerage invoices) also has LOAD,
// SAVE, MODIFY and DELETE written here once; it gives only the key of a
// number, what a row read back needs (names, derived values), what SAVE and
// MODIFY post, and its checks.

#include "sale/DocumentWriter.h"

#include <optional>

namespace corvans::sale {

template <class Record>
class DocumentStore {
public:
    DocumentStore(db::Database& db, QString userName, QDate today, const DocumentTable<Record>& table)
        : m_db(db), m_user(std::move(userName)), m_today(today), m_table(table)
    {
    }
    virtual ~DocumentStore() = default;

protected:
    DocumentWriter<Record> writer() const { return {m_db, m_table, m_user, m_today}; }

    db::Database& m_db;

private:
    QString m_user;
    QDate m_today;
    const DocumentTable<Record>& m_table;
};

// A document of that kind as loaded, with what MODIFY and DELETE need.
template <class Record>
struct LoadedRecord {
    int invoiceNo = 0;
    Record invoice;  // as stored, computed
    LoadedDocument document;
};

template <class Record>
class NumberedDocumentStore : public DocumentStore<Record> {
public:
    using Loaded = LoadedRecord<Record>;
    using DocumentStore<Record>::DocumentStore;

    // The number is used (by a document or by ledger rows under its key).
    virtual bool numberTaken(int invoiceNo) = 0;

    // The document of that number, named and computed.
    std::optional<Loaded> load(int invoiceNo)
    {
        return this->writer().template load<Loaded>(keyOf(invoiceNo), invoiceNo,
                                                     [this](Record stored) { return completed(std::move(stored)); });
    }

    // The entry's checks, then, with the numbers locked, a number already
    // taken is refused; the document and its ledger rows are written.
    // `saved` (when given) gets the document as posted.
    std::optional<Refusal> save(const Record& entered, Record* saved = nullptr)
    {
        const Record record = prepared(entered);
        return this->writer().saveRecord(
            record, saved, [&] { return checkEntry(record, EntryAction::Save); },
            [&] { return numberTaken(record.invoiceNo); });
    }

    // Only the document that was loaded (same number, still stored,
    // unchanged since); on success `loaded` holds it as now stored.
    std::optional<Refusal> modify(const Record& entered, Loaded& loaded)
    {
        const Record record = prepared(entered);
        return this->writer().modifyRecord(
            record, record.invoiceNo == loaded.invoiceNo, keyOf(record.invoiceNo), loaded.document,
            [&] { return checkEntry(record, EntryAction::Modify); },
            [&] { loaded = load(loaded.invoiceNo).value_or(loaded); });
    }

    // Only the document that was loaded, as for modify; `typedDate` (the
    // date on the form) must be open too.
    std::optional<Refusal> remove(int invoiceNo, const QDate& typedDate, const Loaded& loaded)
    {
        return this->writer().remove(invoiceNo == loaded.invoiceNo, keyOf(invoiceNo), typedDate, loaded.document);
    }

protected:
    // The key values of the document's row for a number.
    virtual QVariantList keyOf(int invoiceNo) const = 0;
    // A stored document as read back: its names, derived values, computed.
    virtual Record completed(Record stored) = 0;
    // What SAVE and MODIFY check and post: the entered document computed.
    virtual Record prepared(const Record& entered) const = 0;
    // The checks of SAVE or MODIFY, inside the write's transaction.
    virtual std::optional<Refusal> checkEntry(const Record& record, EntryAction action) = 0;
};

}  // namespace corvans::sale
