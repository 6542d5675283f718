#pragma once
// Post-dated cheque entry: one row of tblPostDatedCheque per cheque, with
// the status "POST DATED" and the next number of the whole table. Cheques
// are recorded, never posted to the ledger.

#include "vouchers/PostDatedChequeForm.h"

namespace corvans {

class frmPostDatedCheque : public PostDatedChequeForm {
    Q_OBJECT
public:
    explicit frmPostDatedCheque();

    forms::XpButton* cmdSave = nullptr;
    forms::XpButton* cmdCancel = nullptr;

    // The number box := the largest cheque number plus one (1 for none).
    void NextChequeNo();
    // Inserts the cheque the fields hold and readies the form for the next
    // cheque of the same party. The caller has run ValidateChequeEntry.
    void SaveCheque();
};

}  // namespace corvans
