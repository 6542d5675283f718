#pragma once
// What the sale document stores share: the texts of their refusals, the
// number range, the look-ups a loaded document needs (account and item
// names, an item's weight formula and account), the fingerprint of a
// document row as loaded, and the matching of a loaded document's ledger
// rows to the lines of its posting rules. No widgets.

#include "ledger/PostingEntry.h"
#include "platform/core/MessageTexts.h"
#include "ledger/PostingRules.h"
#include "platform/db/Database.h"
#include "platform/db/RecordMapping.h"
#include "sale/SaleCommon.h"
#include "sale/SaleInvoice.h"

#include <QDate>
#include <QString>
#include <map>
#include <optional>
#include <vector>

namespace corvans::sale {

// --- texts ------------------------------------------------------------------

inline const QString kInvoiceExists = QStringLiteral("Invoice # already exist, please enter new invoice #.");
inline const QString kBrokeryInvoiceExists =
    QStringLiteral("Brokery Invoice # already exist, please enter new invoice #.");
inline const QString kSodaBookExists = QStringLiteral("Soda Book # already exist, please enter new soda book #.");
inline const QString kInvoiceNotFound = QStringLiteral("Invoice # not found, please enter correct invoice #.");
inline const QString kSodaBookNotFound = QStringLiteral("Soda Book # not found, please enter correct soda book #.");
inline const QString kInvoiceNumberRange =
    QStringLiteral("Invoice # must be from 1 to 32767, please enter correct invoice #.");
inline const QString kSodaBookNumberRange =
    QStringLiteral("Soda Book # must be from 1 to 32767, please enter correct soda book #.");
inline const QString& kDateClosed = texts::dates::kDateClosed;
inline const QString& kDateMissing = texts::dates::kDateMissing;
inline const QString kGoodsAccountMissing = QStringLiteral("Credit A/C is missing, Please check item coding.");
inline const QString kDealChanged = QStringLiteral("This deal was changed by another user, please load it again.");

// Document numbers are 16-bit: 1 to 32767.
inline constexpr int kLargestNumber = 32767;
inline bool numberInRange(int number)
{
    return number >= 1 && number <= kLargestNumber;
}

// The refusals a store gives back, with the field the form puts the focus in.
inline Refusal numberRefusal(const QString& text)
{
    return Refusal{text, QStringLiteral("txtInvoiceNo")};
}
inline Refusal dateRefusal(const QString& text = kDateClosed)
{
    return Refusal{text, QStringLiteral("mskDate")};
}

// The refusal for a posting entry's answer; nullopt for None. A row with two
// sides or a negative side never comes from a checked record: a fault.
std::optional<Refusal> postingRefusal(ledger::PostingRefusal refusal);

// True when `date` is missing or in the closed period.
bool dateClosed(db::Database& db, const QDate& date);

// --- look-ups ---------------------------------------------------------------

// The Urdu name of an account; "" when there is none.
QString partyNameUrdu(db::Database& db, const QString& code);
// The item of that code as tblItemCoding holds it; nullopt when there is none.
std::optional<SaleItem> saleItem(db::Database& db, const QString& code);

// --- what was loaded ----------------------------------------------------------

// The document row as text, column by column, to tell later whether another
// user changed it.
QString rowFingerprint(const db::Row& row);

// The next free number: the largest of `sql` (one value, MAX(...)) plus one.
int nextNumber(db::Database& db, const QString& sql, const QVariantList& values = {});

// The ledger rows of a document as loaded, each given to the line of its
// posting rule: first rows whose account, side and amount match a planned
// row, then account and side, then side alone (an item whose account was
// changed since). Rows left over are stored rows no line keeps: MODIFY
// deletes them.
std::map<int, long long> matchStoredRows(const std::vector<ledger::PlannedRow>& planned,
                                         const std::vector<db::Row>& ledgerRows);

// The ledger rows under a document key, every column, in SrNo order.
std::vector<db::Row> documentLedgerRows(db::Database& db, const ledger::DocumentKey& key);

// A document's posting entry: the rows of `planned` under `key`, each with
// the SrNo it was loaded with (none for a new document).
ledger::PostingEntry documentEntry(const ledger::DocumentKey& key, const std::vector<ledger::PlannedRow>& planned,
                                   const QString& user, const QDate& today,
                                   const std::map<int, long long>& srNoByLine = {});

// The stamps every document row carries besides its record.
inline const QStringList kStampColumns = {QStringLiteral("UserName"), QStringLiteral("EntryDate")};

// A charge's stored total as a mapped column.
template <class Record>
void mapChargeTotal(db::RecordMapping<Record>& mapping, const QString& column, Charge Record::*charge)
{
    mapping.column(
        column, [charge](const Record& r) -> QVariant { return (r.*charge).total.toVariant(); },
        [charge](Record& r, const db::Row& row, const QString& name) { (r.*charge).total = row.decimal(name); });
}

// A key column the store knows without reading it (the document's kind).
template <class Record>
void mapFixedKey(db::RecordMapping<Record>& mapping, const QString& column, std::function<QString(const Record&)> value)
{
    mapping.key(
        column, [value](const Record& r) -> QVariant { return value(r); },
        [](Record&, const db::Row&, const QString&) {});
}

// What every loaded document keeps for MODIFY and DELETE.
struct LoadedDocument {
    ledger::StoredDocument ledger;      // its ledger rows with their SrNo and fingerprint
    std::map<int, long long> srNoByLine;
    QString rowPrint;                   // its own row, as loaded
    QDate storedDate;                   // its own date, as loaded
};

}  // namespace corvans::sale
