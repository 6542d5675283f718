#pragma once
// The ageing report form: a period and SEARCH, which checks the dates and
// prints nothing; the ageing report itself is not built.

#include "reports/ReportForm.h"

namespace corvans {

class frmAgeingReport : public reports::ReportForm {
    Q_OBJECT
public:
    explicit frmAgeingReport(QWidget* parent = nullptr);

    forms::XpButton* cmdAgeingReport = nullptr;

protected:
    void print() override {}
};

}  // namespace corvans
