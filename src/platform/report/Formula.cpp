/*
 * Reads selection formulas with a hand-written Parser that walks the text with one cursor, m_pos.
 * It builds one Comparison for each "{Source.Field} op literal" and requires the keyword "and"
 * between them. Any fault throws FormulaError through fail(), with the 1-based cursor position and
 * the whole text. compareValue tests a row's value against one comparison, matching only when the
 * QVariant's type is the literal's own, and holds applies the operator to text compare results,
 * Decimals and dates alike. textLiteral and dateLiteral write the quoting and date form that the
 * parser reads back, and operatorText gives the parser's own spellings.
 */
#include "platform/report/Formula.h"

#include <utility>

namespace corvans::report {

namespace {

// Holds a reference to the text, not a copy; the temporary parser in parseFormula ends before its
// argument does.
class Parser {
public:
    explicit Parser(const QString& text) : m_text(text) {}

    SelectionFormula parse()
    {
        SelectionFormula formula;
        skipSpace();
        if (atEnd())
            return formula;
        // An empty or all-space text gives an empty formula; otherwise each comparison must be
        // followed by the end or by "and", so a trailing "and" fails for want of a field.
        for (;;) {
            formula.comparisons.push_back(comparison());
            skipSpace();
            if (atEnd())
                return formula;
            if (!keyword(QStringLiteral("and")))
                fail(QStringLiteral("\"and\" expected"));
        }
    }

private:
    Comparison comparison()
    {
        Comparison c;
        skipSpace();
        expect(u'{', QStringLiteral("a field such as {Table.Field} expected"));
        c.source = identifier();
        expect(u'.', QStringLiteral("\".\" expected between table and field"));
        c.field = identifier();
        expect(u'}', QStringLiteral("\"}\" expected"));
        skipSpace();
        c.op = compareOperator();
        skipSpace();
        c.value = literal();
        return c;
    }

    QString identifier()
    {
        const qsizetype start = m_pos;
        // Only ASCII letters, digits and underscore count, so a name in another script ends at its
        // first non-ASCII character.
        while (!atEnd() && (m_text[m_pos].isLetterOrNumber() || m_text[m_pos] == u'_')
               && m_text[m_pos].unicode() < 128)
            ++m_pos;
        if (m_pos == start)
            fail(QStringLiteral("a name expected"));
        return m_text.mid(start, m_pos - start);
    }

    CompareOp compareOperator()
    {
        // Two-character operators before their one-character starts.
        static const std::pair<const char*, CompareOp> operators[] = {
            {"<>", CompareOp::NotEqual}, {"<=", CompareOp::LessEqual}, {">=", CompareOp::GreaterEqual},
            {"=", CompareOp::Equal},     {"<", CompareOp::Less},       {">", CompareOp::Greater},
        };
        // The list order matters: trying "<" before "<=" would take "<" and leave "=" to be read
        // as the value.
        for (const auto& [spelling, op] : operators) {
            if (take(QString::fromLatin1(spelling)))
                return op;
        }
        fail(QStringLiteral("a comparison (=, <>, <, <=, >, >=) expected"));
    }

    Literal literal()
    {
        if (atEnd())
            fail(QStringLiteral("a value expected"));
        const QChar c = m_text[m_pos];
        if (c == u'\'' || c == u'"')
            return quoted();
        // A leading digit, minus sign or dot chooses a number; anything else is tried as the
        // keyword Date.
        if (c.isDigit() || c == u'-' || c == u'.')
            return number();
        const qsizetype start = m_pos;
        if (keyword(QStringLiteral("date"))) {
            skipSpace();
            expect(u'(', QStringLiteral("\"(\" expected after Date"));
            skipSpace();
            if (atEnd() || (m_text[m_pos] != u'\'' && m_text[m_pos] != u'"'))
                fail(QStringLiteral("a date such as '31/12/2025' expected"));
            const qsizetype datePos = m_pos;
            const QString text = quoted().trimmed();
            // The zero-padded form is tried first and the short form second, so day and month are
            // accepted with or without a leading zero.
            QDate date = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
            if (!date.isValid())
                date = QDate::fromString(text, QStringLiteral("d/M/yyyy"));
            if (!date.isValid()) {
                // The cursor goes back to the opening quote, so the reported position is that of
                // the date.
                m_pos = datePos;
                fail(QStringLiteral("\"%1\" is not a date (dd/mm/yyyy)").arg(text));
            }
            skipSpace();
            expect(u')', QStringLiteral("\")\" expected"));
            return date;
        }
        m_pos = start;
        fail(QStringLiteral("a text, number or Date('dd/mm/yyyy') expected"));
    }

    QString quoted()
    {
        // Either quote may open a text, and only the same quote closes it, so a double quote
        // inside single quotes is kept as written.
        const QChar quote = m_text[m_pos++];
        QString value;
        for (;;) {
            if (atEnd())
                fail(QStringLiteral("the text has no closing quote"));
            const QChar c = m_text[m_pos++];
            if (c == quote) {
                // A doubled quote stands for the quote itself.
                if (!atEnd() && m_text[m_pos] == quote) {
                    value += quote;
                    ++m_pos;
                    continue;
                }
                return value;
            }
            value += c;
        }
    }

