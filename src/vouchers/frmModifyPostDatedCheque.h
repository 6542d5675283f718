#pragma once
// Post-dated cheque modification and deletion: a cheque is brought back by
// its number, typed or picked from the list of cheques, changed (its status
// "POST DATED" or "POSTED" among its fields) and written back, or deleted.
// Setting "POSTED" changes only the status: nothing is posted.

#include "vouchers/PostDatedChequeForm.h"

#include <optional>

namespace corvans {

class frmModifyPostDatedCheque : public PostDatedChequeForm {
    Q_OBJECT
public:
    explicit frmModifyPostDatedCheque();

    QComboBox* cmbStatus = nullptr;
    forms::XpButton* cmdModify = nullptr;
    forms::XpButton* cmdDelete = nullptr;
    forms::SearchGrid* dgPartyInfo = nullptr;  // the cheque list

    // Leaving the number box: loads the cheque of that number (or says it
    // is not there) and refills the cheque list.
    void LoadChequeByNumber();
    // The cheque list := the cheques of the form's voucher type.
    void RefreshChequeList();
    // A double-click in the list: loads the cheque of the current row,
    // number and stored codes included; a cheque gone meanwhile changes
    // nothing.
    void PickChequeFromList();
    // Writes the fields back to the loaded cheque. The caller has run
    // ValidateChequeEntry.
    void ModifyCheque();
    // Deletes the loaded cheque.
    void DeleteCheque();

private:
    // The number of the cheque on the form: the one last loaded or picked,
    // while the number box still shows it.
    std::optional<int> loadedCheque() const;
    void refuseNotFound();

    std::optional<int> m_loadedNo;
    // The cheque as loaded, for the check that nobody changed it since.
    std::optional<vouchers::PostDatedCheque> m_loaded;
};

}  // namespace corvans
