#pragma once
// Small parts the report forms are built of: a named control at its place
// in pixels, an option of a report's list and what the checked one
// chooses, the order the focus follows, an item's or a party's Urdu name
// with its code kept in step, and the layout of a form's panels on its
// first showing.

#include "platform/forms/FormTypes.h"

#include <QAbstractButton>
#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>
#include <initializer_list>
#include <utility>

class QComboBox;
class QRadioButton;

namespace corvans::forms {
class MaskEdit;
class SearchGrid;
}  // namespace corvans::forms

namespace corvans::reports {

// A control named as the form names it, made with `args` and its parent,
// placed in pixels in `parent`.
template <class Widget, class... Args>
Widget* makeNamed(QWidget* parent, const char* name, const QRect& geometry, Args&&... args)
{
    auto* w = new Widget(std::forward<Args>(args)..., parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(geometry);
    return w;
}

// An option of the list of reports a form offers: at the left of its
// body, `top` pixels down, one line high.
QRadioButton* makeOption(QWidget* parent, const char* name, const QString& caption, int top);

// What the checked one of `options` chooses; `otherwise` while none of
// them is checked.
template <class Choice>
Choice checkedChoice(std::initializer_list<std::pair<const QAbstractButton*, Choice>> options, Choice otherwise)
{
    for (const auto& [option, choice] : options)
        if (option->isChecked())
            return choice;
    return otherwise;
}

// The focus goes from each of `fields` to the next by Tab.
void tabChain(const QList<QWidget*>& fields);

// An item's Urdu name combo and its code box kept in step: the name's
// change and leaving it look the code up; leaving the code looks the name
// up. Both take the focus colours and Enter as Tab; the name the Urdu keys.
void wireItemPair(QComboBox* utItemName, forms::MaskEdit* mskItemCode);
// The same for a party's name and code, with the account search: Esc in
// the name searches the accounts by the words of their Urdu names into
// `grid`, and a row taken there (once a search has run) fills name and code.
void wirePartyPair(QComboBox* utPartyName, forms::MaskEdit* mskPartyCode, forms::SearchGrid* grid);

// The first showing of a report form drawn to a fixed size: the form fitted
// to the main window with its panel centred, the buttons in their colours
// (side by side in the middle of their band, or where they were put), and
// the minimise image shrinking the form to a window captioned
// `minimisedCaption`.
enum class ButtonPlaces { Centred, Kept };
void layOutReportForm(QWidget* form, const forms::TitleImages& images, const forms::Panel& panel,
                      const QList<forms::XpButton*>& buttons, ButtonPlaces places, const QString& minimisedCaption);
// A further panel of such a form on its first showing: centred on the main
// window, its title formatted, its buttons side by side in the middle of
// their band, in their colours.
void layOutFurtherPanel(QWidget* form, const forms::Panel& panel, const QList<forms::XpButton*>& buttons);

}  // namespace corvans::reports
