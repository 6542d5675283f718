#include "reports/frmSearch.h"

#include "platform/forms/ChildForm.h"
#include "platform/forms/FieldBehaviour.h"
#include "platform/forms/PictureButton.h"
#include "platform/forms/SearchGrid.h"
#include "platform/forms/XpButton.h"
#include "reports/FormParts.h"
#include "shell/SharedState.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace corvans {

using reports::place;

namespace {

QFrame* panel(QWidget* parent, const char* name, const QRect& geometry)
{
    QFrame* f = place(new QFrame(parent), name, geometry);
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

}  // namespace

frmSearch::frmSearch(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmSearch"));
    setWindowTitle(QStringLiteral("SEARCH COMMAND"));
    frOuterSearch = panel(this, "frOuterSearch", {0, 0, 760, 470});
    frSearch = panel(frOuterSearch, "frSearch", {8, 8, 744, 50});
    lblSearch = place(new QLabel(QStringLiteral("SEARCH COMMAND"), frSearch), "lblSearch", {});
    lblSearch->setAlignment(Qt::AlignCenter);
    Frame6 = panel(frOuterSearch, "Frame6", {8, 64, 744, 398});
    lblSearchText = place(new QLabel(QStringLiteral("SEARCH:"), Frame6), "lblSearchText", {12, 12, 70, 24});
    txtSearch = place(new QLineEdit(Frame6), "txtSearch", {86, 12, 300, 24});
    optSearchByName = place(new QRadioButton(QStringLiteral("BY NAME"), Frame6), "optSearchByName", {12, 44, 120, 22});
    optSearchByAmount =
        place(new QRadioButton(QStringLiteral("BY AMOUNT"), Frame6), "optSearchByAmount", {140, 44, 120, 22});
    optItemName = place(new QRadioButton(QStringLiteral("BY ITEM NAME"), Frame6), "optItemName", {268, 44, 140, 22});
    optSelectiveStock =
        place(new QRadioButton(QStringLiteral("BY SELECTIVE STOCK"), Frame6), "optSelectiveStock", {416, 44, 180, 22});
    optSearchByName->setChecked(true);
    cmdSearch = place(new forms::XpButton(QStringLiteral("SEARCH"), Frame6), "cmdSearch", {400, 12, 89, 25});
    dgSearch = place(new forms::SearchGrid(Frame6), "dgSearch", {12, 76, 720, 310});
    dgSearch->setKeyPick(forms::SearchGrid::KeyPick::None);
    imgMinimize = place(new forms::TitleImage(forms::TitleImage::Minimize, this), "imgMinimize", {4, 4, 24, 24});
    imgCancel = place(new forms::TitleImage(forms::TitleImage::Close, this), "imgCancel", {40, 4, 24, 24});

    forms::attachHighlight(txtSearch);
    forms::attachKeyFilter(txtSearch, forms::UpperCaseNoQuotes);
    setTabOrder(txtSearch, cmdSearch);
    // The button has no click of its own: the search runs as it receives
    // the focus, by Tab or by the mouse.
    forms::onGotFocus(cmdSearch, [this] { runSearch(); });
}

void frmSearch::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_laidOut)
        return;
    m_laidOut = true;
    forms::FitFormToMainWindowWithClose(this, imgCancel);
    forms::CenterOuterFrame(this, frOuterSearch);
    forms::FormatTitleLabel(lblSearch, frSearch);
    forms::SetButtonColors(cmdSearch);
    forms::attachChildWindow(this, imgMinimize, imgCancel, QStringLiteral("SEARCH COMMAND"));
}

void frmSearch::runSearch()
{
    const reports::SearchKind kind = optSearchByName->isChecked()     ? reports::SearchKind::ByName
                                     : optSearchByAmount->isChecked() ? reports::SearchKind::ByAmount
                                     : optItemName->isChecked()       ? reports::SearchKind::ItemName
                                                                      : reports::SearchKind::SelectiveStock;
    cmdSearch->setXpEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    reports::tellFailure([&] {
        const reports::SearchResult result = reports::runSearch(connection(), kind, txtSearch->text());
        // The same widths and centring whichever option: columns 0, 2 and 3 centred.
        const int widths[] = {1000, 2150, 1100, 1000, 5650};
        QList<forms::SearchGrid::Column> columns;
        for (int i = 0; i < 5; ++i) {
            const bool centred = i == 0 || i == 2 || i == 3;
            columns << forms::SearchGrid::Column{result.captions.value(i), widths[i],
                                                 centred ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter)};
        }
        dgSearch->setColumns(columns);
        dgSearch->setRows(result.rows);
    });
    QApplication::restoreOverrideCursor();
    cmdSearch->setXpEnabled(true);
}

}  // namespace corvans
