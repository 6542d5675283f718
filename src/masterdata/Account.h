#pragma once
// A new account as the user types it on the PARTY INFO form, the rules its
// entry must pass before anything is looked up in the database, and the
// small computations the account and opening-balance forms share: reading
// an amount box, the two sides of an opening balance, and the account
// forms' own closing-date rule. Plain values; no widgets, no SQL.

#include "ledger/AccountDetails.h"
#include "platform/core/BasicText.h"
#include "platform/core/MessageTexts.h"
#include "platform/core/Decimal.h"

#include <QDate>
#include <QString>
#include <optional>

namespace corvans::accounts {

// The empty code box, and the empty sales-tax number box.
inline const QString kEmptyCodeText = QStringLiteral("__-__-___");
inline const QString kEmptySaleTaxNo = QStringLiteral("__-__-____-___-__");

// The names the account forms know their texts by; the texts themselves
// are in the catalogue (platform/core/MessageTexts.h).
namespace text {
inline const QString& CodeExists = texts::accounts::kCodeExists;
inline const QString& NameExists = texts::accounts::kNameExists;
inline const QString& AccountAdded = texts::accounts::kAdded;
// The closing date, as every dated form words it.
inline const QString& ClosingDateMissing = texts::dates::kClosingDateMissing;
inline const QString& DateClosed = texts::dates::kDateClosed;
}  // namespace text

// A code box's text with every position typed (no prompt '_' left).
bool isCompleteCode(const QString& maskText);

// An amount box's text read as a figure not below zero (figures::readFigure):
// digits with at most one decimal point and at least one digit ("12",
// "12.5", ".5", "5."). Anything else, a sign included, gives nullopt.
std::optional<Decimal> parseAmount(const QString& text);

// The amounts of an opening-balance row for the side box's text: "DR" puts
// the amount on the debit side, "CR" on the credit side, any other text
// leaves both 0. The balance is debit minus credit.
struct Sides {
    Decimal debit;
    Decimal credit;
    Decimal balance() const { return debit - credit; }
};
Sides sidesFor(const QString& side, const Decimal& amount);

// What the opening-balance form shows for a stored row: the first rule that
// holds of debit > 0 ("DR", debit), credit > 0 ("CR", credit), debit = 0
// ("DR", 0), else no side and 0.
struct ShownSide {
    QString side;
    Decimal amount;
};
ShownSide shownSide(const Decimal& debit, const Decimal& credit);

// The account forms refuse only dates before the closing date: the closing
// day itself is still open to them.
enum class ClosingCheck { Open, Missing, Closed };
ClosingCheck checkAgainstClosingDate(const QDate& date, const QDate& closingDate);

// The account forms read an account's details from their boxes as typed
// (untrimmed, masks with their prompts: mskPartyCode, txtPartyName,
// utPartyName, txtPartyAddress, utPartyAddress, txtCity, txtPartyPhone,
// txtPartyFax, txtPartyEmail, cmbCareOf, mskSaleTaxNo). The account row a
// save or a modification writes of them: name, address, phone, fax and
// e-mail trimmed, the rest as typed.
ledger::AccountDetails storedDetails(const ledger::AccountDetails& typed);

// The PARTY INFO entry as typed: the account's details and its opening
// balance.
struct NewAccount : ledger::AccountDetails {
    QString balance;      // txtBalance
    QString side;         // cmbDBCR

    // The account row as the save writes it (storedDetails).
    ledger::AccountDetails details() const;
};

// The field a refusal sends the user back to.
enum class Field { Code, Name, Balance };
struct Refusal {
    QString message;
    Field field;
};
// The entry rules that need no database, in the order the save tests them:
// a complete code, a name that is not blank, an amount that is there and is
// an amount.
std::optional<Refusal> checkEntry(const NewAccount& account);

}  // namespace corvans::accounts
