#pragma once
// Text helpers with the old run time's meaning, which stored values rely on.

#include <QString>

namespace corvans {

// Leading and trailing spaces removed, and nothing else: tabs, line breaks
// and other blanks stay, unlike QString::trimmed().
inline QString trimSpaces(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == u' ')
        ++first;
    while (last > first && text.at(last - 1) == u' ')
        --last;
    return text.mid(first, last - first);
}

}  // namespace corvans
