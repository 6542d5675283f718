#include "reports/SaleRegister.h"

#include "platform/report/Formula.h"

#include <stdexcept>

namespace corvans::reports {

namespace {

using report::Column;
using report::Design;
using report::FieldKind;
using report::Format;

constexpr FieldKind T = FieldKind::Text;
constexpr FieldKind N = FieldKind::Number;
constexpr FieldKind D = FieldKind::Date;

const QString kInvoiceSource = QStringLiteral("SaleInvoice");
const QString kDealSource = QStringLiteral("SaleSodaBook");

Column column(const char* field, const char* caption, double width, Format format = Format::Plain,
              bool total = false)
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

// What both registers share: the period under the title, the rows in date
// and number order, the grand totals at the end.
Design periodRegister(const QString& name, const QString& source, const QString& title)
{
    Design d;
    d.name = name;
    d.source = source;
    d.orderBy = {QStringLiteral("VDate"), QStringLiteral("InvoiceNo")};
    d.reportTotals = true;
    d.landscape = true;
    d.textObjects = {{QStringLiteral("Title"), title},
                     {QStringLiteral("DateFromText"), QString()},
                     {QStringLiteral("DateToText"), QString()}};
    d.subtitle = {{QStringLiteral("FROM:"), QStringLiteral("DateFromText")},
                  {QStringLiteral("TO:"), QStringLiteral("DateToText")}};
    return d;
}

Design saleRegister()
{
    Design d = periodRegister(QStringLiteral("crSaleRegister"), kInvoiceSource, QStringLiteral("SALE REGISTER"));
    d.fields = {{"VoucherType", T}, {"InvoiceNo", N}, {"VDate", D},    {"VehicleNo", T},  {"BuyerName", T},
                {"BrokerName", T},  {"ItemCode", T},  {"ItemName", T}, {"Quantity", N},   {"Rate", N},
                {"Weight", N},      {"Bardana", N},   {"Brokery", N},  {"Loading", N},    {"Munshiana", N}};
    d.columns = {column("VDate", "DATE", 1.1, Format::Date),
                 column("VoucherType", "TYPE", 0.6),
                 column("InvoiceNo", "INV #", 0.7),
                 column("BuyerName", "PARTY NAME", 2.4),
                 column("BrokerName", "BROKER NAME", 2),
                 column("VehicleNo", "VEHICLE #", 1.1),
                 column("Quantity", "QTY", 0.8, Format::Plain, true),
                 column("Weight", "WEIGHT", 1.1, Format::Plain, true),
                 column("Bardana", "BARDANA", 0.9, Format::Plain, true),
                 column("Rate", "RATE", 0.9, Format::Amount),
                 column("Brokery", "BROKERY", 1.1, Format::Amount, true),
                 column("Loading", "LOADING", 1.1, Format::Amount, true),
                 column("Munshiana", "MUNSHIANA", 1.1, Format::Amount, true)};
    // One item per print: its code and name head the rows.
    d.groupField = QStringLiteral("ItemCode");
    d.groupCaptionFields = {QStringLiteral("ItemCode"), QStringLiteral("ItemName")};
    d.orderBy = {QStringLiteral("ItemCode"), QStringLiteral("VDate"), QStringLiteral("VoucherType"),
                 QStringLiteral("InvoiceNo")};
    d.logo = true;
    return d;
}

Design saleSodaBook()
{
    Design d = periodRegister(QStringLiteral("crSaleSodaBook"), kDealSource, QStringLiteral("SALE SODA BOOK"));
    d.fields = {{"InvoiceNo", N}, {"VDate", D},  {"BuyerName", T}, {"BrokerName", T}, {"ItemName", T},
                {"Quantity", N},  {"Rate", N},   {"PRate", N},     {"Loading", T},    {"Remarks", T}};
    d.columns = {column("VDate", "DATE", 1.1, Format::Date),
                 column("InvoiceNo", "DEAL #", 0.7),
                 column("BuyerName", "PARTY NAME", 2.4),
                 column("BrokerName", "BROKER NAME", 2),
                 column("ItemName", "ITEM NAME", 1.4),
                 column("Quantity", "QTY", 0.8, Format::Plain, true),
                 column("Rate", "RATE", 1, Format::Amount),
                 column("PRate", "P.RATE", 1, Format::Amount),
                 urduColumn("Loading", "LOADING", 1.6),
                 urduColumn("Remarks", "REMARKS", 2)};
    return d;
}

const report::DesignRegistry& registry()
{
    static const report::DesignRegistry designs = [] {
        report::DesignRegistry r;
        r.add(saleRegister());
        r.add(saleSodaBook());
        return r;
    }();
    return designs;
}

// "{Source.VDate} >= Date('from') and {Source.VDate} <= Date('to')"
QString periodFormula(const QString& source, const QDate& from, const QDate& to)
{
    const QString date = report::fieldRef(source, QStringLiteral("VDate"));
    return QStringLiteral("%1 >= %2 and %1 <= %3").arg(date, report::dateLiteral(from), report::dateLiteral(to));
}

}  // namespace

const report::Design& saleRegisterDesign(const QString& name)
{
    const report::Design* found = registry().find(name);
    if (!found)
        throw std::logic_error("no sale register design " + name.toStdString());
    return *found;
}

report::ReportJob saleRegisterJob(const QDate& from, const QDate& to, const QString& itemCode)
{
    report::ReportJob job(saleRegisterDesign(QStringLiteral("crSaleRegister")));
    job.setSelectionFormula(periodFormula(kInvoiceSource, from, to) + QStringLiteral(" and ")
                            + report::fieldRef(kInvoiceSource, QStringLiteral("ItemCode")) + QStringLiteral(" = ")
                            + report::textLiteral(itemCode));
    return job;
}

report::ReportJob saleSodaBookJob(const QDate& from, const QDate& to)
{
    report::ReportJob job(saleRegisterDesign(QStringLiteral("crSaleSodaBook")));
    job.setSelectionFormula(periodFormula(kDealSource, from, to));
    return job;
}

}  // namespace corvans::reports
