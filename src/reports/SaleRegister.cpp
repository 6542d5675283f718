/*
 * Defines the two sale register designs: crSaleRegister over SaleInvoice and crSaleSodaBook over
 * SaleSodaBook. They are kept in a private registry and looked up by name through
 * saleRegisterDesign. The job builders take a design from the registry and give it a selection
 * formula limited to the period, adding the item for the sale register.
 */
#include "reports/SaleRegister.h"

#include "platform/report/DesignParts.h"
#include "platform/report/Formula.h"

namespace corvans::reports {

namespace {

using report::Column;
using report::Design;
using report::Format;

using namespace report::fieldkinds;

// The design and the job's formula field references both use these names, so the two must agree.
const QString kInvoiceSource = QStringLiteral("SaleInvoice");
const QString kDealSource = QStringLiteral("SaleSodaBook");

using report::column;
using report::urduColumn;

Design saleRegister()
{
    Design d = report::periodRegister(QStringLiteral("crSaleRegister"), kInvoiceSource, QStringLiteral("SALE REGISTER"),
                                      true);
    // ItemCode and ItemName are fields but not columns; they are printed in the group caption
    // instead.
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
    // The order starts with ItemCode, the group field, so each item's rows stay together, sorted
    // by date, then type, then number.
    d.orderBy = {QStringLiteral("ItemCode"), QStringLiteral("VDate"), QStringLiteral("VoucherType"),
                 QStringLiteral("InvoiceNo")};
    d.logo = true;
    return d;
}

Design saleSodaBook()
{
    Design d = report::periodRegister(QStringLiteral("crSaleSodaBook"), kDealSource, QStringLiteral("SALE SODA BOOK"),
                                      true);
    // Loading is a text field here, shown as an Urdu column, whereas in the sale register it is a
    // number.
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
    // The registry is a function-local static, so it is built once, on the first call, and C++
    // makes that initialisation run only once even across threads.
    static const report::DesignRegistry designs = [] {
        report::DesignRegistry r;
        r.add(saleRegister());
        r.add(saleSodaBook());
        return r;
    }();
    return designs;
}

}  // namespace

const report::Design& saleRegisterDesign(const QString& name)
{
    return registry().at(name);
}

report::ReportJob saleRegisterJob(const QDate& from, const QDate& to, const QString& itemCode)
{
    report::ReportJob job(saleRegisterDesign(QStringLiteral("crSaleRegister")));
    // The formula joins the period with an equality on ItemCode using and, so each print holds one
    // item, matching the grouping by ItemCode in the design.
    job.setSelectionFormula(report::periodFormula(kInvoiceSource, from, to) + QStringLiteral(" and ")
                            + report::fieldRef(kInvoiceSource, QStringLiteral("ItemCode")) + QStringLiteral(" = ")
                            + report::textLiteral(itemCode));
    return job;
}

report::ReportJob saleSodaBookJob(const QDate& from, const QDate& to)
{
    report::ReportJob job(saleRegisterDesign(QStringLiteral("crSaleSodaBook")));
    // The soda book has no item condition, so it holds every deal in the period.
    job.setSelectionFormula(report::periodFormula(kDealSource, from, to));
    return job;
}

}  // namespace corvans::reports
