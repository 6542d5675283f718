#pragma once
// The figures a document may hold, checked in one place for every document
// kind: the check of each box names the box (by its caption) and gives it
// the focus.
//
// - An amount that is kept (stored, or posted to the ledger) is not below
//   zero and has at most kMaxDigits digits: those before the point (leading
//   zeros aside) and those after it (trailing zeros aside) together. Both
//   engines give such a value back exactly (SQLite keeps a fraction as binary
//   floating point, which holds 15 significant digits), and the product of
//   two of them fits the exact decimal type.
// - A per-unit value or a percentage that is not kept (only the total it
//   makes is) is not below zero; its length is limited through that total,
//   which is checked as an amount.
// - A whole-number box (quantity, bags) holds no fraction, is not below zero
//   and fits the whole-number columns of both engines (32-bit).
// - A derived amount (a total, a payable) may be below zero where the
//   document's own checks allow it, but must fit like any amount, since it
//   is what the ledger rows post.
// - A figure so long that computing with it overflows the exact decimal
//   type (a per-unit value or percent of 35 digits, say) is refused as too
//   long, naming the box it was typed in (tooLong): the form maps that
//   overflow when the box is left (platform/forms/GuardedAction.h).
// - The text of a box is read as a figure by readFigure alone: a text that
//   holds no figure is never read as 0, it is refused naming the box
//   (notAFigure).

#include "platform/core/Decimal.h"
#include "platform/core/Refusal.h"

#include <QString>
#include <initializer_list>
#include <optional>
#include <vector>

namespace corvans::figures {

inline constexpr int kMaxDigits = 15;
// The largest value of a whole-number column (a 32-bit integer).
inline constexpr long long kLargestWholeNumber = 2147483647;

enum class Kind {
    Amount,   // not below zero, fits the amount limit
    PerUnit,  // not below zero; not kept, so its total carries the limit
    Whole,    // not below zero, no fraction, fits a whole-number column
    Derived,  // fits the amount limit; its sign is the document's own affair
};

// One box of a document: its caption as the form shows it ("KARAYA KANTA"),
// the objectName of the control that gets the focus, its value and kind.
struct Figure {
    QString caption;
    QString field;
    Decimal value;
    Kind kind = Kind::Amount;
};

// The value fits the amount limit (its sign aside).
bool fitsAmount(const Decimal& value);

// The refusal of one box, or nullopt when its value is one it may hold.
std::optional<Refusal> checkFigure(const Figure& figure);

// The first refusal of the boxes in their order, or nullopt.
std::optional<Refusal> checkFigures(std::initializer_list<Figure> figures);
std::optional<Refusal> checkFigures(const std::vector<Figure>& figures);

// The refusal of a figure longer than the program keeps, naming the box by
// its caption; without a caption, no box is named.
Refusal tooLong(const QString& caption, const QString& field);

// What the text of a figure box holds. A figure is digits with at most one
// point and at least one digit ("12", "12.", ".5"), with a leading minus
// where the program shows a derived amount below zero. Such digits beyond
// what the exact decimal type holds are a figure too long; an exponent, a
// sign the program never shows, a second point, a blank (no box's keys take
// one) or any other character is no figure.
struct FigureReading {
    enum class Holds { Nothing, Figure, NotAFigure, TooLong };
    Holds holds = Holds::Nothing;
    Decimal value;  // the figure; 0 unless it holds one

    bool isFigure() const { return holds == Holds::Figure; }
};
FigureReading readFigure(QStringView text);

// The refusal of a box whose text is no figure, naming the box by its
// caption; without a caption, no box is named.
Refusal notAFigure(const QString& caption, const QString& field);

// A pasted text read as one figure, as a box's keys would type it: the
// blanks around it, a leading currency mark ("Rs", "Rs.", "PKR", in any
// case, with or without a blank after it) and the thousands separators of
// its whole part are no part of it. A separator stands only between groups
// of three digits after a first group of one to three ("1,104",
// "1,234,567"); one anywhere else ("1,2,3", "1104,5", a separator in the
// fraction) leaves no figure, as do a blank within it, an exponent, a
// second point or any other character. A leading minus is kept for the box
// to refuse. nullopt when what is left is no figure (readFigure), or one
// too long for the exact decimal type.
std::optional<QString> pastedFigure(QStringView text);

// The refusal of a paste into a box that is not a figure the box takes,
// naming the box by its caption; without a caption, no box is named.
Refusal pastedNotAFigure(const QString& caption, const QString& field);

// The caption the figure of `field` (an objectName) has among `figures`;
// empty when none is that box's.
QString captionOf(const std::vector<Figure>& figures, const QString& field);

}  // namespace corvans::figures
