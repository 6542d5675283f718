#pragma once
// Small parts the report forms of accounts, comparisons, vouchers and the
// search command share: a named control put in its place, and a database
// action whose failure the user is told about.

#include "platform/db/Database.h"
#include "platform/forms/Messages.h"

#include <QRect>
#include <QString>

namespace corvans::reports {

template <class W>
W* place(W* widget, const char* name, const QRect& geometry)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(geometry);
    return widget;
}

// Runs `action`; a database failure shows its message and returns false.
template <class F>
bool tellFailure(F&& action)
{
    try {
        action();
        return true;
    } catch (const db::DbError& e) {
        messages().critical(e.message());
        return false;
    }
}

}  // namespace corvans::reports
