#include "platform/forms/TabOrder.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>

#include <algorithm>

namespace corvans::forms {

namespace {

// QWidget::setTabOrder leaves a control that takes no focus where it is;
// each is made to take it for the moment of the move.
void placeAfter(QWidget* first, QWidget* second)
{
    const Qt::FocusPolicy firstPolicy = first->focusPolicy();
    const Qt::FocusPolicy secondPolicy = second->focusPolicy();
    if (firstPolicy == Qt::NoFocus)
        first->setFocusPolicy(Qt::StrongFocus);
    if (secondPolicy == Qt::NoFocus)
        second->setFocusPolicy(Qt::StrongFocus);
    QWidget::setTabOrder(first, second);
    first->setFocusPolicy(firstPolicy);
    second->setFocusPolicy(secondPolicy);
}

// Puts the parts of `control` (its descendants in the focus chain, in their
// order there) right after it, and returns the last widget of that run.
// The toolkit moves a control with its focus proxy only: the rest of a
// list's parts (the view's viewport, which hands the focus to the view) or
// an edit field added later would stay behind. A part that hands the focus
// to another widget is moved as itself, its hand-over set aside meanwhile.
QWidget* keepPartsAfter(QWidget* control)
{
    QList<QWidget*> parts;
    for (QWidget* w = control->nextInFocusChain(); w && w != control; w = w->nextInFocusChain())
        if (control->isAncestorOf(w))
            parts << w;
    QWidget* last = control;
    for (QWidget* part : parts) {
        if (last->nextInFocusChain() != part) {
            QWidget* proxy = part->focusProxy();
            if (proxy)
                part->setFocusProxy(nullptr);
            placeAfter(last, part);
            if (proxy)
                part->setFocusProxy(proxy);
        }
        last = part;
    }
    return last;
}

// The options that turn each other off with `option`: its exclusive button
// group, or the exclusive options beside it in its parent.
QList<QAbstractButton*> groupOf(QRadioButton* option)
{
    if (QButtonGroup* group = option->group())
        return group->exclusive() ? group->buttons() : QList<QAbstractButton*>{option};
    QList<QAbstractButton*> members;
    if (!option->autoExclusive() || !option->parentWidget())
        return {option};
    for (auto* sibling : option->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        if (sibling->autoExclusive() && !sibling->group())
            members << sibling;
    return members;
}

void giveTabToCheckedOption(QRadioButton* option)
{
    const QList<QAbstractButton*> members = groupOf(option);
    const bool anyOn = std::any_of(members.begin(), members.end(), [](auto* b) { return b->isChecked(); });
    for (QAbstractButton* b : members) {
        const Qt::FocusPolicy policy = b->focusPolicy();
        if (policy == Qt::NoFocus)
            continue;
        const bool stop = !anyOn || b->isChecked();
        b->setFocusPolicy(stop ? Qt::FocusPolicy(policy | Qt::TabFocus) : Qt::FocusPolicy(policy & ~Qt::TabFocus));
    }
}

}  // namespace

void chainTabOrder(const QList<QWidget*>& controls)
{
    if (controls.isEmpty())
        return;
    const auto chain = [&controls] {
        QWidget* end = keepPartsAfter(controls.first());
        for (qsizetype i = 1; i < controls.size(); ++i) {
            placeAfter(end, controls[i]);
            end = keepPartsAfter(controls[i]);
        }
    };
    chain();
    // The run starts with its first control from the window's start on:
    // the window gives its first stop the focus when it is shown. A run that
    // went round the start (its first control made after the others) is
    // put right after the window's own place.
    QWidget* top = controls.first()->window();
    for (QWidget* w = top->nextInFocusChain(); w && w != top; w = w->nextInFocusChain()) {
        if (!controls.contains(w))
            continue;
        if (w != controls.first()) {
            placeAfter(top, controls.first());
            chain();
        }
        break;
    }
    for (QWidget* control : controls)
        if (auto* option = qobject_cast<QRadioButton*>(control))
            tabToCheckedOption(option);
}

void keepEditAfterCombo(QComboBox* box)
{
    if (box)
        keepPartsAfter(box);
}

void tabToCheckedOption(QRadioButton* option)
{
    if (!option)
        return;
    static const char* const kWired = "corvansTabToCheckedOption";
    for (QAbstractButton* member : groupOf(option)) {
        auto* other = qobject_cast<QRadioButton*>(member);
        if (!other || other->property(kWired).toBool())
            continue;
        other->setProperty(kWired, true);
        QObject::connect(other, &QAbstractButton::toggled, other, [other](bool on) {
            if (on)
                giveTabToCheckedOption(other);
        });
    }
    giveTabToCheckedOption(option);
}

}  // namespace corvans::forms
