#pragma once
// What the program makes in memory from a list it keeps (Database::
// selectTextsKept): the list in another order, a part of it, a look-up by
// name. Made once per reading of the list, and again only when the list was
// read again, which happens once its table has changed.

#include <QList>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <vector>

namespace corvans::db {

template <class T>
class MadeFromKept {
public:
    // What `make(rows)` gives, made only when `rows` is not the list it was
    // made from last: a kept list comes back as the same shared list until
    // it is read again.
    template <class Make>
    const T& from(const QList<QStringList>& rows, Make make)
    {
        if (!m_made || rows.size() != m_rows.size() || rows.constData() != m_rows.constData()) {
            m_made.reset();
            m_made.emplace(make(rows));
            // Held, so that no later list can be given the same storage.
            m_rows = rows;
        }
        return *m_made;
    }

private:
    QList<QStringList> m_rows;
    std::optional<T> m_made;
};

// The positions of the rows in the order "ORDER BY <column>, <tie>" gives
// on both engines (compareStoredText; a null as ""), `tie` a column that
// tells rows apart (a code); -1 for none, when the column does. Sorted on
// the first characters of each text, packed into numbers, so that most of
// tens of thousands of names are never compared whole.
std::vector<qsizetype> positionsByText(const QList<QStringList>& rows, qsizetype column, qsizetype tie = -1);

// In `order`, positions of `rows` sorted by positionsByText on `column`:
// where the first row whose text is `text` (a null as "") stands, or
// order.end() when none.
std::vector<qsizetype>::const_iterator firstWithText(const QList<QStringList>& rows,
                                                     const std::vector<qsizetype>& order, qsizetype column,
                                                     const QString& text);

}  // namespace corvans::db
