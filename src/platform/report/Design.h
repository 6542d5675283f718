#pragma once
// A report design: what a report reads, how it groups and totals, what it
// shows and which named objects it carries. Designs are data, written once
// per report by the business code; one engine (Paginator) walks them.
//
// The SQL the engine runs names only a design's own source and fields, never
// text from a formula: a formula's fields are looked up here first.

#include "platform/core/Decimal.h"

#include <QMap>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace corvans::report {

enum class FieldKind { Text, Number, Date };

enum class Align { Left, Right, Center };

// How a column writes its value.
enum class Format {
    Plain,    // text as it is; numbers without trailing zeros
    Amount,   // 1,234,567.50; empty for zero when blankZero
    DrCr,     // 1,234.00 DR (zero or positive) / 1,234.00 CR (negative, made positive)
    Date,     // dd/mm/yyyy
};

// One column the source must carry; a formula may name any of them.
struct Field {
    QString name;
    FieldKind kind = FieldKind::Text;
};

// Writes an amount as the program shows it elsewhere (e.g. the ledger's own
// "1500 DR"); when a column has one, it replaces the column's format for
// numbers, totals and balances alike.
using NumberText = std::function<QString(const Decimal&)>;

// What a column prints on a detail line.
enum class ColumnValue {
    Field,           // the value of `field`
    RunningBalance,  // the balance after the row (Design::runningBalance)
    RowTotal,        // the sum of the row's `sumOf` fields
};

struct Column {
    QString field;
    QString caption;
    double width = 1;  // share of the line's width
    Format format = Format::Plain;
    bool urdu = false;  // right to left, in the Naskh face
    bool blankZero = false;
    std::optional<Align> align;  // default: right for amounts, else left / right for Urdu
    bool total = false;          // summed in group, section and report footers
    ColumnValue value = ColumnValue::Field;
    QStringList sumOf;           // RowTotal: the number fields added up
    NumberText numberText;       // optional; see NumberText
    double minWidth = 0;         // points the column needs (see Design::landscapeWhenWide)
    // A long text of this column may be cut (with an ellipsis) once it has
    // shrunk as far as it may; every other cell, and every amount, shrinks
    // until it fits whole.
    bool cut = false;
};

// A balance carried from row to row: each row adds `amountField`, or
// `debitField` less `creditField` when no amount field is named. Printed by
// the columns whose value is RunningBalance, and on every total line as the
// balance at that point.
struct RunningBalance {
    QString amountField;
    QString debitField;
    QString creditField;
};

// The line that opens a running balance. The rows dated before the job's
// opening date (ReportJob::setOpeningDate) are not printed: their amounts
// make the opening balance, which prints on this line with the opening date.
struct OpeningRow {
    QString dateField;                                 // the rows' date
    QString label = QStringLiteral("OPENING BALANCE");
    QString labelField;  // the column (by field) where the label prints; empty: the first text column
};

// A part of the report with a heading and a subtotal line. A row belongs to
// the first section whose key its `Design::sectionField` begins with; the
// rows must come in the sections' order (the design orders them so).
// Sections without rows still print, with a zero subtotal.
struct Section {
    QString key;
    QString heading;     // "INCOME"
    QString totalLabel;  // "TOTAL INCOME"
    int netSign = 1;     // how its subtotal counts in the net line: +1, -1 or 0
};

// The line after the last section: the sum of the sections' subtotals, each
// times its netSign, in every total column. With a negativeLabel, a negative
// net prints under that label made positive.
struct NetLine {
    QString label;          // "NET PROFIT"
    QString negativeLabel;  // "NET LOSS"
};

// One placed text of a document: a fixed text, a field of the document's
// first row, the sum of a field over the document's rows or a named text
// object of the job; with both a label (`text`) and a value, the label takes
// `labelWidth` of the rectangle and the value the rest.
struct Placed {
    QRectF rect;  // points, inside its block
    QString text;
    QString field;
    QString sumOf;
    QString object;
    double labelWidth = 0;
    Format format = Format::Plain;
    NumberText numberText;
    std::optional<Align> align;  // of the value; default as for columns
    bool urdu = false;
    bool bold = false;
};

// A framed block of a document: the parties, the vehicle, the weights, the
// charges, the totals.
struct Block {
    QString name;
    QRectF rect;        // points, from the top left of the body (under the business header)
    QString caption;    // printed along the block's top edge; empty: none
    bool frame = true;
    bool lastPageOnly = false;  // e.g. the totals: only on the document's last page
    std::vector<Placed> items;
};

// A report printed as documents, one or more pages each, instead of one table.
// The rows with one value of `keyField` make one document (all rows make one
// when it is empty); its rows print as a table of the design's columns in
// `lines`, going on to another page of the same document when they do not fit.
struct DocumentLayout {
    QString keyField;
    std::vector<Block> blocks;
    QRectF lines;  // points, from the top left of the body; empty: no table of lines
};

struct Design {
    QString name;    // crTrialBalanceUptoDate
    QString source;  // the view or table it reads by default
    std::vector<Field> fields;
    std::vector<Column> columns;
    QStringList orderBy;  // fields, ascending
    // Rows with the same value of groupField form a group with a heading
    // (groupCaptionFields joined) and, when columns carry totals, a footer.
    QString groupField;
    QStringList groupCaptionFields;
    bool reportTotals = false;  // a grand total line at the end
    // Named text objects the design carries, with the text they print when
    // nobody sets them. "Title" prints in the title band unless the design
    // names another object for it.
    QMap<QString, QString> textObjects;
    QString titleObject = QStringLiteral("Title");
    // Lines under the title: label and the object whose text follows it,
    // e.g. {"FROM:", "DateFromText"}. Printed on one line.
    std::vector<std::pair<QString, QString>> subtitle;
    bool headerObjects = true;  // the business header (CVClientName ...)
    bool logo = false;
    bool landscape = false;
    // Landscape when the columns' minimum widths do not fit a portrait line.
    bool landscapeWhenWide = false;
    std::optional<RunningBalance> runningBalance;
    std::optional<OpeningRow> opening;  // needs runningBalance
    QString sectionField;
    std::vector<Section> sections;
    std::optional<NetLine> net;         // needs sections
    std::optional<DocumentLayout> document;
    QString ownFormula;  // in force until a caller sets another

    const Field* field(const QString& name) const;  // ignoring case; null when absent
    int fieldIndex(const QString& name) const;      // -1 when absent
};

// The designs of the program, by name.
class DesignRegistry {
public:
    void add(Design design);
    const Design* find(const QString& name) const;
    // The design of that name; throws std::logic_error when there is none
    // (a name the program itself spells wrong).
    const Design& at(const QString& name) const;
    QStringList names() const;

private:
    std::vector<Design> m_designs;
};

// The names of the header objects every design may carry.
QStringList headerObjectNames();

}  // namespace corvans::report
