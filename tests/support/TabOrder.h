#pragma once
// The order in which the Tab key visits a form's controls, walked through
// the focus chain as the platform walks it, and its comparison with the
// order a form's field table gives.

#include <QComboBox>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace corvans::test {

// The objectNames Tab visits, `count` of them, starting with `first`: the
// controls in the focus chain that take the focus by Tab and are shown and
// enabled. A control's own unnamed part (the line edit of an editable combo
// box) counts as the control.
inline QStringList tabWalk(QWidget* first, qsizetype count)
{
    QWidget* top = first->window();
    QStringList names;
    QWidget* w = first;
    for (int step = 0; step < 5000 && names.size() < count; ++step, w = w->nextInFocusChain()) {
        if (step > 0 && w == first)
            break;  // round the whole chain
        if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || w->focusProxy() || !w->isEnabled()
            || !w->isVisibleTo(top))
            continue;
        QString name = w->objectName();
        if ((name.isEmpty() || name.startsWith(QLatin1String("qt_"))) && w->parentWidget())
            name = w->parentWidget()->objectName();
        if (names.isEmpty() || names.last() != name)
            names << name;
    }
    return names;
}

// Tab visits the controls of `order` (the field table's order) one after
// the other, from the first; a control the form's present mode hides (a
// mode button, a hidden box) is left out of the walk, as the platform
// leaves it out. Every control named must exist.
inline void verifyTabOrder(QWidget* form, const QStringList& order)
{
    QStringList expected;
    for (const QString& name : order) {
        QWidget* w = form->findChild<QWidget*>(name);
        QVERIFY2(w, qPrintable(QStringLiteral("no control ") + name));
        if (w->isVisibleTo(form))
            expected << name;
    }
    QVERIFY(!expected.isEmpty());
    QCOMPARE(tabWalk(form->findChild<QWidget*>(expected.first()), expected.size()), expected);
}

}  // namespace corvans::test
