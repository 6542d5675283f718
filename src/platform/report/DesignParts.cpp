/*
 * Builds designs from parts: columns from Latin-1 C strings, a plain list design, and a register
 * ordered by date whose title sits over a FROM/TO period line, plus the formula that picks a
 * period's rows. The builders return values that the caller goes on to fill; periodRegister leaves
 * fields and columns empty.
 */
#include "platform/report/DesignParts.h"

#include "platform/report/Formula.h"

namespace corvans::report {

Column column(const char* field, const char* caption, double width, Format format, bool total)
{
    Column c;
    c.field = QString::fromLatin1(field);
    c.caption = QString::fromLatin1(caption);
    c.width = width;
    c.format = format;
    c.total = total;
    return c;
}

Column urduColumn(const char* field, const char* caption, double width)
{
    Column c = column(field, caption, width);
    c.urdu = true;
    return c;
}

Design listDesign(const QString& name, const char* source, std::vector<Field> fields, std::vector<Column> columns,
                  const QString& title, const char* titleObject)
{
    Design d;
    d.name = name;
    d.source = QString::fromLatin1(source);
    d.fields = std::move(fields);
    d.columns = std::move(columns);
    // Replaces any text objects with just the title, so listDesign's result carries only that one
    // object.
    d.textObjects = {{QString::fromLatin1(titleObject), title}};
    return d;
}

void withPeriod(Design& d)
{
    // Both stay empty until the job sets them; insert overwrites a period text the design already
    // had, and the subtitle below replaces any earlier one.
    d.textObjects.insert(QStringLiteral("DateFromText"), QString());
    d.textObjects.insert(QStringLiteral("DateToText"), QString());
    d.subtitle = {{QStringLiteral("FROM:"), QStringLiteral("DateFromText")},
                  {QStringLiteral("TO:"), QStringLiteral("DateToText")}};
}

Design periodRegister(const QString& name, const QString& source, const QString& title, bool landscape)
{
    Design d;
    d.name = name;
    d.source = source;
    d.orderBy = {QStringLiteral("VDate"), QStringLiteral("InvoiceNo")};
    d.reportTotals = true;
    d.landscape = landscape;
    d.textObjects = {{QStringLiteral("Title"), title}};
    withPeriod(d);
    return d;
}

QString periodFormula(const QString& source, const QDate& from, const QDate& to)
{
    const QString date = fieldRef(source, QStringLiteral("VDate"));
    return QStringLiteral("%1 >= %2 and %1 <= %3").arg(date, dateLiteral(from), dateLiteral(to));
}

}  // namespace corvans::report
