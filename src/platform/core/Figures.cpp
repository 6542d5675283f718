/*
 * Checks and reads the figures of document boxes. checkFigure refuses one box by its kind, and
 * checkFigures returns the first refusal in the boxes' order. Each refusal builder names the box
 * by its caption, or uses a text that names no box when the caption is empty. readFigure decides
 * what a box's text holds. pastedFigure drops a currency mark and thousands separators, then takes
 * what is left only if readFigure reads it as a figure.
 */
#include "platform/core/Figures.h"

#include "platform/core/MessageTexts.h"

#include <QRegularExpression>

namespace corvans::figures {

bool fitsAmount(const Decimal& value)
{
    return value.digits() <= kMaxDigits;
}

std::optional<Refusal> checkFigure(const Figure& f)
{
    namespace t = texts::figures;
    // The sign is checked first for every kind but Derived, so a negative whole number is refused
    // as below zero before its fraction or size is looked at.
    if (f.kind != Kind::Derived && f.value.isNegative())
        return Refusal{t::kBelowZero.arg(f.caption), f.field};
    if (f.kind == Kind::Whole) {
        if (!f.value.isInteger())
            return Refusal{t::kNotWhole.arg(f.caption), f.field};
        // Whole returns here, so its limit is the 32-bit column and not kMaxDigits: 3000000000 has
        // only 10 digits but is refused as too large.
        if (f.value > Decimal(kLargestWholeNumber))
            return Refusal{t::kWholeTooLarge.arg(f.caption, QString::number(kLargestWholeNumber)), f.field};
        return std::nullopt;
    }
    // PerUnit skips the length check because its total carries the limit; Derived reaches it like
    // Amount.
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

FigureReading readFigure(QStringView text)
{
    using Holds = FigureReading::Holds;
    if (text.isEmpty())
        return {};
    // The minus is dropped only for counting, and the whole text, sign included, still goes to
    // Decimal::parse.
    const QStringView unsignedText = text.startsWith(u'-') ? text.mid(1) : text;
    int digits = 0;
    int points = 0;
    for (const QChar c : unsignedText) {
        if (c == u'.')
            ++points;
        else if (c >= u'0' && c <= u'9')
            ++digits;
        else
            return {Holds::NotAFigure, Decimal()};
    }
    // "." (no digit) and "1.2.3" (two points) are no figure, while "12." and ".5" pass.
    if (digits == 0 || points > 1)
        return {Holds::NotAFigure, Decimal()};
    // Only digits can fail to parse now: more than the type holds.
    if (const std::optional<Decimal> value = Decimal::parse(text))
        return {Holds::Figure, *value};
    return {Holds::TooLong, Decimal()};
}

Refusal notAFigure(const QString& caption, const QString& field)
{
    namespace t = texts::figures;
    return Refusal{caption.isEmpty() ? t::kNoFigure : t::kNotAFigure.arg(caption), field};
}

std::optional<QString> pastedFigure(QStringView pasted)
{
    QStringView text = pasted.trimmed();
    // A point straight after the mark is the mark's ("Rs.500", "PKR.500"),
    // not the figure's.
    for (const QLatin1String mark : {QLatin1String("PKR"), QLatin1String("Rs")}) {
        if (text.startsWith(mark, Qt::CaseInsensitive)) {
            text = text.mid(mark.size());
            if (text.startsWith(u'.'))
                text = text.mid(1);
            text = text.trimmed();
            break;
        }
    }
    // For example, "Rs. 1,234.50" loses its mark, the point after it and the blank. The whole part
    // "1,234" matches the grouping and becomes "1234", and ".50" is appended, giving "1234.50".
    const QStringView sign = text.startsWith(u'-') ? text.first(1) : QStringView();
    const QStringView body = text.mid(sign.size());
    const qsizetype point = body.indexOf(u'.');
    const QStringView whole = point < 0 ? body : body.first(point);
    QString figure = sign.toString();
    if (whole.contains(u',')) {
        static const QRegularExpression grouped(QStringLiteral("^[0-9]{1,3}(,[0-9]{3})+$"));
        if (!grouped.match(whole).hasMatch())
            return std::nullopt;
        for (const QChar c : whole)
            if (c != u',')
                figure += c;
    } else {
        figure += whole;
    }
    // mid(point) keeps the point itself. A separator in the fraction is left in, so readFigure
    // refuses it.
    if (point >= 0)
        figure += body.mid(point);
    if (!readFigure(figure).isFigure())
        return std::nullopt;
    return figure;
}

Refusal pastedNotAFigure(const QString& caption, const QString& field)
{
    namespace t = texts::figures;
    return Refusal{caption.isEmpty() ? t::kPastedNoFigure : t::kPastedNotAFigure.arg(caption), field};
}

QString captionOf(const std::vector<Figure>& figures, const QString& field)
{
    for (const Figure& f : figures) {
        // The first match wins: if two figures share a field, the earlier one's caption is
        // returned.
        if (f.field == field)
            return f.caption;
    }
    return {};
}

}  // namespace corvans::figures
