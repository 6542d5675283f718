#include "platform/db/Dialect.h"

#include <algorithm>

namespace corvans::db {

QString Dialect::spelled(QString postgres, QString sqlite, const QString& column) const
{
    return (m_engine == Engine::PostgreSQL ? postgres : sqlite).arg(column);
}

QString Dialect::containsText(const QString& column) const
{
    return spelled(QStringLiteral("strpos(%1, ?) > 0"), QStringLiteral("instr(%1, ?) > 0"), column);
}

QString Dialect::yearOf(const QString& column) const
{
    return spelled(QStringLiteral("CAST(EXTRACT(YEAR FROM %1) AS integer)"),
                   QStringLiteral("CAST(strftime('%Y', %1) AS integer)"), column);
}

QString Dialect::monthOf(const QString& column) const
{
    return spelled(QStringLiteral("CAST(EXTRACT(MONTH FROM %1) AS integer)"),
                   QStringLiteral("CAST(strftime('%m', %1) AS integer)"), column);
}

QString Dialect::byteOrder(const QString& column) const
{
    return spelled(QStringLiteral("%1 COLLATE \"C\""), QStringLiteral("%1 COLLATE BINARY"), column);
}

QString Dialect::sum(const QString& column) const
{
    return spelled(QStringLiteral("SUM(%1)"), QStringLiteral("decimal_sum(%1)"), column);
}

QString containsPattern(const QString& text)
{
    QString pattern = QStringLiteral("%");
    for (const QChar c : text) {
        if (c == u'\\')
            pattern += u'\\';
        pattern += c;
    }
    return pattern + u'%';
}

namespace {

// The code point at `i` of a UTF-16 text, and the index after it. A lone
// surrogate stands for itself.
inline char32_t codePointAt(const QString& text, qsizetype& i)
{
    const char16_t c = text.at(i++).unicode();
    if (QChar::isHighSurrogate(c) && i < text.size() && QChar::isLowSurrogate(text.at(i).unicode()))
        return QChar::surrogateToUcs4(c, text.at(i++).unicode());
    return c;
}

}  // namespace

int compareStoredText(const QString& a, const QString& b)
{
    const qsizetype n = std::min(a.size(), b.size());
    const QChar* x = a.constData();
    const QChar* y = b.constData();
    for (qsizetype i = 0; i < n; ++i) {
        if (x[i] == y[i])
            continue;
        char32_t p = x[i].unicode();
        char32_t q = y[i].unicode();
        // UTF-16 puts the characters past U+FFFF (surrogates, D800 to DFFF)
        // before E000 to FFFF; UTF-8, like code points, after them.
        if (p >= 0xD800 && q >= 0xD800) {
            p = p >= 0xE000 ? p - 0x800 : p + 0x2000;
            q = q >= 0xE000 ? q - 0x800 : q + 0x2000;
        }
        return p < q ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

LikeMatcher::LikeMatcher(Engine engine, const QString& pattern)
    : m_asciiCaseBlind(engine == Engine::SQLite)
{
    for (qsizetype i = 0; i < pattern.size();) {
        const char32_t c = codePointAt(pattern, i);
        if (c == U'%') {
            // A run of '%' is one.
            if (m_tokens.empty() || m_tokens.back().kind != Kind::Any)
                m_tokens.push_back({Kind::Any, 0});
        } else if (c == U'_') {
            m_tokens.push_back({Kind::One, 0});
        } else if (c == U'\\') {
            if (i == pattern.size()) {
                m_matchesNothing = true;
                return;
            }
            m_tokens.push_back({Kind::Letter, codePointAt(pattern, i)});
        } else {
            m_tokens.push_back({Kind::Letter, c});
        }
    }
    if (m_asciiCaseBlind)
        for (Token& t : m_tokens)
            t.letter = asciiLower(t.letter);
    // '%' alone (nothing typed) holds in every text.
    const auto letter = [](const Token& t) { return t.kind == Kind::Letter; };
    if (m_tokens.size() == 1 && m_tokens.front().kind == Kind::Any) {
        m_literalOnly = true;
    } else if (m_tokens.size() >= 2 && m_tokens.front().kind == Kind::Any && m_tokens.back().kind == Kind::Any
               && std::all_of(m_tokens.begin() + 1, m_tokens.end() - 1, letter)) {
        m_literalOnly = true;
        for (auto t = m_tokens.begin() + 1; t < m_tokens.end() - 1; ++t) {
            const char32_t ucs4[] = {t->letter};
            m_literal += QString::fromUcs4(ucs4, 1);
        }
    }
}

bool LikeMatcher::containsLiteral(const QString& text) const
{
    if (!m_asciiCaseBlind)
        return text.contains(m_literal);
    // UTF-16 unit by unit: for well-formed text the same as code point by
    // code point, the literal never starting inside a character.
    const qsizetype n = text.size();
    const qsizetype m = m_literal.size();
    const QChar* t = text.constData();
    const QChar* l = m_literal.constData();
    for (qsizetype i = 0; i + m <= n; ++i) {
        qsizetype j = 0;
        while (j < m && same(l[j].unicode(), t[i + j].unicode()))
            ++j;
        if (j == m)
            return true;
    }
    return false;
}

bool LikeMatcher::matches(const QString& text) const
{
    if (text.isNull() || m_matchesNothing)
        return false;
    if (m_literalOnly)
        return containsLiteral(text);
    // Token by token; at a mismatch the last '%' takes one more character
    // and the tokens after it are tried again from there.
    const std::size_t tokens = m_tokens.size();
    std::size_t t = 0;
    qsizetype at = 0;
    std::size_t anyToken = tokens;  // the last '%' passed, none yet
    qsizetype anyFrom = 0;          // where the text after it was tried from
    while (at < text.size()) {
        qsizetype next = at;
        const char32_t c = codePointAt(text, next);
        if (t < tokens && m_tokens[t].kind == Kind::Any) {
            anyToken = t++;
            anyFrom = at;
        } else if (t < tokens
                   && (m_tokens[t].kind == Kind::One
                       || (m_tokens[t].kind == Kind::Letter && same(m_tokens[t].letter, c)))) {
            ++t;
            at = next;
        } else if (anyToken < tokens) {
            t = anyToken + 1;
            codePointAt(text, anyFrom);
            at = anyFrom;
        } else {
            return false;
        }
    }
    while (t < tokens && m_tokens[t].kind == Kind::Any)
        ++t;
    return t == tokens;
}

}  // namespace corvans::db
