#pragma once
// The sale-invoice search: lists the sale invoices of a period (all of them,
// or those of a buyer and an item picked by their Urdu names), takes a row
// of the list into its type, number, date and party fields, and prints the
// invoice whose type and number stand there again.

#include "platform/forms/FormTypes.h"

#include <QPointer>
#include <QWidget>
#include <memory>

namespace corvans::report {
class frmViewReport;
}

namespace corvans::reports {

class PeriodBoxes;

class frmInvoiceSearch : public QWidget {
    Q_OBJECT
public:
    explicit frmInvoiceSearch(QWidget* parent = nullptr);
    ~frmInvoiceSearch() override;

    // frOuter, frTitle with lblTitle, frFields and frButton.
    forms::Panel panel;
    forms::TitleImages titleImages;
    QRadioButton* optSaleInvoiceAll = nullptr;
    QRadioButton* optSaleInvoice = nullptr;
    forms::NameCode item;  // utItemName, mskItemCode
    forms::NameCode party;  // utPartyName, mskPartyCode
    forms::Period dates;  // mskDateFrom, mskDateTo
    QLineEdit* txtVoucherType = nullptr;
    QLineEdit* txtInvoiceNo = nullptr;
    forms::MaskEdit* mskDate = nullptr;
    forms::XpButton* cmdSearch = nullptr;
    forms::XpButton* cmdPrint = nullptr;
    forms::SearchGrid* dg = nullptr;
    forms::SearchGrid* dgSearch = nullptr;

    // The viewer of the last print (null once the user closed it).
    QPointer<report::frmViewReport> lastViewer;

private:
    void search();
    void pick(int row);
    void checkPrintOnFocus();
    bool acceptPrint();
    void print();

    std::unique_ptr<PeriodBoxes> m_period;
    bool m_printRefused = false;   // the got-focus check of PRINT has just said so
};

}  // namespace corvans::reports
