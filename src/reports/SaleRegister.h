#pragma once
// The two registers of the sale register form: the sale register of one item
// (crSaleRegister over the view SaleInvoice: every sale invoice of the item,
// whatever its voucher type) and the sale soda book (crSaleSodaBook over the
// view SaleSodaBook: the sale deals). Both list the rows dated from the first
// day to the last, both included, with their totals.
//
// A job built here carries its design, source and selection formula; the
// form adds the business header and the two date texts as the user typed
// them.

#include "platform/report/Design.h"
#include "platform/report/ReportJob.h"

#include <QDate>
#include <QString>

namespace corvans::reports {

// crSaleRegister or crSaleSodaBook; throws std::logic_error for another name.
const report::Design& saleRegisterDesign(const QString& name);

// The sale invoices of `itemCode` (the code box's text as it stands, the
// empty code "__-__-___" included) dated from `from` to `to`.
report::ReportJob saleRegisterJob(const QDate& from, const QDate& to, const QString& itemCode);
// The sale deals dated from `from` to `to`.
report::ReportJob saleSodaBookJob(const QDate& from, const QDate& to);

}  // namespace corvans::reports
