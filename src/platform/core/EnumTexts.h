#pragma once
// The texts an enum is stored and shown as: the program keeps the value,
// and the store (or a list box) turns it into its text at the edge.

#include <QString>
#include <stdexcept>
#include <utility>
#include <vector>

namespace corvans {

// An enum's stored texts: each value and its text.
template <typename E>
using EnumTexts = std::vector<std::pair<E, QString>>;

// The text of a value; a value the table leaves out is a fault.
template <typename E>
QString enumText(const EnumTexts<E>& texts, E value)
{
    for (const auto& [v, text] : texts)
        if (v == value)
            return text;
    throw std::logic_error("an enum value without a stored text");
}

// The value a text names; a text the table does not name reads as the
// table's first value.
template <typename E>
E enumFromText(const EnumTexts<E>& texts, const QString& text)
{
    for (const auto& [v, stored] : texts)
        if (stored == text)
            return v;
    return texts.front().first;
}

}  // namespace corvans
