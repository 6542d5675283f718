#pragma once
// The seven reports the main window prints at once, without a parameter
// form. Each opens a new viewer window and returns it (null when the report
// could not be made; the user has then been told why).

#include "platform/report/ReportJob.h"
#include "platform/report/frmViewReport.h"
#include "reports/ReportHeader.h"

#include <QDate>

namespace corvans::db {
class Database;
}

namespace corvans::reports {

// What the main window hands to its reports: the connection and its
// run-time copies of the business details, ReportZoom, CurrentUserName and
// TodayDate.
struct ReportContext {
    db::Database& db;
    HeaderTexts header;
    int zoom = 100;
    QString userName;
    QDate today;
    long long session = 0;  // the log-on's session (users/LogOnSession.h)
};

// mnuBalanceSheet ("BALANCE SHEET").
report::frmViewReport* printBalanceSheet(const ReportContext& context);
// mnuCashUptoDate ("UPTO DATE").
report::frmViewReport* printCashAndBankUptoDate(const ReportContext& context);
// mnuChartOfAccountAccountWise ("ACCOUNT WISE").
report::frmViewReport* printChartOfAccountByCode(const ReportContext& context);
// mnuChartOfAccountNamewise ("NAME WISE").
report::frmViewReport* printChartOfAccountByName(const ReportContext& context);
// mnuLastReceivedPayment ("LAST RECEIVED PAYMENT").
report::frmViewReport* printLastReceivedPayment(const ReportContext& context);
// mnuPrintPostDatedCheque ("POST DATED CHEQUE").
report::frmViewReport* printPostDatedCheque(const ReportContext& context);
// mnuViewItemCoding ("VIEW ITEM CODING").
report::frmViewReport* printItemCoding(const ReportContext& context);

// The jobs behind them, ready to read (tests and the benchmark).
report::ReportJob balanceSheetJob(const ReportContext& context);
report::ReportJob cashAndBankUptoDateJob(const ReportContext& context);
report::ReportJob chartOfAccountJob(const ReportContext& context, bool byName);
// Does not fill the scratch rows; printLastReceivedPayment does that first.
report::ReportJob lastReceivedPaymentJob(const ReportContext& context);
report::ReportJob postDatedChequeJob(const ReportContext& context);
report::ReportJob itemCodingJob(const ReportContext& context);

}  // namespace corvans::reports
