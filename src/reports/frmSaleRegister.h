#pragma once
// The sale register form: prints the sale soda book or the sale register of
// one item over a period. The two menu commands choose the option before
// they show the form; CANCEL hides it and keeps the dates, item and option.

#include "reports/ReportForm.h"

class QComboBox;
class QRadioButton;

namespace corvans::reports {

class frmSaleRegister : public ReportForm {
    Q_OBJECT
public:
    explicit frmSaleRegister(QWidget* parent = nullptr);

    QRadioButton* optSaleSodaBook = nullptr;
    QRadioButton* optSaleRegister = nullptr;
    forms::NameCode item;  // utItemName, mskItemCode

protected:
    void print() override;
};

}  // namespace corvans::reports
