/*
 * Links an item's Urdu name combo to its code box, so that editing or leaving one looks up the
 * other.
 */
#include "reports/SaleFormParts.h"

#include "platform/forms/FieldBehaviour.h"
#include "platform/forms/MaskEdit.h"
#include "shell/Lookups.h"
#include "shell/UrduKeyboard.h"

#include <QComboBox>

namespace corvans::reports::parts {

void wireItemPair(QComboBox* utItemName, forms::MaskEdit* mskItemCode)
{
    // The combo is editable with NoInsert, so typing a name looks it up without adding an entry to
    // the list.
    utItemName->setEditable(true);
    utItemName->setInsertPolicy(QComboBox::NoInsert);
    forms::attachHighlight(utItemName);
    forms::attachEnterToTab(utItemName);
    forms::attachKeyFilter(utItemName, UrduKeyPress);
    forms::attachHighlight(mskItemCode);
    forms::attachEnterToTab(mskItemCode);
    // Both the text change and leaving the name run this one lookup. guarded shows any DbError and
    // leaves both fields as they are.
    auto codeForName = [=] { guarded([=] { ShowItemCodeForUrduName(utItemName, mskItemCode); }); };
    QObject::connect(utItemName, &QComboBox::editTextChanged, mskItemCode, codeForName);
    forms::onLostFocus(utItemName, codeForName);
    forms::onLostFocus(mskItemCode, [=] { guarded([=] { ShowUrduNameForItemCode(mskItemCode, utItemName); }); });
}

}  // namespace corvans::reports::parts
