// Where the keyboard focus is when a form shows, and what a refused button
// does to the focus and to the close image. Every form the menu reaches, in
// each document mode, opens in a 1366 x 768 main window with the focus in a
// visible, enabled box that takes what is typed; a check that runs when a
// button receives the focus runs once per arrival, not again when a message
// box hands the focus back, and the close image then still closes the form.

#include "admin/Backup.h"
#include "admin/frmIdentification.h"
#include "app/Commands.h"
#include "platform/forms/ChildForm.h"
#include "platform/forms/Messages.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/PictureButton.h"
#include "platform/report/frmViewReport.h"
#include "platform/forms/XpButton.h"
#include "shell/MainMenu.h"
#include "shell/SharedState.h"
#include "shell/frmMDICorvans.h"
#include "AdminSession.h"
#include "FormDriving.h"
#include "support/AnsweredBoxes.h"
#include "support/TestDatabase.h"
#include "platform/forms/SearchGrid.h"
#include "vouchers/frmJournalVoucher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

using namespace corvans;
using corvans::admin::setSaveFileDialog;
using corvans::test::closeImageOf;
using corvans::test::formInFront;
using corvans::test::nameOf;
using corvans::test::put;
using corvans::test::textOf;
using corvans::test::visibleChild;

namespace {

void settle()
{
    test::settleEvents();
}

// Messages shown as real boxes treat the focus: each is a window of its
// own that takes the activation while it shows and hands it back to the
// window that had it. Questions are answered from a queue (No when empty).
class BoxLikeMessages : public MessageService {
public:
    QStringList shown;
    QList<bool> answers;

    void critical(const QString& text) override { show(text); }
    void information(const QString& text) override { show(text); }
    bool question(const QString& text) override
    {
        show(text);
        return answers.isEmpty() ? false : answers.takeFirst();
    }
    int count(const QString& text) const { return int(shown.count(text)); }

private:
    void show(const QString& text)
    {
        shown << text;
        QPointer<QWidget> back = QApplication::activeWindow();
        QDialog box;
        box.resize(240, 120);
        box.show();
        box.activateWindow();
        if (!QTest::qWaitForWindowActive(&box))
            qWarning("the message box did not take the activation");
        box.hide();
        if (back) {
            back->activateWindow();
            if (!QTest::qWaitForWindowActive(back))
                qWarning("the window did not get the activation back");
        }
    }
};

// Installs the box-like messages for one test.
struct InstalledMessages {
    BoxLikeMessages* service;
    std::unique_ptr<MessageService> previous;
    InstalledMessages()
    {
        auto own = std::make_unique<BoxLikeMessages>();
        service = own.get();
        previous = setMessageService(std::move(own));
    }
    ~InstalledMessages() { setMessageService(std::move(previous)); }
    BoxLikeMessages* operator->() const { return service; }
};


// Counts the key presses that reach a widget.
struct KeySpy : QObject {
    int presses = 0;
    explicit KeySpy(QWidget* w) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            ++presses;
        return false;
    }
};


