#pragma once
// The new-item form: code (with the LAST CODE look-up), names, weight
// formula and goods account; SAVE checks and inserts the item. The weight
// formula and the account stay for the next item.

#include "masterdata/ItemFormBase.h"

namespace corvans {

class frmItemCoding : public changes::ItemFormBase {
    Q_OBJECT
public:
    explicit frmItemCoding(QWidget* parent = nullptr);

    QLineEdit* txtLastCode = nullptr;
    forms::XpButton* cmdSave = nullptr;

    // The LAST CODE look-up on the code box's text.
    void ShowLastCode(const QString& codeMaskText);
    // SAVE's click.
    void Save();
};

}  // namespace corvans
