#pragma once
// What the sale document forms share on screen: the title frame with its
// minimise and close images, fields in labelled rows, the Urdu account and
// item pairs with their look-ups and the Esc search, the button row with
// the mode of the menu command (exactly one of SAVE, MODIFY, DELETE shows),
// and buttons that check when they get the focus and check again on the
// click before they act, showing one message, not two.
//
// A form declares its fields (in tab order), its checks and its actions;
// the document's own logic lives in its session and store.

#include "ledger/DocumentBasics.h"
#include "platform/forms/KeyFilters.h"
#include "sale/DocumentSession.h"

#include <QWidget>
#include <functional>
#include <optional>

class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;

namespace corvans {

namespace forms {
class MaskEdit;
class SearchGrid;
class TitleImage;
class XpButton;
}  // namespace forms

class SaleDocumentForm : public QWidget {
    Q_OBJECT
public:
    QFrame* frOuter = nullptr;
    QFrame* frTitle = nullptr;
    QLabel* lblTitle = nullptr;
    forms::TitleImage* imgMinimize = nullptr;
    forms::TitleImage* imgCancel = nullptr;
    QWidget* frButton = nullptr;
    forms::XpButton* cmdOkay = nullptr;
    forms::XpButton* cmdModify = nullptr;
    forms::XpButton* cmdDelete = nullptr;
    forms::XpButton* cmdCancel = nullptr;
    forms::XpButton* cmdPrint = nullptr;  // null on forms without PRINT
    forms::SearchGrid* dgSearch = nullptr;

    // The menu command's preparation: the button of `mode` shows, the other
    // two hide; the number box is locked or not when the command says.
    void setMode(sale::FormMode mode, std::optional<bool> numberLocked = std::nullopt);
    sale::FormMode mode() const { return m_mode; }

    using Check = std::function<std::optional<ledger::Refusal>()>;

protected:
    SaleDocumentForm(const QString& formName, const QString& title, bool withPrint);

    // Fields, added in tab order; `newColumn` starts the next column.
    QLineEdit* textBox(const char* name, const char* label, int maxLength, forms::KeyFilter filter = {});
    QLineEdit* readOnlyBox(const char* name, const char* label);
    forms::MaskEdit* maskBox(const char* name, const char* label, const QString& mask);
    QComboBox* urduCombo(const char* name, const char* label);
    QLineEdit* urduBox(const char* name, const char* label, int maxLength);
    void newColumn();
    // Any other field, with its label.
    void addField(const char* label, QWidget* field);
    // The number box (txtInvoiceNo), digits only.
    QLineEdit* numberBox(const char* label);

    // An account pair: the Urdu name list and the code box look each other
    // up; Esc in the name opens the search grid over the accounts.
    void accountPair(QComboBox* nameBox, forms::MaskEdit* codeBox);
    // The item pair: the same over the items, without a search.
    void itemPair(QComboBox* nameBox, forms::MaskEdit* codeBox);
    // Refills every name list (typed text kept).
    void fillNameLists();

    // Ends the layout: the button row, then the tab order in the order the
    // fields were added, then the buttons. The buttons exist from here on.
    void finishLayout();

    // `check` runs when the button gets the focus and again on the click;
    // the first refusal shows its message and takes the focus to its field.
    // `act` runs on the click when the check passes.
    void wireAction(forms::XpButton* button, Check check, std::function<void()> act);
    // Shows a refusal and puts the focus into its field.
    void refuse(const ledger::Refusal& refusal);
    // Runs a step that reads or writes the database; a failure shows the
    // engine's message and the form goes on. False when it failed.
    bool guarded(const std::function<void()>& step);

    // A decimal from a box's text: "" or "." read as 0.
    static Decimal amountOf(const QLineEdit* box);
    static void showAmount(QLineEdit* box, const Decimal& value);
    // A date from a date box; invalid when it holds none.
    static QDate dateOf(const forms::MaskEdit* box);
    static void showDate(forms::MaskEdit* box, const QDate& date);
    static void showCode(forms::MaskEdit* box, const QString& code);
    static QString codeOf(const forms::MaskEdit* box);

    // CANCEL and the close image: the form and what it holds go.
    void unload();
    void showEvent(QShowEvent* event) override;

    QLineEdit* txtInvoiceNo = nullptr;

private:
    void layOutOnFirstShow();

    QString m_title;
    bool m_withPrint = false;
    QGridLayout* m_grid = nullptr;
    int m_row = 0;
    int m_column = 0;
    QList<QWidget*> m_tabOrder;
    QList<QComboBox*> m_accountLists;
    QList<QComboBox*> m_itemLists;
    sale::FormMode m_mode = sale::FormMode::Enter;
    bool m_laidOut = false;
    bool m_opened = false;
};

}  // namespace corvans