// Each command (with " accepted": the form an accepted password leads to),
// the form it shows and the box that then holds the focus.
const char* const kOpenings[][3] = {
    {"mnuCreateAccount", "frmPartyInfo", "mskPartyCode"},
    {"mnuModifyAccount", "frmModPartyInfo", "cmbPartyName"},
    {"mnujournalvoucher", "frmJournalVoucher", "mskDate"},
    {"mnuCashPaidVoucher", "frmJournalVoucher", "mskDate"},
    {"mnucashreceivedvoucher", "frmJournalVoucher", "mskDate"},
    {"mnuBankPaidVoucher", "frmJournalVoucher", "mskDate"},
    {"mnubankreceivedvoucher", "frmJournalVoucher", "mskDate"},
    {"mnuBonousCheque", "frmJournalVoucher", "mskDate"},
    {"mnuModifyVoucher", "frmJournalVoucher", "cmbModifyVoucherType"},
    {"mnuPostDatedCheque", "frmPostDatedCheque", "cmbPartyName"},
    {"mnuModifyPostDatedCheque", "frmModifyPostDatedCheque", "txtVoucherNo"},
    {"mnuDebitCreditAccount", "frmDBCRAccount", "mskPartyCode"},
    {"mnuPOpeningBalance", "frmOpeningBalance", "cmbPartyName"},
    {"mnuPModifyBalance", "frmIdentification", "txtUserName"},
    {"mnuPModifyBalance accepted", "frmOpeningBalance", "cmbMPartyName"},
    {"mnuPrintVoucher", "frmPrintVoucher", "mskDate"},
    {"mnuCashBookBetweenTwoDates", "frmCashBook", "mskDateFrom"},
    {"mnuDailyJournalVoucher", "frmPrintVoucher", "mskDateFrom"},
    {"mnuRecordTracking", "frmPrintVoucher", "mskDateFrom"},
    {"mnuVoucherListing", "frmPrintVoucher", "mskDateFrom"},
    {"mnuDebitListReceive", "frmProfitAndLoss", "mskDateFromDebitList"},
    {"mnuCreditListPayable", "frmProfitAndLoss", "mskDateFromCreditList"},
    {"mnuTrialBalance", "frmTrialBalance", "optWithoutContact"},
    {"mnuPartPosition", "frmPartyPosition", "optReceivableCustomers"},
    {"mnuExpenseReport", "frmExpenseReport", "mskDateFrom"},
    {"mnuLedgerOfaccount", "frmPartySearch", "mskPartyCode"},
    {"mnuProfitAndLoss", "frmProfitAndLoss", "mskDateFrom"},
    {"mnuRecoveryReports", "frmRecoveryReports", "mskDateFrom"},
    {"mnuComparisonReports", "frmComparisonReports", "optExpense"},
    {"mnuAgingReport", "frmAgeingReport", "mskDateFrom"},
    {"mnuEnterItemCoding", "frmItemCoding", "mskItemCode"},
    {"mnuModifyItemCoding", "frmModifyItemCoding", "cmbItemName"},
    // A deal book's number is locked in enter mode: its date comes first.
    {"mnuEnterPurchaseSodaBook", "frmPurchaseSodaBook", "mskDate"},
    {"mnuModifyPurchaseSodaBook", "frmPurchaseSodaBook", "txtInvoiceNo"},
    {"mnuDeletePurchaseSodaBook", "frmPurchaseSodaBook", "txtInvoiceNo"},
    {"mnuViewPurchaseSodaBook", "frmPurchaseRegister", "optPurchaseSodaBook"},
    // The locked voucher type box before the number is passed over.
    {"mnuEnterPurchaseInvoice", "frmPurchaseInvoice", "txtInvoiceNo"},
    {"mnuModifyPurchaseInvoice", "frmPurchaseInvoice", "txtInvoiceNo"},
    {"mnuDeletePurchaseInvoice", "frmPurchaseInvoice", "txtInvoiceNo"},
    {"mnuEnterPurchaseChana", "frmPurchaseChana", "txtInvoiceNo"},
    {"mnuModifyPurchaseChana", "frmPurchaseChana", "txtInvoiceNo"},
    {"mnuDeletePurchaseChana", "frmPurchaseChana", "txtInvoiceNo"},
    {"mnuViewPurchaseRegister", "frmPurchaseRegister", "optPurchaseRegister"},
    {"mnuViewPurchaseInvoiceRegister", "frmPurchaseRegister", "optPurchaseInvoiceRegister"},
    {"mnuViewPurchaseRegisterChana", "frmPurchaseRegister", "optPurchaseRegisterChana"},
    {"mnuViewPurchaseInvoiceChana", "frmPurchaseRegister", "optPurchaseInvoiceChana"},
    {"mnuEnterSaleSodaBook", "frmSaleSodaBook", "mskDate"},
    {"mnuModifySaleSodaBook", "frmSaleSodaBook", "txtInvoiceNo"},
    {"mnuDeleteSaleSodaBook", "frmSaleSodaBook", "txtInvoiceNo"},
    {"mnuViewSaleSodaBook", "frmSaleRegister", "optSaleSodaBook"},
    {"mnuEnterSaleInvoice", "frmSaleInvoice", "cmbSaleType"},
    {"mnuModifySaleInvoice", "frmSaleInvoice", "cmbSaleType"},
    {"mnuDeleteSaleInvoice", "frmSaleInvoice", "cmbSaleType"},
    {"mnuSaleKara", "frmSaleKara", "txtInvoiceNo"},
    {"mnuModifySaleKara", "frmSaleKara", "txtInvoiceNo"},
    {"mnuDeleteSaleKara", "frmSaleKara", "txtInvoiceNo"},
    {"mnuViewSaleInvoice", "frmInvoiceSearch", "optSaleInvoiceAll"},
    {"mnuViewSaleRegister", "frmSaleRegister", "optSaleRegister"},
    {"mnuEnterBrokeryInvoice", "frmBrokeryInvoice", "txtInvoiceNo"},
    {"mnuModifyBrokeryInvoice", "frmBrokeryInvoice", "txtInvoiceNo"},
    {"mnuDeleteBrokeryInvoice", "frmBrokeryInvoice", "txtInvoiceNo"},
    {"mnuCreateNewUser", "frmUser", "txtNewUser"},
    {"mnuChangePassword", "frmUser", "txtUserName"},
    {"mnuUpdateUser", "frmIdentification", "txtUserName"},
    {"mnuUpdateUser accepted", "frmUser", "txtNewUser"},
    {"mnuEnterCareofPerson", "frmCareOf", "txtName"},
    {"mnuClosingDate", "frmIdentification", "txtUserName"},
    {"mnuClosingDate accepted", "frmClosingDate", "mskDate"},
    {"mnuEndYearProcessing", "frmIdentification", "txtUserName"},
    {"mnuEndYearProcessing accepted", "frmClosingDate", "mskDate"},
};


