#pragma once
// The expense comparison report: the period's trial balance of the accounts
// from 21-00-000 on (crTrialBalance on TrialBalance), titled
// "EXPENSE / INCOME COMPARISON REPORT". Its buttons keep their places.

#include "reports/ReportForm.h"

namespace corvans {

class frmExpenseReport : public reports::ReportForm {
    Q_OBJECT
public:
    explicit frmExpenseReport(QWidget* parent = nullptr);

    forms::XpButton* cmdExpenseReport = nullptr;

protected:
    void print() override;
};

}  // namespace corvans
