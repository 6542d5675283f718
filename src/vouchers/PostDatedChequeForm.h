#pragma once
// What the two cheque forms share: the fields and their focus colours, key
// filters and Enter behaviour, the name/code look-ups of the party pair and
// the bank pair, the Urdu account search and pick, the list refill on every
// activation, the check chain, ADD A/C, the title frame with its minimise
// and close images, and the button row.
//
// frmPostDatedCheque (entry) and frmModifyPostDatedCheque (modification and
// deletion) add their own number handling and buttons.

#include "vouchers/PostDatedCheque.h"

#include <QWidget>
#include <array>
#include <functional>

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

// The left edges (twips) of a row of three buttons in a frame of width W:
// centred, the outer two moved 8 twips inwards.
std::array<double, 3> chequeButtonRowLefts(int frameWidth, int first, int second, int third);

// Runs a step of a form; a database failure is shown with the engine's
// message and the user goes on. False when it failed.
bool runGuarded(const std::function<void()>& step);

class PostDatedChequeForm : public QWidget {
    Q_OBJECT
public:
    QFrame* frOuter = nullptr;
    QFrame* frTitle = nullptr;
    QLabel* lblTitle = nullptr;
    forms::TitleImage* imgMinimize = nullptr;
    forms::TitleImage* imgCancel = nullptr;
    QWidget* frButton = nullptr;

    QLineEdit* txtVoucherType = nullptr;
    QLineEdit* txtVoucherNo = nullptr;
    QComboBox* cmbPartyName = nullptr;
    forms::MaskEdit* mskPartyCode = nullptr;
    forms::MaskEdit* mskDate = nullptr;
    forms::MaskEdit* mskChequeDate = nullptr;
    QLineEdit* txtDesc = nullptr;
    QLineEdit* txtAmount = nullptr;
    QComboBox* cmbBankName = nullptr;
    forms::MaskEdit* mskBankCode = nullptr;
    QComboBox* cmbCareOf = nullptr;
    forms::XpButton* cmdAddParty = nullptr;
    forms::SearchGrid* dgSearch = nullptr;
    forms::SearchGrid* dgBankSearch = nullptr;

    // Refills the party and bank lists (typed text kept) and the care-of
    // list; the care-of box keeps its person when still listed, else shows
    // the first name.
    void FillChequeLists();
    // Code box := the code of the account with the box's English name, or
    // the empty code.
    void ShowPartyCodeForName(QComboBox* nameBox, forms::MaskEdit* codeBox);
    // Name box := the English name of the account with the box's code; when
    // there is none, emptied or left as it is.
    void ShowPartyNameForCode(forms::MaskEdit* codeBox, QComboBox* nameBox, bool emptyWhenMissing);
    // The checks before a cheque is written, in order; the first that fails
    // shows its message and puts the focus back. True when all pass.
    bool ValidateChequeEntry();

protected:
    PostDatedChequeForm(const QString& formName, const QString& title);

    // Adds a labelled field below the others.
    void addField(const QString& label, QWidget* field);
    QGridLayout* fieldGrid() const { return m_grid; }
    // Fixes the outer frame's size and the tab order: the shared fields,
    // then `rest` (further fields and the buttons, in order). The three
    // buttons form the button row.
    void finishLayout(const QList<QWidget*>& rest, const std::array<forms::XpButton*, 3>& buttonRow);
    forms::XpButton* makeButton(const QString& name, const QString& caption);

    // A button checked when it receives the focus and acting when clicked:
    // the click checks again before it acts, and a refusal shows one
    // message, not one for the focus and another for the click. Without a
    // check the click only acts; a click whose focus a field took back
    // (refusing what it holds) does nothing, on either kind.
    void wireCheckedButton(forms::XpButton* button, std::function<bool()> check,
                           std::function<void()> act);

    // The cheque as the fields hold it (number and status left to the form).
    vouchers::PostDatedCheque chequeFromFields() const;
    // Dates empty, description empty, amount "0".
    void clearDatesAndAmounts();
    // Shows a stored care-of name, listed or not.
    void showCareOf(const QString& name);
    void showName(QComboBox* nameBox, const QString& name);
    void showCode(forms::MaskEdit* codeBox, const QString& code);

    // Close image and CANCEL: the form and what it holds go.
    void unload();

    void showEvent(QShowEvent* event) override;

private:
    void wireAccountPair(QComboBox* nameBox, forms::MaskEdit* codeBox, forms::SearchGrid* grid);
    void placeSearchGrid(forms::SearchGrid* grid);
    void layOutOnFirstShow();
    void watchActivation();
    void activated();

    QString m_title;
    QGridLayout* m_grid = nullptr;
    int m_rows = 0;
    std::array<forms::XpButton*, 3> m_buttonRow{};
    bool m_laidOut = false;
    bool m_watching = false;
    bool m_activeChild = false;
};

}  // namespace corvans
