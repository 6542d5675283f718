#pragma once
// The purchase prints: the two invoices, one page each under the business
// header, and the five purchase registers of a period. Each print is a job
// on its design (crPurchaseInvoice, crPurchaseInvoiceChana, crPurchaseSodaBook,
// crPurchaseRegister, crPurchaseInvoiceRegister, crPurchaseRegisterChana,
// crPurchaseInvoiceRegisterChana) with its view as the source, its header
// filled by the caller and its selection formula.

#include "platform/report/Design.h"
#include "platform/report/HeaderFill.h"
#include "platform/report/ReportJob.h"

#include <QDate>
#include <QString>
#include <functional>

namespace corvans::purchase {

// The purchase designs, by name.
const report::DesignRegistry& purchaseDesigns();
// Throws std::logic_error for a name that is not a purchase design.
const report::Design& purchaseDesign(const QString& name);

// Gives a job its source and the business header (platform/report/HeaderFill.h).
using ReportHeaderFill = report::HeaderFill;
// The header every purchase print takes: the program's.
inline const ReportHeaderFill& reportHeaderFill()
{
    return report::programHeaderFill;
}

// PRINT of an invoice form: the invoice of this number ("PURCHASE INVOICE").
report::ReportJob purchaseInvoiceJob(int invoiceNo, const ReportHeaderFill& header);
report::ReportJob purchaseChanaJob(int invoiceNo, const ReportHeaderFill& header);
inline const QString kPurchaseInvoiceCaption = QStringLiteral("PURCHASE INVOICE");

// The registers of the register form, in the order of its options.
enum class PurchaseRegister { SodaBook, Register, InvoiceRegister, RegisterChana, InvoiceRegisterChana };

struct PurchaseRegisterInfo {
    QString caption;  // the viewer's
    QString design;
    QString source;
};
PurchaseRegisterInfo purchaseRegisterInfo(PurchaseRegister which);

// The register's rows dated from `from` to `to`, both included; the two
// dates print in DateFromText and DateToText as the user typed them.
report::ReportJob purchaseRegisterJob(PurchaseRegister which, const QDate& from, const QDate& to,
                                      const ReportHeaderFill& header);

}  // namespace corvans::purchase
