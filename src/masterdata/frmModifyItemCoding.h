#pragma once
// The item modification form: an item is loaded by its English name or its
// old code, changed, and MODIFY rewrites it and carries a changed code into
// every document that holds item codes, as one transaction.
//
// MODIFY acts only on the item shown as loaded: a name or code that finds
// no item forgets the loaded one, and MODIFY with none loaded is refused.

#include "masterdata/ItemFormBase.h"

namespace corvans {

class frmModifyItemCoding : public changes::ItemFormBase {
    Q_OBJECT
public:
    explicit frmModifyItemCoding(QWidget* parent = nullptr);

    forms::NameCode oldItem;  // cmbItemName, mskOldItemCode
    forms::XpButton* cmdModify = nullptr;

    // The item last loaded; empty when none is.
    QString OldItemCode;
    QString OldItemName;

    // The form's Activate: the item list refilled, its first name loaded.
    void Activate();
    // The item named in the name box.
    void LoadByName();
    // The item of the code in the old-code box, through its name.
    void LoadByOldCode();
    // MODIFY's click.
    void Modify();
};

}  // namespace corvans
