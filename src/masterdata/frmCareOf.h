#pragma once
// CARE OF: records care-of persons (a name and a designation) and shows the
// recorded ones in a grid that narrows as the name is typed. Nothing here
// changes or deletes a person.

#include "platform/forms/FormTypes.h"

#include <QWidget>

namespace corvans {

class frmCareOf : public QWidget {
    Q_OBJECT
public:
    explicit frmCareOf(QWidget* parent = nullptr);

    // frOuterCareOf, frCareOf with lblCareOf, Frame6 and frButton.
    forms::Panel panel;
    forms::TitleImages titleImages;

    QLineEdit* txtName = nullptr;
    QLineEdit* txtDesignation = nullptr;
    forms::XpButton* cmdSave = nullptr;
    forms::XpButton* cmdCancel = nullptr;
    forms::SearchGrid* dgCareOf = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool checkEntry();
    void save();
    void searchByName();

    bool m_laidOut = false;
};

}  // namespace corvans
