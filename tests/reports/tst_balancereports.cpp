// The balance report forms print from a small year on each engine: the cash
// book, the expense and recovery reports, the three trial balances, the
// profit and loss and the debit and credit lists. Their figures are read
// back from the printed pages and checked as a bookkeeper would: opening +
// debits - credits = closing on every account line, the debits total equals
// the credits total, net profit = income - expense, the cash book ends on the
// cash in hand. The forms' own behaviour (options that switch the dates on
// and off, captions, frames, the ageing form that prints nothing) and the
// period row under two users printing at once are checked too.

#include "ReportFormFixture.h"
#include "ledger/Ledger.h"
#include "platform/db/Catalog.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/PictureButton.h"
#include "platform/forms/XpButton.h"
#include "platform/report/PageText.h"
#include "platform/report/RowSource.h"
#include "platform/report/frmViewReport.h"
#include "reports/AccountAndVoucherCommands.h"
#include "reports/BalanceReportCommands.h"
#include "reports/ReportDesigns.h"
#include "reports/ReportForm.h"
#include "reports/frmAgeingReport.h"
#include "reports/frmCashBook.h"
#include "reports/frmExpenseReport.h"
#include "reports/frmPartyPosition.h"
#include "reports/frmProfitAndLoss.h"
#include "reports/frmRecoveryReports.h"
#include "reports/frmTrialBalance.h"

#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <atomic>
#include <latch>
#include <map>
#include <mutex>
#include <set>
#include <thread>

using namespace corvans;
using corvans::report::cellAt;
using corvans::report::findTexts;
using corvans::report::frmViewReport;
using corvans::report::Page;
using corvans::test::ReportFormFixture;

namespace {

// Parses a fixed decimal literal and dereferences the optional without a check, so it is meant
// only for the well-formed amounts written in this file, such as "20000.50" or "-60000"; a minus
// sign makes the amount a credit when it is passed to voucher.
Decimal dec(const char* text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}

// A printed amount as a signed number: "1,500.25" / "1,500.25 DR" are
// positive, "1,500.25 CR" negative, an empty cell 0.
Decimal printed(const QString& cell)
{
    // Trims first so that the " CR" and " DR" suffixes are found even when the cell carries
    // padding; for example, "  700.00 CR " becomes "700.00 CR" and then -700.00.
    QString t = cell.trimmed();
    int sign = 1;
    // The suffix is checked and chopped before the thousands separators are removed, so "17,500.25
    // DR" ends as "17500.25" with sign +1.
    if (t.endsWith(QLatin1String(" CR"))) {
        sign = -1;
        t.chop(3);
    } else if (t.endsWith(QLatin1String(" DR"))) {
        t.chop(3);
    }
    // Removes every comma, so "1,500.25" parses as 1500.25; only Decimal::parse decides what is
    // left.
    t.remove(u',');
    // An empty cell, which reports leave where an account has no figure in that column, counts as
    // zero so the sums in checkLines still add up.
    if (t.isEmpty())
        return Decimal();
    const std::optional<Decimal> value = Decimal::parse(t);
    // Any text left that is not a number stops the whole test run at once and prints the offending
    // cell.
    if (!value)
        qFatal("not an amount: %s", qPrintable(cell));
    return sign < 0 ? -*value : *value;
}

// Every printed page of a report.
std::vector<Page> pages(frmViewReport* viewer)
{
    // Lays out the whole report before pagesLaidOut is read, because that count covers only the
    // pages already laid out.
    viewer->report()->layoutAll();
    std::vector<Page> all;
    for (int i = 0; i < viewer->report()->pagesLaidOut(); ++i)
        all.push_back(viewer->report()->page(i));
    return all;
}

// The accounts the small year has, with their names.
const std::vector<std::pair<const char*, const char*>> kAccounts = {
    {"10-10-000", "CAPITAL ACCOUNTS"}, {"10-10-001", "CAPITAL"},
    {"14-10-000", "CUSTOMERS"},        {"14-10-001", "AHMAD TRADERS"},
    {"17-10-000", "SUPPLIERS"},        {"17-10-001", "KARIM MILLS"},
    {"18-99-999", "LAST PARTY"},       {"19-10-000", "CASH"},
    {"19-10-001", "CASH IN HAND"},     {"20-10-000", "INCOME"},
    {"20-10-001", "SALES"},            {"21-10-000", "EXPENSES"},
    {"21-10-001", "RENT"},             {"21-10-002", "WAGES"},
    {"21-10-003", "IDLE EXPENSE"},
};

}  // namespace

// Each test starts from a fresh fixture holding the small year built by makeYear, prints a form
// through its buttons as a user would, and reads the printed pages back. Viewers are tracked by
// identity, so each test can pick out the viewer its own print opened.
class TestBalanceReports : public QObject {
    Q_OBJECT
    std::unique_ptr<ReportFormFixture> f;
    // Viewers already handed out or already open when the test began; newViewer adds to it, and
    // init clears it and then fills it again.
    std::set<frmViewReport*> m_seen;

    // Adds one account row under the administrator, with an entry date at the start of the year;
    // the Urdu name is left empty.
    void account(const QString& code, const QString& name)
    {
        f->db().exec(QStringLiteral("INSERT INTO tblPartyInfo (PartyCode, PartyName, PartyNameUrdu, UserName, "
                                    "EntryDate) VALUES (?, ?, '', 'ADMINISTRATOR', ?)"),
                     {code, name, QDate(2025, 7, 1)});
    }

    // One voucher: its lines as (code, amount), a positive amount a debit.
    void voucher(const QString& type, long long no, const QDate& date,
                 const std::vector<std::pair<const char*, Decimal>>& lines, const QString& desc = {})
    {
        // Voucher number 0 marks an opening row: it holds one line for one account, so its debits
        // and credits are not expected to match.
        const bool opening = no == 0;  // one account's opening row
        Decimal debit, credit;
        // Posts one ledger row for each line, all of them sharing the voucher's type, number and
        // date. A positive amount goes to debit, a negative one to credit as its absolute value,
        // so {"19-10-001", 5000}, {"14-10-001", -5000} debits the cash 5000 and credits the
        // customer 5000.
        for (const auto& [code, amount] : lines) {
            ledger::PostingRow row;
            row.voucherType = type;
            row.voucherNo = no;
            row.vDate = date;
            row.partyCode = QString::fromLatin1(code);
            row.debit = amount.isNegative() ? Decimal() : amount;
            row.credit = amount.isNegative() ? -amount : Decimal();
            // Without a description, every row of the voucher is described by its type and number,
            // for example "CR 2"; the cash book tests find their rows by a given description such
            // as "LAST DAY RECEIPT".
            row.partyDesc = desc.isEmpty() ? type + QStringLiteral(" %1").arg(no) : desc;
            if (no == 0)
                row.partyName = QStringLiteral("OPENING");
            row.userName = QStringLiteral("ADMINISTRATOR");
            row.entryDate = date;
            ledger::post(f->db(), row);
            debit += row.debit;
            credit += row.credit;
        }
        // Every ordinary voucher has to balance; an unbalanced list in a test fails here, before
        // any report is printed.
        if (!opening)
            QCOMPARE(debit, credit);
    }

    // The small year: opening balances on 01/07/2025, one voucher before
    // August, the August vouchers, one in September.
    void makeYear()
    {
        // Adds the fifteen accounts, group codes ending in 000 included, before any posting.
        for (const auto& [code, name] : kAccounts)
            account(QString::fromLatin1(code), QString::fromLatin1(name));
        const QDate open(2025, 7, 1);
        // Three opening rows on 01/07/2025: cash 50,000 DR, capital 60,000 CR and the customer
        // 10,000 DR. They net to zero, which is why the period trial balance prints a 0.00 DR
        // opening grand total.
        for (const auto& [code, amount] :
             std::vector<std::pair<const char*, Decimal>>{{"19-10-001", dec("50000")},
                                                          {"10-10-001", dec("-60000")},
                                                          {"14-10-001", dec("10000")}})
            voucher(QStringLiteral("JV"), 0, open, {{code, amount}}, QStringLiteral("OPENING BALANCE"));
        // The July receipt makes the cash 55,000 at the start of August. The August cash vouchers
        // then take it to 55,000 - 3,000 + 7,500.25 - 700 = 58,800.25, and the September receipt
        // takes it to 59,800.25.
        voucher(QStringLiteral("CR"), 1, QDate(2025, 7, 15), {{"19-10-001", dec("5000")}, {"14-10-001", dec("-5000")}});
        voucher(QStringLiteral("SV"), 1, QDate(2025, 8, 5), {{"14-10-001", dec("20000.50")}, {"20-10-001", dec("-20000.50")}});
        voucher(QStringLiteral("CP"), 1, QDate(2025, 8, 10), {{"21-10-001", dec("3000")}, {"19-10-001", dec("-3000")}});
        voucher(QStringLiteral("CR"), 2, QDate(2025, 8, 12), {{"19-10-001", dec("7500.25")}, {"14-10-001", dec("-7500.25")}});
        voucher(QStringLiteral("JV"), 1, QDate(2025, 8, 20), {{"21-10-002", dec("1200")}, {"17-10-001", dec("-1200")}});
        voucher(QStringLiteral("CP"), 2, QDate(2025, 8, 25),
                {{"17-10-001", dec("500")}, {"21-10-002", dec("200")}, {"19-10-001", dec("-700")}});
        // The only September row, so LAST PARTY is left out of every August report and appears
        // only in the up-to-date reports.
        voucher(QStringLiteral("CR"), 3, QDate(2025, 9, 2), {{"19-10-001", dec("1000")}, {"18-99-999", dec("-1000")}});
        // The whole ledger balances, the opening balances included.
        QCOMPARE(f->db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance")).toInt(), 18);
        // Summing all the debits and credits checks that the opening rows, though unbalanced one
        // by one, balance taken together.
        Decimal debits, credits;
        for (const db::Row& r : f->db().select(QStringLiteral("SELECT PartyDR, PartyCR FROM tblPartyBalance"))) {
            debits += r.decimal("PartyDR");
            credits += r.decimal("PartyCR");
        }
        QCOMPARE(debits, credits);
    }

    // Runs the menu command and returns the form it shows, cast to the form type given; whether
    // that can be null depends on the fixture's shownForm, and callers check it with QVERIFY.
    template <class Form>
    Form* open(const char* command)
    {
        f->window->runCommand(QString::fromLatin1(command));
        return f->shownForm<Form>();
    }

    // The viewer the last print opened; null when none opened.
    frmViewReport* newViewer()
    {
        // Scans every top-level widget and keeps the last viewer not yet seen, marking each such
        // viewer as seen. A second call after the same print therefore returns null, which the
        // tests use to prove that a print opened no viewer.
        frmViewReport* found = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<frmViewReport*>(w); v && !m_seen.count(v)) {
                m_seen.insert(v);
                found = v;
            }
        return found;
    }

