#pragma once
// What the new-item and the item modification forms share: the title and
// button frames, the fields from the item code on (code, name, Urdu name,
// weight formula, goods account by Urdu name or code), the item search grid
// and their behaviour. Each form adds the boxes above the item code and its
// action button.

#include "masterdata/ItemCoding.h"
#include "masterdata/PanelForm.h"

#include <QSize>

namespace corvans {

namespace changes {

class ItemFormBase : public PanelForm {
    Q_OBJECT
public:
    // panel: frOuter, frTitle with lblTitle, Frame6 and frButton.

    forms::MaskEdit* mskItemCode = nullptr;
    forms::UrduPair itemName;  // txtItemName, utItemName
    QLineEdit* txtWeightFormula = nullptr;
    forms::NameCode account;  // utAccountName, mskAccountCode
    forms::XpButton* cmdCancel = nullptr;
    forms::SearchGrid* dgInfo = nullptr;

    // The check made when the weight box is left.
    void CheckWeight();

protected:
    struct Captions {
        QString form, title, shortTitle, minimizedTitle;
        QString name, nameUrdu;
        QList<QPair<QString, int>> gridColumns;
        QSize gridTwips;  // the item list's size
        int nameLength = 50;
    };
    ItemFormBase(const Captions& captions, QWidget* parent);

    // Called by the form once its own fields stand in `grid`, its tab order
    // leading to the item code: adds the shared fields from ITEM CODE on,
    // the grid and the buttons, and wires them.
    void finishLayout(QGridLayout* grid, forms::XpButton* action);

    // The shared fields as the entry reads them (code left to the form).
    ItemEntry sharedEntry() const;
    void focus(ItemField field, QWidget* itemNameBox, QWidget* codeBox);
    // True when the weight box's own check refused the weight just now and
    // the weight is still wrong: the click that follows stays silent.
    bool weightJustRefused();

    void layOutPanel() override;

private:
    void searchItems();

    Captions m_captions;
    forms::XpButton* m_action = nullptr;
    bool m_weightRefused = false;
};

}  // namespace changes
}  // namespace corvans
