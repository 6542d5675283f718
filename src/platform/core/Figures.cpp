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
        return tooLong(f.caption, f.field);
    return std::nullopt;
}

namespace {

template <class Figures>
std::optional<Refusal> firstRefusal(const Figures& figures)
{
    for (const Figure& f : figures) {
        if (auto refusal = checkFigure(f))
            return refusal;
    }
    return std::nullopt;
}

}  // namespace

std::optional<Refusal> checkFigures(std::initializer_list<Figure> figures)
{
    return firstRefusal(figures);
}

std::optional<Refusal> checkFigures(const std::vector<Figure>& figures)
{
    return firstRefusal(figures);
}

Refusal tooLong(const QString& caption, const QString& field)
{
    namespace t = texts::figures;
    const QString digits = QString::number(kMaxDigits);
    return Refusal{caption.isEmpty() ? t::kFigureTooLong.arg(digits) : t::kTooLong.arg(caption, digits), field};
}

QString captionOf(const std::vector<Figure>& figures, const QString& field)
{
    for (const Figure& f : figures) {
        if (f.field == field)
            return f.caption;
    }
    return {};
}

}  // namespace corvans::figures
