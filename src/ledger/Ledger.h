#pragma once
// The ledger: tblPartyBalance, one row per posting line. This module is the
// one place that inserts posting rows; vouchers, invoices, opening balances
// and end-year processing all post through it, so the balance rule
// (PartyBalance = PartyDR - PartyCR, one side only) holds everywhere.

#include "platform/core/Decimal.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <optional>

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

// The sum of PartyBalance of an account, over all dates or before a date.
Decimal accountBalance(db::Database& db, const QString& partyCode,
                       const std::optional<QDate>& before = std::nullopt);

// A balance as the forms show it: the amount and " DR" when zero or
// positive, else the amount made positive and " CR".
QString formatBalance(const Decimal& balance);

}  // namespace corvans::ledger
