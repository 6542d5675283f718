#pragma once
// frmPurchaseChana (caption "Chana Purchase Invoice", title "PURCHASE
// INVOICE CHANA"): the chana purchase invoice form, opened by ENTER /
// MODIFY / DELETE PURCHASE CHANA.

#include "purchase/InvoiceForm.h"
#include "purchase/PurchaseFormParts.h"
#include "purchase/PurchaseReports.h"

namespace corvans::purchase {

struct PurchaseChanaTraits {
    using Record = PurchaseChana;
    using Box = PurchaseChanaBox;
    using Amounts = PurchaseChanaAmounts;
    using Store = PurchaseChanaStore;
    using Declared = ValueBoxDeclaration<Record, Box, Amounts>;

    static QString voucherType() { return kChanaVoucherType; }
    static QString incomeCaption() { return QStringLiteral("EXPENSE A/C:"); }
    static Amounts calculate(const Record& r) { return calculateChanaInvoice(r); }
    static std::vector<figures::Figure> figures(const Record& r) { return purchaseChanaFigures(r); }
    static report::ReportJob printJob(int number) { return purchaseChanaJob(number, reportHeaderFill()); }
    static std::vector<Declared> boxes();
    // The three columns of the form, each per-unit box with its total.
    static QList<forms::DocumentForm::FieldColumn> columns();
};

class frmPurchaseChana : public InvoiceForm<PurchaseChanaTraits> {
public:
    frmPurchaseChana();
};

}  // namespace corvans::purchase
