#pragma once
// The ledger: tblPartyBalance, one row per posting line. This module is the
// one place that writes posting rows; vouchers, invoices, opening balances,
// end-year processing and code renames all go through it, so the balance
// rule (PartyBalance = PartyDR - PartyCR, one side only) holds everywhere.
// A whole document is posted through PostingEntry (PostingEntry.h).

#include "platform/core/Decimal.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace corvans::ledger {

// Accounts the program posts to by code.
inline const QString kCashInHand = QStringLiteral("19-10-001");
inline const QString kKaraSales = QStringLiteral("20-10-003");
inline const QString kMunshiana = QStringLiteral("20-10-011");
inline const QString kTax = QStringLiteral("20-10-013");
inline const QString kUnloading = QStringLiteral("20-10-014");
inline const QString kBardanaPrice = QStringLiteral("20-10-015");
inline const QString kLoading = QStringLiteral("20-10-016");
inline const QString kKarayaKanta = QStringLiteral("20-10-017");
inline const QString kBrokerDiscount = QStringLiteral("20-10-018");
// True for the fixed accounts above.
bool isFixedAccount(const QString& code);

inline const QString kOpeningBalance = QStringLiteral("OPENING BALANCE");

// One posting line. Optional columns left empty are not written, so the
// database's default (VoucherNo 0) or NULL applies, as each writer's column
// list requires.
struct PostingRow {
    QString voucherType;
    std::optional<long long> voucherNo;
    std::optional<QString> invoiceNo;
    QDate vDate;
    QString partyCode;
    std::optional<QString> partyName;
    Decimal debit;
    Decimal credit;
    std::optional<QString> partyDesc;
    std::optional<QString> partyDescUrdu;
    std::optional<QString> careOf;
    QString userName;
    QDate entryDate;
};

// Inserts the row (PartyBalance = debit - credit) and returns its SrNo.
// Throws std::invalid_argument for a row with both sides non-zero or a
// negative side, and db::DbError when the database refuses it.
long long post(db::Database& db, const PostingRow& row);

// Throws std::invalid_argument for a row with a negative side or with both
// sides non-zero: what every writer of a posting row checks first.
void checkSides(const PostingRow& row);

// The text of an optional column, "" (not NULL) when it is empty.
QString orEmpty(const std::optional<QString>& text);

// The sum of PartyBalance of an account, over all dates or before a date.
Decimal accountBalance(db::Database& db, const QString& partyCode,
                       const std::optional<QDate>& before = std::nullopt);

// The same sum, or nullopt when the account has no row at all (the voucher
// form then shows no balance).
std::optional<Decimal> accountBalanceIfAny(db::Database& db, const QString& partyCode);

// A balance as the forms show it: the amount and " DR" when zero or
// positive, else the amount made positive and " CR".
QString formatBalance(const Decimal& balance);

// --- vouchers: rows keyed by (VoucherType, VoucherNo, VDate) ---------------

// The voucher types entered on the voucher form, the only ones it may load,
// rewrite or delete.
inline const QStringList kVoucherTypes = {QStringLiteral("BC"), QStringLiteral("BP"),
                                          QStringLiteral("BR"), QStringLiteral("CP"),
                                          QStringLiteral("CR"), QStringLiteral("JV")};
bool isVoucherType(const QString& type);

struct VoucherKey {
    QString voucherType;
    long long voucherNo = 0;
    QDate vDate;
    bool operator==(const VoucherKey&) const = default;
};

// The largest VoucherNo of the type plus one; 1 when the type has no row.
// Numbers run per type over all dates; opening rows (0) take none.
long long nextVoucherNo(db::Database& db, const QString& voucherType);
// Any row posted under the key.
bool voucherExists(db::Database& db, const VoucherKey& key);
// The rows of a posted voucher in SrNo order, every column.
std::vector<db::Row> voucherRows(db::Database& db, const VoucherKey& key);
// The SrNo of every cash-in-hand row of a posted voucher, in SrNo order: a
// voucher has one, but two saves that shared a number may have left two,
// and the caller decides what to do with each.
std::vector<long long> voucherCashRows(db::Database& db, const VoucherKey& key);
// Rewrites the line `srNo` of the voucher posted under `posted` with the
// row's type, number, date, reference, account, amounts, descriptions and
// stamps. Returns the number of rows changed (0 when the line is not under
// that key). Throws std::invalid_argument as post() does.
int rewriteVoucherLine(db::Database& db, long long srNo, const VoucherKey& posted,
                       const PostingRow& row);
// Deletes the line `srNo` of the voucher posted under `posted`.
int deleteVoucherLine(db::Database& db, long long srNo, const VoucherKey& posted);

// --- invoices: rows keyed by (VoucherType, VoucherNo) and the account -------

// Rewrites the invoice row of `oldPartyCode` with the row's invoice number
// text, date, account, amounts, Urdu description and stamps.
int rewriteInvoiceRow(db::Database& db, const QString& voucherType, long long invoiceNo,
                      const QString& oldPartyCode, const PostingRow& row);
// Deletes the invoice row of one account.
int deleteInvoiceRow(db::Database& db, const QString& voucherType, long long invoiceNo,
                     const QString& partyCode);
// Deletes every row of an invoice.
int deleteInvoice(db::Database& db, const QString& voucherType, long long invoiceNo);

// --- clean-up ----------------------------------------------------------------

// Removes every row whose three amounts are 0, of every type but "JV"
// (journal lines and opening balances stay). Runs after a voucher deletion.
int removeZeroRows(db::Database& db);

}  // namespace corvans::ledger
