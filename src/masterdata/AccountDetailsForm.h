#pragma once
// The boxes of an account's details, as PARTY INFO and the account
// modification form both show them: made, captioned, read and filled in one
// place. Each form adds its own boxes (the date, the amount and its side),
// its key filters, its layout and its buttons.

#include "ledger/AccountDetails.h"
#include "masterdata/PanelForm.h"

#include <QList>
#include <QPair>

namespace corvans {

class AccountDetailsForm : public PanelForm {
    Q_OBJECT
public:
    forms::MaskEdit* mskPartyCode = nullptr;
    forms::UrduPair partyName;     // txtPartyName, utPartyName
    forms::UrduPair partyAddress;  // txtPartyAddress, utPartyAddress
    QLineEdit* txtCity = nullptr;
    QLineEdit* txtPartyPhone = nullptr;
    QLineEdit* txtPartyFax = nullptr;
    forms::MaskEdit* mskSaleTaxNo = nullptr;
    QLineEdit* txtPartyEmail = nullptr;
    QComboBox* cmbCareOf = nullptr;
    // The accounts whose name holds the typed name (PARTY CODE, PARTY
    // NAME), listed anew as the name is typed.
    forms::SearchGrid* dgPartyInfo = nullptr;

protected:
    using PanelForm::PanelForm;

    // The boxes in `parent`, named, with their limits and the focus
    // colours; a text box moves on when typed full, a masked box takes
    // Enter as Tab. The care-of box takes typed text only where asked.
    enum class CareOf { Listed, Typed };
    void makeDetailBoxes(QWidget* parent, CareOf careOf);
    // The name-search grid in `parent`, its name column `nameWidth` twips
    // wide, shown beside the boxes; no key picks a row.
    void makeNameSearch(QWidget* parent, int nameWidth);
    // The captions and boxes from PARTY CODE to EMAIL, in the forms' order.
    QList<QPair<QString, QWidget*>> detailRows() const;
    // The same boxes, without their captions.
    QList<QWidget*> detailBoxes() const;
    // The boxes as typed, the care-of name included.
    void readDetails(ledger::AccountDetails& typed) const;
    // An account's stored details into the boxes; the care-of box is left
    // as it is.
    void showDetails(const ledger::AccountDetails& stored);

private:
    void searchByName();
};

}  // namespace corvans
