#pragma once
// The recovery report of the party accounts (14-10-000 to 18-99-999) over a
// period (crRecoveryReport on AllPartiesRecoveryReport). CANCEL only hides
// the form: the next RECOVERY REPORTS shows the dates last typed.

#include "reports/ReportForm.h"

namespace corvans {

class frmRecoveryReports : public reports::ReportForm {
    Q_OBJECT
public:
    explicit frmRecoveryReports(QWidget* parent = nullptr);

    forms::XpButton* cmdRecoveryReports = nullptr;

protected:
    void print() override;
};

}  // namespace corvans
