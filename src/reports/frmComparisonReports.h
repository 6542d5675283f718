#pragma once
// MONTHLY COMPARISON REPORTS: the expense, income or profit-and-loss
// comparison of one year, month by month.

#include "reports/MonthlyComparison.h"
#include "reports/ReportForm.h"

class QRadioButton;

namespace corvans {

class frmComparisonReports : public reports::ReportForm {
    Q_OBJECT
public:
    explicit frmComparisonReports(QWidget* parent = nullptr);

    QFrame* frReport = nullptr;
    QLabel* lblReport = nullptr;
    QRadioButton* optExpense = nullptr;
    QRadioButton* optIncome = nullptr;
    QRadioButton* optProfitAndLoss = nullptr;
    QLabel* lblDate = nullptr;
    forms::MaskEdit* mskDate = nullptr;  // the year, "####"
    forms::XpButton* cmdMonthlyReport = nullptr;

protected:
    bool checksDates() const override { return false; }
    void print() override;
    QWidget* firstField() const override;

private:
    reports::MonthlyComparison chosen() const;

    reports::BoxChecks m_yearCheck;  // the year, by the print button
};

}  // namespace corvans
