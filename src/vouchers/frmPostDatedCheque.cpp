/*
 * Enters new post-dated cheques. The number box is read-only and is filled with the next document
 * number when the form is built, after each save and after a duplicate-number failure. SAVE
 * validates the fields, then inserts the cheque with the POST DATED status.
 */
#include "vouchers/frmPostDatedCheque.h"

#include "platform/forms/MaskEdit.h"
#include "platform/forms/Messages.h"
#include "platform/forms/XpButton.h"
#include "shell/mdModule.h"
#include "vouchers/PostDatedChequeStore.h"

#include <QComboBox>
#include <QLineEdit>

namespace corvans {

frmPostDatedCheque::frmPostDatedCheque()
    : PostDatedChequeForm(QStringLiteral("frmPostDatedCheque"), QStringLiteral("POST DATED CHEQUE"))
{
    txtVoucherNo->setReadOnly(true);
    cmdSave = addButton(QStringLiteral("cmdSave"), QStringLiteral("SAVE"));
    cmdCancel = addCancelButton();
    // The outer buttons of the row stand 8 twips in.
    finishLayout({cmdSave, cmdAddParty, cmdCancel}, 8);

    declareReportingAction(cmdSave, [this] { return ValidateChequeEntry(); }, [this] { SaveCheque(); });

    forms::runGuarded([this] { NextChequeNo(); });
}

void frmPostDatedCheque::NextChequeNo()
{
    txtVoucherNo->setText(QString::number(NextDocumentNo(QStringLiteral("tblPostDatedCheque"))));
}

void frmPostDatedCheque::SaveCheque()
{
    vouchers::PostDatedCheque cheque = chequeFromFields();
    // The box is read-only, so its text is the number that NextChequeNo wrote there.
    cheque.voucherNo = txtVoucherNo->text().toInt();
    cheque.status = vouchers::ChequeStatus::PostDated;
    try {
        vouchers::PostDatedChequeStore(connection()).save(cheque, CurrentUserName, TodayDate);
    } catch (const db::DbError& e) {
        messages().critical(e.message());
        // Another user saved this number first: offer the next free one, so
        // that SAVE can store what was typed.
        if (e.isUniqueViolation())
            forms::runGuarded([this] { NextChequeNo(); });
        return;
    }
    messages().information(QStringLiteral("Post dated cheque has saved successfully."));
    // The dates and amounts are emptied but the party stays, ready for the party's next cheque,
    // and a fresh number is fetched.
    clearDatesAndAmounts();
    party.name->setFocus();
    forms::runGuarded([this] { NextChequeNo(); });
}

}  // namespace corvans
