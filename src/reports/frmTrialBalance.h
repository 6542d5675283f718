#pragma once
// The trial balance in one of three ways: up to date without contact
// (crTrialBalanceWithoutContact), up to date with contact
// (crTrialBalanceUptoDate titled "TRIAL BALANCE"), both on
// TrialBalanceUptoDate and without a period; or between two dates, which
// prints the recovery report of every account of the period. The date
// boxes are on only with the period option, and only then checked.

#include "reports/ReportForm.h"

class QRadioButton;

namespace corvans {

class frmTrialBalance : public reports::ReportForm {
    Q_OBJECT
public:
    explicit frmTrialBalance(QWidget* parent = nullptr);

    QRadioButton* optWithoutContact = nullptr;
    QRadioButton* optWithContact = nullptr;
    QRadioButton* optBetweenTwoDates = nullptr;
    forms::XpButton* cmdPrintTrialBalance = nullptr;

protected:
    bool checksDates() const override;
    void print() override;
    QWidget* firstField() const override;

private:
    void refreshDates();
};

}  // namespace corvans
