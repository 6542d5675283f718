#pragma once
// The text of an amount box read as an amount.

#include "platform/core/Decimal.h"
#include "platform/core/Figures.h"

#include <QString>
#include <optional>

namespace corvans {

// A figure not below zero (figures::readFigure): "12", "12.", ".5".
// Anything else (empty text, a lone point, a sign, a blank, a second point,
// digits beyond the exact decimal type) gives nullopt.
inline std::optional<Decimal> unsignedAmountFromText(const QString& text)
{
    const figures::FigureReading reading = figures::readFigure(text);
    if (!reading.isFigure() || reading.value.isNegative())
        return std::nullopt;
    return reading.value;
}

}  // namespace corvans
