#pragma once
// A user who only passes through a loaded document: Tab pressed from box to
// box until the focus reaches a button; and the stored rows a document
// keeps, to compare before and after.

#include "platform/db/Database.h"

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace corvans::test {

// Presses Tab in the focused field until `until` has the focus (at most
// `limit` times); the object names of the fields passed, in order.
inline QStringList tabThrough(QWidget* until, int limit = 100)
{
    QStringList passed;
    for (int i = 0; i < limit; ++i) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus || focus == until)
            break;
        // An editable list's own line edit stands for the list.
        QWidget* field = focus->objectName().isEmpty() && focus->parentWidget() ? focus->parentWidget() : focus;
        passed << field->objectName();
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    return passed;
}

// The rows `sql` selects, every column but the ones named in `skip`, one
// line each, sorted: a snapshot that shows any change of any column's value
// (a NULL and an empty text read alike: the ledger writes an unset
// narration as NULL when it inserts a row and as "" when it rewrites one).
inline QStringList storedRows(db::Database& db, const QString& sql, const QVariantList& values = {},
                              const QStringList& skip = {QStringLiteral("SrNo")})
{
    QStringList out;
    for (const db::Row& r : db.select(sql, values)) {
        QStringList columns;
        for (int i = 0; i < r.columnCount(); ++i) {
            if (skip.contains(r.columnName(i), Qt::CaseInsensitive))
                continue;
            const QVariant v = r.value(i);
            columns << r.columnName(i) + QLatin1Char('=') + v.toString();
        }
        out << columns.join(QLatin1Char(' '));
    }
    out.sort();
    return out;
}

}  // namespace corvans::test
