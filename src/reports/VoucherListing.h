#pragma once
// The voucher listings of a period (all rows, one voucher type, the bounce
// vouchers, the rows entered in the period), the voucher crash report (the
// vouchers whose debits and credits differ) and the print of one voucher.

#include "platform/report/Design.h"
#include "platform/report/ReportJob.h"
#include "reports/MainWindowReports.h"

#include <QDate>

namespace corvans::db {
class Database;
}

namespace corvans::reports {

enum class VoucherListingKind { AllVouchers, SingleType, BounceVouchers, RecordTracking, CrashReport };

// Every voucher type posted to the ledger, in ascending order.
QStringList postedVoucherTypes(db::Database& db);

struct ListingRequest {
    QDate from;
    QDate to;
    QString fromText;  // as typed
    QString toText;
    QString voucherType;  // SingleType only
};

QString voucherListingCaption(VoucherListingKind kind);
report::ReportJob voucherListingJob(const ReportContext& context, VoucherListingKind kind,
                                    const ListingRequest& request);

// One voucher, by type, number and date.
report::ReportJob singleVoucherJob(const ReportContext& context, const QString& voucherType,
                                   long long voucherNo, const QDate& date);

// crVoucherListing, crVoucherCrashReport, crSingleVoucher.
void addVoucherListingDesigns(report::DesignRegistry& registry);

}  // namespace corvans::reports
