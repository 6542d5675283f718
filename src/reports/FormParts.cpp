#include "reports/FormParts.h"

#include "platform/forms/ChildForm.h"
#include "platform/forms/FieldBehaviour.h"
#include "platform/forms/FormParts.h"
#include "platform/forms/GuardedAction.h"
#include "platform/forms/KeyFilters.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/SearchGrid.h"
#include "platform/forms/TabOrder.h"
#include "platform/forms/XpButton.h"
#include "shell/Lookups.h"
#include "shell/UrduKeyboard.h"

#include <QComboBox>
#include <QRadioButton>
#include <memory>

namespace corvans::reports {

QRadioButton* makeOption(QWidget* parent, const char* name, const QString& caption, int top)
{
    return makeNamed<QRadioButton>(parent, name, {60, top, 320, 24}, caption);
}

void tabChain(const QList<QWidget*>& fields)
{
    forms::chainTabOrder(fields);
}

namespace {

// The name combo and the code box in step through the two look-ups; the
// name box's Esc search, when it has one, is `nameKeys`: it acts first.
// What the look-up by name reads is read when the form comes to the front,
// `prepare`, so that the first key typed does not wait for it.
void wireNamePair(QComboBox* name, forms::MaskEdit* code, void (*codeForName)(QComboBox*, forms::MaskEdit*),
                  void (*nameForCode)(forms::MaskEdit*, QComboBox*), void (*prepare)(),
                  forms::KeyFilter nameKeys = {})
{
    forms::onActivate(name->window(), [prepare] { forms::runGuarded(prepare); });
    name->setEditable(true);
    name->setInsertPolicy(QComboBox::NoInsert);
    // Its place in the Tab order may have been given before it could be typed into.
    forms::keepEditAfterCombo(name);
    forms::attachHighlight(name);
    if (nameKeys)
        forms::attachKeyAction(name, std::move(nameKeys));
    forms::attachEnterToTab(name);
    forms::attachKeyFilter(name, UrduKeyPress);
    forms::attachHighlight(code);
    forms::attachEnterToTab(code);
    auto showCode = [=] { forms::runGuarded([=] { codeForName(name, code); }); };
    QObject::connect(name, &QComboBox::editTextChanged, code, showCode);
    forms::onLostFocus(name, showCode);
    forms::onLostFocus(code, [=] { forms::runGuarded([=] { nameForCode(code, name); }); });
}

}  // namespace

void wireItemPair(QComboBox* utItemName, forms::MaskEdit* mskItemCode)
{
    wireNamePair(utItemName, mskItemCode, ShowItemCodeForUrduName, ShowUrduNameForItemCode, PrepareUrduItemLookup);
}

void wirePartyPair(QComboBox* utPartyName, forms::MaskEdit* mskPartyCode, forms::SearchGrid* grid)
{
    // The grid hands rows back only once Esc has run a search into it.
    auto searched = std::make_shared<bool>(false);
    wireNamePair(utPartyName, mskPartyCode, ShowPartyCodeForUrduName, ShowUrduNameForPartyCode,
                 PrepareUrduPartySearch, [=](int key, const QString&) {
                     if (key != forms::keys::Esc)
                         return key;
                     *searched = true;
                     forms::runGuarded([=] { SearchPartiesByUrduName(utPartyName, grid); });
                     return 0;
                 });
    grid->setKeyPick(forms::SearchGrid::KeyPick::AnyCharacter);
    QObject::connect(grid, &forms::SearchGrid::rowActivated, utPartyName, [=] {
        if (*searched)
            forms::runGuarded([=] { PickPartyFromGrid(utPartyName, mskPartyCode, grid); });
    });
}

namespace {

void colourAndCentre(const forms::Panel& panel, const QList<forms::XpButton*>& buttons, ButtonPlaces places)
{
    if (places == ButtonPlaces::Centred)
        forms::placeButtonRow(panel.buttons, QList<QWidget*>(buttons.begin(), buttons.end()), 1);
    for (forms::XpButton* button : buttons)
        forms::SetButtonColors(button);
}

}  // namespace

void layOutReportForm(QWidget* form, const forms::TitleImages& images, const forms::Panel& panel,
                      const QList<forms::XpButton*>& buttons, ButtonPlaces places, const QString& minimisedCaption)
{
    forms::fitPanel(form, images, panel);
    colourAndCentre(panel, buttons, places);
    forms::attachChildWindow(form, images.minimize, images.cancel, minimisedCaption);
}

void layOutFurtherPanel(QWidget* form, const forms::Panel& panel, const QList<forms::XpButton*>& buttons)
{
    forms::CenterOuterFrame(form, panel.outer);
    forms::FormatTitleLabel(panel.caption, panel.title);
    colourAndCentre(panel, buttons, ButtonPlaces::Centred);
}

}  // namespace corvans::reports
