/*
 * Builds the fields, buttons and item search grid that the new-item and item modification forms
 * share, and wires how they behave. The constructor creates the widgets inside the panel made by
 * makeChangePanel. The deriving form then places its own rows and calls finishLayout, which adds
 * the shared rows, lays out the outer frame, sets the tab order, and connects the key filters,
 * focus-loss checks and account look-ups. CheckWeight and weightJustRefused share m_weightRefused,
 * so the form can tell whether the weight was refused a moment ago. sharedEntry reads the boxes
 * into an ItemEntry for the form's checks, and searchItems refills the grid from the store.
 */
#include "masterdata/ItemFormBase.h"

#include "masterdata/ChangeFormSupport.h"
#include "masterdata/ItemCodingStore.h"
#include "platform/forms/ChildForm.h"
#include "platform/forms/FieldBehaviour.h"
#include "platform/forms/GuardedAction.h"
#include "platform/forms/FormParts.h"
#include "platform/forms/Messages.h"
#include "platform/forms/PictureButton.h"
#include "platform/forms/SearchGrid.h"
#include "platform/forms/Twips.h"
#include "platform/forms/XpButton.h"
#include "shell/mdModule.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace corvans::changes {

using forms::twipsToPixels;

ItemFormBase::ItemFormBase(const Captions& captions, QWidget* parent)
    : PanelForm(captions.minimizedTitle, parent), m_captions(captions)
{
    setObjectName(captions.form);
    setWindowTitle(captions.title);
    makeChangePanel({"frOuter", "frTitle", "lblTitle", "Frame6", "frButton"}, captions.shortTitle);

    // The item code and the account code below use the same "##-##-###" mask, so both are read as
    // masked text with their prompts included.
    mskItemCode = maskBox("mskItemCode", "##-##-###", panel.body);
    itemName.english = textBox("txtItemName", captions.nameLength, panel.body);
    itemName.urdu = textBox("utItemName", 35, panel.body);
    forms::makeUrduBox(itemName.urdu);
    txtWeightFormula = textBox("txtWeightFormula", 50, panel.body);
    txtWeightFormula->setText(QStringLiteral("40"));
    account.name = comboBox("utAccountName", true, panel.body);
    forms::makeUrduBox(account.name);
    account.code = maskBox("mskAccountCode", "##-##-###", panel.body);
    cmdCancel = panelButton(panel.buttons, QStringLiteral("CANCEL"), QStringLiteral("cmdCancel"));
    dgInfo = new forms::SearchGrid(panel.outer);
    dgInfo->setObjectName(QStringLiteral("dgInfo"));
    QList<forms::SearchGrid::Column> columns;
    // Column captions and widths come from the deriving form's Captions, so each form chooses its
    // own grid columns.
    for (const auto& [caption, width] : captions.gridColumns)
        columns.append({caption, width});
    dgInfo->setColumns(columns);
    dgInfo->setKeyPick(forms::SearchGrid::KeyPick::None);
    // The grid's fixed size is given in twips in Captions.gridTwips and converted to pixels here.
    dgInfo->setFixedSize(twipsToPixels(captions.gridTwips.width()), twipsToPixels(captions.gridTwips.height()));
    // The item list stands beside the boxes from the start, for reading.
    dgInfo->show();
}

