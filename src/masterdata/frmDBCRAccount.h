#pragma once
// DEBIT/CREDIT ACCOUNT: adds a typed account code to the debit/credit list
// or deletes it from the list. The code need not belong to an account.

#include "masterdata/PanelForm.h"

namespace corvans {

class frmDBCRAccount : public PanelForm {
    Q_OBJECT
public:
    explicit frmDBCRAccount(QWidget* parent = nullptr);

    // panel: frOuterDBCR, frDBCR with lblDBCR, Frame6 and frButton.

    QLabel* lblPartyCode = nullptr;

    forms::MaskEdit* mskPartyCode = nullptr;
    forms::XpButton* cmdDBCRAccountAdd = nullptr;
    forms::XpButton* cmdDBCRDelete = nullptr;
    forms::XpButton* cmdDBCRCancel = nullptr;

private:
    bool codeIsComplete();
    void addNew();
    void deleteCode();
};

}  // namespace corvans
