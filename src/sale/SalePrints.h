#pragma once
// The prints of the sale documents: the designs crSaleInvoice and
// crSaleInvoiceKara (one-document layouts over the view SaleInvoice) and the
// jobs that print one invoice, selected by voucher type and number (a kara
// invoice by number and its kind). The computed figures (net weight, total,
// net receivable) print as the invoice's own computation gives them, from
// the stored invoice.

#include "platform/db/Database.h"
#include "platform/report/Design.h"
#include "platform/report/ReportJob.h"

#include <functional>

namespace corvans::sale {

// The design of that name (crSaleInvoice, crSaleInvoiceKara); throws
// std::logic_error for another name.
const report::Design& saleDesign(const QString& name);

// The jobs carry the program's business header (platform/report/HeaderFill.h).

// The print of sale invoice (voucherType, invoiceNo).
report::ReportJob saleInvoiceJob(db::Database& db, const QString& voucherType, int invoiceNo);
// The print of kara invoice invoiceNo.
report::ReportJob karaInvoiceJob(db::Database& db, int invoiceNo);

}  // namespace corvans::sale