void ItemFormBase::finishLayout(QGridLayout* grid, forms::XpButton* action)
{
    // m_action is kept for layOutPanel, which runs on the first showing and places this button
    // beside Cancel. finishLayout must therefore run before the form is first shown.
    m_action = action;
    // These rows come after the deriving form's own rows in the same grid, so ITEM CODE follows
    // whatever the form placed above it.
    addFieldRow(grid, QStringLiteral("ITEM CODE:"), mskItemCode);
    addFieldRow(grid, m_captions.name, itemName.english);
    addFieldRow(grid, m_captions.nameUrdu, itemName.urdu);
    addFieldRow(grid, QStringLiteral("WEIGHT FORMULA:"), txtWeightFormula);
    addFieldRow(grid, QStringLiteral("A/C NAME:"), account.name);
    addFieldRow(grid, QStringLiteral("A/C CODE:"), account.code);

    // The title, the fields and the buttons one above the other; the item
    // list fills the right-hand part of the outer frame.
    auto* outer = new QGridLayout(panel.outer);
    outer->addWidget(panel.title, 0, 0);
    outer->addWidget(panel.body, 1, 0);
    outer->addWidget(panel.buttons, 2, 0);
    // The grid spans rows 0 to 2 of column 1, so it stands to the right of the title, the fields
    // and the buttons, aligned to the top.
    outer->addWidget(dgInfo, 0, 1, 3, 1, Qt::AlignTop);
    for (forms::XpButton* b : {action, cmdCancel})
        b->resize(twipsToPixels(1500), twipsToPixels(450));
    // adjustSize lets the outer frame take its layout's size before layOutPanel fits the panel
    // into the form.
    panel.outer->adjustSize();
    chainTabOrder({mskItemCode, itemName.english, itemName.urdu, txtWeightFormula, account.name, account.code,
                   action, cmdCancel, dgInfo});

    forms::attachKeyFilter(itemName.english, forms::UpperCaseNoQuotes);
    // Every change to the English name runs the search again, so the grid narrows as the name is
    // typed. Each call opens a new store on the connection.
    connect(itemName.english, &QLineEdit::textChanged, this, [this] { searchItems(); });
    forms::attachKeyFilter(itemName.urdu, UrduKeyPress);
    forms::attachKeyFilter(txtWeightFormula, forms::AllowDigitsOnly);
    forms::onLostFocus(txtWeightFormula, [this] { CheckWeight(); });
    forms::attachEnterToTab(account.name);
    forms::attachKeyFilter(account.name, UrduKeyPress);
    // One lambda serves both the text change and the loss of focus of the account name box. Either
    // event writes the matching code into the code box.
    auto codeForName = [this] { forms::runGuarded([this] { ShowPartyCodeForUrduName(account.name, account.code); }); };
    connect(account.name, &QComboBox::currentTextChanged, this, codeForName);
    forms::onLostFocus(account.name, codeForName);
    forms::onLostFocus(account.code,
                       [this] { forms::runGuarded([this] { ShowUrduNameForPartyCode(account.code, account.name); }); });
    // The Cancel button re-emits the clicked signal of the title's close image, so it closes the
    // form the same way that image does.
    connect(cmdCancel, &QPushButton::clicked, titleImages.cancel, &forms::TitleImage::clicked);

    // The form's Load: the goods accounts one can post to.
    forms::runGuarded([this] { FillUrduPartyNames(account.name); });
    // What the item search filters and the account look-ups by Urdu name,
    // read before the first key is typed.
    forms::onActivate(this, [this] {
        forms::runGuarded([this] {
            // This runs on every activation. Per the store, the item filters are read again only
            // when they changed.
            ItemCodingStore(connection()).prepareSearch();
            PrepareUrduPartySearch();
        });
    });
}

void ItemFormBase::layOutPanel()
{
    // This replaces the base layout: the panel is fitted with fitPanel and the two buttons are
    // placed in one row.
    forms::fitPanel(this, titleImages, panel);
    forms::placeButtonRow(panel.buttons, {m_action, cmdCancel}, 1);
}

void ItemFormBase::CheckWeight()
{
    const auto refusal = sharedEntry().checkWeight();
    // The flag is set on every check, so a weight that passes clears any earlier refusal.
    m_weightRefused = refusal.has_value();
    if (refusal) {
        messages().critical(refusal->message);
        txtWeightFormula->setFocus();
    }
}

bool ItemFormBase::weightJustRefused()
{
    // std::exchange clears the flag whatever the outcome. The result is true only when a refusal
    // was recorded and the weight still fails. For example, after a refusal on leaving the box,
    // the first call returns true and a second call returns false until CheckWeight refuses again.
    return std::exchange(m_weightRefused, false) && sharedEntry().checkWeight().has_value();
}

ItemEntry ItemFormBase::sharedEntry() const
{
    // The code is left empty here; each form fills it from its own code box.
    ItemEntry e;
    e.name = itemName.english->text();
    e.nameUrdu = itemName.urdu->text();
    e.weightText = txtWeightFormula->text();
    // The account code is taken with its mask, so an untouched box gives the prompt characters
    // rather than an empty string.
    e.accountCode = account.code->maskedText();
    return e;
}

void ItemFormBase::focus(ItemField field, QWidget* itemNameBox, QWidget* codeBox)
{
    // The item-name box and the code box are passed in because they differ between the two forms.
    // The other fields map to the shared widgets.
    focusField(field, {{ItemField::ItemNameBox, itemNameBox},
                       {ItemField::Code, codeBox},
                       {ItemField::Name, itemName.english},
                       {ItemField::NameUrdu, itemName.urdu},
                       {ItemField::Weight, txtWeightFormula},
                       {ItemField::AccountCode, account.code}});
}

void ItemFormBase::searchItems()
{
    // The English name is passed as typed. The store uses it as a LIKE pattern over the item
    // names.
    forms::runGuarded([this] { dgInfo->setRows(ItemCodingStore(connection()).searchByName(itemName.english->text())); });
}

}  // namespace corvans::changes
