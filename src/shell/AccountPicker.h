#pragma once
// An account chosen on a document form: a name box and a code box kept in
// step, a search grid (Esc in the name box searches the accounts by the
// words of their Urdu names; a pick fills name and code and gives the name
// box, or the code box, the focus) and the ADD A/C button, which opens the new-account form
// through the menu's own command.
//
// Several pickers may share one grid: Esc in a name box sets the grid's
// SearchMode (its dynamic property "SearchMode") to that picker's mode, and a
// pick fills the pair whose mode the grid holds; a pick under a mode no
// picker has does nothing and leaves the grid open.
//
// Which names the box lists and how a name and a code are looked up is the
// picker's AccountLookup: the Urdu names of every account (urduAccountLookup)
// or a list the form's store gives.

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QComboBox;
class QWidget;

namespace corvans {

namespace forms {
class MaskEdit;
class SearchGrid;
class XpButton;
}  // namespace forms

struct AccountLookup {
    // The names the name box lists.
    std::function<QStringList()> names;
    // The code of the account with this name, "" when none.
    std::function<QString(const QString&)> codeForName;
    // The name of the account with this code, nullopt when none.
    std::function<std::optional<QString>(const QString&)> nameForCode;
};

// Every account by its Urdu name.
AccountLookup urduAccountLookup();

class AccountPicker : public QObject {
    Q_OBJECT
public:
    // Wires the boxes and the grid of `form` (which owns them). The grid is
    // put in place by `placeGrid` just before it shows a search.
    AccountPicker(QComboBox* nameBox, forms::MaskEdit* codeBox, forms::SearchGrid* grid,
                  AccountLookup lookup, std::function<void(forms::SearchGrid*)> placeGrid,
                  QString searchMode = QString());

    // Where the focus goes after a pick: the name box, as the shared pick
    // leaves it, or on to the code box.
    enum class PickFocus { NameBox, CodeBox };
    void setPickFocus(PickFocus focus) { m_pickFocus = focus; }

    QComboBox* nameBox() const { return m_nameBox; }
    forms::MaskEdit* codeBox() const { return m_codeBox; }
    forms::SearchGrid* grid() const { return m_grid; }

    // Refills the name list; what the box shows stays and counts as no
    // choice (the code box is left alone). What the Esc search filters is
    // read too, when it changed.
    void refill();
    // Code box := the code of the account with the box's name, or the empty
    // code.
    void showCodeForName();
    // Name box := the name of the account with the box's code; when there
    // is none, emptied or left as it is.
    void showNameForCode(bool emptyWhenMissing);
    // Shows a name and a code as they are (a loaded document).
    void showName(const QString& name);
    void showCode(const QString& code);

private:
    QComboBox* m_nameBox;
    forms::MaskEdit* m_codeBox;
    forms::SearchGrid* m_grid;
    AccountLookup m_lookup;
    std::function<void(forms::SearchGrid*)> m_placeGrid;
    QString m_searchMode;
    PickFocus m_pickFocus = PickFocus::NameBox;
};

// The name of the grid property that says which picker searched last.
inline constexpr char kSearchModeProperty[] = "SearchMode";

// ADD A/C (cmdAddParty): runs the menu command "mnuCreateAccount" through the
// main window, so a user denied it there is denied it here too.
void wireAddAccountButton(forms::XpButton* button);

}  // namespace corvans
