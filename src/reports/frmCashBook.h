#pragma once
// The cash book between two dates: the cash-in-hand account's receipts and
// payments of the period with its balance after each line (crCashBook on
// CashVoucher). Both date boxes open empty.

#include "reports/ReportForm.h"

namespace corvans {

class frmCashBook : public reports::ReportForm {
    Q_OBJECT
public:
    explicit frmCashBook(QWidget* parent = nullptr);

    forms::XpButton* cmdCashBook = nullptr;

protected:
    void print() override;
};

}  // namespace corvans
