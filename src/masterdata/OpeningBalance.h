#pragma once
// The opening-balance entry of the OPENING BALANCE form, in either of its
// frames (NEW saves a missing opening row, MODIFY rewrites one), and the
// rules it must pass before the database is asked. No widgets, no SQL.
//
// The row itself is the account's one tblPartyBalance row with VoucherType
// "JV", VoucherNo 0 and PartyDesc "OPENING BALANCE" (see AccountStore).

#include "masterdata/Account.h"
#include "platform/core/MessageTexts.h"

#include <QString>
#include <optional>

namespace corvans::opening {

// The form's texts are the catalogue's texts::opening.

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
