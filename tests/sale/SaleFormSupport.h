#pragma once
// What the sale form tests share: the Urdu names of the small chart's
// accounts and items as a user picks them, typing into a box the way a
// user's Tab leaves it, the report viewers a PRINT opened, and the state a
// form test runs in.

#include "SaleStoreFixture.h"
#include "platform/report/frmViewReport.h"
#include "shell/SharedState.h"
#include "support/RecordingMessages.h"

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

// One form test's world: a fresh year database as the program's
// connection, a user logged on today, the books closed a year back, and the
// message boxes recorded. The viewers go with it.
struct SaleFormSession {
    SaleStoreFixture fixture;
    RecordingMessages shown;

    SaleFormSession()
    {
        DbConnection = &fixture.db();
        CurrentUserName = kUser;
        TodayDate = openDay();
        fixture.closeBooksOn(openDay().addYears(-1));
    }
    ~SaleFormSession()
    {
        closeViewers();
        DbConnection = nullptr;
    }
    SaleFormSession(const SaleFormSession&) = delete;
    SaleFormSession& operator=(const SaleFormSession&) = delete;
};

}  // namespace corvans::test
