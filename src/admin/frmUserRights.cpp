/*
 * Builds the rights editor from the rights tables. It makes one tab per rightsTabs entry, one
 * framed grid per frame name, and one check box per rightsBoxes entry. Each box is kept by name in
 * m_boxes and in listing order in m_order. The constructor loads the rights of RightsUserName
 * through GetRules. save writes every unticked box name as denied for that same RightsUserName.
 */
#include "admin/frmUserRights.h"

#include "admin/FormHelpers.h"
#include "admin/RightsBoxes.h"
#include "users/UserRights.h"
#include "platform/forms/ChildForm.h"
#include "platform/forms/FormParts.h"
#include "platform/forms/GuardedAction.h"
#include "platform/forms/Messages.h"
#include "platform/forms/PictureButton.h"
#include "platform/forms/XpButton.h"
#include "shell/SharedState.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>

namespace corvans {

frmUserRights::frmUserRights(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmUserRights"));
    setWindowTitle(QStringLiteral("USER RIGHTS"));
    using namespace admin;
    panel = forms::placedPanel(this, {"frOuterClosingDate", "frClosingDate", "lblClosingDate", {}, {}},
                               QStringLiteral("UPDATE USER RIGHTS"), {900, 560});
    tabMenu = new QTabWidget(panel.outer);
    tabMenu->setObjectName(QStringLiteral("tabMenu"));
    tabMenu->setGeometry(8, 64, 884, 440);
    cmdUpdateUser = makeButton(panel.outer, "cmdUpdateUser", QStringLiteral("UPDATE"), {350, 516, 89, 25});
    cmdCancel = makeButton(panel.outer, "cmdCancel", QStringLiteral("CANCEL"), {460, 516, 89, 25});
    titleImages = forms::topTitleImages(this);

    // The boxes come from the menu table: tab by tab, frame by frame.
    QHash<QString, QWidget*> pages;
    QHash<QString, QGridLayout*> frames;
    // All tab pages are made before any box, so the box loop can find its page by tab name.
    for (const QString& tab : rightsTabs()) {
        auto* page = new QWidget;
        auto* row = new QHBoxLayout(page);
        row->setAlignment(Qt::AlignTop);
        pages.insert(tab, page);
        tabMenu->addTab(page, tab);
    }
    for (const RightsBox& box : rightsBoxes()) {
        // Frames are looked up by frame name alone. The first box of a frame decides which tab
        // holds it, and later boxes with that frame name join the same grid.
        QGridLayout* grid = frames.value(box.frame);
        if (!grid) {
            auto* frame = new QFrame;
            frame->setObjectName(box.frame);
            frame->setFrameShape(QFrame::StyledPanel);
            grid = new QGridLayout(frame);
            grid->setAlignment(Qt::AlignTop);
            static_cast<QHBoxLayout*>(pages.value(box.tab)->layout())->addWidget(frame, 0, Qt::AlignTop);
            frames.insert(box.frame, grid);
        }
        auto* check = new QCheckBox(box.caption);
        check->setObjectName(box.name);
        // The grid's current count is used as the row, so boxes stack one per row in column 0, in
        // table order.
        grid->addWidget(check, grid->count(), 0);
        // If a name appears twice, m_boxes keeps the last box while m_order keeps both.
        m_boxes.insert(box.name, check);
        m_order << check;
    }

    connect(cmdUpdateUser, &QPushButton::clicked, this, [this] { save(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { forms::unloadChildForm(this); });
    GetRules(RightsUserName);
    admin::onFirstShow(this, titleImages, QStringLiteral("USER RIGHTS"), [this] { layOut(); });
}

void frmUserRights::layOut()
{
    forms::fitPanel(this, titleImages, panel);
    forms::SetButtonColors(cmdCancel);
    forms::SetButtonColors(cmdUpdateUser);
}

void frmUserRights::GetRules(const QString& userName)
{
    RightsUserName = userName;
    std::optional<QString> menu;
    // The runGuarded result is not checked. If loading fails, menu stays empty and every box ends
    // up ticked.
    forms::runGuarded([&] { menu = admin::loadRights(connection(), userName); });
    // Names compare exactly: a name in other letter case unticks nothing.
    const QStringList denied = menu ? admin::deniedNames(*menu) : QStringList();
    // A box is unticked only when its object name is in the denied list.
    for (QCheckBox* box : m_order)
        box->setChecked(!denied.contains(box->objectName()));
}

void frmUserRights::save()
{
    // The denied list follows m_order, so names are saved in menu order.
    QStringList denied;
    for (QCheckBox* box : m_order) {
        if (!box->isChecked())
            denied << box->objectName();
    }
    // After a failed save no message is shown and the boxes stay as they are.
    if (!forms::runGuarded([&] { admin::saveRights(connection(), RightsUserName, denied); }))
        return;
    messages().information(QStringLiteral("User rights updated"));
}

}  // namespace corvans
