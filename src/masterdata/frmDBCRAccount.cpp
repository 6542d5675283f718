/*
 * Adds account codes to the debit/credit list, or removes them, through a single masked code box
 * that takes digits only. Both buttons first require a complete code. After a successful add, or
 * any guarded delete attempt, the box is reset to the empty mask and takes the focus again. CANCEL
 * unloads the child form.
 */
#include "masterdata/frmDBCRAccount.h"

#include "masterdata/AccountFormParts.h"
#include "masterdata/Account.h"
#include "masterdata/DebitCreditList.h"
#include "platform/forms/ChildForm.h"
#include "platform/forms/FieldBehaviour.h"
#include "platform/forms/FormParts.h"
#include "platform/forms/GuardedAction.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/Messages.h"
#include "platform/forms/PictureButton.h"
#include "platform/forms/XpButton.h"
#include "shell/SharedState.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace corvans {

// The minimised title "DR / CR ACCOUNTS" differs from the window title and the panel caption.
frmDBCRAccount::frmDBCRAccount(QWidget* parent) : PanelForm(QStringLiteral("DR / CR ACCOUNTS"), parent)
{
    setObjectName(QStringLiteral("frmDBCRAccount"));
    setWindowTitle(QStringLiteral("DEBIT/CREDIT ACCOUNT"));

    // The title images are made directly because the panel comes from makePanel, and PanelForm's
    // first showing needs them.
    titleImages = forms::makeTitleImages(this);

    panel = forms::makePanel(this, {"frOuterDBCR", "frDBCR", "lblDBCR", "Frame6", "frButton"},
                             QStringLiteral("DB/CR ACCOUNT"));
    lblPartyCode = new QLabel(QStringLiteral("PARTY CODE:"), panel.body);
    lblPartyCode->setObjectName(QStringLiteral("lblPartyCode"));
    mskPartyCode = new forms::MaskEdit(QStringLiteral("##-##-###"), panel.body);
    mskPartyCode->setObjectName(QStringLiteral("mskPartyCode"));
    auto* fields = new QHBoxLayout(panel.body);
    fields->addWidget(lblPartyCode);
    fields->addWidget(mskPartyCode);

    cmdDBCRAccountAdd = panelButton(panel.buttons, QStringLiteral("ADD NEW"), QStringLiteral("cmdDBCRAccountAdd"));
    cmdDBCRDelete = panelButton(panel.buttons, QStringLiteral("DELETE"), QStringLiteral("cmdDBCRDelete"));
    cmdDBCRCancel = panelButton(panel.buttons, QStringLiteral("CANCEL"), QStringLiteral("cmdDBCRCancel"));
    centreInRow(panel.buttons, {cmdDBCRAccountAdd, cmdDBCRDelete, cmdDBCRCancel});
    stackInPanel(panel, {panel.title, panel.body, panel.buttons});
    chainTabOrder({mskPartyCode, cmdDBCRAccountAdd, cmdDBCRDelete, cmdDBCRCancel});

    forms::attachHighlight(mskPartyCode);
    forms::attachEnterToTab(mskPartyCode);
    // The box accepts only digits, and the mask supplies the dashes.
    forms::attachKeyFilter(mskPartyCode, forms::AllowDigitsOnlyInt);
    connect(cmdDBCRAccountAdd, &QPushButton::clicked, this, [this] { addNew(); });
    connect(cmdDBCRDelete, &QPushButton::clicked, this, [this] { deleteCode(); });
    connect(cmdDBCRCancel, &QPushButton::clicked, this, [this] { forms::unloadChildForm(this); });
}

bool frmDBCRAccount::codeIsComplete()
{
    // The check is made on the masked text, so a half-typed code with prompts left is refused
    // here, before any database call.
    if (accounts::isCompleteCode(mskPartyCode->maskedText()))
        return true;
    messages().critical(texts::accounts::kCodeMissing);
    mskPartyCode->setFocus();
    return false;
}

void frmDBCRAccount::addNew()
{
    if (!codeIsComplete())
        return;
    // When the add is refused, the code stays in the box and the function returns before the
    // message and the reset.
    if (!accounts::writeOrRefuse([&] { return dbcr::addCode(connection(), mskPartyCode->maskedText()); },
                                 texts::dbcr::kCodeExists, mskPartyCode))
        return;
    messages().information(texts::dbcr::kAdded);
    mskPartyCode->setMaskedText(accounts::kEmptyCodeText);
    mskPartyCode->setFocus();
}

void frmDBCRAccount::deleteCode()
{
    if (!codeIsComplete())
        return;
    // The box is reset whether the code was deleted or reported as not listed. Only a failure
    // inside the guarded run leaves it as typed.
    if (!forms::runGuarded([&] {
            if (dbcr::deleteCode(connection(), mskPartyCode->maskedText()))
                messages().information(texts::dbcr::kDeleted);
            else
                messages().critical(texts::dbcr::kNotListed);
            }))
        return;
    mskPartyCode->setMaskedText(accounts::kEmptyCodeText);
    mskPartyCode->setFocus();
}

}  // namespace corvans
