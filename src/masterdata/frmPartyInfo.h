#pragma once
// PARTY INFO: creates the accounts of the chart of accounts, one per save.
// A save writes the account, its debit/credit list entry and its opening
// balance (AccountStore). LAST CODE shows the largest code that agrees with
// the typed group and sub-group; the grid lists the accounts whose name
// holds the typed name.
//
// Shown by CREATE ACCOUNT and by the ADD A/C buttons of other forms, which
// run that command; nothing is passed either way.

#include "platform/forms/FormTypes.h"

#include <QWidget>

namespace corvans {

class frmPartyInfo : public QWidget {
    Q_OBJECT
public:
    explicit frmPartyInfo(QWidget* parent = nullptr);

    // Every time the form becomes the active child window: the care-of list
    // is refilled and its first name selected.
    void Activate();

    // frOuterParty, frParty with lblParty, Frame6 (the fields) and frButton.
    forms::Panel panel;
    forms::TitleImages titleImages;

    QLineEdit* txtLastCode = nullptr;
    forms::MaskEdit* mskPartyCode = nullptr;
    forms::UrduPair partyName;  // txtPartyName, utPartyName
    forms::UrduPair partyAddress;  // txtPartyAddress, utPartyAddress
    QLineEdit* txtCity = nullptr;
    QLineEdit* txtPartyPhone = nullptr;
    QLineEdit* txtPartyFax = nullptr;
    forms::MaskEdit* mskSaleTaxNo = nullptr;
    QLineEdit* txtPartyEmail = nullptr;
    forms::MaskEdit* mskDate = nullptr;
    QLineEdit* txtBalance = nullptr;
    QComboBox* cmbDBCR = nullptr;
    QComboBox* cmbCareOf = nullptr;
    forms::XpButton* cmdPartySave = nullptr;
    forms::XpButton* cmdPartyCancel = nullptr;
    QPushButton* cmdChartOfAccount = nullptr;
    forms::SearchGrid* dgPartyInfo = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void wireFields();
    bool checkDate();
    void save();
    void showLastCode();
    void searchByName();
    void resetForNextAccount();

    bool m_laidOut = false;
};

}  // namespace corvans
