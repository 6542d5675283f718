#pragma once
// A post-dated cheque: the party it concerns, the date it was received, the
// date written on it, its amount, the bank account, the care-of person and
// its status. Cheques are recorded only; nothing here touches the ledger.
//
// Plain values and the reading of the two boxes whose text becomes a number
// (the cheque number and the amount). No widgets, no SQL.

#include "platform/core/Decimal.h"
#include "platform/core/EnumTexts.h"

#include <QDate>
#include <QString>
#include <optional>

namespace corvans::vouchers {

inline const QString kChequeVoucherType = QStringLiteral("PD");

// Where the cheque stands. The status box shows, and the table stores, the
// texts of chequeStatusTexts(); the program keeps the value.
enum class ChequeStatus { PostDated, Posted };
inline const QString kStatusPostDated = QStringLiteral("POST DATED");
inline const QString kStatusPosted = QStringLiteral("POSTED");
// Each status and its text, in the order the status box lists them.
const EnumTexts<ChequeStatus>& chequeStatusTexts();
QString chequeStatusText(ChequeStatus status);
// The status a text names; a text that names none reads as POST DATED.
ChequeStatus chequeStatusOf(const QString& text);

struct PostDatedCheque {
    QString voucherType = kChequeVoucherType;
    int voucherNo = 0;
    QString partyName;
    QString partyCode;
    QDate vDate;       // receiving date
    QDate chequeDate;  // date written on the cheque
    QString description;
    Decimal amount;
    QString bankName;
    QString bankCode;
    ChequeStatus status = ChequeStatus::PostDated;
    QString careOf;

    bool operator==(const PostDatedCheque&) const = default;
};

// The amount box's text as an amount: digits with at most one point and at
// least one digit ("12", "12.", ".5"). An empty box, a lone "." or anything
// else gives nullopt.
std::optional<Decimal> chequeAmountFromText(const QString& text);

// The number box's text as a cheque number: digits only, within the range a
// cheque number is held in (0 to 2147483647). Empty text, other characters or
// a number beyond the range give nullopt.
std::optional<int> chequeNoFromText(const QString& text);

}  // namespace corvans::vouchers
