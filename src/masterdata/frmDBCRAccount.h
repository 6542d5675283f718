#pragma once
// DEBIT/CREDIT ACCOUNT: adds a typed account code to the debit/credit list
// or deletes it from the list. The code need not belong to an account.

#include "platform/forms/FormTypes.h"

#include <QWidget>

namespace corvans {

class frmDBCRAccount : public QWidget {
    Q_OBJECT
public:
    explicit frmDBCRAccount(QWidget* parent = nullptr);

    // frOuterDBCR, frDBCR with lblDBCR, Frame6 and frButton.
    forms::Panel panel;
    forms::TitleImages titleImages;

    QLabel* lblPartyCode = nullptr;

    forms::MaskEdit* mskPartyCode = nullptr;
    forms::XpButton* cmdDBCRAccountAdd = nullptr;
    forms::XpButton* cmdDBCRDelete = nullptr;
    forms::XpButton* cmdDBCRCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool codeIsComplete();
    void addNew();
    void deleteCode();

    bool m_laidOut = false;
};

}  // namespace corvans
