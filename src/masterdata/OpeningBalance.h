#pragma once
// The opening-balance entry of the OPENING BALANCE form, in either of its
// frames (NEW saves a missing opening row, MODIFY rewrites one), and the
// rules it must pass before the database is asked. No widgets, no SQL.
//
// The row itself is the account's one tblPartyBalance row with VoucherType
// "JV", VoucherNo 0 and PartyDesc "OPENING BALANCE" (see AccountStore).

#include "masterdata/Account.h"

#include <QString>
#include <optional>

namespace corvans::opening {

namespace text {
inline const QString CodeMissingNew = QStringLiteral("Party code is missing, please select party code");
inline const QString CodeMissingModify = QStringLiteral("Party code is missing, please enter party code");
inline const QString CodeNotFound = QStringLiteral("Party code not found, please enter correct party code");
inline const QString AlreadyOpen = QStringLiteral("Party balance is already open, that may be or greater than 0");
inline const QString Saved = QStringLiteral("The process of opening balance has completed");
inline const QString Modified = QStringLiteral("The modification process of opening balance has completed");
// Our own: MODIFY on an account that has no opening row changes nothing,
// so it is refused rather than reported as done.
inline const QString NotOpen =
    QStringLiteral("Party balance is not open yet, please save its opening balance first");
}  // namespace text

enum class Frame { New, Modify };

struct Entry {
    QString code;     // mskPartyCode / mskMPartyCode
    QString name;     // cmbPartyName / cmbMPartyName
    QString balance;  // txtBalance / txtMBalance
    QString side;     // cmbDBCR / cmbMDBCR
};

enum class Field { Code, Balance };
struct Refusal {
    QString message;
    Field field;
};

// A code box still empty, an empty amount, an amount that is no amount.
// A half-typed code passes here and is refused as not found.
std::optional<Refusal> checkEntry(Frame frame, const Entry& entry);

// The row's amounts for the entry's side (both 0 for a side other than
// "DR" or "CR"); the entry must have passed checkEntry.
accounts::Sides sidesOf(const Entry& entry);

}  // namespace corvans::opening
