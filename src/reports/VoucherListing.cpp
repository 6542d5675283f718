/*
 * Defines the three voucher report designs and builds the jobs that print them. Each design is a
 * list layout over a named data source; addVoucherListingDesigns registers them, and the job
 * builders look them up by name through design() before setting the business header and a
 * selection formula, so registration has to happen before any job is built. voucherListingJob
 * covers the period listings and the crash report; singleVoucherJob selects one voucher.
 */
#include "reports/VoucherListing.h"

#include "platform/db/Database.h"
#include "platform/db/Dialect.h"
#include "platform/report/DesignParts.h"
#include "platform/report/Formula.h"
#include "reports/ReportDesigns.h"

namespace corvans::reports {

namespace {

using report::Column;
using report::Format;
using report::fieldRef;

using namespace report::fieldkinds;

// Amount columns are totalled.
Column col(const char* field, const char* caption, double width, Format format = Format::Plain)
{
    return report::column(field, caption, width, format, format == Format::Amount);
}

// The ledger row fields shared by the listing and single-voucher designs, which both read ledger
// rows.
std::vector<report::Field> ledgerRowFields()
{
    return {{"SrNo", N},       {"VoucherType", T},   {"VoucherNo", N}, {"InvoiceNo", T},
            {"VDate", D},      {"PartyCode", T},     {"PartyName", T}, {"PartyNameUrdu", T},
            {"PartyDR", N},    {"PartyCR", N},       {"PartyBalance", N}, {"PartyDesc", T},
            {"PartyDescUrdu", T}, {"UserName", T},   {"EntryDate", D}};
}

report::Design listingDesign()
{
    report::Design d = report::listDesign(
        QStringLiteral("crVoucherListing"), "VoucherListing", ledgerRowFields(),
        {col("VDate", "DATE", 1.1, Format::Date), col("VoucherType", "TYPE", 0.6), col("VoucherNo", "NO.", 0.7),
         col("PartyCode", "A/C CODE", 1.1), col("PartyName", "A/C NAME", 2.4), col("PartyDesc", "DESCRIPTION", 3),
         col("PartyDR", "DEBIT", 1.4, Format::Amount), col("PartyCR", "CREDIT", 1.4, Format::Amount)},
        QStringLiteral("VOUCHER LISTING"));
    // Rows run by voucher date, then type and number, with SrNo keeping each voucher's lines in
    // order.
    d.orderBy = {QStringLiteral("VDate"), QStringLiteral("VoucherType"), QStringLiteral("VoucherNo"),
                 QStringLiteral("SrNo")};
    // The report ends with totals of the amount columns.
    d.reportTotals = true;
    report::withPeriod(d);
    d.logo = true;
    d.landscape = true;
    return d;
}

// Lists the vouchers of the VoucherListingNotEqual source, one row per voucher with its debit,
// credit, difference and line count; it is not given a period.
report::Design crashDesign()
{
    report::Design d = report::listDesign(
        QStringLiteral("crVoucherCrashReport"), "VoucherListingNotEqual",
        {{"VoucherType", T}, {"VoucherNo", N}, {"VDate", D}, {"Debit", N}, {"Credit", N}, {"Difference", N},
         {"Lines", N}},
        {col("VDate", "DATE", 1.1, Format::Date), col("VoucherType", "TYPE", 0.7), col("VoucherNo", "NO.", 0.8),
         col("Lines", "LINES", 0.7), col("Debit", "DEBIT", 1.5, Format::Amount),
         col("Credit", "CREDIT", 1.5, Format::Amount), col("Difference", "DIFFERENCE", 1.5, Format::Amount)},
        QStringLiteral("VOUCHER CRASH REPORT"));
    d.orderBy = {QStringLiteral("VDate"), QStringLiteral("VoucherType"), QStringLiteral("VoucherNo")};
    d.logo = true;
    return d;
}

// One voucher's lines in SrNo order, with the party's Urdu name beside the English one.
report::Design singleDesign()
{
    report::Design d = report::listDesign(
        QStringLiteral("crSingleVoucher"), "SingleVoucher", ledgerRowFields(),
        {col("VDate", "DATE", 1.1, Format::Date), col("VoucherType", "TYPE", 0.6), col("VoucherNo", "NO.", 0.7),
         col("PartyCode", "A/C CODE", 1.1), col("PartyName", "A/C NAME", 2.2),
         report::urduColumn("PartyNameUrdu", "NAME URDU", 2), col("PartyDesc", "DESCRIPTION", 2.6),
         col("PartyDR", "DEBIT", 1.4, Format::Amount), col("PartyCR", "CREDIT", 1.4, Format::Amount)},
        QStringLiteral("VOUCHER"));
    d.orderBy = {QStringLiteral("SrNo")};
    d.reportTotals = true;
    d.logo = true;
    d.landscape = true;
    return d;
}

}  // namespace

// GROUP BY returns each posted type once; the dialect's byteOrder expression for the current
// engine sets the ascending order.
QStringList postedVoucherTypes(db::Database& db)
{
    QStringList types;
    const db::Dialect dialect(db.engine());
    for (const db::Row& r : db.select(QStringLiteral("SELECT VoucherType AS VT FROM tblPartyBalance "
                                                     "GROUP BY VoucherType ORDER BY %1")
                                          .arg(dialect.byteOrder(QStringLiteral("VoucherType")))))
        types << r.text(QStringLiteral("VT"));
    return types;
}

QString voucherListingCaption(VoucherListingKind kind)
{
    // AllVouchers and SingleType share the plain listing caption.
    switch (kind) {
    case VoucherListingKind::BounceVouchers:
        return QStringLiteral("BOUNCE VOUCHERS");
    case VoucherListingKind::RecordTracking:
        return QStringLiteral("RECORD TRACKING");
    case VoucherListingKind::CrashReport:
        return QStringLiteral("VOUCHER CRASH REPORT");
    case VoucherListingKind::AllVouchers:
    case VoucherListingKind::SingleType:
        break;
    }
    return QStringLiteral("VOUCHER LISTING");
}

report::ReportJob voucherListingJob(const ReportContext& context, VoucherListingKind kind,
                                    const ListingRequest& request)
{
    if (kind == VoucherListingKind::CrashReport) {
        // The same whatever the dates: no text object, no formula.
        report::ReportJob job(design(QStringLiteral("crVoucherCrashReport")));
        // The header goes to the VoucherListingNotEqual source, matching the crash design.
        SetReportHeader(job, QStringLiteral("VoucherListingNotEqual"), context.header);
        return job;
    }
    report::ReportJob job(design(QStringLiteral("crVoucherListing")));
    SetReportHeader(job, QStringLiteral("VoucherListing"), context.header);
    // The date texts are shown as typed, while the formula below uses the parsed dates.
    job.setText(QStringLiteral("DateFromText"), request.fromText);
    job.setText(QStringLiteral("DateToText"), request.toText);
    const QString source = QStringLiteral("VoucherListing");
    // RecordTracking filters by when rows were entered, every other kind by voucher date, so a
    // voucher dated earlier but entered in the period is picked up by RecordTracking though the
    // other listings skip it.
    const QString dateField = kind == VoucherListingKind::RecordTracking ? QStringLiteral("EntryDate")
                                                                         : QStringLiteral("VDate");
    QString formula = QStringLiteral("%1 >=%2 and %1 <= %3")
                          .arg(fieldRef(source, dateField), report::dateLiteral(request.from),
                               report::dateLiteral(request.to));
    const QString type = fieldRef(source, QStringLiteral("VoucherType"));
    // SingleType puts the type test before the date range, giving "type='X' and date >= from and
    // date <= to"; BounceVouchers appends a test for type BC. Every clause is joined by and, so no
    // brackets are needed.
    if (kind == VoucherListingKind::SingleType)
        formula = QStringLiteral("%1=%2 and %3").arg(type, report::textLiteral(request.voucherType), formula);
    else if (kind == VoucherListingKind::BounceVouchers)
        formula += QStringLiteral(" and %1='BC'").arg(type);
    job.setSelectionFormula(QString());
    job.setSelectionFormula(formula);
    return job;
}

// Selects one voucher by exact type, number and voucher date; all three must match, so a wrong
// date prints no rows.
report::ReportJob singleVoucherJob(const ReportContext& context, const QString& voucherType,
                                   long long voucherNo, const QDate& date)
{
    report::ReportJob job(design(QStringLiteral("crSingleVoucher")));
    SetReportHeader(job, QStringLiteral("SingleVoucher"), context.header);
    const QString source = QStringLiteral("SingleVoucher");
    job.setSelectionFormula(QString());
    job.setSelectionFormula(QStringLiteral("%1 =%2 and %3 = %4 and %5 = %6")
                                .arg(fieldRef(source, QStringLiteral("VoucherType")),
                                     report::textLiteral(voucherType),
                                     fieldRef(source, QStringLiteral("VoucherNo")),
                                     report::numberLiteral(voucherNo),
                                     fieldRef(source, QStringLiteral("VDate")), report::dateLiteral(date)));
    return job;
}

// Registers the three designs under the names the job builders request.
void addVoucherListingDesigns(report::DesignRegistry& registry)
{
    registry.add(listingDesign());
    registry.add(crashDesign());
    registry.add(singleDesign());
}

}  // namespace corvans::reports
