#pragma once
// OPENING BALANCE: one child window with two frames, one visible at a time.
// The NEW frame (frOuterOpeningBalance) saves the opening balance of an
// account that has none; the MODIFY frame (frOuterModifyBalance) loads an
// account's opening balance and rewrites it.
//
// OPENING BALANCE shows the NEW frame (showNewFrame); MODIFY BALANCE, after
// re-authentication, shows the MODIFY frame (showModifyFrame).

#include "masterdata/OpeningBalance.h"
#include "masterdata/PanelForm.h"

#include <QDate>
#include <optional>


namespace corvans {

class frmOpeningBalance : public PanelForm {
    Q_OBJECT
public:
    explicit frmOpeningBalance(QWidget* parent = nullptr);

    // The OPENING BALANCE command: the NEW frame in front with today's date,
    // the form shown and brought to the front, the focus in the name box.
    void showNewFrame();
    // The MODIFY BALANCE command after a successful re-authentication: the
    // MODIFY frame in front, its name list holding the accounts that have an
    // opening row (the text emptied), the form shown and brought to the
    // front, the focus in the name box.
    void showModifyFrame();

    // Every time the form becomes the active child window: both name lists
    // are refilled with the accounts and the first one is chosen in each.
    void Activate();

    // The boxes of one frame; each frame has its own, below.
    struct FrameBoxes {
        forms::NameCode party;
        forms::MaskEdit* date = nullptr;
        QLineEdit* balance = nullptr;
        QComboBox* side = nullptr;
    };

    // panel: the NEW frame, frOuterOpeningBalance, frOpeningBalance with
    // lblOpeningBalance, Frame2 and frButton.
    forms::NameCode party;  // cmbPartyName, mskPartyCode
    forms::MaskEdit* mskDate = nullptr;
    QLineEdit* txtBalance = nullptr;
    QComboBox* cmbDBCR = nullptr;
    forms::XpButton* cmdOpeningBalance = nullptr;
    forms::XpButton* cmdAddParty = nullptr;
    forms::XpButton* cmdOCancel = nullptr;

    // MODIFY frame: frOuterModifyBalance, frMBalance with lblModifyBalance,
    // Frame4 and frButton1.
    forms::Panel modifyPanel;
    forms::NameCode modifyParty;  // cmbMPartyName, mskMPartyCode
    forms::MaskEdit* mskMDate = nullptr;
    QLineEdit* txtMBalance = nullptr;
    QComboBox* cmbMDBCR = nullptr;
    forms::XpButton* cmdModifyBalance = nullptr;
    forms::XpButton* cmdCancel = nullptr;

    forms::SearchGrid* dgOBSearch = nullptr;
    forms::SearchGrid* dgMBSearch = nullptr;

protected:
    // The NEW frame as every panel form has it, the MODIFY frame in the same
    // place, each with its search grid below it.
    void layOutPanel() override;

private:
    void buildNewFrame();
    void buildModifyFrame();
    void wireAccountBoxes(QComboBox* name, forms::MaskEdit* code, forms::SearchGrid* grid,
                          bool modifyFrame);
    void newCodeLookup();
    void modifyLookupAndLoad();
    // What SAVE and MODIFY check on their frame's boxes before they write:
    // the entry rules, the code on file, the date against the closing date.
    // The date to write under, or nothing once a refusal has been shown.
    static opening::Entry entryOf(const FrameBoxes& boxes);
    std::optional<QDate> checkFrame(opening::Frame frame, const FrameBoxes& boxes);
    void save();
    void modify();
    void showMe();
};

}  // namespace corvans