    Decimal number()
    {
        const qsizetype start = m_pos;
        if (m_text[m_pos] == u'-')
            ++m_pos;
        // Only ASCII digits and dots are read; Decimal::parse decides which runs of them make a
        // number, and on failure the cursor goes back so the message points at the number's start.
        while (!atEnd() && (m_text[m_pos].isDigit() || m_text[m_pos] == u'.')
               && m_text[m_pos].unicode() < 128)
            ++m_pos;
        const std::optional<Decimal> value = Decimal::parse(QStringView(m_text).mid(start, m_pos - start));
        if (!value) {
            m_pos = start;
            fail(QStringLiteral("not a number"));
        }
        return *value;
    }

    // A word in any letter case that is not the start of a longer name.
    bool keyword(const QString& word)
    {
        if (QStringView(m_text).mid(m_pos, word.size()).compare(word, Qt::CaseInsensitive) != 0)
            return false;
        const qsizetype end = m_pos + word.size();
        if (end < m_text.size() && (m_text[end].isLetterOrNumber() || m_text[end] == u'_'))
            return false;
        m_pos = end;
        return true;
    }

    bool take(const QString& token)
    {
        // Unlike keyword, take matches exactly and does not check what follows the token.
        if (QStringView(m_text).mid(m_pos, token.size()) != token)
            return false;
        m_pos += token.size();
        return true;
    }

    void expect(QChar c, const QString& what)
    {
        if (atEnd() || m_text[m_pos] != c)
            fail(what);
        ++m_pos;
    }

    void skipSpace()
    {
        while (!atEnd() && m_text[m_pos].isSpace())
            ++m_pos;
    }

    bool atEnd() const { return m_pos >= m_text.size(); }

    [[noreturn]] void fail(const QString& what) const
    {
        // Positions are 1-based: a fault at the first character is reported as position 1.
        throw FormulaError(QStringLiteral("The report's selection formula is not valid: %1 at "
                                          "position %2 of \"%3\".")
                               .arg(what)
                               .arg(m_pos + 1)
                               .arg(m_text));
    }

    const QString& m_text;
    qsizetype m_pos = 0;
};

template <typename T>
bool holds(CompareOp op, const T& a, const T& b)
{
    switch (op) {
    case CompareOp::Equal: return a == b;
    case CompareOp::NotEqual: return a != b;
    case CompareOp::Less: return a < b;
    case CompareOp::LessEqual: return a <= b;
    case CompareOp::Greater: return a > b;
    case CompareOp::GreaterEqual: return a >= b;
    }
    // This is reached only for a CompareOp outside the listed values.
    return false;
}

}  // namespace

SelectionFormula parseFormula(const QString& text)
{
    return Parser(text).parse();
}

bool compareValue(const QVariant& value, CompareOp op, const Literal& literal)
{
    // A null or invalid value fails every comparison, <> included.
    if (value.isNull() || !value.isValid())
        return false;
    if (const QString* text = std::get_if<QString>(&literal)) {
        if (value.typeId() != QMetaType::QString)
            return false;
        // By character code, whatever the locale.
        return holds(op, value.toString().compare(*text, Qt::CaseSensitive), 0);
    }
    if (const Decimal* number = std::get_if<Decimal>(&literal)) {
        if (value.typeId() != qMetaTypeId<Decimal>())
            return false;
        return holds(op, value.value<Decimal>(), *number);
    }
    // The literal is neither text nor number, so it holds a date.
    const QDate date = std::get<QDate>(literal);
    if (value.typeId() != QMetaType::QDate)
        return false;
    return holds(op, value.toDate(), date);
}

QString textLiteral(const QString& value)
{
    QString escaped = value;
    // Each apostrophe is doubled, the form that quoted() turns back into one, so the value stays a
    // single text literal.
    escaped.replace(u'\'', QStringLiteral("''"));
    return u'\'' + escaped + u'\'';
}

QString numberLiteral(const Decimal& value)
{
    return value.toString();
}

QString numberLiteral(long long value)
{
    return QString::number(value);
}

QString dateLiteral(const QDate& date)
{
    // Day and month are written with two digits, the first form the parser tries.
    return QStringLiteral("Date('%1')").arg(date.toString(QStringLiteral("dd/MM/yyyy")));
}

QString fieldRef(const QString& source, const QString& field)
{
    return QStringLiteral("{%1.%2}").arg(source, field);
}

QString operatorText(CompareOp op)
{
    // These are the spellings the parser reads for each operator.
    switch (op) {
    case CompareOp::Equal: return QStringLiteral("=");
    case CompareOp::NotEqual: return QStringLiteral("<>");
    case CompareOp::Less: return QStringLiteral("<");
    case CompareOp::LessEqual: return QStringLiteral("<=");
    case CompareOp::Greater: return QStringLiteral(">");
    case CompareOp::GreaterEqual: return QStringLiteral(">=");
    }
    return {};
}

}  // namespace corvans::report