// The report windows open now.
QList<report::frmViewReport*> viewers()
{
    QList<report::frmViewReport*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* viewer = qobject_cast<report::frmViewReport*>(w); viewer && viewer->isVisible())
            shown << viewer;
    return shown;
}

const QString kClosedDate = QStringLiteral("Sorry, you enter wrong date because data has closed at this date");
using test::kAhmadUrdu;
using test::kBilalUrdu;
using test::kBrokerUrdu;
using test::kChanaUrdu;
using test::kExpenseUrdu;

using Entries = QList<QPair<QString, QString>>;

// A button refused once, and the entry then put right: what the form holds
// before the first press (one box wrong), the refusal and where it puts the
// focus, the box and the text that put it right, and what the one press
// after that does: its message, and its rows ("viewer": a report shows).
struct RefusedPress {
    const char* name;
    QString command;
    QString button;
    Entries entries;
    QString refusal;
    QString refusedFocus;  // the button itself when the focus stays there
    QString fixBox;
    QString fix;
    QString done;
    QString rows;  // SQL giving a count that the press makes 1, or "viewer"
    bool lineFirst = false;  // a voucher line is added and picked first
};

const Entries kPurchaseInvoice = {
    {"mskDate", "10/07/2026"}, {"utSellerName", kAhmadUrdu}, {"utBrokerName", kBrokerUrdu},
    {"utItemName", kChanaUrdu}, {"utIncomeName", kExpenseUrdu}, {"txtQuantity", "3"}, {"txtRate", "0"},
    {"txtWeight", "300"}};

