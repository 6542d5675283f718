/*
 * Wires a name combo and a code box into one account choice, with an Esc search grid and the ADD
 * A/C button. The picker is parented to the name box, so it is destroyed with that box, and every
 * handler runs its lookup inside runGuarded. The two boxes follow each other through the
 * AccountLookup: a name shows its code, and a code shows its name. The grid's SearchMode property
 * decides which picker a row pick belongs to.
 */
#include "shell/AccountPicker.h"

#include "platform/forms/FieldBehaviour.h"
#include "platform/forms/GuardedAction.h"
#include "platform/forms/KeyFilters.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/SearchGrid.h"
#include "platform/forms/XpButton.h"
#include "shell/Lookups.h"
#include "shell/frmMDICorvans.h"

#include <QComboBox>

namespace corvans {

AccountLookup urduAccountLookup()
{
    AccountLookup lookup;
    lookup.names = [] { return urduPartyNames(); };
    lookup.codeForName = [](const QString& name) { return partyCodeForUrduName(name); };
    lookup.nameForCode = [](const QString& code) -> std::optional<QString> {
        const QString name = GetPartyUrduName(code);
        // An empty Urdu name counts as no account, so an account whose Urdu name is empty is never
        // found by its code.
        if (name.isEmpty())
            return std::nullopt;
        return name;
    };
    return lookup;
}

AccountPicker::AccountPicker(QComboBox* nameBox, forms::MaskEdit* codeBox, forms::SearchGrid* grid,
                             AccountLookup lookup, std::function<void(forms::SearchGrid*)> placeGrid,
                             QString searchMode)
    : QObject(nameBox)
    , m_nameBox(nameBox)
    , m_codeBox(codeBox)
    , m_grid(grid)
    , m_lookup(std::move(lookup))
    , m_placeGrid(std::move(placeGrid))
    , m_searchMode(std::move(searchMode))
{
    using forms::runGuarded;
    forms::attachKeyAction(nameBox, [this](int key, const QString&) {
        // Every key except Esc passes through unchanged; for Esc the grid is placed, marked with
        // this picker's mode and filled, and 0 is returned instead of the key.
        if (key != forms::keys::Esc)
            return key;
        if (m_placeGrid)
            m_placeGrid(m_grid);
        // Set before the search, so that a later pick on a shared grid reaches only this picker.
        m_grid->setProperty(kSearchModeProperty, m_searchMode);
        runGuarded([&] { SearchPartiesByUrduName(m_nameBox, m_grid); });
        return 0;
    });

    connect(nameBox, &QComboBox::currentTextChanged, this, [this] { runGuarded([&] { showCodeForName(); }); });
    forms::onLostFocus(nameBox, [this] { runGuarded([&] { showCodeForName(); }); });
    // While a code is being typed, a code with no account leaves the name as it is; only leaving
    // the code box empties the name.
    connect(codeBox, &QLineEdit::textChanged, this, [this] { runGuarded([&] { showNameForCode(false); }); });
    forms::onLostFocus(codeBox, [this] { runGuarded([&] { showNameForCode(true); }); });

    grid->setKeyPick(forms::SearchGrid::KeyPick::AnyCharacter);
    connect(grid, &forms::SearchGrid::rowActivated, this, [this] {
        // A grid last searched from another picker's name box belongs to that picker, so this one
        // ignores the pick.
        if (m_grid->property(kSearchModeProperty).toString() != m_searchMode)
            return;
        runGuarded([&] { PickPartyFromGrid(m_nameBox, m_codeBox, m_grid); });
        // PickPartyFromGrid leaves the focus on the name box; with CodeBox the focus moves on to
        // the code box.
        if (m_pickFocus == PickFocus::CodeBox)
            m_codeBox->setFocus();
    });
}

void AccountPicker::refill()
{
    // RefillNames blocks the combo's signals, so refilling never reaches showCodeForName.
    RefillNames(m_nameBox, m_lookup.names());
    PrepareUrduPartySearch();
}

void AccountPicker::showName(const QString& name)
{
    // Setting the same text again would only disturb the typing.
    if (m_nameBox->currentText() != name)
        m_nameBox->setCurrentText(name);
}

void AccountPicker::showCode(const QString& code)
{
    // An empty code shows as kEmptyCode, and the box is written only when its text would change,
    // so an equal text does not run the textChanged handler again.
    const QString shown = code.isEmpty() ? kEmptyCode : code;
    if (m_codeBox->maskedText() != shown)
        m_codeBox->setMaskedText(shown);
}

void AccountPicker::showCodeForName()
{
    showCode(m_lookup.codeForName(m_nameBox->currentText()));
}

void AccountPicker::showNameForCode(bool emptyWhenMissing)
{
    const std::optional<QString> name = m_lookup.nameForCode(m_codeBox->maskedText());
    if (name)
        showName(*name);
    else if (emptyWhenMissing)
        showName(QString());
}

void wireAddAccountButton(forms::XpButton* button)
{
    QObject::connect(button, &QAbstractButton::clicked, button, [] {
        // Without a main window the click does nothing.
        if (frmMDICorvans* window = MainWindow())
            window->runCommand(QStringLiteral("mnuCreateAccount"));
    });
}

}  // namespace corvans
