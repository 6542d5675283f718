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
    cmdSave = makeButton(QStringLiteral("cmdSave"), QStringLiteral("SAVE"));
    cmdCancel = makeButton(QStringLiteral("cmdCancel"), QStringLiteral("CANCEL"));
    finishLayout({cmdSave, cmdAddParty, cmdCancel}, {cmdSave, cmdAddParty, cmdCancel});

    wireCheckedButton(cmdSave, [this] { return ValidateChequeEntry(); }, [this] { SaveCheque(); });
    connect(cmdCancel, &QAbstractButton::clicked, this, [this] { unload(); });

    runGuarded([this] { NextChequeNo(); });
}

void frmPostDatedCheque::NextChequeNo()
{
    txtVoucherNo->setText(QString::number(NextDocumentNo(QStringLiteral("tblPostDatedCheque"))));
}

void frmPostDatedCheque::SaveCheque()
{
    VoucherDate = dateFromMaskText(mskDate->maskedText());
    ChequeDateValue = dateFromMaskText(mskChequeDate->maskedText());
    vouchers::PostDatedCheque cheque = chequeFromFields();
    cheque.voucherNo = txtVoucherNo->text().toInt();
    cheque.status = vouchers::ChequeStatus::PostDated;
    try {
        vouchers::PostDatedChequeStore(connection()).save(cheque, CurrentUserName, TodayDate);
    } catch (const db::DbError& e) {
        messages().critical(e.message());
        // Another user saved this number first: offer the next free one, so
        // that SAVE can store what was typed.
        if (e.isUniqueViolation())
            runGuarded([this] { NextChequeNo(); });
        return;
    }
    messages().information(QStringLiteral("Post dated cheque has saved successfully."));
    clearDatesAndAmounts();
    cmbPartyName->setFocus();
    runGuarded([this] { NextChequeNo(); });
}

}  // namespace corvans
