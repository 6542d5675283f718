#pragma once
// Three report forms in one window, one frame showing at a time, chosen by
// the menu command:
// - PROFIT AND LOSS: the period's profit and loss (crProfitAndLoss on
//   ProfitAndLoss);
// - DEBIT LIST/RECEIVABLE: ALL RECEIVABLE (the party accounts 14-10-000 to
//   18-99-999 with a debit balance, on TrialBalanceUptoDate) or the debit
//   list of a period (crDebitList on DebitList);
// - CREDIT LIST/PAYABLE: ALL PAYABLE (the same accounts with a credit
//   balance) or the credit list of a period (crCreditList on CreditList).
// Each frame's CANCEL hides the form, which keeps its options and dates.

#include "reports/ReportForm.h"

#include <QWidget>
#include <memory>

class QRadioButton;

namespace corvans::forms {
struct PanelNames;
}

namespace corvans {

class frmProfitAndLoss : public QWidget {
    Q_OBJECT
public:
    explicit frmProfitAndLoss(QWidget* parent = nullptr);
    ~frmProfitAndLoss() override;

    // The three commands' preparations (the form is shown by the caller).
    void prepareProfitAndLoss();
    void prepareDebitList();
    void prepareCreditList();
    // HideProfitAndLossFrames: all three frames off.
    void hideFrames();

    // Each frame is a panel with its dates: the outer frame, the title frame
    // with its label, frDates and the button frame.
    // PROFIT AND LOSS: frOuterProfitAndLoss, frProfitAndLoss with
    // lblProfitAndLoss, frButton; mskDateFrom, mskDateTo.
    forms::Panel panel;
    forms::Period dates;
    QRadioButton* optProfitAndLoss = nullptr;
    forms::XpButton* cmdProfitAndLoss = nullptr;
    forms::XpButton* cmdCancel = nullptr;

    // A list frame, named after its list (DebitList, CreditList): the panel
    // (frOuterDebitList, frDebitList with lblDebitList, frButtonDebitList),
    // its dates (mskDateFromDebitList, mskDateToDebitList), the upto-date
    // option (optAllReceivable, optAllPayable) and the period option
    // (optDebitListTwoDates), print (cmdPrintDebitList) and CANCEL
    // (cmdCancelDebitList).
    struct ListFrame {
        forms::Panel panel;
        forms::Period dates;
        QRadioButton* all = nullptr;
        QRadioButton* twoDates = nullptr;
        forms::XpButton* print = nullptr;
        forms::XpButton* cancel = nullptr;
    };
    ListFrame debitList;
    ListFrame creditList;

    forms::TitleImages titleImages;

private:
    struct Frame;
    Frame makeFrame(const forms::PanelNames& names, const QString& caption, const char* from, const char* to,
                    const char* print, const char* cancel);
    // The debit-list or the credit-list frame with its options and print.
    void buildList(bool debit);
    void printProfitAndLoss();
    // debit: the debit list, else the credit list.
    void printList(bool debit);

    std::unique_ptr<reports::PeriodBoxes> m_profitDates;
    std::unique_ptr<reports::PeriodBoxes> m_debitDates;
    std::unique_ptr<reports::PeriodBoxes> m_creditDates;
};

}  // namespace corvans
