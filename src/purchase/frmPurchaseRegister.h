#pragma once
// frmPurchaseRegister (title "SODA BOOK"): prints one of the five purchase
// registers for a period. The five register commands each choose their
// option and show the form; SEARCH checks both dates (on the focus and
// again on the click) and prints the rows dated from the first day to the
// last, both included, in a new viewer window. CANCEL hides the form with
// its dates; the close image unloads it.

#include "platform/forms/DocumentForm.h"
#include "purchase/PurchaseReports.h"

class QRadioButton;

namespace corvans {

namespace forms {
class MaskEdit;
class XpButton;
}  // namespace forms

namespace report {
class frmViewReport;
}

namespace purchase {

class frmPurchaseRegister : public forms::DocumentForm {
    Q_OBJECT
public:
    frmPurchaseRegister();

    QRadioButton* optPurchaseSodaBook = nullptr;
    QRadioButton* optPurchaseRegister = nullptr;
    QRadioButton* optPurchaseInvoiceRegister = nullptr;
    QRadioButton* optPurchaseRegisterChana = nullptr;
    QRadioButton* optPurchaseInvoiceChana = nullptr;
    forms::Period dates;  // mskDateFrom, mskDateTo
    forms::XpButton* cmdSearch = nullptr;
    forms::XpButton* cmdCancel = nullptr;

    void choose(PurchaseRegister which);
    PurchaseRegister chosen() const;
    // The viewer of the last SEARCH (null when it printed nothing).
    report::frmViewReport* lastViewer() const { return m_lastViewer; }

private:
    bool datesPass();
    void search();

    report::frmViewReport* m_lastViewer = nullptr;
};

}  // namespace purchase
}  // namespace corvans
