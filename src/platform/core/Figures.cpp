#include "platform/core/Figures.h"

#include "platform/core/MessageTexts.h"

namespace corvans::figures {

namespace {

Decimal tenToThe(int digits)
{
    Decimal d(1);
    for (int i = 0; i < digits; ++i)
        d *= Decimal(10);
    return d;
}

}  // namespace

bool fitsAmount(const Decimal& value)
{
    static const Decimal kBound = tenToThe(kAmountWholeDigits);
    return value.abs() < kBound && value.roundHalfEven(kAmountDecimals) == value;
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
    if (!fitsAmount(f.value))
        return Refusal{t::kTooLong.arg(f.caption, QString::number(kAmountWholeDigits), QString::number(kAmountDecimals)), f.field};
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
