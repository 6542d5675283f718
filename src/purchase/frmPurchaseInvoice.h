#pragma once
// frmPurchaseInvoice ("PURCHASE INVOICE"): the purchase invoice form, opened
// by ENTER / MODIFY / DELETE PURCHASE INVOICE.

#include "purchase/InvoiceForm.h"
#include "purchase/PurchaseFormParts.h"
#include "purchase/PurchaseReports.h"

class QRadioButton;

namespace corvans::purchase {

struct PurchaseInvoiceTraits {
    using Record = PurchaseInvoice;
    using Box = PurchaseInvoiceBox;
    using Amounts = PurchaseInvoiceAmounts;
    using Store = PurchaseInvoiceStore;
    using Declared = ValueBoxDeclaration<Record, Box, Amounts>;

    static QString voucherType() { return kPurchaseVoucherType; }
    static QString incomeCaption() { return QStringLiteral("EXPENSE ACCOUNT:"); }
    static Amounts calculate(const Record& r) { return calculateInvoice(r); }
    static std::vector<figures::Figure> figures(const Record& r) { return purchaseInvoiceFigures(r); }
    static report::ReportJob printJob(int number) { return purchaseInvoiceJob(number, reportHeaderFill()); }
    // The value boxes in tab order.
    static std::vector<Declared> boxes();
    // The three columns of the form, laid out as the chana form's.
    static QList<forms::DocumentForm::FieldColumn> columns();
};

class frmPurchaseInvoice : public InvoiceForm<PurchaseInvoiceTraits> {
public:
    frmPurchaseInvoice();

    QRadioButton* optPurchaseInvoice = nullptr;
};

}  // namespace corvans::purchase
