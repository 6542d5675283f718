#pragma once
// The rights editor's check boxes, derived from the main window's menu
// table, so the editor and the menu never name a command differently. What
// is denied is kept by users/UserRights.h.

#include <QString>
#include <QStringList>
#include <vector>

namespace corvans::admin {

// One check box of the rights editor.
struct RightsBox {
    QString name;     // the menu command's name, also the box's objectName
    QString caption;
    QString tab;      // "ACCOUNTS", "PURCHASE / SALE", "UTILITIES"
    QString frame;    // Frame1 ... Frame6, Frame9
};

// Every box in menu order, grouped into the editor's tabs and frames.
const std::vector<RightsBox>& rightsBoxes();
// The tabs in display order.
QStringList rightsTabs();

}  // namespace corvans::admin
