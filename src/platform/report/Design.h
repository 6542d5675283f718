#pragma once
// A report design: what a report reads, how it groups and totals, what it
// shows and which named objects it carries. Designs are data, written once
// per report by the business code; one engine (Paginator) walks them.
//
// The SQL the engine runs names only a design's own source and fields, never
// text from a formula: a formula's fields are looked up here first.

#include <QMap>
#include <QString>
#include <QStringList>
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

struct Column {
    QString field;
    QString caption;
    double width = 1;  // share of the line's width
    Format format = Format::Plain;
    bool urdu = false;  // right to left, in the Naskh face
    bool blankZero = false;
    std::optional<Align> align;  // default: right for amounts, else left / right for Urdu
    bool total = false;          // summed in group and report footers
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
    QString ownFormula;  // in force until a caller sets another

    const Field* field(const QString& name) const;  // ignoring case; null when absent
    int fieldIndex(const QString& name) const;      // -1 when absent
};

// The designs of the program, by name.
class DesignRegistry {
public:
    void add(Design design);
    const Design* find(const QString& name) const;
    QStringList names() const;

private:
    std::vector<Design> m_designs;
};

// The names of the header objects every design may carry.
QStringList headerObjectNames();

}  // namespace corvans::report
