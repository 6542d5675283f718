#pragma once
// The voucher form: cash paid, cash received, bank paid, bank received,
// bounce-cheque and journal vouchers are entered, modified and deleted here,
// line by line. The entry panel edits a voucher's header and lines; the
// search panel picks a posted voucher to modify. The lines live in the
// log-on's scratch rows (VoucherStore) until OKAY posts them.
//
// The form wires the fields to the voucher's computation and its store and
// shows the messages; it computes nothing and writes no SQL itself.

#include "platform/core/Decimal.h"
#include "platform/forms/FormTypes.h"

#include <QDate>
#include <QString>
#include <QWidget>
#include <optional>

namespace corvans {

namespace vouchers {
enum class LineAction;
enum class Refusal;
class VoucherStore;
}  // namespace vouchers

class frmJournalVoucher : public QWidget {
    Q_OBJECT
public:
    explicit frmJournalVoucher(QWidget* parent = nullptr);
    ~frmJournalVoucher() override;

    // The entry panel: frOuterVoucher, below frTitle with lblTitle (the
    // form's title, over either panel), and frSave.
    forms::Panel panel;
    forms::TitleImages titleImages;

    forms::MaskEdit* mskDate = nullptr;
    QComboBox* cmbVoucherType = nullptr;
    QLineEdit* txtVoucherNo = nullptr;
    QLineEdit* txtInvoiceNo = nullptr;
    forms::NameCode party;  // utPartyName, txtPartyCode
    QLineEdit* txtBalance = nullptr;
    forms::SearchGrid* dgSearch = nullptr;
    forms::UrduPair description;  // txtDesc, utDesc
    QLineEdit* txtAmount = nullptr;
    QComboBox* cmbDBCR = nullptr;
    QFrame* frDebitButton = nullptr;
    forms::XpButton* cmdNew = nullptr;
    forms::XpButton* cmdModify = nullptr;
    forms::XpButton* cmdDelete = nullptr;
    forms::SearchGrid* dgVoucher = nullptr;
    QLineEdit* txtTotalDebit = nullptr;
    QLineEdit* txtTotalCredit = nullptr;
    QLabel* lblPCashInHand = nullptr;
    QLineEdit* txtPCashInHand = nullptr;
    QLabel* lblCCashInHand = nullptr;
    QLineEdit* txtCCashInHand = nullptr;
    forms::XpButton* cmdModifyVoucher = nullptr;  // OKAY
    forms::XpButton* cmdDeleteVoucher = nullptr;  // DELETE
    forms::XpButton* cmdAddParty = nullptr;       // ADD A/C

    // The search panel: frOuterVoucherNo, frVoucherNo with lblVoucherNo, and
    // frButton.
    forms::Panel searchPanel;
    QComboBox* cmbModifyVoucherType = nullptr;
    QLineEdit* txtShowVoucherNo = nullptr;
    forms::MaskEdit* mskDateModifyVoucher = nullptr;
    forms::XpButton* cmdVoucherNoOkay = nullptr;   // SEARCH
    forms::XpButton* cmdVoucherNoCancel = nullptr;  // CANCEL

    // --- what the main window's commands do to the form ----------------------
    // Readies the form for a new voucher of the type, taking up the user's
    // lines of that type left from an earlier entry.
    void PrepareVoucherEntry(const QString& voucherType);
    // The voucher commands' type: the type box holds it alone.
    void SetVoucherType(const QString& voucherType);
    // MODIFY VOUCHER: the user's lines emptied, the search panel shown.
    void ShowModifyVoucher();

    // --- operations (public so that tests can run them as the events do) ----
    bool ValidateVoucherLine(vouchers::LineAction action, bool report = true);
    bool CheckLineSide(bool report = true);
    void AddVoucherLine();
    void ModifyVoucherLine();
    void DeleteVoucherLine();
    void PickVoucherLine();
    void RefreshVoucherGrid();
    void ShowVoucherTotals(bool withoutCash, bool zeroWhenNone);
    void ShowCurrentCash();
    void ShowPreviousCash(const std::optional<QDate>& before);
    void ChangeVoucherType();
    void LeaveVoucherDate();
    void ShowAccountForName(bool withBalance);
    void OpenAccountSearch();
    void PickAccountFromSearch();
    void SaveVoucher();
    void DeleteVoucher();
    bool ValidateVoucherSearch(bool report = true);
    void SearchVoucher();
    // Closes the form through its closing question.
    void Unload();

    long long currentSrNo() const { return m_currentSrNo; }
    // The line MODIFY and DELETE act on: the line last added or picked; 0
    // when none is (after a search, a load or a save).
    long long currentLine() const { return m_currentLine; }
    QString searchMode() const { return m_searchMode; }
    // The voucher on the form: NEW or MODIFY, and the date it is saved
    // under (null while its box holds no date).
    QString voucherMode() const { return m_voucherMode; }
    QDate voucherDate() const { return m_voucherDate; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // After a line was added, changed or deleted and the totals shown: the
    // cash in hand anew for a cash voucher (the cash box of another voucher
    // emptied or kept), the message, the amount emptied and the focus on
    // the account for the next line, the grid refilled.
    enum class OtherCash { Cleared, Kept };
    void lineDone(const QString& message, OtherCash otherCash);
    // MODIFY and DELETE of a line: the line passes its checks and is one
    // that was added or picked (else the focus goes to the grid).
    bool lineReadyFor(vouchers::LineAction action);
    void buildControls();
    void wireControls();
    void Form_Load();
    vouchers::VoucherStore store() const;
    // The entry panel is up (not the search panel).
    bool entryPanelShown() const;
    // Shows the message of a refusal and puts the focus where it belongs.
    // `storeText`: the store's message for a refusal that carries one, the
    // unknownAccount() of UnknownAccount and the cashLineRefusal() of
    // CashTooLong (the focus stays where it is, as for an unbalanced voucher:
    // the lines make the sum, and the grid is where one is changed).
    void reportRefusal(vouchers::Refusal refusal, const QString& storeText = {});

    long long m_currentSrNo = 0;   // CurrentSrNo: the line counter
    long long m_currentLine = 0;   // the current line, 0 for none
    QString m_searchMode;          // SearchMode
    QString m_voucherMode;         // "NEW" or "MODIFY"
    QDate m_voucherDate;           // the date the lines are written under
    QDate m_oldVoucherDate;        // the date the modified voucher was posted under
    // The cash in hand before this voucher: the magnitude and its side.
    Decimal m_cashBalance;
    QString m_cashBalanceSide;
    bool m_laidOut = false;
};

}  // namespace corvans
