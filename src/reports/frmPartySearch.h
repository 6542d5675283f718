#pragma once
// PARTY BALANCE: the reports of one account over a period, chosen by code
// or by Urdu name: the ledger of account, the buyer sale report and the
// seller sale report.

#include "reports/LedgerOfAccount.h"
#include "reports/ReportForm.h"

class QComboBox;
class QRadioButton;

namespace corvans::forms {
class SearchGrid;
}

namespace corvans {

class frmPartySearch : public reports::ReportForm {
    Q_OBJECT
public:
    explicit frmPartySearch(QWidget* parent = nullptr);

    // LEDGER OF ACCOUNT: the ledger option, whatever was chosen before.
    void prepareLedger();

    QLabel* lblPartyCode = nullptr;
    forms::MaskEdit* mskPartyCode = nullptr;
    QLabel* lblPartyName = nullptr;
    QComboBox* utPartyName = nullptr;
    QRadioButton* optLedgerOfAccount = nullptr;
    QRadioButton* optBuyerSaleReport = nullptr;
    QRadioButton* optSellerSaleReport = nullptr;
    forms::XpButton* cmdLedgerOfAccount = nullptr;
    forms::SearchGrid* dgSearch = nullptr;

protected:
    bool checksDates() const override { return false; }
    void print() override;
    QWidget* firstField() const override;

private:
    void checkOnFocus();
    bool acceptClick();
    reports::AccountReport chosenReport() const;

    bool m_partyRefused = false;
};

}  // namespace corvans
