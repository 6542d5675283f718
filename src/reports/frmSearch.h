#pragma once
// SEARCH COMMAND: ledger rows whose description or amount holds a text, or
// closing-stock rows whose item name holds it, in a grid on the form. It only
// reads. No menu command opens it.

#include "reports/SearchCommand.h"

#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace corvans::forms {
class SearchGrid;
class TitleImage;
class XpButton;
}  // namespace corvans::forms

namespace corvans {

class frmSearch : public QWidget {
    Q_OBJECT
public:
    explicit frmSearch(QWidget* parent = nullptr);

    QFrame* frOuterSearch = nullptr;
    QFrame* frSearch = nullptr;
    QLabel* lblSearch = nullptr;
    QFrame* Frame6 = nullptr;
    QLabel* lblSearchText = nullptr;
    QLineEdit* txtSearch = nullptr;
    QRadioButton* optSearchByName = nullptr;
    QRadioButton* optSearchByAmount = nullptr;
    QRadioButton* optItemName = nullptr;
    QRadioButton* optSelectiveStock = nullptr;
    forms::XpButton* cmdSearch = nullptr;
    forms::SearchGrid* dgSearch = nullptr;
    forms::TitleImage* imgMinimize = nullptr;
    forms::TitleImage* imgCancel = nullptr;

    // The search, as the button runs it when it receives the focus.
    void runSearch();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_laidOut = false;
};

}  // namespace corvans