    static void press(forms::XpButton* button)
    {
        // Focus moves to the button, and pending events run, before the click, as they would when
        // a user clicks it; the edit box that had focus has left it before the click's handler
        // runs.
        button->setFocus();
        QApplication::processEvents();
        button->click();
    }

    static void setPeriod(forms::MaskEdit* from, forms::MaskEdit* to, const char* fromText, const char* toText)
    {
        // Both boxes take text in the dd/MM/yyyy mask form, for example "01/08/2025".
        from->setMaskedText(QString::fromLatin1(fromText));
        to->setMaskedText(QString::fromLatin1(toText));
    }

    // opening + debits - credits = closing on every account line of the
    // pages (the lines with an account code) and on the grand total.
    static void checkLines(const std::vector<Page>& all, const QString& opening, const QString& debit,
                           const QString& credit, const QString& closing, int* accounts = nullptr)
    {
        // Counts only account lines; the GRAND TOTAL line is checked but not counted.
        int count = 0;
        for (const Page& page : all) {
            for (const QString& line : report::pageLines(page)) {
                // The first cell of a line is the text before the first " | ", which is either an
                // account code or a caption.
                const QString first = line.section(QStringLiteral(" | "), 0, 0);
                // An account line starts with a nine-character code of the form 99-99-999; codes
                // ending in 000 are group headings, such as 19-10-000 CASH, and are skipped.
                const bool account = first.size() == 9 && first[2] == u'-' && first[5] == u'-'
                    && !first.endsWith(QLatin1String("000"));
                if (!account && first != QLatin1String("GRAND TOTAL"))
                    continue;
                count += account ? 1 : 0;
                // All four figures are looked up by the line's first cell, and each is turned into
                // a signed number by printed. For example, AHMAD TRADERS in the August recovery
                // report: 5,000 DR + 20,000.50 - 7,500.25 = 17,500.25 DR.
                const Decimal o = printed(cellAt(page, first, opening));
                const Decimal d = printed(cellAt(page, first, debit));
                const Decimal c = printed(cellAt(page, first, credit));
                const Decimal b = printed(cellAt(page, first, closing));
                QVERIFY2(o + d - c == b, qPrintable(line));
            }
        }
        // The count is passed back only when a pointer is given; callers compare it with the
        // number of accounts they expect.
        if (accounts)
            *accounts = count;
    }

    // Prints a report of the period through its form, as a user would: the
    // trial balance's period option, the recovery report, the cash book, or
    // the party position between two dates over the codes `codes`
    // ("17-10-001..17-10-001"). Returns the pages, none when no viewer
    // opened.
    std::vector<Page> printPeriod(const QString& report, const char* from, const char* to,
                                  const QString& codes = {})
    {
        // Each branch selects its form's period option where it has one, sets the dates, and
        // presses that form's print button.
        if (report == QLatin1String("trial balance")) {
            auto* form = open<frmTrialBalance>("mnuTrialBalance");
            form->optBetweenTwoDates->click();
            setPeriod(form->dates.from, form->dates.to, from, to);
            press(form->cmdPrintTrialBalance);
        } else if (report == QLatin1String("recovery")) {
            f->window->runCommand(QStringLiteral("mnuRecoveryReports"));
            // The recovery command's form is used through the ReportForm base, which has the dates
            // and the print button.
            auto* form = qobject_cast<reports::ReportForm*>(f->window->mdiArea()->activeSubWindow()->widget());
            setPeriod(form->dates.from, form->dates.to, from, to);
            press(form->cmdPrint);
        } else if (report == QLatin1String("cash book")) {
            auto* form = open<frmCashBook>("mnuCashBookBetweenTwoDates");
            setPeriod(form->dates.from, form->dates.to, from, to);
            press(form->cmdCashBook);
        } else {
            auto* form = open<frmPartyPosition>("mnuPartPosition");
            form->optPartyPositionTwoDates->click();
            // The codes argument is split at "..": "14-10-000..14-99-999" gives the from-code
            // 14-10-000 and the to-code 14-99-999.
            form->mskCodeFrom->setMaskedText(codes.section(QStringLiteral(".."), 0, 0));
            form->mskCodeTo->setMaskedText(codes.section(QStringLiteral(".."), 1, 1));
            setPeriod(form->dates.from, form->dates.to, from, to);
            press(form->cmdPartyPosition);
        }
        // A message box does not fail this helper; it only logs the last message, and the caller's
        // check of the returned pages is what fails.
        if (!f->shown.texts().isEmpty())
            qWarning("%s", qPrintable(f->shown.last()));
        frmViewReport* viewer = newViewer();
        // An empty vector means that no viewer opened.
        return viewer ? pages(viewer) : std::vector<Page>{};
    }

private slots:
    void init()
    {
        // A new fixture for each test function and each data row, so no test sees another's
        // postings, forms or periods.
        f = std::make_unique<ReportFormFixture>();
        // Both command sets are registered before the window is shown, so their menu actions exist
        // when the tests run them.
        registerBalanceReportCommands(*f->window);
        registerAccountAndVoucherCommands(*f->window);
        QVERIFY(f->showWindow());
        // Builds the ledger before anything is printed; makeYear checks its own totals as it goes.
        makeYear();
        // Clears the set, then marks every viewer already open as seen, so the first newViewer of
        // a test returns only a viewer opened by that test.
        m_seen.clear();
        newViewer();
    }
    void cleanup()
    {
        // Closes every viewer before the fixture is destroyed, the ones the test never asked for
        // included.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<frmViewReport*>(w))
                v->close();
        f.reset();
    }

    // Every design reads only columns its view has.
    void designsReadTheirViews()
    {
        // Writes a period first, because the views behind these designs read their period from the
        // row written by writeReportPeriod.
        reports::writeReportPeriod(f->db(), QDate(2025, 8, 1), QDate(2025, 8, 31));
        for (const char* name : {"crCashBook", "crTrialBalance", "crRecoveryReport", "crTrialBalanceWithoutContact",
                                 "crProfitAndLoss", "crDebitList", "crCreditList"}) {
            // Opening the rows of each design runs its query; a column that the view lacks comes
            // back as a DbError, and the failure names the design. Each design must also give at
            // least one row for August.
            report::ReportJob job(reports::design(QString::fromLatin1(name)));
            try {
                std::unique_ptr<report::RowSource> rows = report::openRows(job, f->db());
                QVERIFY2(rows->next().has_value(), name);
            } catch (const db::DbError& e) {
                QFAIL(qPrintable(QString::fromLatin1(name) + QStringLiteral(": ") + e.message()));
            }
        }
    }

