#pragma once
// What the two cheque forms share: the fields and their focus colours, key
// filters and Enter behaviour, the name/code look-ups of the party pair and
// the bank pair, the Urdu account search and pick, the list refill on every
// activation, the check chain, ADD A/C, the title frame with its minimise
// and close images, and the button row.
//
// frmPostDatedCheque (entry) and frmModifyPostDatedCheque (modification and
// deletion) add their own number handling and buttons; the rest is the
// document form's.

#include "platform/forms/DocumentForm.h"
#include "platform/forms/FormTypes.h"
#include "vouchers/PostDatedCheque.h"

namespace corvans {

class AccountPicker;

class PostDatedChequeForm : public forms::DocumentForm {
    Q_OBJECT
public:
    QLineEdit* txtVoucherType = nullptr;
    QLineEdit* txtVoucherNo = nullptr;
    forms::NameCode party;  // cmbPartyName, mskPartyCode
    forms::MaskEdit* mskDate = nullptr;
    forms::MaskEdit* mskChequeDate = nullptr;
    QLineEdit* txtDesc = nullptr;
    QLineEdit* txtAmount = nullptr;
    forms::NameCode bank;  // cmbBankName, mskBankCode
    QComboBox* cmbCareOf = nullptr;
    forms::XpButton* cmdAddParty = nullptr;
    forms::SearchGrid* dgSearch = nullptr;
    forms::SearchGrid* dgBankSearch = nullptr;

    // Refills the party and bank lists (typed text kept) and the care-of
    // list; the care-of box keeps its person when still listed, else shows
    // the first name.
    void FillChequeLists();
    // The checks before a cheque is written, in order; the first that fails
    // shows its message and puts the focus back. True when all pass.
    bool ValidateChequeEntry();

protected:
    PostDatedChequeForm(const QString& formName, const QString& title);

    AccountPicker* partyPicker() const { return m_party; }
    AccountPicker* bankPicker() const { return m_bank; }

    // The cheque as the fields hold it (number and status left to the form).
    vouchers::PostDatedCheque chequeFromFields() const;
    // Dates empty, description empty, amount "0".
    void clearDatesAndAmounts();
    // Shows a stored care-of name, listed or not.
    void showCareOf(const QString& name);

    void activated() override;

private:
    void placeSearchGrid(forms::SearchGrid* grid);

    AccountPicker* m_party = nullptr;
    AccountPicker* m_bank = nullptr;
};

}  // namespace corvans
