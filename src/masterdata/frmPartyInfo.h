#pragma once
// PARTY INFO: creates the accounts of the chart of accounts, one per save.
// A save writes the account, its debit/credit list entry and its opening
// balance (AccountStore). LAST CODE shows the largest code that agrees with
// the typed group and sub-group; the grid lists the accounts whose name
// holds the typed name.
//
// Shown by CREATE ACCOUNT and by the ADD A/C buttons of other forms, which
// run that command; nothing is passed either way.

#include "masterdata/AccountDetailsForm.h"

namespace corvans {

class frmPartyInfo : public AccountDetailsForm {
    Q_OBJECT
public:
    explicit frmPartyInfo(QWidget* parent = nullptr);

    // Every time the form becomes the active child window: the care-of list
    // is refilled and its first name selected.
    void Activate();

    // panel: frOuterParty, frParty with lblParty, Frame6 (the fields) and
    // frButton.

    // The account's details are AccountDetailsForm's boxes.
    QLineEdit* txtLastCode = nullptr;
    forms::MaskEdit* mskDate = nullptr;
    QLineEdit* txtBalance = nullptr;
    QComboBox* cmbDBCR = nullptr;
    forms::XpButton* cmdPartySave = nullptr;
    forms::XpButton* cmdPartyCancel = nullptr;
    QPushButton* cmdChartOfAccount = nullptr;

private:
    void buildControls();
    void wireFields();
    bool checkDate();
    void save();
    void showLastCode();
    void resetForNextAccount();
};

}  // namespace corvans
