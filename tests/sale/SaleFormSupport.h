#pragma once
// What the sale form tests share besides the typing (SaleFormDriving.h):
// the report viewers a PRINT opened, and the state a form test runs in.

#include "SaleFormDriving.h"
#include "SaleStoreFixture.h"
#include "platform/report/frmViewReport.h"
#include "shell/SharedState.h"
#include "support/RecordingMessages.h"

#include <QApplication>
#include <QList>
#include <QString>

namespace corvans::test {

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