const QList<RefusedPress>& refusedPresses()
{
    static const QList<RefusedPress> rows = {
        {"voucher ADD NEW", "mnujournalvoucher", "cmdNew",
         {{"utPartyName", kAhmadUrdu}, {"txtAmount", "0.5"}, {"cmbDBCR", "DR"}},
         "Amount is missing, please enter amount", "txtAmount", "txtAmount", "1000",
         "Party has Debited/Credited successfully",
         "SELECT COUNT(*) FROM tblPartyBalanceEmpty WHERE PartyDR = 1000"},
        {"voucher ADD NEW, party", "mnuCashPaidVoucher", "cmdNew",
         {{"utPartyName", "NOBODY"}, {"txtAmount", "700"}},
         "Party name not found, please enter correct party name", "cmdNew", "utPartyName", kBilalUrdu,
         "Party has Debited/Credited successfully",
         "SELECT COUNT(*) FROM tblPartyBalanceEmpty WHERE PartyDR = 700"},
        {"voucher MODIFY", "mnuCashPaidVoucher", "cmdModify", {{"txtAmount", "-5"}},
         "Amount is missing, please enter amount", "txtAmount", "txtAmount", "2000",
         "Party has modified successfully", "SELECT COUNT(*) FROM tblPartyBalanceEmpty WHERE PartyDR = 2000", true},
        // The count of lines gone.
        {"voucher DELETE", "mnuCashPaidVoucher", "cmdDelete", {{"utPartyName", "NOBODY"}},
         "Party name not found, please enter correct party name", "cmdDelete", "utPartyName", kAhmadUrdu,
         "Party has deleted successfully", "SELECT 1 - COUNT(*) FROM tblPartyBalanceEmpty", true},
        {"cheque SAVE", "mnuPostDatedCheque", "cmdSave",
         {{"cmbPartyName", "AHMAD TRADERS"}, {"mskDate", "31/12/2020"}, {"mskChequeDate", "15/09/2026"},
          {"txtDesc", "RENT"}, {"txtAmount", "10"}, {"cmbBankName", "CITY BANK"}},
         kClosedDate, "mskDate", "mskDate", "01082026", "Post dated cheque has saved successfully.",
         "SELECT COUNT(*) FROM tblPostDatedCheque"},
        {"purchase invoice SAVE", "mnuEnterPurchaseInvoice", "cmdOkay", kPurchaseInvoice,
         "Rate can not be zero, Please enter rate.", "txtRate", "txtRate", "2000", "Purchase Invoice has saved successfully",
         "SELECT COUNT(*) FROM tblPurchaseInvoice"},
        {"purchase soda book SAVE", "mnuEnterPurchaseSodaBook", "cmdOkay",
         {{"mskDate", "05/07/2026"}, {"utBrokerName", kAhmadUrdu}, {"utSellerName", kAhmadUrdu},
          {"utItemName", kChanaUrdu}, {"txtQuantity", "100"}, {"txtRate", "2500"}, {"txtPRate", "2450"}},
         "Broker and Party name are same, system will not allow this entry.", "utBrokerName", "utBrokerName", kBrokerUrdu, "Soda Book has saved successfully",
         "SELECT COUNT(*) FROM tblPurchaseSodaBook"},
        {"ledger", "mnuLedgerOfaccount", "cmdLedgerOfAccount", {{"mskPartyCode", "99-99-999"}},
         "Party name not found, please enter correct party name", "cmdLedgerOfAccount", "mskPartyCode", "10100001", "",
         "viewer"},
        {"cash book PRINT", "mnuCashBookBetweenTwoDates", "cmdCashBook", {{"mskDateTo", "31/07/2026"}, {"mskDateFrom", "31/02/2026"}},
         "Wrong date, please enter correct date", "mskDateFrom", "mskDateFrom", "01072026", "", "viewer"},
        {"profit and loss PRINT", "mnuProfitAndLoss", "cmdProfitAndLoss", {{"mskDateTo", "31/07/2026"}, {"mskDateFrom", "31/02/2026"}},
         "Wrong date, please enter correct date", "mskDateFrom", "mskDateFrom", "01072026", "", "viewer"},
    };
    return rows;
}

}  // namespace

class TestFormFocus : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db;
    std::unique_ptr<frmMDICorvans> m_window;
    std::function<QString(QWidget*, const QString&, const QString&)> m_saveDialog;

    frmMDICorvans& window() { return *m_window; }

    // Waits, as a user does, until the main window is active again after a
    // message box; the window manager hands the activation back in its own
    // time, and a user whom it does not reach clicks the window.
    void backToTheMainWindow()
    {
        if (!QTest::qWaitForWindowActive(m_window.get(), 2000))
            m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        settle();
    }

    // The command, and for the forms behind the password check the command
    // the accepted password leads to.
    QWidget* open(const QString& command) { return test::openByCommand(window(), command); }

