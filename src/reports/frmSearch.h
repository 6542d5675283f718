#pragma once
// SEARCH COMMAND: ledger rows whose description or amount holds a text, or
// closing-stock rows whose item name holds it, in a grid on the form. It only
// reads. No menu command opens it.

#include "platform/forms/FormTypes.h"
#include "reports/SearchCommand.h"

#include <QWidget>

namespace corvans {

class frmSearch : public QWidget {
    Q_OBJECT
public:
    explicit frmSearch(QWidget* parent = nullptr);

    // frOuterSearch, frSearch with lblSearch, and Frame6.
    forms::Panel panel;
    forms::TitleImages titleImages;

    QLabel* lblSearchText = nullptr;
    QLineEdit* txtSearch = nullptr;
    QRadioButton* optSearchByName = nullptr;
    QRadioButton* optSearchByAmount = nullptr;
    QRadioButton* optItemName = nullptr;
    QRadioButton* optSelectiveStock = nullptr;
    forms::XpButton* cmdSearch = nullptr;
    forms::SearchGrid* dgSearch = nullptr;

    // The search, as the button runs it when it receives the focus.
    void runSearch();
};

}  // namespace corvans
