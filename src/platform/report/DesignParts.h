#pragma once
// The pieces the report designs are written with: columns, the period a
// register prints under its title, and the selection of a period's rows.

#include "platform/report/Design.h"

#include <QDate>
#include <QString>

namespace corvans::report {

// The kinds of fields by one letter, for the field lists of the design
// tables (`using namespace report::fieldkinds;`).
namespace fieldkinds {
inline constexpr FieldKind T = FieldKind::Text;
inline constexpr FieldKind N = FieldKind::Number;
inline constexpr FieldKind D = FieldKind::Date;
}  // namespace fieldkinds

// A column of `field`; a total column is summed in the footers.
Column column(const char* field, const char* caption, double width, Format format = Format::Plain,
              bool total = false);
// A column written right to left in the Urdu face.
Column urduColumn(const char* field, const char* caption, double width);

// A design of `source` with the fields it reads, its columns and its title
// in the text object `titleObject`; the rest is each design's own.
Design listDesign(const QString& name, const char* source, std::vector<Field> fields, std::vector<Column> columns,
                  const QString& title, const char* titleObject = "Title");

// The period under the title: the text objects DateFromText and DateToText,
// printed as "FROM: ... TO: ...".
void withPeriod(Design& d);

// A register of a period: its rows in date and number order (VDate,
// InvoiceNo), the grand totals at the end, the title and the period.
Design periodRegister(const QString& name, const QString& source, const QString& title, bool landscape);

// "{source.VDate} >= Date('from') and {source.VDate} <= Date('to')"
QString periodFormula(const QString& source, const QDate& from, const QDate& to);

}  // namespace corvans::report
