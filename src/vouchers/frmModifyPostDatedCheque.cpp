/*
 * Brings one post-dated cheque into the shared cheque fields, either from the number typed in the
 * voucher-number box (when that box loses the focus) or from a double-clicked row of the cheque
 * list, and then writes the edited fields back or deletes the cheque. m_loadedNo and m_loaded
 * record which cheque is on the form and how it looked when it was loaded. loadedCheque() accepts
 * that number only while the box still shows it. The store uses m_loaded to refuse a cheque that
 * was changed since it was loaded. A cheque found missing clears both.
 */
#include "vouchers/frmModifyPostDatedCheque.h"
#include "platform/core/MessageTexts.h"

#include "ledger/PostingEntry.h"
#include "platform/forms/FieldBehaviour.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/Messages.h"
#include "platform/forms/SearchGrid.h"
#include "platform/forms/Twips.h"
#include "platform/forms/XpButton.h"
#include "shell/AccountPicker.h"
#include "shell/mdModule.h"
#include "vouchers/PostDatedChequeStore.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>

namespace corvans {

namespace {

const QString kNotFound = QStringLiteral("Voucher # not found, please enter another.");
const QString& kDateClosed = texts::dates::kDateClosed;
const QString kColNo = QStringLiteral("VOUCHER#");
const QString kColDesc = QStringLiteral("DESCRIPTION");
const QString kColAmount = QStringLiteral("AMOUNT");

}  // namespace

frmModifyPostDatedCheque::frmModifyPostDatedCheque()
    : PostDatedChequeForm(QStringLiteral("frmModifyPostDatedCheque"),
                          QStringLiteral("MODIFY POST DATED CHEQUE"))
{
    cmbStatus = new QComboBox(this);
    cmbStatus->setObjectName(QStringLiteral("cmbStatus"));
    cmbStatus->addItems({vouchers::kStatusPostDated, vouchers::kStatusPosted});
    cmbStatus->setCurrentIndex(0);
    addField(QStringLiteral("STATUS:"), cmbStatus);

    dgPartyInfo = new forms::SearchGrid(this);
    dgPartyInfo->setObjectName(QStringLiteral("dgPartyInfo"));
    // Widths are in twips. AMOUNT is right-aligned so that figures line up.
    dgPartyInfo->setColumns({{kColNo, 1150}, {kColDesc, 1350},
                             {kColAmount, 1050, Qt::AlignRight | Qt::AlignVCenter}});
    dgPartyInfo->setKeyPick(forms::SearchGrid::KeyPick::None);
    // The fixed width is the sum of the three column widths plus 600 twips: 1150 + 1350 + 1050 +
    // 600 = 4150 twips, converted to pixels.
    dgPartyInfo->setFixedWidth(forms::twipsToPixels(1150 + 1350 + 1050 + 600));
    // The list spans every field row that exists at this point, so it has to be placed after the
    // STATUS field is added for the span to cover that row too.
    fieldGrid()->addWidget(dgPartyInfo, 0, 2, fieldGrid()->rowCount(), 1);
    dgPartyInfo->show();

    cmdModify = addButton(QStringLiteral("cmdModify"), QStringLiteral("MODIFY"));
    cmdDelete = addButton(QStringLiteral("cmdDelete"), QStringLiteral("DELETE"));
    // The outer buttons of the row stand 8 twips in.
    finishLayout({cmdModify, cmdDelete, cmdAddParty}, 8);

    // Only leaving the box loads a cheque; typing a number alone changes nothing that MODIFY or
    // DELETE act on.
    forms::onLostFocus(txtVoucherNo, [this] { LoadChequeByNumber(); });
    connect(dgPartyInfo, &forms::SearchGrid::rowActivated, this, [this] { PickChequeFromList(); });
    // MODIFY runs ValidateChequeEntry first, and ModifyCheque relies on that.
    declareReportingAction(cmdModify, [this] { return ValidateChequeEntry(); }, [this] { ModifyCheque(); });
    // DELETE checks nothing when it receives the focus.
    declareAction(cmdDelete, {}, [this] { DeleteCheque(); });
}

std::optional<int> frmModifyPostDatedCheque::loadedCheque() const
{
    // For example, with cheque 12 loaded and the box then edited to 13, this gives nullopt, so
    // MODIFY and DELETE refuse until 13 is actually loaded.
    if (m_loadedNo && vouchers::chequeNoFromText(txtVoucherNo->text()) == m_loadedNo)
        return m_loadedNo;
    return std::nullopt;
}

void frmModifyPostDatedCheque::refuseNotFound()
{
    messages().critical(kNotFound);
    txtVoucherNo->setFocus();
}

void frmModifyPostDatedCheque::LoadChequeByNumber()
{
    // An empty box loads nothing, keeps the previous loaded state and leaves the list as it is.
    if (txtVoucherNo->text().isEmpty()) {
        txtVoucherNo->setFocus();
        return;
    }
    std::optional<vouchers::PostDatedCheque> cheque;
    // A number beyond the range of cheque numbers names no cheque.
    const std::optional<int> number = vouchers::chequeNoFromText(txtVoucherNo->text());
    // A failed store call returns before anything changes, list refresh included. A number that
    // does not parse leaves `cheque` empty and takes the not-found path below.
    if (!forms::runGuarded([&] {
            if (number)
                cheque = vouchers::PostDatedChequeStore(connection()).load(*number);
        }))
        return;
    // Forgetting the loaded cheque makes loadedCheque() refuse, so MODIFY and DELETE cannot act on
    // the cheque that was shown before.
    if (!cheque) {
        m_loadedNo.reset();
        m_loaded.reset();
        messages().critical(kNotFound);
        clearDatesAndAmounts();
        txtVoucherNo->setFocus();
    } else {
        m_loadedNo = number;
        m_loaded = cheque;
        // A failure while filling the fields leaves some of them filled. The cheque still counts
        // as loaded, and the list is still refreshed.
        forms::runGuarded([&] {
            partyPicker()->showName(cheque->partyName);
            // The codes follow from the names, not from what is stored.
            partyPicker()->showCodeForName();
            ShowDateInMask(cheque->vDate, mskDate);
            ShowDateInMask(cheque->chequeDate, mskChequeDate);
            txtDesc->setText(cheque->description);
            txtAmount->setText(cheque->amount.toString());
            bankPicker()->showName(cheque->bankName);
            bankPicker()->showCodeForName();
            showCareOf(cheque->careOf);
            cmbStatus->setCurrentText(vouchers::chequeStatusText(cheque->status));
        });
    }
    // Runs on both branches, so each load also picks up cheques that other users added or removed.
    forms::runGuarded([this] { RefreshChequeList(); });
}

void frmModifyPostDatedCheque::RefreshChequeList()
{
    QList<QStringList> rows;
    // Only the cheques of the form's voucher type are listed.
    for (const vouchers::ChequeListRow& row :
         vouchers::PostDatedChequeStore(connection()).list(txtVoucherType->text()))
        rows << QStringList{QString::number(row.voucherNo), row.description, row.amount.toString()};
    dgPartyInfo->setRows(rows);
}

void frmModifyPostDatedCheque::PickChequeFromList()
{
    const int row = dgPartyInfo->currentRow();
    // No current row (a negative row) means there is nothing to pick.
    if (row < 0)
        return;
    // The number is read from the VOUCHER# column by its header text, not by its position.
    const std::optional<int> number = vouchers::chequeNoFromText(dgPartyInfo->cellText(row, kColNo));
    if (!number)
        return;
    std::optional<vouchers::PostDatedCheque> cheque;
    if (!forms::runGuarded([&] { cheque = vouchers::PostDatedChequeStore(connection()).load(*number); }))
        return;
    if (!cheque)
        return;  // deleted meanwhile: nothing to show
    m_loadedNo = number;
    m_loaded = cheque;
    // Showing the number in the box keeps loadedCheque() matching m_loadedNo, so MODIFY and DELETE
    // act on this cheque.
    txtVoucherNo->setText(QString::number(cheque->voucherNo));
    forms::runGuarded([&] {
        // The stored codes come after the names, so each name ends as the
        // current name of the account with the stored code.
        partyPicker()->showName(cheque->partyName);
        partyPicker()->showCode(cheque->partyCode);
        ShowDateInMask(cheque->vDate, mskDate);
        ShowDateInMask(cheque->chequeDate, mskChequeDate);
        txtDesc->setText(cheque->description);
        txtAmount->setText(cheque->amount.toString());
        bankPicker()->showName(cheque->bankName);
        bankPicker()->showCode(cheque->bankCode);
        showCareOf(cheque->careOf);
        cmbStatus->setCurrentText(vouchers::chequeStatusText(cheque->status));
    });
}

void frmModifyPostDatedCheque::ModifyCheque()
{
    const std::optional<int> number = loadedCheque();
    if (!number) {
        refuseNotFound();
        return;
    }
    // The number comes from the loaded cheque, not from the box's text, and the status comes from
    // the STATUS box.
    vouchers::PostDatedCheque cheque = chequeFromFields();
    cheque.voucherNo = *number;
    cheque.status = vouchers::chequeStatusOf(cmbStatus->currentText());
    using Change = vouchers::PostDatedChequeStore::Change;
    Change change = Change::NotFound;
    if (!forms::runGuarded([&] {
            vouchers::PostDatedChequeStore store(connection());
            // With the cheque as loaded, the store can report Changed. Without it, a plain modify
            // counts as Modified when it affects any row.
            if (m_loaded)
                change = store.modifyLoaded(*m_loaded, cheque, CurrentUserName, TodayDate);
            else
                change = store.modify(cheque, CurrentUserName, TodayDate) > 0 ? Change::Modified : Change::NotFound;
            // The user's own change is what a next MODIFY or DELETE starts from.
            if (change == Change::Modified)
                m_loaded = store.load(*number);
        }))
        return;
    // A cheque that someone else changed keeps the form and the loaded state as they are, so the
    // user can reload it.
    if (change == Change::Changed) {
        messages().critical(ledger::kVoucherChangedText);
        return;
    }
    if (change == Change::NotFound) {
        // Deleted by another user since it was loaded.
        m_loadedNo.reset();
        m_loaded.reset();
        refuseNotFound();
        return;
    }
    // On success the dates, amounts, party and bank are emptied. m_loaded still holds the cheque
    // as just written.
    messages().information(QStringLiteral("Post dated cheque has modified successfully."));
    clearDatesAndAmounts();
    partyPicker()->showName(QString());
    partyPicker()->showCode(kEmptyCode);
    bankPicker()->showName(QString());
    bankPicker()->showCode(kEmptyCode);
    txtVoucherNo->setFocus();
    forms::runGuarded([this] { RefreshChequeList(); });
}

void frmModifyPostDatedCheque::DeleteCheque()
{
    const std::optional<int> number = loadedCheque();
    if (!number) {
        refuseNotFound();
        return;
    }
    using Removal = vouchers::PostDatedChequeStore::Removal;
    Removal removal = Removal::NotFound;
    if (!forms::runGuarded([&] {
            // The store receives the form's voucher type and the cheque as loaded, so it can
            // refuse a cheque that was changed or one dated in a closed period.
            removal = vouchers::PostDatedChequeStore(connection()).removeOpen(txtVoucherType->text(), *number,
                                                                              m_loaded);
        }))
        return;
    if (removal == Removal::Changed) {
        messages().critical(ledger::kVoucherChangedText);
        return;
    }
    if (removal == Removal::DateClosed) {
        // A cheque of the closed period stays, as it would for MODIFY.
        messages().critical(kDateClosed);
        mskDate->setFocus();
        return;
    }
    // The cheque is forgotten both when it is already gone and when it was deleted, so a second
    // DELETE refuses it.
    m_loadedNo.reset();
    m_loaded.reset();
    if (removal == Removal::NotFound) {
        refuseNotFound();
        return;
    }
    messages().information(QStringLiteral("Post dated cheque has deleted successfully."));
    clearDatesAndAmounts();
    party.name->setFocus();
}

}  // namespace corvans
