#pragma once
// The balances of a group of accounts: the customers (17-00-000 ..
// 18-99-999) and the purchasers (14-10-000 .. 14-99-999) up to date, or any
// range of account codes over a period. Codes compare as text.

#include "platform/report/ReportJob.h"
#include "reports/MainWindowReports.h"

#include <QDate>

namespace corvans::reports {

enum class PartyPositionKind { ReceivableCustomers, PayablePurchaser, BetweenTwoDates };

struct PartyPositionRequest {
    QString codeFrom;  // as shown, dashes included
    QString codeTo;
    QDate from;
    QDate to;
    QString fromText;  // as typed
    QString toText;
};

QString partyPositionCaption(PartyPositionKind kind);
// The title of the period report: a range starting at 20-00-000 or above
// (as text) is the income and expense accounts' comparison.
QString partyPositionTitle(const QString& codeFrom);

// The period report writes its period in the transaction that reads it.
report::ReportJob partyPositionJob(const ReportContext& context, PartyPositionKind kind,
                                   const PartyPositionRequest& request);

}  // namespace corvans::reports
