#pragma once
// Record-selection formulas: the small language in which a print chooses
// its rows, e.g.
//   {TrialBalanceUptoDate.PartyCode} >='14-00-000' and {TrialBalanceUptoDate.PartyCode} <= '19-99-999'
//   {VoucherListing.VDate} >=Date('01/07/2025') AND {VoucherListing.VoucherType}='BC'
//   {SaleInvoice.InvoiceNo} =12
// A formula is a list of comparisons of a field with a literal (text in
// single or double quotes, a number, or Date('dd/mm/yyyy')), joined by "and"
// in any letter case; an empty formula selects every row. Texts compare by
// character code, numbers exactly, dates as dates. A null field matches no
// comparison.
//
// Values from the user enter a formula only through the literal builders
// below, which quote them so that the parser reads them back as one literal:
// an apostrophe or any Urdu text cannot change the formula's meaning.

#include "platform/core/Decimal.h"
#include "platform/core/Failure.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <stdexcept>
#include <variant>
#include <vector>

namespace corvans::report {

// A formula that does not parse, or names a field its report lacks. The
// message is for the user: a failure the forms show as it stands.
class FormulaError : public Failure {
public:
    using Failure::Failure;
};

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

using Literal = std::variant<QString, Decimal, QDate>;

struct Comparison {
    QString source;  // as written inside the braces, before the dot
    QString field;
    CompareOp op = CompareOp::Equal;
    Literal value;
};

struct SelectionFormula {
    std::vector<Comparison> comparisons;  // all must hold
    bool isEmpty() const { return comparisons.empty(); }
};

// Parses a formula; throws FormulaError with the position of the fault.
SelectionFormula parseFormula(const QString& text);

// Whether one value satisfies a comparison. `value` holds a QString, a
// Decimal or a QDate (or is null); a value of another kind than the literal
// never matches.
bool compareValue(const QVariant& value, CompareOp op, const Literal& literal);

// Literal builders: the only way a typed value enters a formula.
QString textLiteral(const QString& value);     // 'O''Brien'
QString numberLiteral(const Decimal& value);   // 12.5
QString numberLiteral(long long value);
QString dateLiteral(const QDate& date);        // Date('05/07/2025')
// "{Source.Field}"
QString fieldRef(const QString& source, const QString& field);

QString operatorText(CompareOp op);

}  // namespace corvans::report