    // Each command (and its left-panel label) opens its form with its title.
    void commandsOpenTheirForms_data()
    {
        // The minimised column is the caption the window takes when minimised; it differs from the
        // title only for the profit-and-loss form and the two lists that share it.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("minimised");
        QTest::newRow("cash book") << "mnuCashBookBetweenTwoDates" << "lblCashBook" << "frmCashBook" << "CASH BOOK"
                                   << "CASH BOOK";
        QTest::newRow("expense") << "mnuExpenseReport" << "" << "frmExpenseReport" << "EXPENSE REPORT"
                                 << "EXPENSE REPORT";
        QTest::newRow("recovery") << "mnuRecoveryReports" << "lblRecoveryReport" << "frmRecoveryReports" << "RECOVERY"
                                  << "RECOVERY";
        QTest::newRow("trial balance") << "mnuTrialBalance" << "" << "frmTrialBalance" << "TRIAL BALANCE"
                                       << "TRIAL BALANCE";
        QTest::newRow("ageing") << "mnuAgingReport" << "" << "frmAgeingReport" << "AGING REPORT" << "AGING REPORT";
        QTest::newRow("profit and loss") << "mnuProfitAndLoss" << "" << "frmProfitAndLoss" << "PROFIT/LOSS"
                                         << "PROFIT AND LOSS";
        // The debit and credit lists open the same frmProfitAndLoss form, showing a different
        // title.
        QTest::newRow("debit list") << "mnuDebitListReceive" << "lblDebitList" << "frmProfitAndLoss" << "DEBIT LIST"
                                    << "PROFIT AND LOSS";
        QTest::newRow("credit list") << "mnuCreditListPayable" << "lblCreditList" << "frmProfitAndLoss"
                                     << "CREDIT LIST" << "PROFIT AND LOSS";
    }
    void commandsOpenTheirForms()
    {
        QFETCH(QString, command);
        QFETCH(QString, label);
        QFETCH(QString, form);
        QFETCH(QString, title);
        QFETCH(QString, minimised);
        QVERIFY(f->window->menuAction(command)->isEnabled());
        // Runs the command, then, when the row names a label, opens the form a second time by
        // clicking that label; each pass ends by closing the subwindow it opened.
        for (int way = 0; way < (label.isEmpty() ? 1 : 2); ++way) {
            if (way == 0)
                f->window->runCommand(command);
            else
                f->window->clickLabel(label);
            QWidget* shown = f->window->mdiArea()->activeSubWindow()->widget();
            QCOMPARE(shown->objectName(), form);
            bool titleShows = false;
            // The title must be a label whose text matches and that is visible inside the form; a
            // hidden label with the same text does not count.
            for (QLabel* l : shown->findChildren<QLabel*>())
                titleShows = titleShows || (l->text() == title && l->isVisibleTo(shown));
            QVERIFY(titleShows);
            // The minimise image minimises it under its short caption.
            auto* image = shown->findChild<forms::TitleImage*>(QStringLiteral("imgMinimize"));
            QVERIFY(image);
            QMdiSubWindow* sub = f->window->mdiArea()->activeSubWindow();
            // The click signal is emitted straight on the image, so no mouse event is needed.
            Q_EMIT image->clicked();
            QTRY_VERIFY(sub->isMinimized());
            QCOMPARE(sub->windowTitle(), minimised);
            sub->close();
        }
        // A user denied the command cannot run it.
        f->db().exec(QStringLiteral("INSERT INTO tblUserRights (UserName, Menu) VALUES ('ADMINISTRATOR', ?)"), {command});
        ApplyUserRights(*f->window);
        QVERIFY(!f->window->menuAction(command)->isEnabled());
    }

