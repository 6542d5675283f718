/*
 * Builds and shows the seven main-window reports. Each job pairs a registered design, fetched by
 * name through design(), with a header bound to its data source by SetReportHeader. The print
 * functions pass the job, a caption and the context's zoom to report::showReport and return its
 * viewer. Only the last received payment report prepares data first: it fills the log-on's scratch
 * rows, and when that fails it tells the user and returns null.
 */
#include "reports/MainWindowReports.h"

#include "platform/db/Database.h"
#include "platform/forms/Messages.h"
#include "platform/report/ShowReport.h"
#include "reports/LastReceivedPayment.h"
#include "reports/ReportDesigns.h"

namespace corvans::reports {

namespace {

// The shape most of these reports share: a design name and a source name, both Latin-1, with no
// title text or selection formula of their own.
report::ReportJob plainJob(const ReportContext& context, const char* designName, const char* source)
{
    report::ReportJob job(design(QString::fromLatin1(designName)));
    SetReportHeader(job, QString::fromLatin1(source), context.header);
    return job;
}

}  // namespace

report::ReportJob balanceSheetJob(const ReportContext& context)
{
    // The balance sheet reuses the trial balance up to date design and retitles it through its
    // TitleText object.
    report::ReportJob job(design(QStringLiteral("crTrialBalanceUptoDate")));
    job.setText(QStringLiteral("TitleText"), QStringLiteral("BALANCE SHEET"));
    SetReportHeader(job, QStringLiteral("TrialBalanceUptoDate"), context.header);
    job.setSelectionFormula(QString());
    // The quoted bounds compare codes as text and include both ends: '17-05-012' is kept,
    // '20-10-001' is not.
    job.setSelectionFormula(
        QStringLiteral("{TrialBalanceUptoDate.PartyCode} >='14-00-000' and "
                       "{TrialBalanceUptoDate.PartyCode} <= '19-99-999' "));
    return job;
}

report::ReportJob cashAndBankUptoDateJob(const ReportContext& context)
{
    return plainJob(context, "crCashAndBankUptoDate", "CashAndBankUptoDate");
}

report::ReportJob chartOfAccountJob(const ReportContext& context, bool byName)
{
    return plainJob(context, byName ? "crChartOfAccountByName" : "crChartOfAccount", "ChartOfAccount");
}

report::ReportJob lastReceivedPaymentJob(const ReportContext& context)
{
    report::ReportJob job = plainJob(context, "crLastPayment", "tblPartyBalanceEmpty");
    // The scratch table is shared by every log-on; this log-on's rows only.
    job.restrictTo(QStringLiteral("UserName"), context.userName);
    // SessionId is a Number field in the crLastPayment design, hence the Decimal.
    job.restrictTo(QStringLiteral("SessionId"), Decimal(context.session));
    job.setSelectionFormula(QString());
    // Rows whose PartyCR is zero are left out of the print.
    job.setSelectionFormula(QStringLiteral("{tblPartyBalanceEmpty.PartyCR} <> 0"));
    return job;
}

report::ReportJob postDatedChequeJob(const ReportContext& context)
{
    return plainJob(context, "crPostDatedCheque", "PostDatedCheque");
}

report::ReportJob itemCodingJob(const ReportContext& context)
{
    return plainJob(context, "crItemCoding", "ItemCoding");
}

report::frmViewReport* printBalanceSheet(const ReportContext& context)
{
    return report::showReport(context.db, balanceSheetJob(context), QStringLiteral("BALANCE SHEET"),
                              context.zoom);
}

report::frmViewReport* printCashAndBankUptoDate(const ReportContext& context)
{
    // No caption of its own: the viewer keeps "REPORT".
    return report::showReport(context.db, cashAndBankUptoDateJob(context), QString(), context.zoom);
}

report::frmViewReport* printChartOfAccountByCode(const ReportContext& context)
{
    return report::showReport(context.db, chartOfAccountJob(context, false),
                              QStringLiteral("CHART OF ACCOUNT BY CODE"), context.zoom);
}

report::frmViewReport* printChartOfAccountByName(const ReportContext& context)
{
    return report::showReport(context.db, chartOfAccountJob(context, true),
                              QStringLiteral("CHART OF ACCOUNT BY NAME"), context.zoom);
}

report::frmViewReport* printLastReceivedPayment(const ReportContext& context)
{
    try {
        // The job reads the scratch rows, so they must be filled before it runs.
        fillLastReceivedPayment(context.db, context.userName, context.session);
    } catch (const db::DbError& e) {
        messages().critical(QStringLiteral("The report could not be prepared: %1").arg(e.message()));
        // No viewer opens; the caller gets null, and the user has already been told why.
        return nullptr;
    }
    return report::showReport(context.db, lastReceivedPaymentJob(context),
                              QStringLiteral("LAST RECEIVED PAYMENT"), context.zoom);
}

report::frmViewReport* printPostDatedCheque(const ReportContext& context)
{
    return report::showReport(context.db, postDatedChequeJob(context),
                              QStringLiteral("POST DATED CHEQUE"), context.zoom);
}

report::frmViewReport* printItemCoding(const ReportContext& context)
{
    return report::showReport(context.db, itemCodingJob(context), QStringLiteral("ITEM CODING"),
                              context.zoom);
}

}  // namespace corvans::reports