private slots:
    void init()
    {
        m_db = test::logOnAdministrator();
        m_db->db().exec(QStringLiteral("INSERT INTO tblClosingDate (ClosingDate) VALUES (?)"), {QDate(2020, 12, 31)});
        m_saveDialog = setSaveFileDialog([](QWidget*, const QString&, const QString&) { return QString(); });
        m_window = test::shownMainWindow();
        QVERIFY(m_window);
    }
    void cleanup()
    {
        m_window.reset();
        settle();
        setSaveFileDialog(m_saveDialog);
        DbConnection = nullptr;
        m_db.reset();
    }

    void everyFormOpensReadyToType_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("focus");
        for (const auto& row : kOpenings)
            QTest::newRow(row[0]) << QString::fromLatin1(row[0]) << QString::fromLatin1(row[1])
                                  << QString::fromLatin1(row[2]);
    }

    void everyFormOpensReadyToType()
    {
        QFETCH(QString, command);
        QFETCH(QString, form);
        QFETCH(QString, focus);
        InstalledMessages shown;
        QWidget* shownForm = open(command);
        QVERIFY(shownForm);
        QCOMPARE(shownForm->objectName(), form);
        QWidget* box = QApplication::focusWidget();
        QCOMPARE(nameOf(box), focus);
        QVERIFY(shownForm->isAncestorOf(box));
        QVERIFY(box->isVisible());
        QVERIFY(box->isEnabled());
        QVERIFY(shown->shown.isEmpty());
        // In a group of options the focus is on the one that is on, so a
        // Space keeps the report the command chose.
        if (auto* option = qobject_cast<QRadioButton*>(box)) {
            QVERIFY(option->isChecked());
            QTest::keyClick(window().windowHandle(), Qt::Key_Space);
            QVERIFY(option->isChecked());
        }
        // What is typed into the main window reaches that box, and a text
        // box shows it.
        KeySpy spy(box);
        const QString before = textOf(box);
        for (const char key : {'3', '7', 'A'})
            QTest::keyClick(window().windowHandle(), key);
        QCOMPARE(spy.presses, 3);
        const auto* combo = qobject_cast<QComboBox*>(box);
        if (qobject_cast<QLineEdit*>(box) || (combo && combo->isEditable()))
            QVERIFY2(textOf(box) != before, qPrintable(textOf(box)));
    }

    // No command that shows a child form is left out of the table above.
    void theTableCoversEveryForm()
    {
        InstalledMessages shown;
        QStringList missing;
        QSet<QString> rows;
        for (const auto& row : kOpenings)
            rows.insert(QString::fromLatin1(row[0]));
        for (const MenuEntry& e : menuEntries()) {
            const QString name = QString::fromLatin1(e.name);
            if (!window().hasCommand(name))
                continue;
            window().runCommand(name);
            settle();
            if (QMdiSubWindow* sub = window().mdiArea()->activeSubWindow()) {
                if (sub->isVisible() && !rows.contains(name))
                    missing << name;
                delete sub;
                settle();
            }
            // A report window the command opened goes; the main window is
            // the active one again.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w != m_window.get() && w->isVisible())
                    w->close();
            window().activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
    }

    // CASH PAID, ADD NEW with no party: refused once, the focus stays on
    // ADD NEW and keys go on from there; the close image then closes the
    // form after its question, without the refusal again.
    void aRefusedLineLeavesTheVoucherFormClosable()
    {
        InstalledMessages shown;
        const QString partyNotFound = QStringLiteral("Party name not found, please enter correct party name");
        QWidget* form = open(QStringLiteral("mnuCashPaidVoucher"));
        QVERIFY(form);
        auto& f = window().childForm<frmJournalVoucher>();
        QPointer<QMdiSubWindow> sub = forms::subWindowOf(&f);

        f.cmbDBCR->setFocus(Qt::TabFocusReason);
        settle();
        QTest::keyClick(window().windowHandle(), Qt::Key_Tab);
        settle();
        QCOMPARE(shown->shown, QStringList{partyNotFound});
        QCOMPARE(QApplication::focusWidget(), f.cmdNew);

        // Keys are not lost: Shift+Tab steps back, and Tab arrives at ADD
        // NEW anew, which checks again, once.
        QTest::keyClick(window().windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
        settle();
        QCOMPARE(QApplication::focusWidget(), f.cmbDBCR);
        QTest::keyClick(window().windowHandle(), Qt::Key_Tab);
        settle();
        QCOMPARE(QApplication::focusWidget(), f.cmdNew);
        QCOMPARE(shown->count(partyNotFound), 2);

        // A real box would swallow the release: nothing shows on the press.
        QTest::mousePress(f.titleImages.cancel, Qt::LeftButton);
        settle();
        QCOMPARE(shown->shown.size(), 2);
        shown->answers << false;
        QTest::mouseRelease(f.titleImages.cancel, Qt::LeftButton);
        settle();
        QCOMPARE(shown->shown.last(), QStringLiteral("Are you sure you want to close this voucher"));
        QVERIFY(sub);
        shown->answers << true;
        QTest::mouseClick(f.titleImages.cancel, Qt::LeftButton);
        settle();
        QVERIFY(!sub);
        QCOMPARE(shown->count(partyNotFound), 2);
    }

    // Each button that checks on receiving the focus, refused: the close
    // image still closes its form (after the form's question, if it asks).
    void theCloseImageClosesAfterARefusal_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("button");
        const char* rows[][2] = {
            {"mnuEnterPurchaseInvoice", "cmdOkay"},   {"mnuModifyPurchaseInvoice", "cmdModify"},
            {"mnuEnterPurchaseChana", "cmdOkay"},     {"mnuModifyPurchaseChana", "cmdModify"},
            {"mnuEnterPurchaseSodaBook", "cmdOkay"},  {"mnuModifyPurchaseSodaBook", "cmdModify"},
            {"mnuEnterSaleSodaBook", "cmdOkay"},      {"mnuModifySaleSodaBook", "cmdModify"},
            {"mnuEnterSaleInvoice", "cmdOkay"},       {"mnuModifySaleInvoice", "cmdModify"},
            {"mnuSaleKara", "cmdOkay"},               {"mnuModifySaleKara", "cmdModify"},
            {"mnuEnterBrokeryInvoice", "cmdOkay"},    {"mnuModifyBrokeryInvoice", "cmdModify"},
            {"mnuCashPaidVoucher", "cmdNew"},         {"mnuCashPaidVoucher", "cmdModify"},
            {"mnuCashPaidVoucher", "cmdDelete"},      {"mnujournalvoucher", "cmdNew"},
            {"mnuPostDatedCheque", "cmdSave"},
            {"mnuLedgerOfaccount", "cmdLedgerOfAccount"},
        };
        for (const auto& row : rows)
            QTest::addRow("%s %s", row[0], row[1]) << QString::fromLatin1(row[0]) << QString::fromLatin1(row[1]);
    }

    void theCloseImageClosesAfterARefusal()
    {
        QFETCH(QString, command);
        QFETCH(QString, button);
        InstalledMessages shown;
        QWidget* form = open(command);
        QVERIFY(form);
        QPointer<QMdiSubWindow> sub = forms::subWindowOf(form);
        QAbstractButton* target = nullptr;
        for (auto* b : form->findChildren<QAbstractButton*>(button))
            if (b->isVisible())
                target = b;
        QVERIFY(target);
        target->setFocus(Qt::TabFocusReason);
        settle();
        QVERIFY2(!shown->shown.isEmpty(), "the button refused nothing");
        const QStringList refused = shown->shown;

        forms::TitleImage* close = closeImageOf(form);
        QVERIFY(close);
        QTest::mousePress(close, Qt::LeftButton);
        settle();
        QCOMPARE(shown->shown, refused);
        shown->answers << true;  // the voucher form asks first
        QTest::mouseRelease(close, Qt::LeftButton);
        settle();
        QVERIFY2(!sub, qPrintable(shown->shown.join(QStringLiteral(" / "))));
        for (qsizetype i = refused.size(); i < shown->shown.size(); ++i)
            QVERIFY2(!refused.contains(shown->shown[i]), qPrintable(shown->shown[i]));
    }

    // A button refused once, on a desktop whose windows activate in their
    // own time: with the entry put right, one press does the button's job,
    // by the mouse, or by Tab onto it and Space or Enter; a first refusal
    // by Tab is put right by one click too.
    void onePressAfterARefusal_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        const auto& rows = refusedPresses();
        for (int i = 0; i < rows.size(); ++i) {
            QTest::addRow("%s, mouse", rows[i].name) << i << "mouse" << "mouse";
            QTest::addRow("%s, Tab and Space", rows[i].name) << i << "mouse" << "space";
            QTest::addRow("%s, Tab and Enter", rows[i].name) << i << "mouse" << "enter";
            QTest::addRow("%s, refused by Tab", rows[i].name) << i << "tab" << "mouse";
        }
    }

    void onePressAfterARefusal()
    {
        QFETCH(int, row);
        QFETCH(QString, first);
        QFETCH(QString, second);
        const RefusedPress& r = refusedPresses()[row];
        test::AnsweredBoxes boxes;
        QWidget* form = open(r.command);
        QVERIFY(form);
        if (r.lineFirst) {
            auto& f = window().childForm<frmJournalVoucher>();
            put(form, QStringLiteral("utPartyName"), kAhmadUrdu);
            put(form, QStringLiteral("txtAmount"), QStringLiteral("1000"));
            boxes.click(f.cmdNew);
            QTRY_COMPARE(boxes.shown(), QStringList{QStringLiteral("Party has Debited/Credited successfully")});
            backToTheMainWindow();
            f.dgVoucher->setCurrentRow(0);
            emit f.dgVoucher->rowActivated(0);
            settle();
            QCOMPARE(f.txtAmount->text(), QStringLiteral("1000"));
            boxes.clear();
        }
        for (const auto& [name, text] : r.entries)
            put(form, name, text);
        auto* button = qobject_cast<QAbstractButton*>(visibleChild(form, r.button));
        QVERIFY(button);
        const auto count = [&] {
            return r.rows == QLatin1String("viewer") ? int(viewers().size())
                                                      : m_db->db().scalar(r.rows).toInt();
        };
        QCOMPARE(count(), 0);

        if (first == QLatin1String("mouse"))
            boxes.click(button);
        else
            button->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(boxes.shown().join(QStringLiteral(" | ")), r.refusal);
        backToTheMainWindow();
        QCOMPARE(nameOf(QApplication::focusWidget()), r.refusedFocus);
        QCOMPARE(count(), 0);

        // The user puts the entry right where it is wrong ...
        QWidget* fixBox = visibleChild(form, r.fixBox);
        QVERIFY(fixBox);
        if (QApplication::focusWidget() != fixBox)
            boxes.click(fixBox);
        QCOMPARE(QApplication::focusWidget(), fixBox);
        if (auto* combo = qobject_cast<QComboBox*>(fixBox)) {
            combo->setCurrentText(r.fix);  // picked from the list
        } else {
            qobject_cast<QLineEdit*>(fixBox)->selectAll();
            QTest::keyClicks(fixBox, r.fix);
        }
        // ... and presses the button once.
        if (second == QLatin1String("mouse")) {
            boxes.click(button);
        } else {
            for (int tabs = 0; QApplication::focusWidget() != button && tabs < 40; ++tabs) {
                QTest::keyClick(m_window->windowHandle(), Qt::Key_Tab);
                settle();
            }
            QCOMPARE(QApplication::focusWidget(), button);
            QCOMPARE(boxes.shown().join(QStringLiteral(" | ")), r.refusal);  // no check refused on the way
            QTest::keyClick(m_window->windowHandle(),
                            second == QLatin1String("space") ? Qt::Key_Space : Qt::Key_Return);
        }
        QStringList expected{r.refusal};
        if (!r.done.isEmpty())
            expected << r.done;
        QTRY_COMPARE(boxes.shown().join(QStringLiteral(" | ")), expected.join(QStringLiteral(" | ")));
        QTRY_COMPARE(count(), 1);
        for (auto* viewer : viewers())
            viewer->close();
        settle();
    }

    // A search grid holds the focus only while it shows: hidden again, it
    // gives the focus back to the box that opened it.
    void aHiddenSearchGridGivesTheFocusBack()
    {
        InstalledMessages shown;
        QVERIFY(open(QStringLiteral("mnuCashPaidVoucher")));
        auto& f = window().childForm<frmJournalVoucher>();
        f.party.name->setFocus(Qt::TabFocusReason);
        settle();
        QTest::keyClick(f.party.name, Qt::Key_Escape);
        settle();
        QVERIFY(f.dgSearch->isVisible());
        QVERIFY(f.dgSearch->isAncestorOf(QApplication::focusWidget()));
        f.dgSearch->hide();
        settle();
        QCOMPARE(QApplication::focusWidget(), f.party.name);
    }
};

QTEST_MAIN(TestFormFocus)
#include "tst_formfocus.moc"
