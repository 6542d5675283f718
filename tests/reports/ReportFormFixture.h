#pragma once
// What the report-form tests share: a fresh year database that DbConnection
// points at, recorded message boxes, and the main window in which the forms
// open as its child windows.

#include "shell/SharedState.h"
#include "shell/frmMDICorvans.h"
#include "support/RecordingMessages.h"
#include "support/TestDatabase.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <memory>

namespace corvans::test {

class ReportFormFixture {
public:
    explicit ReportFormFixture(TestDatabase::Options options = {}) : database(options)
    {
        DbConnection = &database.db();
        CurrentUserName = QStringLiteral("ADMINISTRATOR");
        CurrentUserType = QStringLiteral("ADMINISTRATOR");
        TodayDate = QDate::currentDate();
        ReportZoom = 100;
        ClientName = QStringLiteral("GOOD PULSES");
        window = std::make_unique<frmMDICorvans>();
    }
    ~ReportFormFixture()
    {
        window.reset();
        DbConnection = nullptr;
    }

    // Shows the main window; false when it does not become active.
    bool showWindow()
    {
        window->Load();
        window->resize(1200, 900);
        window->show();
        return QTest::qWaitForWindowActive(window.get());
    }

    // The form of that kind showing in the main window, or null.
    template <class Form>
    Form* shownForm()
    {
        for (QMdiSubWindow* sub : window->mdiArea()->subWindowList())
            if (auto* form = qobject_cast<Form*>(sub->widget()); form && sub->isVisible())
                return form;
        return nullptr;
    }

    db::Database& db() { return database.db(); }

    // The period row of the report being printed: "SDate EDate", ISO dates.
    QString periodRow()
    {
        QStringList rows;
        for (const db::Row& r : db().select(QStringLiteral("SELECT SDate, EDate FROM tblCVClientInfo")))
            rows << r.date("SDate").toString(Qt::ISODate) + u' ' + r.date("EDate").toString(Qt::ISODate);
        return rows.join(u';');
    }

    TestDatabase database;
    RecordingMessages shown;
    std::unique_ptr<frmMDICorvans> window;
};

}  // namespace corvans::test
