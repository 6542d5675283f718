// The forms of the comparison, account, voucher and party-position reports
// and the search command, as a user works them: the menu commands that
// prepare them, their checks (one message, the focus where it belongs), and
// their prints, read back from the viewer's pages.

#include "AccountReportsFixture.h"
#include "ReportFormFixture.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/SearchGrid.h"
#include "platform/forms/XpButton.h"
#include "platform/report/frmViewReport.h"
#include "reports/AccountAndVoucherCommands.h"
#include "reports/frmComparisonReports.h"
#include "reports/frmPartyPosition.h"
#include "reports/frmPartySearch.h"
#include "reports/frmPrintVoucher.h"
#include "reports/frmSearch.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

using namespace corvans;
using namespace corvans::test;

namespace {

const QString kYearMissing = QStringLiteral("Year is missing, please enter proper year");
const QString kWrongDate = QStringLiteral("Wrong date, please enter correct date");

// The button receives the focus and is clicked, as a mouse does.
void press(forms::XpButton* button)
{
    button->setFocus();
    QApplication::processEvents();
    button->click();
    QApplication::processEvents();
}

// The viewer windows open now, by caption.
QList<report::frmViewReport*> viewers(const QString& caption)
{
    QList<report::frmViewReport*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<report::frmViewReport*>(w); v && v->isVisible() && v->windowTitle() == caption)
            found << v;
    return found;
}

QString firstPage(report::frmViewReport* viewer)
{
    return report::pageDump(viewer->report()->page(0));
}

void closeViewers()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<report::frmViewReport*>(w))
            v->close();
    QApplication::processEvents();
}

// A customer with an opening balance and two receipts, a sale to a buyer
// through the business as broker, and vouchers of three types.
void fixtureYear(db::Database& db)
{
    addAccount(db, QStringLiteral("17-10-001"), QStringLiteral("AHMAD TRADERS"), QStringLiteral("احمد ٹریڈرز"));
    addAccount(db, QStringLiteral("19-10-001"), QStringLiteral("CASH IN HAND"), QStringLiteral("کیش"));
    addAccount(db, QStringLiteral("21-10-001"), QStringLiteral("SALARIES"), QStringLiteral("تنخواہ"));
    postLine(db, {QStringLiteral("JV"), 0, QDate(2025, 1, 1), QStringLiteral("17-10-001"), dec("5000"), 0,
                  QStringLiteral("OPENING BALANCE")});
    postVoucher(db, QStringLiteral("CR"), 1, QDate(2025, 2, 3), QStringLiteral("19-10-001"),
                QStringLiteral("17-10-001"), dec("1500"), QStringLiteral("FIRST RECEIPT"));
    postVoucher(db, QStringLiteral("CR"), 2, QDate(2025, 3, 4), QStringLiteral("19-10-001"),
                QStringLiteral("17-10-001"), dec("2500"), QStringLiteral("SECOND RECEIPT"));
    postVoucher(db, QStringLiteral("CP"), 1, QDate(2025, 3, 5), QStringLiteral("21-10-001"),
                QStringLiteral("19-10-001"), dec("700"), QStringLiteral("MARCH SALARY"));
    postVoucher(db, QStringLiteral("BC"), 1, QDate(2025, 3, 6), QStringLiteral("17-10-001"),
                QStringLiteral("19-10-001"), dec("100"), QStringLiteral("BOUNCED"));
}

}  // namespace

class TestAccountVoucherForms : public QObject {
    Q_OBJECT
    std::unique_ptr<ReportFormFixture> f;

    // The viewers closed, the main window active again.
    void backToMainWindow()
    {
        closeViewers();
        f->window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f->window.get()));
    }

    template <class Form>
    Form* run(const char* command)
    {
        f->window->runCommand(QString::fromLatin1(command));
        QApplication::processEvents();
        return f->shownForm<Form>();
    }

