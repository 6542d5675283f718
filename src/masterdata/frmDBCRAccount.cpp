#include "masterdata/frmDBCRAccount.h"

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

frmDBCRAccount::frmDBCRAccount(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmDBCRAccount"));
    setWindowTitle(QStringLiteral("DEBIT/CREDIT ACCOUNT"));

    forms::makeTitleImages(this, imgMinimize, imgCancel);

    frOuterDBCR = forms::namedFrame(QStringLiteral("frOuterDBCR"), this);
    frDBCR = forms::titleFrame(QStringLiteral("frDBCR"), lblDBCR, QStringLiteral("lblDBCR"),
                                  QStringLiteral("DB/CR ACCOUNT"));
    Frame6 = forms::namedFrame(QStringLiteral("Frame6"));
    lblPartyCode = new QLabel(QStringLiteral("PARTY CODE:"), Frame6);
    lblPartyCode->setObjectName(QStringLiteral("lblPartyCode"));
    mskPartyCode = new forms::MaskEdit(QStringLiteral("##-##-###"), Frame6);
    mskPartyCode->setObjectName(QStringLiteral("mskPartyCode"));
    auto* fields = new QHBoxLayout(Frame6);
    fields->addWidget(lblPartyCode);
    fields->addWidget(mskPartyCode);

    frButton = forms::namedFrame(QStringLiteral("frButton"));
    cmdDBCRAccountAdd = new forms::XpButton(QStringLiteral("ADD NEW"), frButton);
    cmdDBCRAccountAdd->setObjectName(QStringLiteral("cmdDBCRAccountAdd"));
    cmdDBCRDelete = new forms::XpButton(QStringLiteral("DELETE"), frButton);
    cmdDBCRDelete->setObjectName(QStringLiteral("cmdDBCRDelete"));
    cmdDBCRCancel = new forms::XpButton(QStringLiteral("CANCEL"), frButton);
    cmdDBCRCancel->setObjectName(QStringLiteral("cmdDBCRCancel"));
    auto* buttons = new QHBoxLayout(frButton);
    buttons->addStretch();
    for (forms::XpButton* b : {cmdDBCRAccountAdd, cmdDBCRDelete, cmdDBCRCancel}) {
        forms::SetButtonColors(b);
        buttons->addWidget(b);
    }
    buttons->addStretch();

    auto* outer = new QVBoxLayout(frOuterDBCR);
    outer->addWidget(frDBCR);
    outer->addWidget(Frame6);
    outer->addWidget(frButton);
    frOuterDBCR->adjustSize();

    setTabOrder(mskPartyCode, cmdDBCRAccountAdd);
    setTabOrder(cmdDBCRAccountAdd, cmdDBCRDelete);
    setTabOrder(cmdDBCRDelete, cmdDBCRCancel);

    forms::attachHighlight(mskPartyCode);
    forms::attachEnterToTab(mskPartyCode);
    forms::attachKeyFilter(mskPartyCode, forms::AllowDigitsOnlyInt);
    connect(cmdDBCRAccountAdd, &QPushButton::clicked, this, [this] { addNew(); });
    connect(cmdDBCRDelete, &QPushButton::clicked, this, [this] { deleteCode(); });
    connect(cmdDBCRCancel, &QPushButton::clicked, this, [this] { forms::unloadChildForm(this); });
}

void frmDBCRAccount::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_laidOut)
        return;
    m_laidOut = true;
    forms::layOutChildForm(this, imgMinimize, imgCancel, frOuterDBCR, lblDBCR, frDBCR);
    forms::attachChildWindow(this, imgMinimize, imgCancel, QStringLiteral("DR / CR ACCOUNTS"));
}

bool frmDBCRAccount::codeIsComplete()
{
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
    try {
        if (!dbcr::addCode(connection(), mskPartyCode->maskedText())) {
            messages().critical(texts::dbcr::kCodeExists);
            mskPartyCode->setFocus();
            return;
        }
    } catch (const db::DbError& e) {
        messages().critical(e.message());
        return;
    }
    messages().information(texts::dbcr::kAdded);
    mskPartyCode->setMaskedText(accounts::kEmptyCodeText);
    mskPartyCode->setFocus();
}

void frmDBCRAccount::deleteCode()
{
    if (!codeIsComplete())
        return;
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
