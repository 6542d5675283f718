#include "platform/db/KeptRows.h"

#include "platform/db/Dialect.h"

namespace corvans::db {

namespace {

// A UTF-16 unit as its place in code point order: the characters past
// U+FFFF (surrogates, D800 to DFFF) after E000 to FFFF.
inline quint64 ordered(char16_t unit)
{
    if (unit < 0xD800)
        return unit;
    return unit >= 0xE000 ? unit - 0x800 : unit + 0x2000;
}

constexpr int kHeads = 4;

struct SortKey {
    quint64 head[kHeads];  // the first units, four to a number, 0 past the end
    const QChar* text;     // the whole text, as the rows hold it
    qsizetype size;
    qsizetype row;
    // Whether the text holds a unit past U+D7FF; where one of two texts
    // holds none, their UTF-16 order is their code point order.
    bool high;
};

SortKey keyOf(const QString& text, qsizetype row)
{
    SortKey key{{}, text.constData(), text.size(), row, false};
    const qsizetype n = std::min<qsizetype>(text.size(), 4 * kHeads);
    for (qsizetype i = 0; i < n; ++i)
        key.head[i / 4] |= ordered(key.text[i].unicode()) << (48 - 16 * (i % 4));
    key.high = std::any_of(text.cbegin(), text.cend(), [](QChar u) { return u.unicode() >= 0xD800; });
    return key;
}

int compareKeys(const SortKey& a, const SortKey& b)
{
    for (int i = 0; i < kHeads; ++i)
        if (a.head[i] != b.head[i])
            return a.head[i] < b.head[i] ? -1 : 1;
    const QStringView x(a.text, a.size);
    const QStringView y(b.text, b.size);
    if (a.high && b.high)
        return compareStoredText(x.toString(), y.toString());
    return x.compare(y, Qt::CaseSensitive);
}

}  // namespace

std::vector<qsizetype> positionsByText(const QList<QStringList>& rows, qsizetype column, qsizetype tie)
{
    std::vector<SortKey> keys;
    keys.reserve(std::size_t(rows.size()));
    for (qsizetype i = 0; i < rows.size(); ++i)
        keys.push_back(keyOf(rows.at(i).at(column), i));
    std::sort(keys.begin(), keys.end(), [&](const SortKey& a, const SortKey& b) {
        const int byText = compareKeys(a, b);
        if (byText != 0 || tie < 0)
            return byText < 0;
        return compareStoredText(rows.at(a.row).at(tie), rows.at(b.row).at(tie)) < 0;
    });
    std::vector<qsizetype> order;
    order.reserve(keys.size());
    for (const SortKey& k : keys)
        order.push_back(k.row);
    return order;
}

std::vector<qsizetype>::const_iterator firstWithText(const QList<QStringList>& rows,
                                                     const std::vector<qsizetype>& order, qsizetype column,
                                                     const QString& text)
{
    const auto at = std::lower_bound(order.begin(), order.end(), text, [&](qsizetype row, const QString& t) {
        return compareStoredText(rows.at(row).at(column), t) < 0;
    });
    if (at == order.end() || compareStoredText(rows.at(*at).at(column), text) != 0)
        return order.end();
    return at;
}

}  // namespace corvans::db
