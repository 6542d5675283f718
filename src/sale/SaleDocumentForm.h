#pragma once
// What the sale document forms add to the shared document form: the kinds
// of fields they declare (number, amount, read-only, masked, Urdu boxes and
// lists), the Urdu account pairs (through the account picker) and the item
// pair, a second column of fields, and the SAVE / MODIFY / DELETE / CANCEL
// (/ PRINT) row with the mode of the menu command.
//
// A form declares its fields (in tab order), its checks and its actions;
// the document's own logic lives in its session and store.

#include "ledger/DocumentBasics.h"
#include "platform/forms/DocumentForm.h"
#include "platform/forms/KeyFilters.h"
#include "sale/DocumentSession.h"
#include "shell/SharedState.h"

#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;

namespace corvans {

class AccountPicker;

namespace forms {
class MaskEdit;
class SearchGrid;
class XpButton;
}  // namespace forms

class SaleDocumentForm : public forms::DocumentForm {
    Q_OBJECT
public:
    forms::XpButton* cmdOkay = nullptr;
    forms::XpButton* cmdModify = nullptr;
    forms::XpButton* cmdDelete = nullptr;
    forms::XpButton* cmdCancel = nullptr;
    forms::XpButton* cmdPrint = nullptr;  // null on forms without PRINT

    // The menu command's mode: its button shows, the other two hide.
    void setMode(sale::FormMode mode);
    sale::FormMode saleMode() const;

protected:
    SaleDocumentForm(const QString& formName, const QString& title);

    // Fields, declared in tab order; `newColumn` puts the fields declared
    // after it into a second column. A box's `maxLength` (or `typedLength`)
    // limits only what the user types: a value the program writes into it
    // (a per-unit value or a total it derives) is shown whole.
    QLineEdit* textBox(const char* name, const char* label, int maxLength, forms::KeyFilter filter = {});
    QLineEdit* readOnlyBox(const char* name, const char* label);
    // A box for an amount, with its key filter.
    QLineEdit* amountBox(const char* name, const char* label, int typedLength, forms::KeyFilter filter);
    // What leaving an amount box does: an emptied box shows "0" again (with
    // `zeroIsOne`, as an invoice's quantity, an empty box or a 0 shows "1"),
    // then `left` runs, told whether the box now holds another value than
    // when it was entered. A box passed through is left as it was: its own
    // rule does not run, so no total is rebuilt from a per-unit value.
    // `left` computes before it shows: a figure its computation cannot hold
    // is refused at the box, naming it by the caption the form gave it
    // (forms::setFigureCaptions), and nothing else changes.
    void onAmountLeft(QLineEdit* box, std::function<void(bool changed)> left, bool zeroIsOne = false);
    // The date box (mskDate): digits only; left, the date is validated and
    // refused inside the closed period.
    forms::MaskEdit* dateBox();
    // An account or item code box ("##-##-###").
    forms::MaskEdit* codeBox(const char* name, const char* label);
    QComboBox* urduCombo(const char* name, const char* label);
    // A field the form made itself (Enter moves on); the first field
    // declared is where the form opens with the focus.
    void declareField(const char* label, QWidget* field);
    // An Urdu text box: the Urdu keyboard is its only key filter, so Enter
    // does nothing there, unless `enter` moves on (the loader names).
    QLineEdit* urduBox(const char* name, const char* label, int maxLength,
                       forms::DocumentForm::EnterKey enter = forms::DocumentForm::EnterKey::Stays);
    void newColumn();
    // The number box (txtInvoiceNo), digits only; locked in ENTER mode when
    // the form is a deal book.
    QLineEdit* numberBox(const char* label, forms::NumberLock lock);

    // An account pair: the Urdu name list and the code box look each other
    // up; Esc in the name opens a search grid over the accounts.
    void accountPair(QComboBox* nameBox, forms::MaskEdit* codeBox);
    // The item pair: the same over the items, without a search.
    void itemPair(QComboBox* nameBox, forms::MaskEdit* codeBox);
    // Refills every name list (typed text kept); runs on every activation.
    void activated() override;

    // The button row (with PRINT when asked) and the tab order; the
    // buttons exist from here on.
    void finishSaleLayout(bool withPrint);

    // `check` runs when the button gets the focus and again on the click;
    // the first refusal shows its message and takes the focus to its field.
    using Check = std::function<std::optional<Refusal>()>;
    void wireAction(forms::XpButton* button, Check check, std::function<void()> act);
    bool guarded(const std::function<void()>& step);
    // Runs a SAVE, MODIFY or DELETE step guarded: its refusal is shown with
    // the focus on its field. True when it was done.
    bool performed(const std::function<std::optional<Refusal>()>& step);
    // What leaving the number box did: a refused number shows `message` and
    // takes the focus back; a prefill, clear or load runs `show`.
    void showNumberLeft(sale::NumberLeft outcome, const QString& message, const std::function<void()>& show);

    // The document's store on the program's connection, for the user
    // logged on.
    template <class Store>
    static Store openStore()
    {
        return Store(connection(), CurrentUserName, TodayDate);
    }

    // The figure a box holds, read by forms::figureOf: "" is 0, a text that
    // holds no figure is refused naming the box.
    static Decimal amountOf(const QLineEdit* box);
    static void showAmount(QLineEdit* box, const Decimal& value);
    static QDate dateOf(const forms::MaskEdit* box);
    static void showDate(forms::MaskEdit* box, const QDate& date);
    static void showCode(forms::MaskEdit* box, const QString& code);
    static QString codeOf(const forms::MaskEdit* box);
    // An account or item pair: its code box and name list read into a
    // record's code and name, or shown from them (the code first).
    static void readNameCode(const forms::MaskEdit* codeBox, const QComboBox* nameBox, QString& code, QString& name);
    static void showNameCode(forms::MaskEdit* codeBox, QComboBox* nameBox, const QString& code, const QString& name);

    QLineEdit* txtInvoiceNo = nullptr;

private:
    forms::MaskEdit* maskBox(const char* name, const char* label, const QString& mask);
    void declare(const char* label, QWidget* field, forms::DocumentForm::EnterKey enter);

    QList<AccountPicker*> m_pickers;
    QList<QComboBox*> m_itemLists;
    QList<QWidget*> m_secondColumn;
    bool m_inSecondColumn = false;
    QWidget* m_firstField = nullptr;
    bool m_opened = false;
};

}  // namespace corvans
