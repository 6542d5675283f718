/*
 * Builds the new-item form on ItemFormBase, adding a read-only LAST CODE box and a SAVE button. As
 * the item code box changes, ShowLastCode asks ItemCodingStore for the largest stored code that
 * matches the typed mask text and shows it. Save takes the base's shared entry, puts this form's
 * code into it and passes it to the store's save with the user name and date. A refusal reports
 * its message and moves the focus; success clears the code and both name boxes.
 */
#include "masterdata/frmItemCoding.h"

#include "masterdata/ChangeFormSupport.h"
#include "masterdata/ItemCodingStore.h"
#include "platform/forms/FieldBehaviour.h"
#include "platform/forms/GuardedAction.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/Messages.h"
#include "platform/forms/XpButton.h"
#include "shell/mdModule.h"

#include <QFrame>
#include <QGridLayout>
#include <QLineEdit>

namespace corvans {

frmItemCoding::frmItemCoding(QWidget* parent)
    : ItemFormBase({QStringLiteral("frmItemCoding"),
                    QStringLiteral("ITEM CODING"),
                    QStringLiteral("ITEM CODING"),
                    QStringLiteral("ITEM CODING"),
                    QStringLiteral("ITEM NAME:"),
                    QStringLiteral("ITEM URDU:"),
                    {{QStringLiteral("ITEM CODE"), 1200},
                     {QStringLiteral("ITEM NAME"), 2750},
                     {QStringLiteral("WEIGHT"), 1200},
                     {QStringLiteral("A/C CODE"), 2400}},
                    QSize(8235, 4455),
                    50},
                   parent)
{
    auto* grid = new QGridLayout(panel.body);
    txtLastCode = changes::textBox("txtLastCode", 35, panel.body);
    txtLastCode->setReadOnly(true);
    cmdSave = panelButton(panel.buttons, QStringLiteral("SAVE"), QStringLiteral("cmdSave"));
    changes::addFieldRow(grid, QStringLiteral("LAST CODE:"), txtLastCode);
    setTabOrder(txtLastCode, mskItemCode);
    finishLayout(grid, cmdSave);

    // Two key filters share the code box. The first lets only digits in. The second runs the
    // look-up on the text as it stands before the key lands, and the textChanged connection below
    // runs it again on the text after.
    forms::attachKeyFilter(mskItemCode, forms::AllowDigitsOnlyInt);
    // The key press sees the code as it was before the key.
    forms::attachKeyFilter(mskItemCode, [this](int key, const QString&) {
        ShowLastCode(mskItemCode->maskedText());
        return key;
    });
    connect(mskItemCode, &QLineEdit::textChanged, this, [this] { ShowLastCode(mskItemCode->maskedText()); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { Save(); });
    // SAVE answers a key with a Tab, which takes the focus on to CANCEL.
    cmdSave->setEnterMovesOn(true);
    // SAVE's key press is turned into an Enter-to-Tab step.
    connect(cmdSave, &forms::XpButton::keyPressed, this, [] { forms::EnterToTab(forms::keys::Enter); });
}

void frmItemCoding::ShowLastCode(const QString& codeMaskText)
{
    forms::runGuarded([&] {
        // No code for the prefix: LAST CODE keeps what it showed.
        if (const auto code = changes::ItemCodingStore(connection()).largestCode(codeMaskText))
            txtLastCode->setText(*code);
    });
}

void frmItemCoding::Save()
{
    // A weight formula refused just before this click stops the save, and the focus returns to the
    // formula box.
    if (weightJustRefused()) {
        txtWeightFormula->setFocus();
        return;
    }
    // sharedEntry gives what the base's boxes hold. Only the code comes from this form.
    changes::ItemEntry entry = sharedEntry();
    entry.code = mskItemCode->maskedText();
    forms::runGuarded([&] {
        const auto refusal = changes::ItemCodingStore(connection()).save(entry, CurrentUserName, TodayDate);
        if (refusal) {
            messages().critical(refusal->message);
            focus(refusal->focus, nullptr, mskItemCode);
            return;
        }
        messages().information(changes::itemmsg::kAdded);
        // Only the names and the code are cleared; the weight formula and account boxes are left
        // as they are.
        itemName.english->clear();
        mskItemCode->setMaskedText(kEmptyCode);
        itemName.urdu->clear();
        mskItemCode->setFocus();
    });
}

}  // namespace corvans
