#pragma once
// The account modification form: an existing account is chosen (by name,
// by its old code, from the name-search grid or through the Urdu account
// search), shown with its details and opening balance, and changed; MODIFY
// rewrites it, carries a changed code everywhere and rewrites the opening
// row, as one transaction.
//
// MODIFY acts only on the account shown as loaded: a look-up that finds
// nothing forgets the loaded account, and MODIFY with none loaded is
// refused.

#include "masterdata/AccountChangeStore.h"
#include "masterdata/AccountDetailsForm.h"
#include "platform/core/Decimal.h"

namespace corvans {

class frmModPartyInfo : public AccountDetailsForm {
    Q_OBJECT
public:
    explicit frmModPartyInfo(QWidget* parent = nullptr);

    // panel: frOuterParty, frParty with lblParty, and frButton; the fields
    // stand in a frame of their own.

    // The account's details are AccountDetailsForm's boxes.
    forms::NameCode oldParty;  // cmbPartyName, mskOldPartyCode
    forms::MaskEdit* mskMDate = nullptr;
    QLineEdit* txtMBalance = nullptr;
    QComboBox* cmbMDBCR = nullptr;
    forms::XpButton* cmdPartyModify = nullptr;
    forms::XpButton* cmdPartyCancel = nullptr;
    forms::SearchGrid* dgSearch = nullptr;

    // The account last loaded; empty when none is.
    QString OldPartyCode;
    QString OldPartyName;
    // The loaded opening row's amounts (two places) and the amount shown;
    // MODIFY sets them to what it wrote.
    Decimal OpeningDebit;
    Decimal OpeningCredit;
    Decimal OpeningNet;

    // The form's Activate: the care-of and account-name lists refilled, the
    // first of each proposed, the focus in the name box.
    void Activate();
    // The account named in the name box; a name no account has clears the
    // boxes and forgets the loaded account.
    void LoadByName();
    // The account of the code in the old-code box, through its name.
    void LoadByOldCode();
    // A double-click on a row of the name-search grid.
    void PickFromNameGrid(int row);
    // A row taken from the Urdu account search.
    void PickFromUrduSearch();
    // MODIFY's focus check and its click.
    void ModifyGotFocus();
    void Modify();

protected:
    void layOutPanel() override;

private:
    void clearBoxes();
    void display(const changes::LoadedAccount& account);
    changes::AccountChange entry() const;
    void focus(changes::AccountField field);

    QWidget* m_fields = nullptr;
    // The date was refused by MODIFY's focus check just now: the click
    // that follows must not report it a second time.
    bool m_dateRefusedOnFocus = false;
};

}  // namespace corvans
