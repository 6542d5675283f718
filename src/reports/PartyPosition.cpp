/*
 * Builds the party position jobs. The period kind prints the trial balance design over the
 * requested code range and writes its period with the job. The two up-to-date kinds reuse the
 * trial balance up to date design, each with a fixed code range and its own title.
 */
#include "reports/PartyPosition.h"

#include "platform/report/Formula.h"
#include "reports/ReportDesigns.h"
#include "reports/ReportForm.h"

namespace corvans::reports {

namespace {

// Both bounds are quoted as text literals, so the range includes both ends and compares codes as
// text, not as numbers.
QString codeRange(const QString& source, const QString& from, const QString& to)
{
    const QString code = report::fieldRef(source, QStringLiteral("PartyCode"));
    return QStringLiteral("%1 >=%2 and %1 <= %3 ").arg(code, report::textLiteral(from), report::textLiteral(to));
}

}  // namespace

QString partyPositionCaption(PartyPositionKind kind)
{
    switch (kind) {
    case PartyPositionKind::ReceivableCustomers:
        return QStringLiteral("CUSTOMERS RECEIVABLE UPTO DATE");
    case PartyPositionKind::PayablePurchaser:
        return QStringLiteral("PURCHASER PAYABLE UPTO DATE");
    case PartyPositionKind::BetweenTwoDates:
        break;
    }
    return QStringLiteral("PARTY POSITION");
}

QString partyPositionTitle(const QString& codeFrom)
{
    // QString compares by UTF-16 code units: 20-00-000 and 21-10-001 get the comparison title,
    // while 19-99-999 gets PARTY POSITION.
    return codeFrom >= QLatin1String("20-00-000") ? QStringLiteral("EXPENSE / INCOME COMPARISON REPORT")
                                                  : QStringLiteral("PARTY POSITION");
}

report::ReportJob partyPositionJob(const ReportContext& context, PartyPositionKind kind,
                                   const PartyPositionRequest& request)
{
    if (kind == PartyPositionKind::BetweenTwoDates) {
        const QString source = QStringLiteral("TrialBalance");
        report::ReportJob job(design(QStringLiteral("crTrialBalance")));
        SetReportHeader(job, source, context.header);
        // The title follows the range's lower bound, so an income or expense range prints as a
        // comparison.
        job.setText(QStringLiteral("TitleText"), partyPositionTitle(request.codeFrom));
        job.setText(QStringLiteral("DateFromText"), request.fromText);
        job.setText(QStringLiteral("DateToText"), request.toText);
        job.setPeriodWrite(periodWrite(request.from, request.to));
        job.setSelectionFormula(QString());
        job.setSelectionFormula(codeRange(source, request.codeFrom, request.codeTo));
        return job;
    }
    const bool customers = kind == PartyPositionKind::ReceivableCustomers;
    const QString source = QStringLiteral("TrialBalanceUptoDate");
    report::ReportJob job(design(QStringLiteral("crTrialBalanceUptoDate")));
    SetReportHeader(job, source, context.header);
    // The receivable kind's printed title, CUSTOMERS POSITION UPTO DATE, differs from its viewer
    // caption, CUSTOMERS RECEIVABLE UPTO DATE.
    job.setText(QStringLiteral("TitleText"), customers ? QStringLiteral("CUSTOMERS POSITION UPTO DATE")
                                                       : QStringLiteral("PURCHASER PAYABLE UPTO DATE"));
    job.setSelectionFormula(QString());
    job.setSelectionFormula(customers ? codeRange(source, QStringLiteral("17-00-000"), QStringLiteral("18-99-999"))
                                      : codeRange(source, QStringLiteral("14-10-000"), QStringLiteral("14-99-999")));
    return job;
}

}  // namespace corvans::reports