    // CANCEL: the cash book, expense and trial balance forms unload (the
    // next opening starts afresh), the recovery form only hides and shows
    // the dates of its last print again.
    void cancelUnloadsOrKeeps_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("keeps");
        QTest::newRow("cash book") << "mnuCashBookBetweenTwoDates" << false;
        QTest::newRow("expense") << "mnuExpenseReport" << false;
        QTest::newRow("recovery") << "mnuRecoveryReports" << true;
        QTest::newRow("trial balance") << "mnuTrialBalance" << false;
        QTest::newRow("ageing") << "mnuAgingReport" << false;
    }
    void cancelUnloadsOrKeeps()
    {
        QFETCH(QString, command);
        QFETCH(bool, keeps);
        f->window->runCommand(command);
        // A QPointer becomes null when the form object is deleted, which is how the test tells a
        // form that unloads from one that only hides.
        QPointer<reports::ReportForm> form =
            qobject_cast<reports::ReportForm*>(f->window->mdiArea()->activeSubWindow()->widget());
        QVERIFY(form);
        // The from-date of a newly opened form, compared later with the from-date shown when the
        // command is run again.
        const QString fresh = form->dates.from->maskedText();
        if (auto* tb = qobject_cast<frmTrialBalance*>(form.data())) {
            // The trial balance form's dates stay disabled until the period option is chosen, so
            // it is chosen before the dates are typed.
            tb->optBetweenTwoDates->click();
            QVERIFY(form->dates.from->isEnabled());
        }
        setPeriod(form->dates.from, form->dates.to, "01/08/2025", "31/08/2025");
        // A print before CANCEL, so that a form that keeps its state has dates from a print to
        // show.
        press(form->cmdPrint);
        form->cmdCancel->click();
        QTRY_VERIFY(!f->window->mdiArea()->activeSubWindow() || !f->window->mdiArea()->activeSubWindow()->isVisible());
        // With keeps false, the form object must go away; with keeps true, it must still exist.
        QTRY_COMPARE(bool(form), keeps);
        f->window->runCommand(command);
        auto* again = qobject_cast<reports::ReportForm*>(f->window->mdiArea()->activeSubWindow()->widget());
        QVERIFY(again);
        // A kept form shows 01/08/2025 again; an unloaded one shows what a new form showed.
        QCOMPARE(again->dates.from->maskedText(), keeps ? QStringLiteral("01/08/2025") : fresh);
        // A reopened trial balance form is back on its first option, with the dates off.
        if (auto* tb = qobject_cast<frmTrialBalance*>(again)) {
            QVERIFY(tb->optWithoutContact->isChecked());
            QVERIFY(!again->dates.from->isEnabled());
        }
    }

    // The cash book of August: the opening line, the other side of every
    // cash voucher, and a balance that ends on the cash in hand at the end
    // of the period.
    void cashBook()
    {
        auto* form = open<frmCashBook>("mnuCashBookBetweenTwoDates");
        QVERIFY(form);
        // The cash book starts with both date boxes empty.
        QCOMPARE(form->dates.from->maskedText(), QStringLiteral("__/__/____"));
        QCOMPARE(form->dates.to->maskedText(), QStringLiteral("__/__/____"));
        setPeriod(form->dates.from, form->dates.to, "01/08/2025", "31/08/2025");
        press(form->cmdCashBook);
        // An empty message list means that no date check refused the period.
        QVERIFY2(f->shown.texts().isEmpty(), qPrintable(f->shown.last()));
        frmViewReport* viewer = newViewer();
        QVERIFY(viewer);
        QCOMPARE(viewer->windowTitle(), QStringLiteral("CASH BOOK"));
        const std::vector<Page> all = pages(viewer);
        QCOMPARE(all.size(), size_t(1));
        const Page& page = all[0];
        const QStringList lines = report::pageLines(page);
        QVERIFY2(lines.contains(QStringLiteral("FROM: 01/08/2025 | TO: 31/08/2025")), qPrintable(report::pageDump(page)));
        // The opening line is the cash at the start of August: 50,000 opening + 5,000 received on
        // 15/07 = 55,000 DR. Rows are named by the other account of each cash voucher, such as
        // RENT for CP 1.
        QCOMPARE(cellAt(page, QStringLiteral("OPENING BALANCE"), QStringLiteral("BALANCE")), QStringLiteral("55,000.00 DR"));
        QCOMPARE(cellAt(page, QStringLiteral("RENT"), QStringLiteral("PAYMENT")), QStringLiteral("3,000.00"));
        // A running balance: 55,000 - 3,000 for the rent = 52,000 DR on the rent line.
        QCOMPARE(cellAt(page, QStringLiteral("RENT"), QStringLiteral("BALANCE")), QStringLiteral("52,000.00 DR"));
        QCOMPARE(cellAt(page, QStringLiteral("AHMAD TRADERS"), QStringLiteral("RECEIPT")), QStringLiteral("7,500.25"));
        QCOMPARE(cellAt(page, QStringLiteral("KARIM MILLS"), QStringLiteral("PAYMENT")), QStringLiteral("500.00"));
        QCOMPARE(cellAt(page, QStringLiteral("WAGES"), QStringLiteral("PAYMENT")), QStringLiteral("200.00"));
        // Neither July's nor September's vouchers, nor the sale voucher
        // without cash.
        QVERIFY(!report::pageDump(page).contains(QStringLiteral("LAST PARTY")));
        QVERIFY(!report::pageDump(page).contains(QStringLiteral("SALES")));
        // AHMAD TRADERS appears once, for the August receipt only; the July receipt is part of the
        // opening balance.
        QCOMPARE(report::findTexts(page, QStringLiteral("AHMAD TRADERS")).size(), size_t(1));
        // opening + receipts - payments = closing = the cash in hand.
        const Decimal receipts = printed(cellAt(page, QStringLiteral("GRAND TOTAL"), QStringLiteral("RECEIPT")));
        const Decimal payments = printed(cellAt(page, QStringLiteral("GRAND TOTAL"), QStringLiteral("PAYMENT")));
        const Decimal closing = printed(cellAt(page, QStringLiteral("GRAND TOTAL"), QStringLiteral("BALANCE")));
        QCOMPARE(receipts, dec("7500.25"));
        // Payments are 3,000 rent + 500 to KARIM MILLS + 200 wages = 3,700, so the closing is
        // 55,000 + 7,500.25 - 3,700 = 58,800.25.
        QCOMPARE(payments, dec("3700"));
        QCOMPARE(dec("55000") + receipts - payments, closing);
        // The closing must equal the ledger balance of the cash in hand as the library computes it
        // for 01/09/2025; the test expects that balance to include all of August and nothing of
        // September.
        QCOMPARE(closing, ledger::accountBalance(f->db(), QStringLiteral("19-10-001"), QDate(2025, 9, 1)));
        // Printing wrote the period row that the views read, in ISO dates.
        QCOMPARE(f->periodRow(), QStringLiteral("2025-08-01 2025-08-31"));
        // QTRY waits for focus to come back to the from-date box after the print.
        QTRY_COMPARE(form->focusWidget(), form->dates.from);
    }

    // The expense report: the accounts from 21-00-000 on, titled as the
    // comparison report; the recovery report: the party accounts only.
    // Both add up line by line.
    void expenseAndRecoveryReports_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("credit");
        // listed names must appear in the first page's dump, and left names must not.
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("expense") << "mnuExpenseReport" << "EXPENSE REPORT" << "EXPENSE / INCOME COMPARISON REPORT"
                                 << "CREDIT" << QStringList{"RENT", "WAGES"}
                                 << QStringList{"SALES", "AHMAD TRADERS", "CASH IN HAND"};
        QTest::newRow("recovery") << "mnuRecoveryReports" << "RECOVERY REPORT" << "RECOVERY REPORT"
                                  << "RECEIVED" << QStringList{"AHMAD TRADERS", "KARIM MILLS"}
                                  << QStringList{"CASH IN HAND", "RENT", "CAPITAL", "LAST PARTY"};
    }
    void expenseAndRecoveryReports()
    {
        QFETCH(QString, command);
        QFETCH(QString, caption);
        QFETCH(QString, title);
        QFETCH(QString, credit);
        QFETCH(QStringList, listed);
        QFETCH(QStringList, left);
        f->window->runCommand(command);
        auto* form = qobject_cast<reports::ReportForm*>(f->window->mdiArea()->activeSubWindow()->widget());
        QVERIFY(form);
        // No closing date: date from empty, date to today.
        QCOMPARE(form->dates.from->maskedText(), QStringLiteral("__/__/____"));
        // Date to starts on today's date, so this check follows the clock of the machine running
        // the test.
        QCOMPARE(form->dates.to->maskedText(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        setPeriod(form->dates.from, form->dates.to, "01/08/2025", "31/08/2025");
        press(form->cmdPrint);
        frmViewReport* viewer = newViewer();
        QVERIFY2(viewer, qPrintable(f->shown.last()));
        QCOMPARE(viewer->windowTitle(), caption);
        const std::vector<Page> all = pages(viewer);
        const QString dump = report::pageDump(all[0]);
        QVERIFY2(report::pageLines(all[0]).contains(title), qPrintable(dump));
        for (const QString& name : listed)
            QVERIFY2(dump.contains(name), qPrintable(name));
        for (const QString& name : left)
            QVERIFY2(!dump.contains(name), qPrintable(name));
        int accounts = 0;
        // The expense report's closing column is headed CLOSING and the recovery report's is
        // headed BALANCE; the credit column's heading comes from the data row.
        checkLines(all, QStringLiteral("OPENING"), QStringLiteral("DEBIT"), credit,
                   command == QLatin1String("mnuExpenseReport") ? QStringLiteral("CLOSING") : QStringLiteral("BALANCE"),
                   &accounts);
        // Only the accounts in listed may print as account lines; an extra account line fails here
        // even when its figures add up.
        QCOMPARE(accounts, listed.size());
        if (command == QLatin1String("mnuRecoveryReports")) {
            const Page& page = all[0];
            QCOMPARE(cellAt(page, QStringLiteral("AHMAD TRADERS"), QStringLiteral("OPENING")), QStringLiteral("5,000.00 DR"));
            QCOMPARE(cellAt(page, QStringLiteral("AHMAD TRADERS"), QStringLiteral("RECEIVED")), QStringLiteral("7,500.25"));
            QCOMPARE(cellAt(page, QStringLiteral("AHMAD TRADERS"), QStringLiteral("BALANCE")), QStringLiteral("17,500.25 DR"));
            // KARIM MILLS: a 1,200 credit from JV 1 and a 500 payment give 700.00 CR.
            QCOMPARE(cellAt(page, QStringLiteral("KARIM MILLS"), QStringLiteral("BALANCE")), QStringLiteral("700.00 CR"));
        } else {
            // WAGES is 1,200 from JV 1 plus 200 from CP 2 = 1,400.00.
            QCOMPARE(cellAt(all[0], QStringLiteral("WAGES"), QStringLiteral("DEBIT")), QStringLiteral("1,400.00"));
        }
    }

    // The trial balance form: the up-to-date reports without a date check
    // and with the viewer's own caption, the period choice as the recovery
    // report of every account; the dates on only for the period choice.
    void trialBalanceOptions()
    {
        auto* form = open<frmTrialBalance>("mnuTrialBalance");
        QVERIFY(form);
        // The form opens on its first option, with both date boxes disabled.
        QVERIFY(form->optWithoutContact->isChecked());
        QVERIFY(!form->dates.from->isEnabled() && !form->dates.to->isEnabled());
        // The from-date is emptied to show that this option prints without checking the dates.
        form->dates.from->setMaskedText(QString());  // not checked with this option
        press(form->cmdPrintTrialBalance);
        QVERIFY2(f->shown.texts().isEmpty(), qPrintable(f->shown.last()));
        frmViewReport* viewer = newViewer();
        QVERIFY(viewer);
        QCOMPARE(viewer->windowTitle(), QStringLiteral("REPORT"));
        std::vector<Page> all = pages(viewer);
        // Up to date: September's voucher counts; debits total = credits total.
        QCOMPARE(cellAt(all[0], QStringLiteral("CASH IN HAND"), QStringLiteral("DEBIT")), QStringLiteral("59,800.25"));
        QCOMPARE(cellAt(all[0], QStringLiteral("LAST PARTY"), QStringLiteral("CREDIT")), QStringLiteral("1,000.00"));
        QCOMPARE(cellAt(all[0], QStringLiteral("GRAND TOTAL"), QStringLiteral("DEBIT")),
                 cellAt(all[0], QStringLiteral("GRAND TOTAL"), QStringLiteral("CREDIT")));
        // Debits up to date: cash 59,800.25 + AHMAD TRADERS 17,500.25 + rent 3,000 + wages 1,400 =
        // 81,700.50. Credits: capital 60,000 + KARIM MILLS 700 + LAST PARTY 1,000 + sales
        // 20,000.50 give the same.
        QCOMPARE(cellAt(all[0], QStringLiteral("GRAND TOTAL"), QStringLiteral("DEBIT")), QStringLiteral("81,700.50"));
        QTRY_COMPARE(form->focusWidget(), form->optWithoutContact);

        // The second option keeps the dates off and prints the same grand total, under the TRIAL
        // BALANCE title.
        form->optWithContact->click();
        QVERIFY(!form->dates.from->isEnabled());
        press(form->cmdPrintTrialBalance);
        viewer = newViewer();
        QVERIFY(viewer);
        QCOMPARE(viewer->windowTitle(), QStringLiteral("REPORT"));
        all = pages(viewer);
        QVERIFY(report::pageLines(all[0]).contains(QStringLiteral("TRIAL BALANCE")));
        QCOMPARE(cellAt(all[0], QStringLiteral("GRAND TOTAL"), QStringLiteral("DEBIT")), QStringLiteral("81,700.50"));
        QVERIFY(form->optWithContact->isChecked());  // the print keeps the option

        form->optBetweenTwoDates->click();
        QVERIFY(form->dates.from->isEnabled() && form->dates.to->isEnabled());
        press(form->cmdPrintTrialBalance);
        // With the period option and empty dates, the print stops at this message and opens no
        // viewer.
        QCOMPARE(f->shown.texts(), QStringList{QStringLiteral("Date is missing, please enter proper date")});
        QVERIFY(!newViewer());
        f->shown.clear();
        setPeriod(form->dates.from, form->dates.to, "01/08/2025", "31/08/2025");
        press(form->cmdPrintTrialBalance);
        QVERIFY2(f->shown.texts().isEmpty(), qPrintable(f->shown.last()));
        viewer = newViewer();
        QVERIFY(viewer);
        // The period option prints the recovery report design, over every account.
        QCOMPARE(viewer->windowTitle(), QStringLiteral("RECOVERY REPORT"));
        QCOMPARE(f->periodRow(), QStringLiteral("2025-08-01 2025-08-31"));
        all = pages(viewer);
        // Every account of the period, each line adding up; the period's
        // debits equal its credits, and the closing balances balance.
        int accounts = 0;
        checkLines(all, QStringLiteral("OPENING"), QStringLiteral("DEBIT"), QStringLiteral("RECEIVED"),
                   QStringLiteral("BALANCE"), &accounts);
        // Seven account lines: capital, the customer, the supplier, cash, sales, rent and wages.
        // Capital prints with an opening balance and no August movement.
        QCOMPARE(accounts, 7);  // all but LAST PARTY (September) and IDLE EXPENSE (no rows)
        const Page& page = all.back();
        // August's debits: 20,000.50 sale + 3,000 rent + 7,500.25 receipt + 1,200 wages + 700
        // payment = 32,400.75, and the credits are the same amount.
        QCOMPARE(cellAt(page, QStringLiteral("GRAND TOTAL"), QStringLiteral("DEBIT")), QStringLiteral("32,400.75"));
        QCOMPARE(cellAt(page, QStringLiteral("GRAND TOTAL"), QStringLiteral("RECEIVED")), QStringLiteral("32,400.75"));
        // The opening rows and July net to zero, so the opening total and the closing total are
        // both 0.00 DR.
        QCOMPARE(cellAt(page, QStringLiteral("GRAND TOTAL"), QStringLiteral("OPENING")), QStringLiteral("0.00 DR"));
        QCOMPARE(cellAt(page, QStringLiteral("GRAND TOTAL"), QStringLiteral("BALANCE")), QStringLiteral("0.00 DR"));
        QVERIFY(report::pageLines(all[0]).contains(QStringLiteral("FROM: 01/08/2025 | TO: 31/08/2025")));
        // After the period print, focus goes back to the first option, yet the period option stays
        // selected and the dates stay on.
        QTRY_COMPARE(form->focusWidget(), form->optWithoutContact);
        QVERIFY(form->optBetweenTwoDates->isChecked());
        QVERIFY(form->dates.from->isEnabled());
    }

    // A posting on the last day of the period is one of its postings, in
    // every report of a period: its cell shows it, and the closing figures
    // take it in.
    void lastDayOfThePeriodCounts_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("codes");
        // A flat list read three at a time: a row's text, a column heading, and the text expected
        // in that cell.
        QTest::addColumn<QStringList>("cells");  // row, column, printed text, ...
        // With a 250 receipt on 31/08, AHMAD TRADERS receives 7,500.25 + 250 = 7,750.25, and
        // closes on 5,000 + 20,000.50 - 7,750.25 = 17,250.25 DR.
        const QStringList ahmad = {"AHMAD TRADERS", "RECEIVED", "7,750.25", "AHMAD TRADERS", "BALANCE", "17,250.25 DR"};
        QTest::newRow("trial balance of a period") << "trial balance" << QString() << ahmad;
        QTest::newRow("recovery report") << "recovery" << QString() << ahmad;
        QTest::newRow("cash book") << "cash book" << QString()
                                   << QStringList{"LAST DAY RECEIPT", "RECEIPT", "250.00",
                                                  "LAST DAY RECEIPT", "BALANCE", "59,050.25 DR",
                                                  "GRAND TOTAL", "RECEIPT", "7,750.25",
                                                  "GRAND TOTAL", "BALANCE", "59,050.25 DR"};
        QTest::newRow("party position between two dates")
            << "party position" << "14-10-001..14-10-001"
            << QStringList{"AHMAD TRADERS", "CREDIT", "7,750.25", "AHMAD TRADERS", "CLOSING", "17,250.25 DR",
                           "GRAND TOTAL", "CREDIT", "7,750.25"};
    }
    void lastDayOfThePeriodCounts()
    {
        QFETCH(QString, report);
        QFETCH(QString, codes);
        QFETCH(QStringList, cells);
        // The voucher on the period's last day is named so the cash book row can be found by its
        // description.
        voucher(QStringLiteral("CR"), 4, QDate(2025, 8, 31), {{"19-10-001", dec("250")}, {"14-10-001", dec("-250")}},
                QStringLiteral("LAST DAY RECEIPT"));
        // ... and one on the first day after it, which none of them shows.
        voucher(QStringLiteral("CR"), 5, QDate(2025, 9, 1), {{"19-10-001", dec("40")}, {"14-10-001", dec("-40")}},
                QStringLiteral("DAY AFTER RECEIPT"));
        const std::vector<Page> all = printPeriod(report, "01/08/2025", "31/08/2025", codes);
        QVERIFY(!all.empty());
        QString dump;
        for (const Page& page : all)
            dump += report::pageDump(page) + u'\n';
        QVERIFY2(!dump.contains(QStringLiteral("DAY AFTER RECEIPT")), qPrintable(dump));
        // Each triple is looked up page by page, and the first page that has a non-empty cell for
        // it wins; the failure message carries every page.
        for (qsizetype i = 0; i + 2 < cells.size(); i += 3) {
            QString found;
            for (const Page& page : all)
                if (found.isEmpty())
                    found = cellAt(page, cells[i], cells[i + 1]);
            QVERIFY2(found == cells[i + 2], qPrintable(cells[i] + u'/' + cells[i + 1] + QStringLiteral(": ") + found + u'\n' + dump));
        }
    }

    // An opening row dated inside the period is the account's opening
    // balance, never one of the period's debits or credits: an account
    // opened in the middle of August, then sold to.
    void openingRowInsideThePeriod_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("codes");
        QTest::addColumn<QString>("credit");
        QTest::addColumn<QString>("closing");
        QTest::newRow("trial balance of a period") << "trial balance" << QString() << "RECEIVED" << "BALANCE";
        QTest::newRow("recovery report") << "recovery" << QString() << "RECEIVED" << "BALANCE";
        QTest::newRow("party position between two dates")
            << "party position" << "14-10-000..14-99-999" << "CREDIT" << "CLOSING";
    }
    void openingRowInsideThePeriod()
    {
        QFETCH(QString, report);
        QFETCH(QString, codes);
        QFETCH(QString, credit);
        QFETCH(QString, closing);
        // NEW CUSTOMER's opening row is dated 15/08, inside the period, and its sale on 20/08 is
        // its only movement.
        account(QStringLiteral("14-10-002"), QStringLiteral("NEW CUSTOMER"));
        voucher(QStringLiteral("JV"), 0, QDate(2025, 8, 15), {{"14-10-002", dec("4000")}},
                QStringLiteral("OPENING BALANCE"));
        voucher(QStringLiteral("SV"), 2, QDate(2025, 8, 20), {{"14-10-002", dec("1000")}, {"20-10-001", dec("-1000")}});
        const std::vector<Page> all = printPeriod(report, "01/08/2025", "31/08/2025", codes);
        QVERIFY(!all.empty());
        const Page& page = all[0];
        const QString row = QStringLiteral("NEW CUSTOMER");
        QVERIFY2(!findTexts(page, row).empty(), qPrintable(report::pageDump(page)));
        // 4,000 opening + 1,000 debit - nothing received = 5,000.00 DR.
        QCOMPARE(cellAt(page, row, QStringLiteral("OPENING")), QStringLiteral("4,000.00 DR"));
        QCOMPARE(cellAt(page, row, QStringLiteral("DEBIT")), QStringLiteral("1,000.00"));
        // An empty cell: the opening row must not be counted as a debit or a credit of the period.
        QCOMPARE(cellAt(page, row, credit), QString());  // nothing received
        QCOMPARE(cellAt(page, row, closing), QStringLiteral("5,000.00 DR"));
        // The customer opened on 01/07 keeps its figures.
        QCOMPARE(cellAt(page, QStringLiteral("AHMAD TRADERS"), closing), QStringLiteral("17,500.25 DR"));
        checkLines(all, QStringLiteral("OPENING"), QStringLiteral("DEBIT"), credit, closing);
    }

    // The cash book of a period that begins on the day of the opening
    // rows: the cash's opening row is the opening balance, and the other
    // opening rows of that day are no voucher of the cash.
    void cashBookFromTheOpeningDay()
    {
        // The period starts on the opening rows' date, 01/07/2025, and covers only the July
        // receipt.
        const std::vector<Page> all = printPeriod(QStringLiteral("cash book"), "01/07/2025", "31/07/2025");
        QCOMPARE(all.size(), size_t(1));
        const Page& page = all[0];
        const QString dump = report::pageDump(page);
        // The cash's own opening row gives the opening balance of 50,000 DR; adding the 5,000 July
        // receipt gives a closing of 55,000 DR.
        QCOMPARE(cellAt(page, QStringLiteral("OPENING BALANCE"), QStringLiteral("BALANCE")), QStringLiteral("50,000.00 DR"));
        QCOMPARE(cellAt(page, QStringLiteral("AHMAD TRADERS"), QStringLiteral("RECEIPT")), QStringLiteral("5,000.00"));
        QCOMPARE(cellAt(page, QStringLiteral("GRAND TOTAL"), QStringLiteral("RECEIPT")), QStringLiteral("5,000.00"));
        QCOMPARE(cellAt(page, QStringLiteral("GRAND TOTAL"), QStringLiteral("BALANCE")), QStringLiteral("55,000.00 DR"));
        // The capital and customer opening rows of 01/07 are not cash vouchers, so CAPITAL is not
        // on the page and AHMAD TRADERS appears once.
        QVERIFY2(!dump.contains(QStringLiteral("CAPITAL")), qPrintable(dump));
        QCOMPARE(findTexts(page, QStringLiteral("AHMAD TRADERS")).size(), size_t(1));
    }

    // A range of one account prints that account; the fixed ranges of the
    // up-to-date reports take the account on their last code.
    void codeRangesTakeTheirLastCode_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("codes");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("one supplier between two dates")
            << "two dates" << "17-10-001..17-10-001" << "PARTY POSITION" << QStringList{"17-10-001"};
        QTest::newRow("one customer between two dates")
            << "two dates" << "14-10-001..14-10-001" << "PARTY POSITION" << QStringList{"14-10-001"};
        QTest::newRow("customers up to date")
            << "customers" << QString() << "CUSTOMERS RECEIVABLE UPTO DATE" << QStringList{"17-10-001", "18-99-999"};
        QTest::newRow("purchasers up to date")
            << "purchasers" << QString() << "PURCHASER PAYABLE UPTO DATE" << QStringList{"14-10-001", "14-99-999"};
    }
    void codeRangesTakeTheirLastCode()
    {
        QFETCH(QString, option);
        QFETCH(QString, codes);
        QFETCH(QString, caption);
        QFETCH(QStringList, listed);
        // A party on the last code of the 14 range, with a JV on 03/08, so that it has a movement
        // in the August range.
        account(QStringLiteral("14-99-999"), QStringLiteral("LAST PURCHASER"));
        voucher(QStringLiteral("JV"), 2, QDate(2025, 8, 3), {{"14-99-999", dec("900")}, {"10-10-001", dec("-900")}});
        auto* form = open<frmPartyPosition>("mnuPartPosition");
        QVERIFY(form);
        if (option == QLatin1String("two dates")) {
            form->optPartyPositionTwoDates->click();
            form->mskCodeFrom->setMaskedText(codes.section(QStringLiteral(".."), 0, 0));
            form->mskCodeTo->setMaskedText(codes.section(QStringLiteral(".."), 1, 1));
            setPeriod(form->dates.from, form->dates.to, "01/08/2025", "31/08/2025");
        } else {
            (option == QLatin1String("customers") ? form->optReceivableCustomers : form->optPayablePurchaser)->click();
        }
        press(form->cmdPartyPosition);
        QVERIFY2(f->shown.texts().isEmpty(), qPrintable(f->shown.last()));
        frmViewReport* viewer = newViewer();
        QVERIFY(viewer);
        QCOMPARE(viewer->windowTitle(), caption);
        QStringList printedCodes;
        QString dump;
        for (const Page& page : pages(viewer)) {
            dump += report::pageDump(page);
            for (const QString& line : report::pageLines(page)) {
                const QString first = line.section(QStringLiteral(" | "), 0, 0);
                // Gathers account codes in printed order; the test compares the exact list, so
                // order and duplicates matter.
                if (first.size() == 9 && first[2] == u'-' && !first.endsWith(QLatin1String("000")))
                    printedCodes << first;
            }
        }
        QVERIFY2(printedCodes == listed, qPrintable(dump));
    }

    // Profit and loss: income less expense, a loss printed as NET LOSS.
    void profitAndLoss_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("netLabel");
        QTest::addColumn<QString>("net");
        // August: sales 20,000.50 - (rent 3,000 + wages 1,400) = 15,600.50.
        QTest::newRow("profit") << "01/08/2025" << "31/08/2025" << "NET PROFIT" << "15,600.50";
        // Only the rent, the wages and no sale.
        QTest::newRow("loss") << "06/08/2025" << "31/08/2025" << "NET LOSS" << "4,400.00";
        // A period with no postings prints 0.00 under NET PROFIT.
        QTest::newRow("nothing") << "01/01/2026" << "31/01/2026" << "NET PROFIT" << "0.00";
    }
    void profitAndLoss()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, netLabel);
        QFETCH(QString, net);
        auto* form = open<frmProfitAndLoss>("mnuProfitAndLoss");
        QVERIFY(form);
        QVERIFY(form->panel.outer->isVisibleTo(form));
        QCOMPARE(form->windowTitle(), QStringLiteral("PROFIT & LOSS"));
        form->dates.from->setMaskedText(from);
        form->dates.to->setMaskedText(to);
        press(form->cmdProfitAndLoss);
        QVERIFY2(f->shown.texts().isEmpty(), qPrintable(f->shown.last()));
        frmViewReport* viewer = newViewer();
        QVERIFY(viewer);
        QCOMPARE(viewer->windowTitle(), QStringLiteral("PROFIT AND LOSS"));
        // The totals and the net figure are read from the last page.
        const Page page = pages(viewer).back();
        const QString amount = QStringLiteral("AMOUNT");
        const Decimal income = printed(cellAt(page, QStringLiteral("TOTAL INCOME"), amount));
        const Decimal expense = printed(cellAt(page, QStringLiteral("TOTAL EXPENSE"), amount));
        QCOMPARE(cellAt(page, netLabel, amount), net);
        const Decimal result = printed(cellAt(page, netLabel, amount));
        // A loss prints as a positive amount under NET LOSS, so it is negated before being
        // compared with income - expense, which is negative for a loss.
        QCOMPARE(netLabel == QLatin1String("NET LOSS") ? -result : result, income - expense);
        // IDLE EXPENSE has no rows, so the statement leaves it out.
        QVERIFY(!report::pageDump(page).contains(QStringLiteral("IDLE EXPENSE")));
        // The statement says what it covers.
        QVERIFY2(report::pageLines(page).contains(QStringLiteral("FROM: %1 | TO: %2").arg(from, to)),
                 qPrintable(report::pageDump(page)));
        QTRY_COMPARE(form->focusWidget(), form->dates.from);
    }

    // The period views against the ledger rows themselves, account by
    // account and to the cent, whatever the period: the trial balance's
    // opening balance (the rows before the period and the opening rows, JV
    // 0, up to its end), debits, credits and closing balance; the profit and
    // loss (only codes 20 and 21, with a debit or credit in the period, the
    // opening rows left out); the cash book's opening balance. The year gains
    // opening rows dated inside and before the periods, an expense whose
    // debits and credits cancel, an account whose only row in a period is its
    // opening row, accounts just outside codes 20 and 21, and vouchers (a
    // debit and a credit each) on the first and on the last day of a period
    // and on a period of one day, so that a period bound moved by a day
    // shows.
    void periodViewsAgreeWithTheirRows()
    {
        // Accounts just outside the codes the profit and loss takes: 19-99-999 below 20 and
        // 22-10-001 above 21.
        account(QStringLiteral("19-99-999"), QStringLiteral("LAST BANK"));
        account(QStringLiteral("22-10-001"), QStringLiteral("PURCHASES"));
        account(QStringLiteral("20-10-002"), QStringLiteral("OTHER INCOME"));
        // An opening row of an income account dated 03/08, inside several of the periods; it must
        // count as opening there, never as a credit.
        voucher(QStringLiteral("JV"), 0, QDate(2025, 8, 3), {{"20-10-002", dec("-400")}}, QStringLiteral("OPENING BALANCE"));
        // IDLE EXPENSE gains an opening row on 20/07 and nothing else; in a period starting after
        // that, its only row is this opening row.
        voucher(QStringLiteral("JV"), 0, QDate(2025, 7, 20), {{"21-10-003", dec("900")}}, QStringLiteral("OPENING BALANCE"));
        voucher(QStringLiteral("JV"), 0, QDate(2025, 8, 15), {{"19-10-001", dec("-1.25")}}, QStringLiteral("CASH AGAIN"));
        // JV 2 and JV 3 move 650 into rent and back out again; over 11/08–20/08 the rent has debit
        // 650 and credit 650, a movement of zero, and the profit and loss must still list it.
        voucher(QStringLiteral("JV"), 2, QDate(2025, 8, 14), {{"21-10-001", dec("650")}, {"22-10-001", dec("-650")}});
        voucher(QStringLiteral("JV"), 3, QDate(2025, 8, 16), {{"22-10-001", dec("650")}, {"21-10-001", dec("-650")}});
        voucher(QStringLiteral("BR"), 1, QDate(2025, 8, 18), {{"19-99-999", dec("2500.75")}, {"20-10-001", dec("-2500.75")}});
        voucher(QStringLiteral("PV"), 1, QDate(2025, 8, 22), {{"22-10-001", dec("1800")}, {"19-10-001", dec("-1800")}});
        // CR 4 on 31/07 and SV 3 on 01/08 sit on either side of the August bound, so moving a
        // bound by one day changes the sums.
        voucher(QStringLiteral("CR"), 4, QDate(2025, 7, 31), {{"19-10-001", dec("120.10")}, {"20-10-002", dec("-120.10")}});
        voucher(QStringLiteral("SV"), 3, QDate(2025, 8, 1), {{"14-10-001", dec("300.40")}, {"20-10-001", dec("-300.40")}});
        voucher(QStringLiteral("CP"), 3, QDate(2025, 8, 31), {{"21-10-002", dec("75.50")}, {"19-10-001", dec("-75.50")}});
        voucher(QStringLiteral("JV"), 4, QDate(2025, 8, 15), {{"17-10-001", dec("10")}, {"14-10-001", dec("-10")}});

        db::Database& db = f->db();
        // The expected figures of one account over one period, built from the raw ledger rows.
        struct Sums {
            Decimal opening, debit, credit, closing;
            // Set for any account with a row up to the period's end, whatever its date.
            bool rows = false;
        };
        const std::vector<db::Row> ledger = db.select(QStringLiteral(
            "SELECT PartyCode, VoucherType, VoucherNo, VDate, PartyDR, PartyCR, PartyBalance FROM tblPartyBalance"));
        // The periods include a single day (15/08), a period that takes in the whole year, and one
        // after every posting (October).
        const std::vector<std::pair<QDate, QDate>> periods = {
            {QDate(2025, 8, 1), QDate(2025, 8, 31)}, {QDate(2025, 8, 4), QDate(2025, 8, 20)},
            {QDate(2025, 7, 1), QDate(2025, 9, 30)}, {QDate(2025, 8, 15), QDate(2025, 8, 15)},
            {QDate(2025, 8, 11), QDate(2025, 8, 20)}, {QDate(2025, 10, 1), QDate(2025, 10, 31)}};
        bool someIncome = false, someCancelled = false, someOpeningOnly = false;
        for (const auto& [from, to] : periods) {
            const QString at = from.toString(Qt::ISODate) + u' ' + to.toString(Qt::ISODate);
            // std::map keeps the codes sorted, so the expected list follows the same order as the
            // view queried with ORDER BY PartyCode.
            std::map<QString, Sums> sums;
            for (const db::Row& r : ledger) {
                const QDate day = r.date("VDate");
                // Rows after the period's end take no part.
                if (day > to)
                    continue;
                Sums& s = sums[r.text("PartyCode")];
                s.rows = true;
                const bool openingRow = r.text("VoucherType") == QLatin1String("JV") && r.integer("VoucherNo") == 0;
                // A row before the period or an opening row adds its PartyBalance to the opening;
                // any other row adds its PartyDR and PartyCR to the period. For 15/08–15/08, the
                // opening row CASH AGAIN of 15/08 goes to the cash opening, while JV 4 of 15/08 is
                // a debit of the supplier and a credit of the customer.
                if (day < from || openingRow) {
                    s.opening += r.decimal("PartyBalance");
                } else {
                    s.debit += r.decimal("PartyDR");
                    s.credit += r.decimal("PartyCR");
                }
                // The closing takes in every row up to the end, so closing = opening + debit -
                // credit only where PartyBalance equals PartyDR minus PartyCR.
                s.closing += r.decimal("PartyBalance");
            }
            // The views read the period from what this writes, so it must come before the three
            // selects.
            reports::writeReportPeriod(db, from, to);

            QStringList trial, expectedTrial;
            for (const db::Row& r : db.select(QStringLiteral("SELECT PartyCode, Opening, PartyDR, PartyCR, Movement, "
                                                             "PartyBalance FROM TrialBalance ORDER BY PartyCode")))
                trial << QStringLiteral("%1 %2 %3 %4 %5 %6")
                             .arg(r.text("PartyCode"), r.decimal("Opening").toString(), r.decimal("PartyDR").toString(),
                                  r.decimal("PartyCR").toString(), r.decimal("Movement").toString(),
                                  r.decimal("PartyBalance").toString());
            // The expected movement is debit - credit, compared as text with the view's Movement
            // column.
            for (const auto& [code, s] : sums)
                expectedTrial << QStringLiteral("%1 %2 %3 %4 %5 %6")
                                     .arg(code, s.opening.toString(), s.debit.toString(), s.credit.toString(),
                                          (s.debit - s.credit).toString(), s.closing.toString());
            QVERIFY2(trial == expectedTrial, qPrintable(at + u'\n' + trial.join(u'\n') + QStringLiteral("\n<>\n")
                                                        + expectedTrial.join(u'\n')));

            QStringList profit, expectedProfit;
            for (const db::Row& r : db.select(QStringLiteral("SELECT PartyCode, PartyName, Section, PartyDR, PartyCR, Amount "
                                                             "FROM ProfitAndLoss ORDER BY PartyCode"))) {
                // The section is checked to be the first two characters of the code.
                QCOMPARE(r.text("Section"), r.text("PartyCode").left(2));
                profit << QStringLiteral("%1 %2 %3 %4 %5").arg(r.text("PartyCode"), r.text("PartyName"),
                                                              r.decimal("PartyDR").toString(), r.decimal("PartyCR").toString(),
                                                              r.decimal("Amount").toString());
            }
            for (const auto& [code, s] : sums) {
                // Compared as strings: only codes from 20-00-000 to 21-99-999 belong to the profit
                // and loss.
                if (code < QLatin1String("20-00-000") || code > QLatin1String("21-99-999"))
                    continue;
                // An account with no debit or credit in the period is left out, even when it has
                // an opening balance.
                if (s.debit.isZero() && s.credit.isZero()) {
                    someOpeningOnly = someOpeningOnly || (code == QLatin1String("21-10-003") && from > QDate(2025, 7, 20));
                    continue;
                }
                const Decimal movement = s.debit - s.credit;
                const QString name = db.scalar(QStringLiteral("SELECT PartyName FROM tblPartyInfo WHERE PartyCode = ?"),
                                               {code}).toString();
                expectedProfit << QStringLiteral("%1 %2 %3 %4 %5").arg(code, name, s.debit.toString(), s.credit.toString(),
                                                                       (code.startsWith(QLatin1String("20")) ? -movement : movement).toString());
                someIncome = someIncome || code == QLatin1String("20-10-002");
                someCancelled = someCancelled || (code == QLatin1String("21-10-001") && movement.isZero());
            }
            QVERIFY2(profit == expectedProfit, qPrintable(at + u'\n' + profit.join(u'\n') + QStringLiteral("\n<>\n")
                                                          + expectedProfit.join(u'\n')));

            const std::optional<db::Row> line =
                db.selectOne(QStringLiteral("SELECT Amount FROM CashVoucher WHERE LineOrder = 0"));
            QVERIFY(line);
            QVERIFY2(line->decimal("Amount") == sums[QStringLiteral("19-10-001")].opening,
                     qPrintable(at + QStringLiteral(": ") + line->decimal("Amount").toString()));
        }
        // Each flag proves that the periods reached one case named above; without these checks, a
        // change to the periods could drop that case silently.
        QVERIFY(someIncome);
        QVERIFY(someCancelled);
        QVERIFY(someOpeningOnly);
    }

    // The lists of a period: the accounts by the side of their balance at
    // the end of the period; ALL RECEIVABLE / ALL
    // PAYABLE: the party accounts by the side of their balance up to date,
    // whatever the date boxes hold, without writing the period.
    void debitAndCreditLists_data()
    {
        QTest::addColumn<bool>("debit");
        QTest::addColumn<bool>("all");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("total");
        // At 31/08 the debit balances are the customer 17,500.25, the cash 58,800.25, the rent
        // 3,000 and the wages 1,400, a total of 80,700.50. The credit balances are capital 60,000,
        // the supplier 700 and the sales 20,000.50, the same total.
        QTest::newRow("debit list") << true << false << "DEBIT LIST" << "DEBIT"
                                    << QStringList{"14-10-001", "19-10-001", "21-10-001", "21-10-002"} << "80,700.50";
        QTest::newRow("credit list") << false << false << "CREDIT LIST" << "CREDIT"
                                     << QStringList{"10-10-001", "17-10-001", "20-10-001"} << "80,700.50";
        QTest::newRow("all receivable") << true << true << "ALL RECEIVABLE UPTO DATE" << "DEBIT"
                                        << QStringList{"14-10-001"} << "17,500.25";
        // Party accounts up to date on the credit side: KARIM MILLS 700 + LAST PARTY 1,000 =
        // 1,700.
        QTest::newRow("all payable") << false << true << "ALL PAYABLE UPTO DATE" << "CREDIT"
                                     << QStringList{"17-10-001", "18-99-999"} << "1,700.00";
    }
    void debitAndCreditLists()
    {
        QFETCH(bool, debit);
        QFETCH(bool, all);
        QFETCH(QString, caption);
        QFETCH(QString, column);
        QFETCH(QStringList, listed);
        QFETCH(QString, total);
        // An account that settles to exactly 0 is in neither list.
        voucher(QStringLiteral("JV"), 2, QDate(2025, 8, 1), {{"18-99-999", dec("300")}, {"10-10-001", dec("-300")}});
        voucher(QStringLiteral("JV"), 3, QDate(2025, 8, 2), {{"18-99-999", dec("-300")}, {"10-10-001", dec("300")}});
        auto* form = open<frmProfitAndLoss>(debit ? "mnuDebitListReceive" : "mnuCreditListPayable");
        QVERIFY(form);
        // Each list command shows only its own frame of the shared form and hides the
        // profit-and-loss frame.
        QVERIFY((debit ? form->debitList.panel.outer : form->creditList.panel.outer)->isVisibleTo(form));
        QVERIFY(!form->panel.outer->isVisibleTo(form));
        QRadioButton* period = debit ? form->debitList.twoDates : form->creditList.twoDates;
        QRadioButton* allOption = debit ? form->debitList.all : form->creditList.all;
        forms::MaskEdit* from = debit ? form->debitList.dates.from : form->creditList.dates.from;
        forms::MaskEdit* to = debit ? form->debitList.dates.to : form->creditList.dates.to;
        setPeriod(from, to, "01/08/2025", "31/08/2025");
        // The period row before printing; the ALL options must leave it unchanged.
        const QString before = f->periodRow();
        if (all) {
            allOption->click();
            QVERIFY(!from->isEnabled() && !to->isEnabled());
            // The from-date is emptied under the ALL option to show that the date is not checked.
            from->setMaskedText(QString());  // ignored with this option
        } else {
            period->click();
            QVERIFY(from->isEnabled() && to->isEnabled());
        }
        press(debit ? form->debitList.print : form->creditList.print);
        QVERIFY2(f->shown.texts().isEmpty(), qPrintable(f->shown.last()));
        frmViewReport* viewer = newViewer();
        QVERIFY(viewer);
        QCOMPARE(viewer->windowTitle(), caption);
        const Page page = pages(viewer).back();
        QStringList codes;
        // Collects the account codes of the last page in printed order, ignoring group headings
        // that end in 000.
        for (const QString& line : report::pageLines(page)) {
            const QString first = line.section(QStringLiteral(" | "), 0, 0);
            if (first.size() == 9 && first[2] == u'-' && !first.endsWith(QLatin1String("000")))
                codes << first;
        }
        QCOMPARE(codes, listed);
        QCOMPARE(cellAt(page, QStringLiteral("GRAND TOTAL"), column), total);
        if (all) {
            QVERIFY(report::pageLines(page).contains(caption));  // the title
            QCOMPARE(f->periodRow(), before);
        } else {
            QCOMPARE(f->periodRow(), QStringLiteral("2025-08-01 2025-08-31"));
            QVERIFY2(report::pageLines(page).contains(QStringLiteral("FROM: 01/08/2025 | TO: 31/08/2025")),
                     qPrintable(report::pageDump(page)));
        }
        // After printing, focus goes to the ALL option, and the print button stays enabled.
        QTRY_COMPARE(form->focusWidget(), allOption);
        QVERIFY((debit ? form->debitList.print : form->creditList.print)->xpEnabled());
    }

    // One window, three frames: each command shows its frame and keeps what
    // was typed in the others; PROFIT AND LOSS resets its captions; CANCEL
    // hides the form with everything in it.
    void profitAndLossFrames()
    {
        auto* form = open<frmProfitAndLoss>("mnuProfitAndLoss");
        QVERIFY(form);
        const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        // All three frames open with empty from-dates and today's date as date to.
        for (forms::MaskEdit* box : {form->dates.from, form->debitList.dates.from, form->creditList.dates.from})
            QCOMPARE(box->maskedText(), QStringLiteral("__/__/____"));
        for (forms::MaskEdit* box : {form->dates.to, form->debitList.dates.to, form->creditList.dates.to})
            QCOMPARE(box->maskedText(), today);
        form->dates.from->setMaskedText(QStringLiteral("01/01/2025"));
        form->setWindowTitle(QStringLiteral("CHANGED"));
        form->panel.caption->setText(QStringLiteral("CHANGED"));

        // The list command returns the same form object as the profit-and-loss command, with a
        // different frame showing.
        QCOMPARE(open<frmProfitAndLoss>("mnuDebitListReceive"), form);
        QVERIFY(form->debitList.panel.outer->isVisibleTo(form));
        QVERIFY(!form->panel.outer->isVisibleTo(form));
        QVERIFY(!form->creditList.panel.outer->isVisibleTo(form));
        // Switching frames does not reset the window title; the title set by hand is still there.
        QCOMPARE(form->windowTitle(), QStringLiteral("CHANGED"));
        form->debitList.twoDates->click();
        form->debitList.dates.from->setMaskedText(QStringLiteral("02/02/2025"));
        form->debitList.all->click();
        // Choosing ALL disables the date boxes but keeps what was typed in them.
        QVERIFY(!form->debitList.dates.from->isEnabled());
        QCOMPARE(form->debitList.dates.from->maskedText(), QStringLiteral("02/02/2025"));
        form->debitList.cancel->click();
        QTRY_VERIFY(!f->shownForm<frmProfitAndLoss>());

        // Reopening the profit and loss restores its title and caption but keeps the from-date
        // typed before CANCEL.
        QCOMPARE(open<frmProfitAndLoss>("mnuProfitAndLoss"), form);
        QCOMPARE(form->windowTitle(), QStringLiteral("PROFIT & LOSS"));
        QCOMPARE(form->panel.caption->text(), QStringLiteral("PROFIT/LOSS"));
        QCOMPARE(form->dates.from->maskedText(), QStringLiteral("01/01/2025"));
        QCOMPARE(open<frmProfitAndLoss>("mnuDebitListReceive"), form);
        // The debit list frame keeps its ALL choice and its date across CANCEL.
        QVERIFY(form->debitList.all->isChecked());
        QCOMPARE(form->debitList.dates.from->maskedText(), QStringLiteral("02/02/2025"));

        // A wrong date from stops the profit and loss at its message, date
        // to unchecked.
        open<frmProfitAndLoss>("mnuProfitAndLoss");
        // 32/01/2025 is not a date; with date to empty, the message must be the wrong-date one,
        // because the from-date is checked first.
        form->dates.from->setMaskedText(QStringLiteral("32/01/2025"));
        form->dates.to->setMaskedText(QString());
        press(form->cmdProfitAndLoss);
        QCOMPARE(f->shown.texts(), QStringList{QStringLiteral("Wrong date, please enter correct date")});
        // The refused date box takes focus back.
        QCOMPARE(QApplication::focusWidget(), form->dates.from);
        QVERIFY(!newViewer());
    }

    // The ageing form checks its dates and prints nothing.
    void ageingPrintsNothing()
    {
        auto* form = open<frmAgeingReport>("mnuAgingReport");
        QVERIFY(form);
        press(form->cmdAgeingReport);
        // Without dates, the ageing form shows the missing-date message, as the other forms do.
        QCOMPARE(f->shown.texts(), QStringList{QStringLiteral("Date is missing, please enter proper date")});
        f->shown.clear();
        const QString before = f->periodRow();
        // The global is set to a date no print uses, to show that a valid ageing print leaves it
        // and the period row untouched.
        ReportStartDate = QDate(2000, 1, 1);
        setPeriod(form->dates.from, form->dates.to, "01/08/2025", "31/08/2025");
        // With valid dates, the form shows no message and opens no viewer.
        press(form->cmdAgeingReport);
        QVERIFY(f->shown.texts().isEmpty());
        QVERIFY(!newViewer());
        QCOMPARE(f->periodRow(), before);
        QCOMPARE(ReportStartDate, QDate(2000, 1, 1));
    }

    // Users printing period reports at once each read their own period:
    // the period is written and read back in one transaction.
    void usersPrintingAtOnceKeepTheirPeriods()
    {
        // Three users print eight times each, with each user's period shifted by one from the next
        // user's.
        constexpr int kUsers = 3, kPrints = 8;
        // The periods and what the cash in hand closes on in each.
        const std::vector<std::tuple<QDate, QDate, Decimal>> periods = {
            {QDate(2025, 8, 1), QDate(2025, 8, 11), dec("52000")},
            {QDate(2025, 8, 1), QDate(2025, 8, 31), dec("58800.25")},
            {QDate(2025, 7, 1), QDate(2025, 9, 30), dec("59800.25")}};
        // The latch holds each thread until all three have their connections open, so the prints
        // start together.
        std::latch start(kUsers);
        // Guards the failures list, which every thread may append to.
        std::mutex guard;
        QStringList failures;
        std::vector<std::thread> threads;
        for (int u = 0; u < kUsers; ++u) {
            threads.emplace_back([&, u] {
                try {
                    // Each thread opens its own connection to the fixture's database on the same
                    // engine, so the periods are written through separate sessions.
                    const auto conn = f->database.engine() == db::Engine::PostgreSQL
                        ? db::Database::openPostgres(test::testPgServer(), f->database.name())
                        : db::Database::openSqlite(db::sqliteFilePath(f->database.folder(), f->database.name()));
                    start.arrive_and_wait();
                    for (int i = 0; i < kPrints; ++i) {
                        // (u + i) % 3 gives the three users three different periods at each step,
                        // so a period read from another user's write shows up as a wrong cash
                        // figure.
                        const auto& [from, to, cash] = periods[size_t((u + i) % kUsers)];
                        report::ReportJob job(reports::design(QStringLiteral("crTrialBalance")));
                        // The period is handed to the job to be written as part of opening its
                        // rows, rather than written beforehand with writeReportPeriod.
                        job.setPeriodWrite(reports::periodWrite(from, to));
                        std::unique_ptr<report::RowSource> rows = report::openRows(job, *conn);
                        // Column positions are looked up once for each job, by field name in the
                        // design.
                        const int code = job.design().fieldIndex(QStringLiteral("PartyCode"));
                        const int balance = job.design().fieldIndex(QStringLiteral("PartyBalance"));
                        bool seen = false;
                        while (std::optional<report::ReportRow> row = rows->next())
                            if (row->value(code).toString() == QLatin1String("19-10-001")) {
                                seen = true;
                                if (row->value(balance).value<Decimal>() != cash)
                                    throw std::runtime_error("another period's cash: "
                                                             + row->value(balance).value<Decimal>().toString().toStdString());
                            }
                        // A print whose rows have no cash line fails too.
                        if (!seen)
                            throw std::runtime_error("no cash line");
                    }
                } catch (const std::exception& e) {
                    // Failures are collected under the mutex and reported after every thread has
                    // joined, because QVERIFY must not be called from these threads.
                    const std::lock_guard lock(guard);
                    failures << QString::fromUtf8(e.what());
                }
            });
        }
        for (std::thread& t : threads)
            t.join();
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u'\n')));
        // After every concurrent print, the test expects tblCVClientInfo to hold exactly one row.
        QCOMPARE(f->db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblCVClientInfo")).toInt(), 1);
    }
};

QTEST_MAIN(TestBalanceReports)
#include "tst_balancereports.moc"
