#pragma once
// The steps every sale document store takes, written once: find its row by
// the table's key (locked for the transaction on PostgreSQL), remember what
// was loaded, and SAVE, MODIFY and DELETE, each one transaction that waits
// for the other writers of its numbers: insert the row and post its ledger
// rows; check that the document acted on is still the one loaded, rewrite
// the row and bring its ledger rows in line by their SrNo; delete the row
// and its ledger rows. A refusal rolls everything back.

#include "ledger/PostingEntry.h"
#include "sale/SaleStoreSupport.h"

#include <functional>
#include <optional>

namespace corvans::sale {

// Where and how a kind of document is kept.
template <class Record>
struct DocumentTable {
    const db::RecordMapping<Record>& mapping;  // its table; the keys find one document
    // Its posting rules and the voucher type of its ledger rows; no rules
    // for a document that posts nothing (a deal).
    const ledger::PostingRuleTable<Record>* rules = nullptr;
    std::function<QString(const Record&)> ledgerType;
    QStringList lockTypes;  // the number spaces its writers wait for
    QString existsText;    // a number already taken
    QString notFoundText;  // MODIFY or DELETE of another or a missing document
    QString changedText;   // another user changed it since the load
};

template <class Record>
class DocumentWriter {
public:
    DocumentWriter(db::Database& db, const DocumentTable<Record>& table, QString user, QDate today)
        : m_db(db), m_table(table), m_user(std::move(user)), m_today(today)
    {
    }

    // The document's row by its key values, in the mapping's key order.
    std::optional<db::Row> row(const QVariantList& keyValues, bool lock)
    {
        QString sql = m_table.mapping.selectByKeySql();
        if (lock && m_db.engine() == db::Engine::PostgreSQL)
            sql += QStringLiteral(" FOR UPDATE");
        return m_db.selectOne(sql, keyValues);
    }

    // What MODIFY and DELETE will need of the document as loaded: its row
    // and, for a posted document, its ledger rows, each given to its line.
    LoadedDocument loaded(const db::Row& row, const Record& computed, int number, const QDate& date)
    {
        LoadedDocument doc;
        doc.rowPrint = rowFingerprint(row);
        doc.storedDate = date;
        if (m_table.rules) {
            const ledger::DocumentKey key{m_table.ledgerType(computed), number, QDate()};
            doc.ledger = ledger::storedDocument(m_db, key);
            doc.srNoByLine = ledger::matchStoredRows(ledger::planRows(*m_table.rules, computed),
                                                     ledger::storedLedgerRows(m_db, key));
        }
        return doc;
    }

    // A stored document as loaded: its row read into the record, which
    // `complete` gives its names and computes, and what MODIFY and DELETE
    // will need of it. Loaded holds invoiceNo, invoice and document.
    template <class Loaded>
    std::optional<Loaded> load(const QVariantList& keyValues, int number,
                               const std::function<Record(Record)>& complete)
    {
        const auto r = row(keyValues, false);
        if (!r)
            return std::nullopt;
        Record stored;
        m_table.mapping.read(*r, stored);
        const QDate date = stored.vDate;
        Loaded out;
        out.invoiceNo = number;
        out.invoice = complete(std::move(stored));
        out.document = loaded(*r, out.invoice, number, date);
        return out;
    }

    using Check = std::function<std::optional<Refusal>()>;

    // SAVE of a computed record under its own number and date; `saved`
    // (when given) gets the record as posted.
    std::optional<Refusal> saveRecord(const Record& record, Record* saved, const Check& check,
                                      const std::function<bool()>& taken)
    {
        if (auto refusal = save(record, record.invoiceNo, record.vDate, check, taken))
            return refusal;
        if (saved)
            *saved = record;
        return std::nullopt;
    }

    // MODIFY of a computed record under its own number and date; `reload`
    // runs once it is written.
    std::optional<Refusal> modifyRecord(const Record& record, bool sameDocument, const QVariantList& keyValues,
                                        const LoadedDocument& loaded, const Check& check,
                                        const std::function<void()>& reload)
    {
        if (auto refusal = modify(record, record.invoiceNo, record.vDate, sameDocument, keyValues, loaded, check))
            return refusal;
        reload();
        return std::nullopt;
    }

    // SAVE: `check` (the entry), then, with the numbers locked, `taken`
    // (the number is used), then the insert.
    std::optional<Refusal> save(const Record& record, int number, const QDate& date, const Check& check,
                                const std::function<bool()>& taken)
    {
        db::Transaction tx(m_db);
        if (auto refusal = check())
            return refusal;
        ledger::lockDocumentNumbers(m_db, m_table.lockTypes);
        if (taken())
            return numberRefusal(m_table.existsText);
        if (auto refusal = insert(record, number, date))
            return refusal;
        tx.commit();
        return std::nullopt;
    }

