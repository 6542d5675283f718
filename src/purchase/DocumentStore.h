#pragma once
// What the three purchase stores share: the refusals a write can meet
// before or after the entry check (number, date, closed period, a number
// taken, a document gone or changed since it was loaded), the document row
// read back as it was loaded, and the numbers of a document table.
//
// Every write is one transaction: the checks that read the database run
// inside it, after the document type's number lock, so that two users never
// both pass the check for the same number. A refusal writes nothing; a
// database failure throws db::DbError after the rollback.

#include "ledger/Accounts.h"
#include "ledger/DocumentBasics.h"
#include "ledger/PostingEntry.h"
#include "platform/core/MessageTexts.h"
#include "platform/db/Database.h"
#include "platform/db/RecordMapping.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace corvans::purchase {

using ledger::documents::Refusal;

// Document numbers are 16-bit whole numbers above 0.
inline constexpr int kMaxDocumentNo = 32767;

// The refusals' texts: the catalogue's texts::documents (kInvoiceExists,
// kInvoiceNotFound, kSodaBookExists, kSodaBookChanged, kNotBalanced, ...).
using namespace texts::documents;
inline const QString& kInvoiceNoOutOfRange = texts::documents::kInvoiceNumberRange;
inline const QString& kDateMissing = texts::dates::kDateMissing;
inline const QString& kDateClosed = texts::dates::kDateClosed;

// The texts of the refusals about a document's number: an invoice's, or a
// deal's (the soda book's, worded as the sale soda book's).
struct NumberTexts {
    const QString& outOfRange;
    const QString& notFound;
    const QString& changed;
};
inline const NumberTexts kInvoiceNumberTexts{kInvoiceNoOutOfRange, kInvoiceNotFound, ledger::kInvoiceChangedText};
inline const NumberTexts kSodaBookNumberTexts{kSodaBookNumberRange, kSodaBookNotFound, kSodaBookChanged};

// The focus of each store refusal.
inline const QString kNumberField = QStringLiteral("txtInvoiceNo");
inline const QString kDateField = QStringLiteral("mskDate");

// A document as the user loaded it: the record and a digest of its stored
// row, against which MODIFY and DELETE tell whether another user changed it.
template <class Record>
struct LoadedRow {
    Record record;
    QString rowPrint;
};

namespace detail {

// The number is 1..32767; else `outOfRange`.
std::optional<Refusal> checkNumber(int number, const QString& outOfRange = kInvoiceNoOutOfRange);
// The date is a date and none of `dates` lies in the closed period. Reads
// the closing date: call it inside the write's transaction.
std::optional<Refusal> checkDates(db::Database& db, const QDate& date, const QList<QDate>& stored = {});

// The largest InvoiceNo of the table plus one; 1 for an empty table.
int nextNumber(db::Database& db, const QString& table);
// A digest of every column of the table's row of this number; empty when
// there is none. With `lock`, the row is locked (PostgreSQL) until the
// caller's transaction ends.
QString rowPrint(db::Database& db, const QString& table, int number, bool lock);
std::optional<db::Row> readRow(db::Database& db, const QString& table, int number);

// The stamps every document row carries besides the record's columns.
inline const QStringList kStampColumns = {QStringLiteral("UserName"), QStringLiteral("EntryDate")};

// The document of this number as the user loads it: the record its row
// gives and the row's digest; nullopt when there is none.
template <class Record>
std::optional<LoadedRow<Record>> loadRow(db::Database& db, const db::RecordMapping<Record>& mapping, int number)
{
    const auto row = readRow(db, mapping.table(), number);
    if (!row)
        return std::nullopt;
    return LoadedRow<Record>{mapping.fromRow(*row), rowPrint(db, mapping.table(), number, false)};
}

// The loaded document is the one the form shows (`typedNo`, 1..32767) and
// is still stored as it was loaded, refused with the texts of its kind
// (`changed` when another user changed it since). Locks the row: call it
// inside the write's transaction.
template <class Record>
std::optional<Refusal> checkLoaded(db::Database& db, const QString& table, const LoadedRow<Record>& loaded,
                                   int typedNo, const NumberTexts& texts)
{
    if (auto refusal = checkNumber(typedNo, texts.outOfRange))
        return refusal;
    if (typedNo != loaded.record.invoiceNo)
        return Refusal{texts.notFound, kNumberField};
    const QString now = rowPrint(db, table, typedNo, true);
    if (now.isEmpty())
        return Refusal{texts.notFound, kNumberField};
    if (now != loaded.rowPrint)
        return Refusal{texts.changed, kNumberField};
    return std::nullopt;
}

// Inserts the document's row with its stamps; false when the table's key
// refuses its number (another user took it).
template <class Record>
bool insertRow(db::Database& db, const db::RecordMapping<Record>& mapping, const Record& record,
               const QString& userName, const QDate& entryDate)
{
    try {
        db.exec(mapping.insertSql(kStampColumns), QVariantList{userName, entryDate} + mapping.insertValues(record));
    } catch (const db::DbError& e) {
        if (e.isUniqueViolation())
            return false;
        throw;
    }
    return true;
}

// Rewrites the document's row and its stamps.
template <class Record>
void updateRow(db::Database& db, const db::RecordMapping<Record>& mapping, const Record& record,
               const QString& userName, const QDate& entryDate)
{
    db.exec(mapping.updateSql(kStampColumns), mapping.updateValues(record, {userName, entryDate}));
}

// The Urdu name of an item and its goods account; "" when none (an
// account's Urdu name: ledger::accountUrduName).
QString itemUrduName(db::Database& db, const QString& code);
QString itemAccountCode(db::Database& db, const QString& itemCode);

}  // namespace detail

}  // namespace corvans::purchase
