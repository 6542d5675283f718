#pragma once
// PARTY POSITION: the customers' and the purchasers' balances up to date, or
// the balances of a range of account codes over a period.

#include "reports/PartyPosition.h"
#include "reports/ReportForm.h"

class QRadioButton;

namespace corvans {

class frmPartyPosition : public reports::ReportForm {
    Q_OBJECT
public:
    explicit frmPartyPosition(QWidget* parent = nullptr);

    QRadioButton* optReceivableCustomers = nullptr;
    QRadioButton* optPayablePurchaser = nullptr;
    QRadioButton* optPartyPositionTwoDates = nullptr;
    QLabel* lblCodeFrom = nullptr;
    forms::MaskEdit* mskCodeFrom = nullptr;
    QLabel* lblCodeTo = nullptr;
    forms::MaskEdit* mskCodeTo = nullptr;
    forms::XpButton* cmdPartyPosition = nullptr;

    // The code and date boxes are on only while the period report is chosen.
    void EnablePartyPositionFields();

protected:
    bool checksDates() const override;
    void print() override;
    QWidget* firstField() const override;
};

}  // namespace corvans
