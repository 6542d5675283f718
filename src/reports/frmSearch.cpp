/*
 * SEARCH COMMAND form: a text box, four search options and a grid that shows the rows a search
 * returns. The constructor builds the panel, its widgets and title images, and ties the search to
 * the button's focus. runSearch turns the checked option into a search kind, runs it on the
 * current connection and refills the grid's columns and rows. The report-form layout is applied
 * once, on the first show.
 */
#include "reports/frmSearch.h"

#include "platform/forms/ChildForm.h"
#include "platform/forms/FieldBehaviour.h"
#include "platform/forms/FormParts.h"
#include "platform/forms/GuardedAction.h"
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

using reports::makeNamed;

frmSearch::frmSearch(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmSearch"));
    setWindowTitle(QStringLiteral("SEARCH COMMAND"));
    panel = forms::placedPanel(this, {"frOuterSearch", "frSearch", "lblSearch", "Frame6", {}},
                               QStringLiteral("SEARCH COMMAND"), {760, 470}, {8, 64, 744, 398});
    lblSearchText = makeNamed<QLabel>(panel.body, "lblSearchText", {12, 12, 70, 24}, QStringLiteral("SEARCH:"));
    txtSearch = makeNamed<QLineEdit>(panel.body, "txtSearch", {86, 12, 300, 24});
    optSearchByName = makeNamed<QRadioButton>(panel.body, "optSearchByName", {12, 44, 120, 22},
                                              QStringLiteral("BY NAME"));
    optSearchByAmount =
        makeNamed<QRadioButton>(panel.body, "optSearchByAmount", {140, 44, 120, 22}, QStringLiteral("BY AMOUNT"));
    optItemName = makeNamed<QRadioButton>(panel.body, "optItemName", {268, 44, 140, 22},
                                          QStringLiteral("BY ITEM NAME"));
    optSelectiveStock =
        makeNamed<QRadioButton>(panel.body, "optSelectiveStock", {416, 44, 180, 22},
                                QStringLiteral("BY SELECTIVE STOCK"));
    // Search by name is the option checked when the form opens.
    optSearchByName->setChecked(true);
    cmdSearch = makeNamed<forms::XpButton>(panel.body, "cmdSearch", {400, 12, 89, 25}, QStringLiteral("SEARCH"));
    dgSearch = makeNamed<forms::SearchGrid>(panel.body, "dgSearch", {12, 76, 720, 310});
    dgSearch->setKeyPick(forms::SearchGrid::KeyPick::None);
    // The rows found show on the form itself, empty until a search.
    dgSearch->show();
    titleImages.minimize = makeNamed<forms::TitleImage>(this, "imgMinimize", {4, 4, 24, 24},
                                                        forms::TitleImage::Minimize);
    titleImages.cancel = makeNamed<forms::TitleImage>(this, "imgCancel", {40, 4, 24, 24}, forms::TitleImage::Close);

    forms::attachHighlight(txtSearch);
    forms::attachKeyFilter(txtSearch, forms::UpperCaseNoQuotes);
    // Because the text box is followed by the button, leaving the text with Tab moves the focus to
    // the button and so starts the search.
    setTabOrder(txtSearch, cmdSearch);
    // The button has no click of its own: the search runs as it receives
    // the focus, by Tab or by the mouse.
    forms::onGotFocus(cmdSearch, [this] { runSearch(); });
    forms::onFirstShow(this, [this] {
        reports::layOutReportForm(this, titleImages, panel, {cmdSearch}, reports::ButtonPlaces::Kept,
                                  QStringLiteral("SEARCH COMMAND"));
    });
}

void frmSearch::runSearch()
{
    // The first checked option in this order wins; when none of the first three is checked, the
    // kind is SelectiveStock.
    const reports::SearchKind kind = optSearchByName->isChecked()     ? reports::SearchKind::ByName
                                     : optSearchByAmount->isChecked() ? reports::SearchKind::ByAmount
                                     : optItemName->isChecked()       ? reports::SearchKind::ItemName
                                                                      : reports::SearchKind::SelectiveStock;
    // The button is off and the wait cursor shows while the search runs; both are put back once
    // the guarded call returns.
    cmdSearch->setXpEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    forms::runGuarded([&] {
        const reports::SearchResult result = reports::runSearch(connection(), kind, txtSearch->text());
        // The same widths and centring whichever option: columns 0, 2 and 3 centred.
        const int widths[] = {1000, 2150, 1100, 1000, 5650};
        QList<forms::SearchGrid::Column> columns;
        for (int i = 0; i < 5; ++i) {
            const bool centred = i == 0 || i == 2 || i == 3;
            // QList::value gives an empty caption where the result has fewer than five captions,
            // so the grid always gets five columns.
            columns << forms::SearchGrid::Column{result.captions.value(i), widths[i],
                                                 centred ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter)};
        }
        dgSearch->setColumns(columns);
        // Each search replaces both the grid's columns and its rows, so nothing from an earlier
        // search stays.
        dgSearch->setRows(result.rows);
    });
    QApplication::restoreOverrideCursor();
    cmdSearch->setXpEnabled(true);
}

}  // namespace corvans
