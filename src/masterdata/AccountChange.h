#pragma once
// The account modification as the user typed it: the account loaded on the
// modification form, the values now in its boxes, and the rules a
// modification must pass before anything is written. Plain values, no
// widgets, no SQL; the store supplies what the rules read from the database.
//
// A modification always names the account that was loaded last (its code
// and name as stored). With nothing loaded there is nothing to modify.

#include "ledger/AccountDetails.h"
#include "platform/core/BasicText.h"
#include "platform/core/MessageTexts.h"
#include "platform/core/Decimal.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace corvans::changes {

// The boxes a refusal sends the focus to.
enum class AccountField { None, PartyNameBox, Code, Name, Balance, Date };

struct Refusal {
    QString message;
    AccountField focus = AccountField::None;
    bool operator==(const Refusal&) const = default;
};

// The opening-balance row as stored.
using ledger::OpeningRow;

// What the form shows of an opening row: the magnitude and the side that
// held it. Both sides zero show 0 "DR".
struct OpeningShown {
    Decimal debit;   // PartyDR rounded to two places
    Decimal credit;  // PartyCR rounded to two places
    Decimal net;     // the amount shown, never negative
    QString side;    // "DR" or "CR"
};
OpeningShown showOpening(const OpeningRow& row);

// An account's stored details.
using ledger::AccountDetails;

// The account's details as its boxes show them (Account.h), with the
// rest of the form's boxes.
struct AccountChange : AccountDetails {
    // The account last loaded (OldPartyCode, OldPartyName); empty when no
    // account is loaded.
    QString loadedCode;
    QString loadedName;

    // The boxes besides the account's details.
    QString nameBox;    // cmbPartyName
    QString dateText;   // mskMDate, "dd/mm/yyyy"
    QString balanceText;
    QString side;       // "DR" or "CR"

    // The account row as the modification writes it (storedDetails).
    AccountDetails details() const;
    // The opening row's amounts from the amount and side: debit side
    // (amount, 0, amount), credit side (0, amount, -amount). Only for an
    // entry that passed checkEntry().
    struct Amounts {
        Decimal debit, credit, balance;
    };
    Amounts openingAmounts() const;
    QDate openingDate() const;

    // The rules that need nothing from the database, in the order the user
    // meets them: the date (as the button's focus check has it), the name
    // box, a loaded account, the name, the amount, the code, and a fixed
    // account's code that would change.
    std::optional<Refusal> checkEntry() const;
    // One pass over the stored accounts (code, name): a code or a name that
    // another account holds. The loaded account's own code and name pass.
    std::optional<Refusal> checkDuplicates(const std::vector<std::pair<QString, QString>>& accounts) const;
    // The closing date (invalid when there is none): the opening date may
    // equal it but not lie before it.
    std::optional<Refusal> checkClosingDate(const QDate& closing) const;
};

// The name the modification form knows its last message by; the texts
// are in the catalogue (platform/core/MessageTexts.h).
namespace accountmsg {
inline const QString& kDone = texts::opening::kModified;
}  // namespace accountmsg

}  // namespace corvans::changes
