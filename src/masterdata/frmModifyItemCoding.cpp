/*
 * Builds the item-modification form on ItemFormBase, adding an old-item name combo and an old-code
 * mask above the base's boxes, and a MODIFY button. Activate refills the name list. Each change of
 * the name box's text, and each time the focus leaves it, loads the item by name: the loaded code
 * goes into both code boxes, and the names, weight formula and account also fill. The loaded code
 * and name are recorded. Leaving the old-code box only writes that code's name into the name box,
 * and the box's change signal then does the load. Modify sends the recorded code and name, the
 * name box text and the edited entry to ItemCodingStore::modify.
 */
#include "masterdata/frmModifyItemCoding.h"

#include "masterdata/ChangeFormSupport.h"
#include "masterdata/ItemCodingStore.h"
#include "platform/forms/ChildForm.h"
#include "platform/forms/FieldBehaviour.h"
#include "platform/forms/GuardedAction.h"
#include "platform/forms/FormParts.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/Messages.h"
#include "platform/forms/XpButton.h"
#include "shell/mdModule.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLineEdit>

namespace corvans {

frmModifyItemCoding::frmModifyItemCoding(QWidget* parent)
    : ItemFormBase({QStringLiteral("frmModifyItemCoding"),
                    QStringLiteral("MODIFY ITEM CODING"),
                    QStringLiteral("MODIFY ITEM"),
                    QStringLiteral("MODIFY Item INFO"),
                    QStringLiteral("ITEM NAME:"),
                    QStringLiteral("ITEM NAME URDU:"),
                    {{QStringLiteral("Item CODE"), 1200},
                     {QStringLiteral("Item NAME"), 2800},
                     {QStringLiteral("WEIGHT"), 1100},
                     {QStringLiteral("A/C CODE"), 2000}},
                    QSize(7715, 4815),
                    // The limit of the new-item form, so that no stored name
                    // is cut short and written back shorter.
                    50},
                   parent)
{
    auto* grid = new QGridLayout(panel.body);
    oldItem.name = changes::comboBox("cmbItemName", true, panel.body);
    oldItem.code = changes::maskBox("mskOldItemCode", "##-##-###", panel.body);
    cmdModify = panelButton(panel.buttons, QStringLiteral("MODIFY"), QStringLiteral("cmdModify"));
    changes::addFieldRow(grid, QStringLiteral("OLD ITEM NAME:"), oldItem.name);
    changes::addFieldRow(grid, QStringLiteral("OLD ITEM CODE:"), oldItem.code);
    // Tab runs from the two old-item boxes into the base's code box.
    chainTabOrder({oldItem.name, oldItem.code, mskItemCode});
    finishLayout(grid, cmdModify);

    forms::attachEnterToTab(oldItem.name);
    // The load runs on every text change, typed or chosen, and again when the focus leaves the
    // box. Each run is a fresh store look-up.
    connect(oldItem.name, &QComboBox::currentTextChanged, this, [this] { LoadByName(); });
    forms::onLostFocus(oldItem.name, [this] { LoadByName(); });
    forms::onLostFocus(oldItem.code, [this] { LoadByOldCode(); });
    connect(cmdModify, &QPushButton::clicked, this, [this] { Modify(); });
    forms::onActivate(this, [this] { Activate(); });
}

void frmModifyItemCoding::Activate()
{
    oldItem.name->setFocus();
    // The focus goes to the name box first, then the list is refilled inside the guard.
    forms::runGuarded([this] { changes::refill(oldItem.name, changes::ItemCodingStore(connection()).itemNames()); });
}

void frmModifyItemCoding::LoadByName()
{
    forms::runGuarded([this] {
        const auto item = changes::ItemCodingStore(connection()).loadByName(oldItem.name->currentText());
        // An unknown name empties both codes and both names and forgets the loaded item. The
        // weight formula and account keep what they showed.
        if (!item) {
            oldItem.code->setMaskedText(kEmptyCode);
            mskItemCode->setMaskedText(kEmptyCode);
            itemName.english->clear();
            itemName.urdu->clear();
            OldItemCode.clear();
            OldItemName.clear();
            return;
        }
        oldItem.code->setMaskedText(item->code);
        // The new code box starts at the stored code, so the code changes only when this box is
        // edited.
        mskItemCode->setMaskedText(item->code);
        itemName.english->setText(item->name);
        itemName.urdu->setText(item->nameUrdu);
        OldItemCode = item->code;
        OldItemName = item->name;
        // The stored number is shown as text, for example 2.5 as "2.5".
        txtWeightFormula->setText(QString::number(item->weightFormula));
        // An item with no account code shows the empty mask, and ShowUrduNameForPartyCode then
        // fills the account name box from the account code box.
        account.code->setMaskedText(item->accountCode.isEmpty() ? kEmptyCode : item->accountCode);
        ShowUrduNameForPartyCode(account.code, account.name);
    });
}

void frmModifyItemCoding::LoadByOldCode()
{
    forms::runGuarded([this] {
        // A changed name loads the item through the name box's change.
        oldItem.name->setEditText(changes::ItemCodingStore(connection()).nameForCode(oldItem.code->maskedText()));
    });
}

void frmModifyItemCoding::Modify()
{
    // A weight formula refused just before the click stops the modify, as SAVE does on the
    // new-item form.
    if (weightJustRefused()) {
        txtWeightFormula->setFocus();
        return;
    }
    changes::ItemChange change;
    change.loadedCode = OldItemCode;
    change.loadedName = OldItemName;
    change.nameBox = oldItem.name->currentText();
    change.entry = sharedEntry();
    // The code comes from the editable code box, overriding whatever sharedEntry put there.
    change.entry.code = mskItemCode->maskedText();
    forms::runGuarded([&] {
        const auto refusal = changes::ItemCodingStore(connection()).modify(change, CurrentUserName, TodayDate);
        if (refusal) {
            messages().critical(refusal->message);
            // The old-name box is passed here where the new-item form passes none, so a refusal
            // can send the focus back to the item choice.
            focus(refusal->focus, oldItem.name, mskItemCode);
            return;
        }
        messages().information(changes::itemmsg::kModified);
        // After a modify the list is refilled with an empty text, so the next item has to be
        // chosen again.
        changes::refill(oldItem.name, changes::ItemCodingStore(connection()).itemNames(), QString());
        oldItem.name->setFocus();
    });
}

}  // namespace corvans
