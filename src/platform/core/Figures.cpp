#include "platform/core/Figures.h"

#include "platform/core/MessageTexts.h"

namespace corvans::figures {

bool fitsAmount(const Decimal& value)
{
    return value.digits() <= kMaxDigits;
}

std::optional<Refusal> checkFigure(const Figure& f)
{
    namespace t = texts::figures;
    if (f.kind != Kind::Derived && f.value.isNegative())
        return Refusal{t::kBelowZero.arg(f.caption), f.field};
    if (f.kind == Kind::Whole) {
        if (!f.value.isInteger())
            return Refusal{t::kNotWhole.arg(f.caption), f.field};
        if (f.value > Decimal(kLargestWholeNumber))
            return Refusal{t::kWholeTooLarge.arg(f.caption, QString::number(kLargestWholeNumber)), f.field};
        return std::nullopt;
    }
    if (f.kind != Kind::PerUnit && !fitsAmount(f.value))
        return Refusal{t::kTooLong.arg(f.caption, QString::number(kMaxDigits)), f.field};
    return std::nullopt;
}

std::optional<Refusal> checkFigures(std::initializer_list<Figure> figures)
{
    for (const Figure& f : figures) {
        if (auto refusal = checkFigure(f))
            return refusal;
    }
    return std::nullopt;
}

}  // namespace corvans::figures
