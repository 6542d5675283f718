#pragma once
// What the sale document stores share: the texts of their refusals, the
// number range, the look-ups a loaded document needs (account and item
// names, an item's weight formula and account), the fingerprint of a
// document row as loaded, and the matching of a loaded document's ledger
// rows to the lines of its posting rules. No widgets.

#include "ledger/Accounts.h"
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

// The refusals' texts: the catalogue's texts::documents (kInvoiceExists,
// kSodaBookNotFound, kInvoiceNumberRange, kGoodsAccountMissing, kSodaBookChanged, ...).
using namespace texts::documents;
inline const QString& kDateClosed = texts::dates::kDateClosed;
inline const QString& kDateMissing = texts::dates::kDateMissing;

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
// The same for a posting, whose refusal of an account names the box.
std::optional<Refusal> postingRefusal(const ledger::Posted& posted);

// True when `date` is missing or in the closed period.
bool dateClosed(db::Database& db, const QDate& date);

// --- look-ups ---------------------------------------------------------------

// The item of that code as tblItemCoding holds it; nullopt when there is none.
std::optional<SaleItem> saleItem(db::Database& db, const QString& code);

// A loaded document's Urdu names: its accounts' (the pairs of code and name
// members, ledger::nameAccounts) and its item's ("" when there is none).
template <class Record>
void nameAccountsAndItem(db::Database& db, Record& record,
                         std::initializer_list<std::pair<QString Record::*, QString Record::*>> accounts)
{
    ledger::nameAccounts(db, record, accounts);
    const auto item = saleItem(db, record.itemCode);
    record.itemName = item ? item->nameUrdu : QString();
}

// --- what was loaded ----------------------------------------------------------

// The document row as text, column by column, to tell later whether another
// user changed it.
QString rowFingerprint(const db::Row& row);

// The next free number: the largest of `sql` (one value, MAX(...)) plus one.
int nextNumber(db::Database& db, const QString& sql, const QVariantList& values = {});

// The ledger rows of a loaded document given to the lines of its posting
// rules, and the entry of a document: ledger/PostingEntry.h
// (storedLedgerRows, matchStoredRows, invoiceEntry).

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
