#pragma once
// What the shared-module tests share: a year database that DbConnection
// points at for the life of the fixture, and a shown window whose focus the
// tests can read.

#include "shell/SharedState.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace corvans::test {

class ConnectedDatabase {
public:
    explicit ConnectedDatabase(TestDatabase::Options options = {.smallChart = true})
        : m_database(options)
    {
        DbConnection = &m_database.db();
    }
    ~ConnectedDatabase() { DbConnection = nullptr; }
    db::Database& db() { return m_database.db(); }

private:
    TestDatabase m_database;
};

// A window holding the boxes under test; `elsewhere` is where the focus sits
// before a procedure runs, so that a test sees whether the procedure moved it.
class FocusWindow {
public:
    FocusWindow() : elsewhere(new QWidget(&window))
    {
        elsewhere->setFocusPolicy(Qt::StrongFocus);
    }
    template <typename Box>
    Box* add(Box* box)
    {
        box->setParent(&window);
        return box;
    }
    bool show()
    {
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        elsewhere->setFocus();
        return elsewhere->hasFocus();
    }
    QWidget* focused() const { return QApplication::focusWidget(); }

    QWidget window;
    QWidget* elsewhere;
};

}  // namespace corvans::test
