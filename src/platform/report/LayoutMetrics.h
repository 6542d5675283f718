#pragma once
// The measures every layout of the engine shares (points on the sheet), for
// Layout.cpp and DocumentLayout.cpp only.

#include "platform/report/Design.h"

namespace corvans::report::metrics {

constexpr double kMargin = 28;    // about 10 mm
constexpr double kLine = 14;      // a line of English text
constexpr double kUrduLine = 19;  // the Naskh face needs more height
constexpr double kFooter = 18;
constexpr double kLogo = 62;

// Right for amounts and Urdu, else left, unless the design says otherwise.
inline Align defaultAlign(std::optional<Align> align, Format format, bool urdu)
{
    if (align)
        return *align;
    if (format == Format::Amount || format == Format::DrCr || urdu)
        return Align::Right;
    return Align::Left;
}

inline Align defaultAlign(const Column& column)
{
    if (column.value != ColumnValue::Field && !column.align)
        return Align::Right;
    return defaultAlign(column.align, column.format, column.urdu);
}

}  // namespace corvans::report::metrics
