#pragma once
// SQL fragments that the two engines spell differently. Each returns text
// for a column expression the program names itself, never for a value: the
// values still go in as bound '?' placeholders.

#include "platform/db/Database.h"

#include <vector>

namespace corvans::db {

class Dialect {
public:
    explicit Dialect(Engine engine) : m_engine(engine) {}

    // True when `column` contains the bound text anywhere, exactly as typed
    // (no wildcards, case-sensitive): "<column> contains ?".
    QString containsText(const QString& column) const;
    // Whole number of the year / month of a date column.
    QString yearOf(const QString& column) const;
    QString monthOf(const QString& column) const;
    // ORDER BY clause item that sorts text by bytes, whatever the column's
    // collation.
    QString byteOrder(const QString& column) const;
    // The exact sum of an amount column over a group: SUM on PostgreSQL,
    // whose numeric is exact; decimal_sum on SQLite, whose SUM adds binary
    // doubles (see SqliteFunctions.h). NULL over no rows on both.
    QString sum(const QString& column) const;

private:
    // The engine's spelling of a fragment, with `column` in place of %1.
    QString spelled(QString postgres, QString sqlite, const QString& column) const;

    Engine m_engine;
};

// The pattern for "<column> LIKE ? ESCAPE '\'" that holds when the column
// contains `text`: a typed '_' or '%' keeps its wildcard meaning, a
// backslash is itself, and nothing else can break the pattern. The same on
// both engines.
QString containsPattern(const QString& text);

// How ORDER BY orders the program's text columns on both engines (SQLite's
// BINARY, PostgreSQL's collation "C"): by the bytes of their UTF-8, that is
// code point by code point, a text before every longer text it begins.
// Negative, zero or positive as `a` comes before, with or after `b`; for
// rows a list already holds, sorted in memory as the engine would.
int compareStoredText(const QString& a, const QString& b);
inline bool storedTextBefore(const QString& a, const QString& b)
{
    return compareStoredText(a, b) < 0;
}
// Where ORDER BY, going up, puts a null: first on SQLite, last on
// PostgreSQL.
inline bool nullsSortFirst(Engine engine)
{
    return engine == Engine::SQLite;
}

// What "text LIKE pattern ESCAPE '\'" gives on an engine, worked out here
// for rows a list already holds: '%' stands for any run of characters, '_'
// for one character, '\' for the character after it. SQLite compares the
// letters A to Z without regard to case, as its LIKE does; PostgreSQL
// compares exactly, as its LIKE does on the program's columns (all of
// collation "C"). A null text matches nothing, and so does a pattern that
// ends in a lone '\' (containsPattern never makes one).
class LikeMatcher {
public:
    LikeMatcher(Engine engine, const QString& pattern);
    bool matches(const QString& text) const;

private:
    enum class Kind { Letter, One, Any };
    struct Token {
        Kind kind;
        char32_t letter;
    };
    bool same(char32_t patternLetter, char32_t textLetter) const
    {
        return patternLetter == textLetter || (m_asciiCaseBlind && asciiLower(textLetter) == patternLetter);
    }
    static char32_t asciiLower(char32_t c) { return c >= U'A' && c <= U'Z' ? c + (U'a' - U'A') : c; }
    bool containsLiteral(const QString& text) const;

    std::vector<Token> m_tokens;  // case-blind: the letters A to Z as a to z
    bool m_asciiCaseBlind;
    bool m_matchesNothing = false;
    // The usual pattern, '%' + letters + '%': the letters, searched for as
    // they stand in the text.
    bool m_literalOnly = false;
    QString m_literal;
};

}  // namespace corvans::db
