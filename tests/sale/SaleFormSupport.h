#pragma once
// What the sale form tests share: the Urdu names of the small chart's
// accounts and items as a user picks them, typing into a box the way a
// user's Tab leaves it, and the report viewers a PRINT opened.

#include "platform/report/frmViewReport.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QList>
#include <QString>

namespace corvans::test {

inline const QString kBuyerUrdu = QStringLiteral("کراچی دال ملز");
inline const QString kOtherBuyerUrdu = QStringLiteral("عثمان اینڈ سنز");
inline const QString kBrokerUrdu = QStringLiteral("رشید بروکر");
inline const QString kExpenseUrdu = QStringLiteral("دلالی خرچ");
inline const QString kMoongUrdu = QStringLiteral("مونگ");

// Gives the box the focus, puts the text in and leaves it for `next`, as a
// user's Tab would.
inline void type(QWidget* box, const QString& text, QWidget* next)
{
    box->setFocus();
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->setText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(box))
        combo->setCurrentText(text);
    next->setFocus();
}

// The report viewer windows open now.
inline QList<report::frmViewReport*> openViewers()
{
    QList<report::frmViewReport*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* viewer = qobject_cast<report::frmViewReport*>(w); viewer && viewer->isVisible())
            out << viewer;
    return out;
}

inline void closeViewers()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<report::frmViewReport*>(w))
            w->close();
}

}  // namespace corvans::test