private slots:
    void init()
    {
        f = std::make_unique<ReportFormFixture>();
        fixtureYear(f->db());
        QCOMPARE(ledgerDifference(f->db()), dec("5000"));  // the opening row alone stands on one side
        registerAccountAndVoucherCommands(*f->window);
        QVERIFY(f->showWindow());
    }
    void cleanup()
    {
        closeViewers();
        f.reset();
    }

    // Each command opens its form, prepared as the command says; a denied
    // command is off, and so is the left-panel label that runs it.
    void commandsPrepareTheirForms()
    {
        auto* comparison = run<frmComparisonReports>("mnuComparisonReports");
        QVERIFY(comparison);
        QCOMPARE(comparison->windowTitle(), QStringLiteral("MONTHLY COMPARISON REPORTS"));
        QVERIFY(comparison->optExpense->isChecked());
        QCOMPARE(comparison->mskDate->maskedText(), QStringLiteral("____"));

        auto* party = run<frmPartySearch>("mnuLedgerOfaccount");
        QVERIFY(party);
        party->optSellerSaleReport->setChecked(true);
        party->mskPartyCode->setMaskedText(QStringLiteral("17-10-001"));
        QCOMPARE(run<frmPartySearch>("mnuLedgerOfaccount"), party);
        QVERIFY(party->optLedgerOfAccount->isChecked());  // the option goes back to the ledger
        QCOMPARE(party->mskPartyCode->maskedText(), QStringLiteral("17-10-001"));  // the fields stay
        // The left panel's LEDGER runs the same command.
        party->optBuyerSaleReport->setChecked(true);
        f->window->clickLabel(QStringLiteral("lblLedger"));
        QApplication::processEvents();
        QVERIFY(party->optLedgerOfAccount->isChecked());

        auto* position = run<frmPartyPosition>("mnuPartPosition");
        QVERIFY(position);
        QCOMPARE(position->panel.caption->text(), QStringLiteral("PARTY POSITION"));

        for (const char* listing : {"mnuDailyJournalVoucher", "mnuVoucherListing", "mnuRecordTracking"}) {
            auto* vouchers = run<frmPrintVoucher>(listing);
            QVERIFY(vouchers);
            QVERIFY(vouchers->panel.outer->isVisible());
            QVERIFY(!vouchers->voucherNoPanel.outer->isVisible());
            QVERIFY(vouchers->optSingleVoucher->isChecked());  // RECORD TRACKING selects nothing
        }
        auto* single = run<frmPrintVoucher>("mnuPrintVoucher");
        QVERIFY(single->voucherNoPanel.outer->isVisible());
        QVERIFY(!single->panel.outer->isVisible());
        // Both lists: the voucher types posted, in order.
        QStringList types;
        for (int i = 0; i < single->cmbVoucherType->count(); ++i)
            types << single->cmbVoucherType->itemText(i);
        QCOMPARE(types, QStringList({"BC", "CP", "CR", "JV"}));
        QCOMPARE(single->cmbVoucher->count(), 4);

        f->db().exec(QStringLiteral("INSERT INTO tblUserRights (UserName, Menu) VALUES ('ADMINISTRATOR', ?)"),
                     {QStringLiteral("mnuLedgerOfaccount,mnuPrintVoucher")});
        ApplyUserRights(*f->window);
        QVERIFY(!f->window->menuAction(QStringLiteral("mnuLedgerOfaccount"))->isEnabled());
        QVERIFY(!f->window->menuAction(QStringLiteral("mnuPrintVoucher"))->isEnabled());
        QVERIFY(f->window->menuAction(QStringLiteral("mnuVoucherListing"))->isEnabled());
        auto* lblLedger = f->window->picLeft()->findChild<QLabel*>(QStringLiteral("lblLedger"));
        QVERIFY(lblLedger && !lblLedger->isEnabled());
    }

    // The year: missing or early years are refused once (on the focus, not
    // again on the click), the focus back in the box, nothing computed.
    void comparisonChecksTheYear_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << "" << kYearMissing;
        QTest::newRow("a digit open") << "202" << kYearMissing;
        QTest::newRow("too early") << "1799" << kWrongDate;
    }
    void comparisonChecksTheYear()
    {
        QFETCH(QString, year);
        QFETCH(QString, message);
        auto* form = run<frmComparisonReports>("mnuComparisonReports");
        form->mskDate->setMaskedText(year);
        press(form->cmdMonthlyReport);
        QCOMPARE(f->shown.texts(), QStringList{message});
        QCOMPARE(QApplication::focusWidget(), form->mskDate);
        QCOMPARE(f->db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblMonthlyComparisonReportEmpty")).toInt(), 0);
        QVERIFY(viewers(QStringLiteral("MONTHLY EXPENSES REPORT")).isEmpty());
    }

    // Each option prints its comparison of the year under its caption.
    void comparisonPrints_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("figure");
        QTest::newRow("expense") << "optExpense" << "MONTHLY EXPENSES REPORT" << "SALARIES";
        QTest::newRow("income") << "optIncome" << "MONTHLY INCOME REPORT" << "MONTHLY INCOME COMPARISON REPORT";
        QTest::newRow("net") << "optProfitAndLoss" << "MONTHLY PROFIT AND LOSS REPORT" << "700.00";
    }
    void comparisonPrints()
    {
        QFETCH(QString, option);
        QFETCH(QString, caption);
        QFETCH(QString, figure);
        auto* form = run<frmComparisonReports>("mnuComparisonReports");
        form->findChild<QRadioButton*>(option)->setChecked(true);
        form->mskDate->setMaskedText(QStringLiteral("1800"));  // the earliest year passes
        form->mskDate->setMaskedText(QStringLiteral("2025"));
        press(form->cmdMonthlyReport);
        QVERIFY2(f->shown.texts().isEmpty(), qPrintable(f->shown.last()));
        const QList<report::frmViewReport*> shown = viewers(caption);
        QCOMPARE(shown.size(), qsizetype(1));
        const QString page = firstPage(shown.first());
        QVERIFY2(page.contains(figure) && page.contains(QStringLiteral("YEAR: 2025")), qPrintable(page));
        QVERIFY(form->cmdMonthlyReport->xpEnabled());
        QCOMPARE(f->window->focusWidget(), form->optExpense);  // the viewer is in front
    }

    // Code and Urdu name follow each other; an unknown code is refused once.
    void partySearchFindsTheAccount()
    {
        auto* form = run<frmPartySearch>("mnuLedgerOfaccount");
        form->mskPartyCode->setFocus();
        form->mskPartyCode->setMaskedText(QStringLiteral("17-10-001"));
        form->utPartyName->setFocus();  // leaving the code box
        QApplication::processEvents();
        QCOMPARE(form->utPartyName->currentText(), QStringLiteral("احمد ٹریڈرز"));
        form->utPartyName->setEditText(QStringLiteral("کیش"));
        QCOMPARE(form->mskPartyCode->maskedText(), QStringLiteral("19-10-001"));
        form->utPartyName->setEditText(QStringLiteral("نامعلوم"));
        QCOMPARE(form->mskPartyCode->maskedText(), QStringLiteral("__-__-___"));
        press(form->cmdLedgerOfAccount);
        QCOMPARE(f->shown.texts(), QStringList{QStringLiteral("Party name not found, please enter correct party name")});
        QVERIFY(viewers(QStringLiteral("LEDGER OF ACCOUNT")).isEmpty());
        QCOMPARE(f->db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblLedgerInfo")).toInt(), 0);
    }

    // Esc in the party name searches the accounts by the words of their
    // Urdu names; a key in the grid takes the account into name and code.
    void partySearchPicksFromTheGrid()
    {
        auto* form = run<frmPartySearch>("mnuLedgerOfaccount");
        QVERIFY(!form->dgSearch->isVisible());
        form->utPartyName->setFocus();
        form->utPartyName->setEditText(QStringLiteral("احمد"));
        QTest::keyClick(form->utPartyName, Qt::Key_Escape);
        QVERIFY(form->dgSearch->isVisible());
        QCOMPARE(form->dgSearch->rowCount(), 1);
        QTest::keyClick(form->dgSearch->view(), Qt::Key_A);
        QCOMPARE(form->mskPartyCode->maskedText(), QStringLiteral("17-10-001"));
        QCOMPARE(form->utPartyName->currentText(), QStringLiteral("احمد ٹریڈرز"));
        QVERIFY(!form->dgSearch->isVisible());
        QVERIFY(f->shown.texts().isEmpty());
    }

    // The ledger prints the opening balance, the running and the closing
    // balance of the period, and keeps the user's parameter row.
    void partySearchPrintsTheLedger()
    {
        auto* form = run<frmPartySearch>("mnuLedgerOfaccount");
        form->utPartyName->setEditText(QStringLiteral("احمد ٹریڈرز"));
        form->dates.from->setMaskedText(QStringLiteral("01/03/2025"));
        form->dates.to->setMaskedText(QStringLiteral("31/03/2025"));
        press(form->cmdLedgerOfAccount);
        QVERIFY2(f->shown.texts().isEmpty(), qPrintable(f->shown.last()));
        const QList<report::frmViewReport*> shown = viewers(QStringLiteral("LEDGER OF ACCOUNT"));
        QCOMPARE(shown.size(), qsizetype(1));
        const report::Page& page = shown.first()->report()->page(0);
        QCOMPARE(report::cellAt(page, QStringLiteral("OPENING BALANCE"), QStringLiteral("BALANCE")),
                 QStringLiteral("3,500.00 DR"));
        QCOMPARE(report::cellAt(page, QStringLiteral("SECOND RECEIPT"), QStringLiteral("BALANCE")),
                 QStringLiteral("1,000.00 DR"));
        QCOMPARE(report::cellAt(page, QStringLiteral("BOUNCED"), QStringLiteral("BALANCE")),
                 QStringLiteral("1,100.00 DR"));
        QVERIFY(!report::pageDump(page).contains(QStringLiteral("FIRST RECEIPT")));
        const db::Row row = *f->db().selectOne(QStringLiteral("SELECT * FROM tblLedgerInfo"));
        QCOMPARE(row.text(QStringLiteral("UserName")), QStringLiteral("ADMINISTRATOR"));
        QCOMPARE(row.text(QStringLiteral("PartyCode")), QStringLiteral("17-10-001"));
        QCOMPARE(ReportStartDate, QDate(2025, 3, 1));
        QCOMPARE(f->window->focusWidget(), form->utPartyName);

        // The buyer report selects by the name and prints under its caption.
        form->optBuyerSaleReport->setChecked(true);
        press(form->cmdLedgerOfAccount);
        QCOMPARE(viewers(QStringLiteral("BUYER SALE REPORT")).size(), qsizetype(1));
    }

    void printVoucherListsAndViews()
    {
        auto* form = run<frmPrintVoucher>("mnuVoucherListing");
        form->dates.from->setMaskedText(QStringLiteral("01/03/2025"));
        form->dates.to->setMaskedText(QStringLiteral("31/03/2025"));
        form->optBounceVouchers->setChecked(true);
        press(form->cmdDailyVoucherListing);
        QVERIFY2(f->shown.texts().isEmpty(), qPrintable(f->shown.last()));
        const QList<report::frmViewReport*> bounce = viewers(QStringLiteral("BOUNCE VOUCHERS"));
        QCOMPARE(bounce.size(), qsizetype(1));
        QCOMPARE(bounce.first()->report()->rowCount(), 2LL);
        QCOMPARE(ReportEndDate, QDate(2025, 3, 31));

        // The crash report needs no type: nothing unbalanced but the opening row.
        form->optVoucherCrashReport->setChecked(true);
        press(form->cmdDailyVoucherListing);
        QCOMPARE(viewers(QStringLiteral("VOUCHER CRASH REPORT")).first()->report()->rowCount(), 0LL);

        backToMainWindow();
        form = run<frmPrintVoucher>("mnuPrintVoucher");
        // The number is asked for first, even when the type is empty too.
        press(form->cmdVoucherNoOkay);
        QCOMPARE(f->shown.texts(), QStringList{QStringLiteral("Please enter voucher #, empty field doesn't show any voucher")});
        QCOMPARE(QApplication::focusWidget(), form->txtShowVoucherNo);
        QTest::keyClicks(form->txtShowVoucherNo, QStringLiteral("2x"));  // digits only
        QCOMPARE(form->txtShowVoucherNo->text(), QStringLiteral("2"));
        press(form->cmdVoucherNoOkay);
        QCOMPARE(f->shown.last(), QStringLiteral("Voucher type is missing, please select voucher type"));
        QCOMPARE(QApplication::focusWidget(), form->cmbVoucherType);
        QVERIFY(viewers(QStringLiteral("SINGLE VOUCHER")).isEmpty());
        form->cmbVoucherType->setCurrentText(QStringLiteral("CR"));
        form->mskDate->setMaskedText(QStringLiteral("04/03/2025"));
        f->shown.clear();
        press(form->cmdVoucherNoOkay);
        QVERIFY2(f->shown.texts().isEmpty(), qPrintable(f->shown.last()));
        const QList<report::frmViewReport*> single = viewers(QStringLiteral("SINGLE VOUCHER"));
        QCOMPARE(single.size(), qsizetype(1));
        QCOMPARE(single.first()->report()->rowCount(), 2LL);
        QVERIFY(firstPage(single.first()).contains(QStringLiteral("SECOND RECEIPT")));
        QCOMPARE(f->window->focusWidget(), form->cmbVoucherType);
    }

    // The code and date boxes follow the options from the first click on;
    // the up-to-date reports print without dates.
    void partyPositionFollowsItsOptions()
    {
        auto* form = run<frmPartyPosition>("mnuPartPosition");
        QVERIFY(form->mskCodeFrom->isEnabled() && form->dates.from->isEnabled());  // before any click
        QTest::mouseClick(form->optPayablePurchaser, Qt::LeftButton);
        QVERIFY(!form->mskCodeFrom->isEnabled() && !form->mskCodeTo->isEnabled());
        QVERIFY(!form->dates.from->isEnabled() && !form->dates.to->isEnabled());
        QTest::mouseClick(form->optPartyPositionTwoDates, Qt::LeftButton);
        QVERIFY(form->mskCodeFrom->isEnabled() && form->dates.to->isEnabled());
        QTest::mouseClick(form->optReceivableCustomers, Qt::LeftButton);
        form->dates.from->setMaskedText(QString());  // not checked for this report
        press(form->cmdPartyPosition);
        QVERIFY2(f->shown.texts().isEmpty(), qPrintable(f->shown.last()));
        const QList<report::frmViewReport*> shown = viewers(QStringLiteral("CUSTOMERS RECEIVABLE UPTO DATE"));
        QCOMPARE(shown.size(), qsizetype(1));
        const QString page = firstPage(shown.first());
        QVERIFY2(page.contains(QStringLiteral("CUSTOMERS POSITION UPTO DATE")) && page.contains(QStringLiteral("AHMAD TRADERS"))
                     && !page.contains(QStringLiteral("SALARIES")),
                 qPrintable(page));
        QCOMPARE(f->window->focusWidget(), form->optReceivableCustomers);
    }

    void partyPositionTitle_data()
    {
        QTest::addColumn<QString>("codeFrom");
        QTest::addColumn<QString>("title");
        const QString comparison = QStringLiteral("EXPENSE / INCOME COMPARISON REPORT");
        QTest::newRow("expenses") << "21-00-000" << comparison;
        QTest::newRow("exactly 20-00-000") << "20-00-000" << comparison;
        QTest::newRow("parties") << "14-10-000" << "PARTY POSITION";
        QTest::newRow("just below") << "19-99-999" << "PARTY POSITION";
        QTest::newRow("empty box") << "__-__-___" << comparison;
    }
    void partyPositionTitle()
    {
        QFETCH(QString, codeFrom);
        QFETCH(QString, title);
        QCOMPARE(reports::partyPositionTitle(codeFrom), title);
    }

    // The search command, opened directly: the grid takes the rows and the
    // captions of the option chosen when the button receives the focus.
    void searchFormFillsItsGrid()
    {
        frmSearch form;
        f->window->showChild(&form);
        QApplication::processEvents();
        // The grid stands on the form from the start, empty.
        QVERIFY(form.dgSearch->isVisible());
        QCOMPARE(form.dgSearch->rowCount(), 0);
        form.txtSearch->setFocus();
        QTest::keyClicks(form.txtSearch, QStringLiteral("receipt'"));
        QCOMPARE(form.txtSearch->text(), QStringLiteral("RECEIPT"));  // upper case, no quote
        form.cmdSearch->setFocus();
        QApplication::processEvents();
        QCOMPARE(form.dgSearch->rowCount(), 4);
        QCOMPARE(form.dgSearch->cellText(0, QStringLiteral("DESC")), QStringLiteral("FIRST RECEIPT"));
        QCOMPARE(form.dgSearch->cellText(0, QStringLiteral("DATE")), QStringLiteral("03/02/2025"));
        QCOMPARE(QApplication::focusWidget(), form.cmdSearch);  // the focus is not moved
        form.optSearchByAmount->setChecked(true);
        form.txtSearch->setFocus();
        form.txtSearch->setText(QStringLiteral("-2500"));
        form.cmdSearch->setFocus();
        QApplication::processEvents();
        QCOMPARE(form.dgSearch->rowCount(), 1);
        QCOMPARE(form.dgSearch->cellText(0, QStringLiteral("A/C CODE")), QStringLiteral("17-10-001"));
        form.optSelectiveStock->setChecked(true);
        form.txtSearch->setFocus();
        form.cmdSearch->setFocus();
        QApplication::processEvents();
        QCOMPARE(form.dgSearch->columns().first().caption, QStringLiteral("QUANTITY"));
        QCOMPARE(form.dgSearch->rowCount(), 0);
        QVERIFY(f->shown.texts().isEmpty());
    }
};

QTEST_MAIN(TestAccountVoucherForms)
#include "tst_accountvoucherforms.moc"
