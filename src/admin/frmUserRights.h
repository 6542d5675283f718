#pragma once
// The rights editor: one check box per menu command, ticked when the command
// is allowed. UPDATE saves the unticked boxes as the user's denied commands.

#include "platform/forms/FormTypes.h"

#include <QHash>
#include <QWidget>

class QTabWidget;

namespace corvans {

class frmUserRights : public QWidget {
    Q_OBJECT
public:
    // Load: the boxes of RightsUserName.
    explicit frmUserRights(QWidget* parent = nullptr);

    // Fills the boxes from the user's row (every box ticked without one)
    // and makes the user the one that UPDATE saves for.
    void GetRules(const QString& userName);

    // The box of a command, or nullptr.
    QCheckBox* checkBox(const QString& name) const { return m_boxes.value(name, nullptr); }
    // Every box, in the order the menu lists the commands.
    QList<QCheckBox*> checkBoxes() const { return m_order; }

    // frOuterClosingDate, frClosingDate with lblClosingDate; the tabs and
    // the buttons stand in the outer frame.
    forms::Panel panel;
    forms::TitleImages titleImages;

    QTabWidget* tabMenu = nullptr;
    forms::XpButton* cmdUpdateUser = nullptr;
    forms::XpButton* cmdCancel = nullptr;

private:
    // The layout of the first showing.
    void layOut();
    void save();

    QHash<QString, QCheckBox*> m_boxes;
    QList<QCheckBox*> m_order;
};

}  // namespace corvans
