#pragma once
// The administrator logged on to a fresh year with a small chart, as the
// main-window tests start each case, and the log-off that ends it.

#include "shell/SharedState.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QWidget>
#include <memory>

namespace corvans::test {

inline std::unique_ptr<TestDatabase> logOnAdministrator()
{
    auto year = std::make_unique<TestDatabase>(TestDatabase::Options{.smallChart = true});
    DbConnection = &year->db();
    CurrentUserName = QStringLiteral("ADMINISTRATOR");
    CurrentUserType = QStringLiteral("ADMINISTRATOR");
    TodayDate = QDate::currentDate();
    return year;
}

// Lets the events a command or a key posted run (focus moves, layouts).
inline void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// Closes every window, then forgets the year.
inline void logOff(std::unique_ptr<TestDatabase>& year)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        w->deleteLater();
    QApplication::processEvents();
    DbConnection = nullptr;
    year.reset();
}

}  // namespace corvans::test
