#pragma once
// The searches of the search command: ledger rows whose description or
// amount holds a text, and closing-stock rows whose item name holds it. A
// '%' or '_' in the text is a wildcard, as in any Like condition; the text
// itself is always a bound value.

#include <QList>
#include <QString>
#include <QStringList>

namespace corvans::db {
class Database;
}

namespace corvans::reports {

enum class SearchKind { ByName, ByAmount, ItemName, SelectiveStock };

struct SearchResult {
    QStringList captions;    // the grid's five column captions
    QList<QStringList> rows;  // five texts each, as the grid shows them
};

// Throws db::DbError.
SearchResult runSearch(db::Database& db, SearchKind kind, const QString& text);

}  // namespace corvans::reports
