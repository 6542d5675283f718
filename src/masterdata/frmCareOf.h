#pragma once
// CARE OF: records care-of persons (a name and a designation) and shows the
// recorded ones in a grid that narrows as the name is typed. Nothing here
// changes or deletes a person.

#include "masterdata/PanelForm.h"

namespace corvans {

class frmCareOf : public PanelForm {
    Q_OBJECT
public:
    explicit frmCareOf(QWidget* parent = nullptr);

    // panel: frOuterCareOf, frCareOf with lblCareOf, Frame6 and frButton.

    QLineEdit* txtName = nullptr;
    QLineEdit* txtDesignation = nullptr;
    forms::XpButton* cmdSave = nullptr;
    forms::XpButton* cmdCancel = nullptr;
    forms::SearchGrid* dgCareOf = nullptr;

private:
    bool checkEntry();
    void save();
    void searchByName();
};

}  // namespace corvans