    // MODIFY of the document loaded (`sameDocument`, found by `keyValues`):
    // checkLoaded, `check` (the entry), the rewrite.
    std::optional<Refusal> modify(const Record& record, int number, const QDate& date, bool sameDocument,
                                  const QVariantList& keyValues, const LoadedDocument& loaded, const Check& check)
    {
        db::Transaction tx(m_db);
        ledger::lockDocumentNumbers(m_db, m_table.lockTypes);
        if (auto refusal = checkLoaded(sameDocument, keyValues, loaded))
            return refusal;
        if (auto refusal = check())
            return refusal;
        if (auto refusal = rewrite(record, number, date, loaded))
            return refusal;
        tx.commit();
        return std::nullopt;
    }

    // DELETE of the document loaded: checkLoaded, then the erase.
    std::optional<Refusal> remove(bool sameDocument, const QVariantList& keyValues, const QDate& typedDate,
                                  const LoadedDocument& loaded)
    {
        db::Transaction tx(m_db);
        ledger::lockDocumentNumbers(m_db, m_table.lockTypes);
        if (auto refusal = checkLoaded(sameDocument, keyValues, loaded))
            return refusal;
        if (auto refusal = erase(keyValues, typedDate, loaded))
            return refusal;
        tx.commit();
        return std::nullopt;
    }

    // Inserts the row and posts the rows; a number another user took first
    // is refused with the "already exist" text.
    std::optional<Refusal> insert(const Record& record, int number, const QDate& date)
    {
        try {
            m_db.exec(m_table.mapping.insertSql(kStampColumns),
                      QVariantList{m_user, m_today} + m_table.mapping.insertValues(record));
        } catch (const db::DbError& e) {
            if (e.isUniqueViolation())
                return numberRefusal(m_table.existsText);
            throw;
        }
        if (!m_table.rules)
            return std::nullopt;
        return postingRefusal(entry(record, number, date, {}).post(m_db));
    }

    // The document MODIFY or DELETE acts on is the one loaded (`sameDocument`:
    // the number and type in the form are those loaded), still stored, not
    // changed since, and not in the closed period.
    std::optional<Refusal> checkLoaded(bool sameDocument, const QVariantList& keyValues, const LoadedDocument& loaded)
    {
        if (!sameDocument)
            return numberRefusal(m_table.notFoundText);
        const auto stored = row(keyValues, true);
        if (!stored)
            return numberRefusal(m_table.notFoundText);
        if (rowFingerprint(*stored) != loaded.rowPrint)
            return numberRefusal(m_table.changedText);
        if (dateClosed(m_db, stored->date(QStringLiteral("VDate"))))
            return dateRefusal();
        return std::nullopt;
    }

    // Rewrites the row and brings its ledger rows to the record's.
    std::optional<Refusal> rewrite(const Record& record, int number, const QDate& date, const LoadedDocument& loaded)
    {
        m_db.exec(m_table.mapping.updateSql(kStampColumns), m_table.mapping.updateValues(record, {m_user, m_today}));
        if (!m_table.rules)
            return std::nullopt;
        return postingRefusal(entry(record, number, date, loaded.srNoByLine).replace(m_db, loaded.ledger));
    }

    // Deletes the row and every ledger row loaded with it; `typedDate` (the
    // form's date, when it holds one) must be open too.
    std::optional<Refusal> erase(const QVariantList& keyValues, const QDate& typedDate, const LoadedDocument& loaded)
    {
        if (typedDate.isValid() && dateClosed(m_db, typedDate))
            return dateRefusal();
        m_db.exec(m_table.mapping.deleteSql(), keyValues);
        if (!m_table.rules)
            return std::nullopt;
        const std::optional<QDate> alsoDate = typedDate.isValid() ? std::optional(typedDate) : std::nullopt;
        return postingRefusal(ledger::PostingEntry::remove(m_db, loaded.ledger, alsoDate));
    }

    // The entry's date and the record's refusals for a missing or closed date.
    std::optional<Refusal> checkDate(const QDate& date)
    {
        if (!date.isValid())
            return dateRefusal(kDateMissing);
        if (dateClosed(m_db, date))
            return dateRefusal();
        return std::nullopt;
    }

private:
    ledger::PostingEntry entry(const Record& record, int number, const QDate& date,
                               const std::map<int, long long>& srNoByLine) const
    {
        return ledger::invoiceEntry({m_table.ledgerType(record), number, date},
                                    ledger::planRows(*m_table.rules, record), m_user, m_today, srNoByLine);
    }

    db::Database& m_db;
    const DocumentTable<Record>& m_table;
    QString m_user;
    QDate m_today;
};

}  // namespace corvans::sale
