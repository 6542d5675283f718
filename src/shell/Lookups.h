#pragma once
// Account and item look-ups: keep a code box ("##-##-###") and its Urdu name
// combo in step, fill the Urdu name lists, check that an account exists, look
// up an item's weight divisor and goods account, and search the accounts by
// words of their Urdu names.
//
// The accounts come from the accounts directory (ledger/Accounts.h), the
// items from tblItemCoding, both through DbConnection with bound values, so
// any typed text (an apostrophe included) is looked up as it stands. Where
// several rows match, the lowest code counts. A failing statement throws
// db::DbError.

#include <QList>
#include <QString>
#include <QStringList>

class QComboBox;
class QLineEdit;

namespace corvans {

namespace forms {
class MaskEdit;
class SearchGrid;
}

// The empty code box.
inline const QString kEmptyCode = QStringLiteral("__-__-___");

// Code box := the code of the account with the combo's Urdu name, or the
// empty code. An empty name never matches.
void ShowPartyCodeForUrduName(QComboBox* nameBox, forms::MaskEdit* codeBox);
// Combo text := the Urdu name of the account in the code box, or "".
void ShowUrduNameForPartyCode(forms::MaskEdit* codeBox, QComboBox* nameBox);
// The Urdu name of an account, "" when there is no such account.
QString GetPartyUrduName(const QString& partyCode);
// Code box := the code of the item with the combo's Urdu name, or the empty
// code.
void ShowItemCodeForUrduName(QComboBox* nameBox, forms::MaskEdit* codeBox);
// Combo text := the Urdu name of the item in the code box, or "".
void ShowUrduNameForItemCode(forms::MaskEdit* codeBox, QComboBox* nameBox);

// True when an account has the box's English name; otherwise a message and
// the focus back into the box.
bool CheckPartyName(QComboBox* nameBox);
bool CheckPartyName(QLineEdit* nameBox);
// True when an account has the box's code; otherwise a message, and the
// focus is not moved.
bool CheckPartyCode(forms::MaskEdit* codeBox);

// A voucher is sought by its number and type: an empty number box, then an
// empty type box, is refused with its message and takes the focus.
bool CheckVoucherSearch(QLineEdit* numberBox, QComboBox* typeBox);

// The list := `names`. The typed text stays and nothing is selected, so
// that no change handling runs on a name the user did not choose.
void RefillNames(QComboBox* nameBox, const QStringList& names);
// The list := the Urdu names of the accounts one can post to (group headings,
// serial 000, left out), in name order.
void FillUrduPartyNames(QComboBox* nameBox);
// The list := the Urdu names of all items, in name order.
void FillUrduItemNames(QComboBox* nameBox);

// Esc in an account-name combo: the grid lists the accounts whose Urdu name
// holds every search word of the combo's text, shows itself and takes the
// focus.
void SearchPartiesByUrduName(QComboBox* nameBox, forms::SearchGrid* grid);
// The search and the look-up of a code by Urdu name work on every account,
// read whole and kept until the accounts change; a form calls this when it
// comes to the front, so that the first key or Esc does not wait for the
// accounts to be read.
void PrepareUrduPartySearch();
// The same for the items' Urdu names: the list and the look-up of a code.
void PrepareUrduItemLookup();
// A row picked in the grid: the combo and the code box take its name and
// code, the combo gets the focus and the grid hides. An empty grid only
// hides.
void PickPartyFromGrid(QComboBox* nameBox, forms::MaskEdit* codeBox, forms::SearchGrid* grid);

// The click of buttons that do nothing.
void EmptyProcedure();

// --- what the procedures are built on, without widgets ------------------

// Captions of the search grid's columns.
inline const QString kCaptionCode = QStringLiteral("A/C CODE");
inline const QString kCaptionNameUrdu = QStringLiteral("NAME URDU");
inline const QString kCaptionName = QStringLiteral("A/C NAME");

QString partyCodeForUrduName(const QString& nameUrdu);  // "" when none
QString itemCodeForUrduName(const QString& nameUrdu);   // "" when none
QString urduNameForItemCode(const QString& itemCode);   // "" when none
bool partyNameExists(const QString& name);
bool partyCodeExists(const QString& code);
QStringList urduPartyNames();
QStringList urduItemNames();

// The search words of a search text: at most four. A text without a space,
// or one that begins with a space, is one word (trimmed); otherwise words are
// cut at spaces, runs of spaces count as one, and a text ending in a space
// after a word gives a last, empty word (which every name holds).
QStringList urduSearchWords(const QString& text);
// The accounts whose Urdu name holds every word, group headings included, in
// Urdu name order: rows of code, Urdu name, English name.
QList<QStringList> searchPartiesByUrduWords(const QStringList& words);

}  // namespace corvans
