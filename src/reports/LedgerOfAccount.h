#pragma once
// The reports of one account over a period: the ledger of account, which
// learns its account and period from the printing user's row of
// tblLedgerInfo (one row per user, so users printing ledgers at the same time
// never disturb each other), and the buyer and seller sale reports, which
// select by the account's Urdu name and the period in their formulas.

#include "platform/report/Design.h"
#include "platform/report/ReportJob.h"
#include "reports/MainWindowReports.h"

#include <QDate>

namespace corvans::db {
class Database;
}

namespace corvans::reports {

// What the form hands over: the code and the Urdu name as shown, the period,
// and the date boxes' texts as typed (the report prints those).
struct AccountPeriod {
    QString partyCode;
    QString partyNameUrdu;
    QDate from;
    QDate to;
    QString fromText;
    QString toText;
};

// The user's tblLedgerInfo row := the account and the period, inserted or
// rewritten in one statement (the key is the user name). Throws db::DbError.
void writeLedgerInfo(db::Database& db, const QString& userName, const AccountPeriod& request);

enum class AccountReport { Ledger, BuyerSale, SellerSale };

// The viewer's caption of each report.
QString accountReportCaption(AccountReport kind);

// The print of one of the three. The ledger's job writes the user's row in
// the transaction that reads the report's rows.
report::ReportJob accountReportJob(const ReportContext& context, AccountReport kind,
                                   const AccountPeriod& request);

// crLedgerOfAccount, crBuyerSaleReport, crSellerSaleReport.
void addAccountReportDesigns(report::DesignRegistry& registry);

}  // namespace corvans::reports
