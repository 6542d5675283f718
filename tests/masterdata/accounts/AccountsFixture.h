#pragma once
// The account forms as a user meets them: a year database with the demo
// chart, the main window with the account commands, a logged-on clerk and
// recorded message boxes.

#include "masterdata/AccountsCommands.h"
#include "shell/SharedState.h"
#include "shell/frmMDICorvans.h"
#include "support/RecordingMessages.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <memory>

namespace corvans::test {

inline const QString kClerk = QStringLiteral("CLERK");
inline const QDate kSessionDate(2024, 8, 15);

class AccountsShell {
public:
    AccountsShell() : database(TestDatabase::Options{.smallChart = true})
    {
        DbConnection = &database.db();
        CurrentUserName = kClerk;
        TodayDate = kSessionDate;
        registerAccountsCommands(window);
        window.resize(1100, 800);
    }
    ~AccountsShell() { DbConnection = nullptr; }

    // Chooses a menu command and lets the chosen form settle (its Activate
    // runs once it has become the active child window).
    void run(const QString& command)
    {
        window.runCommand(command);
        QApplication::processEvents();
    }

    // Shows the main window and waits until it takes the keyboard.
    bool show()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
    db::Database& db() { return database.db(); }
    void setClosingDate(const QDate& date)
    {
        db().exec(QStringLiteral("DELETE FROM tblClosingDate"));
        if (date.isValid())
            db().exec(QStringLiteral("INSERT INTO tblClosingDate (ClosingDate) VALUES (?)"), {date});
    }
    void addCareOf(const QString& name)
    {
        db().exec(QStringLiteral("INSERT INTO tblCareOf (Name, Designation, UserName) VALUES (?, 'D', 'X')"),
                  {name});
    }
    long long count(const QString& sql, const QVariantList& values = {})
    {
        return db().scalar(sql, values).toLongLong();
    }
    QWidget* focused() const { return QApplication::focusWidget(); }

    TestDatabase database;
    frmMDICorvans window;
    RecordingMessages shown;
};

// Types text into a box the way a user does: the box gets the focus (and
// selects its text, which settles once pending events have run), then the
// keys replace what was there.
inline void typeInto(QWidget* box, const QString& text)
{
    box->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::keyClicks(box, text);
}

}  // namespace corvans::test
