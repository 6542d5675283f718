// The closing date, end-year processing and data removal: the ledger rows
// they leave, one transaction per run, and the closing-date form's modes,
// checks and messages.

#include "AdminFixture.h"
#include "admin/ClosingDateStore.h"
#include "admin/EndYear.h"
#include "admin/OpenDatabase.h"
#include "admin/frmClosingDate.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/XpButton.h"
#include "shell/DateProcedures.h"

#include <QLabel>
#include <QProgressBar>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <atomic>
#include <utility>

using namespace corvans;
using admin::EndYearRun;

namespace {

// The end-year date used by run(). The tests expect it as the date of each new opening row and as
// the closing date stored afterwards.
const QDate kEnd(2024, 6, 30);
// Shown after a successful end-year run and after a successful removal alike.
const QString kDone = QStringLiteral("End year processing has been completed sucessfully.");

// One tblPartyBalance row. Its amounts are kept as the text of Decimal::toString, so they compare
// exactly against literals such as 250.25.
struct LedgerRow {
    QString type;
    long long no;
    QDate date;
    QString dr, cr, balance;
    QString desc;
    QString user;
};

// Orders by VDate, then SrNo, so an opening row dated kEnd comes before the rows kept after it,
// and rows on the same date keep the order in which they were inserted.
QList<LedgerRow> rowsOf(db::Database& db, const QString& code)
{
    QList<LedgerRow> rows;
    for (const db::Row& r : db.select(
             QStringLiteral("SELECT * FROM tblPartyBalance WHERE PartyCode = ? ORDER BY VDate, SrNo"), {code}))
        rows << LedgerRow{r.text("VoucherType"), r.integer("VoucherNo"), r.date("VDate"),
                          r.decimal("PartyDR").toString(), r.decimal("PartyCR").toString(),
                          r.decimal("PartyBalance").toString(), r.text("PartyDesc"), r.text("UserName")};
    return rows;
}

Decimal total(db::Database& db, const QString& code)
{
    return ledger::accountBalance(db, code);
}

// Makes every statement of a kind on tblPartyBalance fail, on either engine.
void refuse(db::Database& db, const QString& event)
{
    // SQLite can abort from inside a trigger body. The other engine needs a plpgsql function that
    // raises, then a row trigger that calls it. The event is spliced into the text, so "DELETE"
    // gives BEFORE DELETE. Because trRefuse and fnRefuse are fixed names, each test calls this
    // once per fixture database.
    if (db.engine() == db::Engine::SQLite) {
        db.execUnprepared(QStringLiteral("CREATE TRIGGER trRefuse BEFORE %1 ON tblPartyBalance "
                                         "BEGIN SELECT RAISE(ABORT, 'refused by test'); END")
                              .arg(event));
    } else {
        db.execUnprepared(QStringLiteral("CREATE FUNCTION fnRefuse() RETURNS trigger LANGUAGE plpgsql AS "
                                         "$$ BEGIN RAISE EXCEPTION 'refused by test'; END $$"));
        db.execUnprepared(QStringLiteral("CREATE TRIGGER trRefuse BEFORE %1 ON tblPartyBalance "
                                         "FOR EACH ROW EXECUTE FUNCTION fnRefuse()")
                              .arg(event));
    }
}

}  // namespace

class TestEndYear : public QObject {
    Q_OBJECT
    std::unique_ptr<test::AdminFixture> f;

    EndYearRun run(const QDate& date = kEnd)
    {
        return {date, QStringLiteral("ADMINISTRATOR"), QDate(2025, 7, 1)};
    }

private slots:
    void init() { f = std::make_unique<test::AdminFixture>(); }
    void cleanup() { f.reset(); }

    void openingSides_data()
    {
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("debit");
        QTest::addColumn<QString>("credit");
        // A negative balance goes to the credit side as its absolute value, a positive one to the
        // debit side, and zero leaves both sides at 0. For example, -0.005 gives credit 0.005 with
        // no rounding.
        QTest::newRow("credit balance") << "-500" << "0" << "500";
        QTest::newRow("debit balance") << "700" << "700" << "0";
        QTest::newRow("zero") << "0" << "0" << "0";
        QTest::newRow("fraction credit") << "-0.005" << "0" << "0.005";
    }
    void openingSides()
    {
        QFETCH(QString, balance);
        QFETCH(QString, debit);
        QFETCH(QString, credit);
        const admin::OpeningSides sides = admin::openingSides(*Decimal::parse(balance));
        QCOMPARE(sides.debit.toString(), debit);
        QCOMPARE(sides.credit.toString(), credit);
    }

    // Each account's rows up to the date become its one opening row, on the
    // side of its balance; the account's total is unchanged.
    void accountsBecomeOpeningRows_data()
    {
        // Each row gives an optional opening amount dated 1 July 2023, voucher amounts posted on 1
        // March 2024, and the expected dr, cr and balance of the single row left. For example, an
        // opening of 1000 and a voucher of -300 leave 700 on the debit side. An opening of -100
        // and a voucher of 350.25 leave 250.25 DR.
        QTest::addColumn<QString>("existingOpening");  // empty: none
        QTest::addColumn<QStringList>("vouchers");     // amounts up to the date
        QTest::addColumn<QString>("dr");
        QTest::addColumn<QString>("cr");
        QTest::addColumn<QString>("balance");
        QTest::newRow("credit balance, no opening row") << "" << QStringList{"-200", "-300"} << "0" << "500" << "-500";
        QTest::newRow("opening 1000 DR, vouchers 300 CR") << "1000" << QStringList{"-300"} << "700" << "0" << "700";
        QTest::newRow("sums to zero") << "250" << QStringList{"-250"} << "0" << "0" << "0";
        QTest::newRow("opening CR turns DR") << "-100" << QStringList{"350.25"} << "250.25" << "0" << "250.25";
    }
    void accountsBecomeOpeningRows()
    {
        QFETCH(QString, existingOpening);
        QFETCH(QStringList, vouchers);
        QFETCH(QString, dr);
        QFETCH(QString, cr);
        QFETCH(QString, balance);
        const QString code = QStringLiteral("10-10-001");
        if (!existingOpening.isEmpty())
            f->opening(code, QDate(2023, 7, 1), *Decimal::parse(existingOpening));
        for (const QString& v : vouchers)
            f->post(code, QDate(2024, 3, 1), *Decimal::parse(v), QStringLiteral("CASH"));
        // The total is taken before the run, so the run can be shown to keep it.
        const Decimal before = total(f->db(), code);

        const admin::EndYearResult result = admin::runEndYear(f->db(), run());
        QCOMPARE(result.accounts, 1);
        const QList<LedgerRow> rows = rowsOf(f->db(), code);
        // Everything up to the date collapses into one row: a JV numbered 0, dated kEnd and
        // described OPENING BALANCE.
        QCOMPARE(rows.size(), 1);
        const LedgerRow& o = rows.first();
        QCOMPARE(o.type, QStringLiteral("JV"));
        QCOMPARE(o.no, 0LL);
        QCOMPARE(o.date, kEnd);
        QCOMPARE(o.desc, QStringLiteral("OPENING BALANCE"));
        QCOMPARE(o.dr, dr);
        QCOMPARE(o.cr, cr);
        QCOMPARE(o.balance, balance);
        // A new row carries the run's user; an existing one keeps its stamps.
        QCOMPARE(o.user, existingOpening.isEmpty() ? QStringLiteral("ADMINISTRATOR") : QStringLiteral("CLERK"));
        QCOMPARE(total(f->db(), code), before);
        // No closing-date row existed, so the run inserted one.
        QCOMPARE(closingDate(), kEnd);  // no row before: inserted
    }

    // Invoice postings carry no description; named and unnamed rows are one
    // account. The invoice row is summed once and removed, never doubled.
    void unnamedAndUndescribedRowsAreOneAccountCountedOnce()
    {
        const QString code = QStringLiteral("20-10-005");
        // The opening row is named ALI TRADERS. The SV row has no description at all, the PV row
        // has an empty one, and the CR row is named. Together: 1000 - 400 + 50 - 25 = 625.
        f->opening(code, QDate(2023, 7, 1), 1000, QStringLiteral("ALI TRADERS"));
        f->post(code, QDate(2024, 2, 1), -400, std::nullopt, QStringLiteral("SV"), 7);
        f->post(code, QDate(2024, 2, 2), 50, QString(), QStringLiteral("PV"), 8);
        f->post(code, QDate(2024, 2, 3), -25, QStringLiteral("CASH"), QStringLiteral("CR"), 3,
                QStringLiteral("ALI TRADERS"));
        // Counts the rows that the run will delete: the three vouchers, but not the opening row it
        // keeps and rewrites.
        QCOMPARE(admin::countEndYearRows(f->db(), kEnd), 3);
        const admin::EndYearResult result = admin::runEndYear(f->db(), run());
        QCOMPARE(result.accounts, 1);
        // The described, undescribed and empty-description rows are deleted once each and summed
        // into a single account.
        QCOMPARE(result.rowsDeleted, 3);
        const QList<LedgerRow> rows = rowsOf(f->db(), code);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().balance, QStringLiteral("625"));
        QCOMPARE(total(f->db(), code), Decimal(625));
    }

    // Rows after the date are neither counted nor changed; an account with
    // rows only after the date is not touched; a second run changes nothing.
    void laterRowsStayAndASecondRunChangesNothing()
    {
        // A closing date of 30 June 2023 already exists. A's row on kEnd itself is included in the
        // sum, 100 + 20 = 120, while its 1 July row stays. B has rows only after the date.
        f->db().exec(QStringLiteral("INSERT INTO tblClosingDate (ClosingDate) VALUES (?)"), {QDate(2023, 6, 30)});
        f->opening(QStringLiteral("A"), QDate(2023, 7, 1), 100);
        f->post(QStringLiteral("A"), QDate(2024, 6, 30), 20, QStringLiteral("ON THE DAY"));
        f->post(QStringLiteral("A"), QDate(2024, 7, 1), 5, QStringLiteral("NEXT DAY"));
        f->post(QStringLiteral("B"), QDate(2024, 8, 1), -70, QStringLiteral("LATER ONLY"));
        const QList<LedgerRow> laterB = rowsOf(f->db(), QStringLiteral("B"));

        admin::runEndYear(f->db(), run());
        const QList<LedgerRow> a = rowsOf(f->db(), QStringLiteral("A"));
        QCOMPARE(a.size(), 2);
        QCOMPARE(a[0].balance, QStringLiteral("120"));
        QCOMPARE(a[1].desc, QStringLiteral("NEXT DAY"));
        // B's rows after the date are left as they were.
        QCOMPARE(rowsOf(f->db(), QStringLiteral("B")).size(), laterB.size());
        QCOMPARE(closingDate(), kEnd);  // the existing row updated

        // Includes SrNo, so that deleting and reinserting rows with the same amounts would still
        // show up as a change.
        const auto snapshot = [&] {
            QStringList all;
            for (const db::Row& r : f->db().select(QStringLiteral(
                     "SELECT SrNo, VDate, PartyCode, PartyDR, PartyCR, PartyBalance FROM tblPartyBalance ORDER BY SrNo")))
                all << QStringLiteral("%1 %2 %3 %4 %5 %6")
                           .arg(r.text("SrNo"), r.date("VDate").toString(Qt::ISODate), r.text("PartyCode"),
                                r.decimal("PartyDR").toString(), r.decimal("PartyCR").toString(),
                                r.decimal("PartyBalance").toString());
            return all;
        };
        const QStringList afterFirst = snapshot();
        const admin::EndYearResult second = admin::runEndYear(f->db(), run());
        // The second run finds nothing up to the date except the opening rows, and deletes
        // nothing.
        QCOMPARE(second.rowsDeleted, 0);
        QCOMPARE(snapshot(), afterFirst);
    }

    // An opening row dated after the date stays as it is beside the new one,
    // and two opening rows up to the date become one: no amount is lost or
    // counted twice.
    void openingRowsOutsideTheUsualShapeKeepTheTotal()
    {
        // C's opening row is dated after kEnd, so it stays beside the new opening row built from
        // its -40 voucher: 300 - 40 = 260 over two rows.
        f->opening(QStringLiteral("C"), QDate(2024, 9, 1), 300);
        f->post(QStringLiteral("C"), QDate(2024, 1, 1), -40, QStringLiteral("CASH"));
        // Two opening rows of one account: a year made before the key that
        // allows one.
        f->db().execUnprepared(QStringLiteral("DROP INDEX uxPartyBalanceOpening"));
        f->opening(QStringLiteral("D"), QDate(2023, 7, 1), 10);
        f->opening(QStringLiteral("D"), QDate(2023, 7, 2), 15);
        QCOMPARE(admin::countEndYearRows(f->db(), kEnd), 2);  // C's voucher, D's second opening row
        QCOMPARE(admin::runEndYear(f->db(), run()).rowsDeleted, 2);
        QCOMPARE(total(f->db(), QStringLiteral("C")), Decimal(260));
        QCOMPARE(rowsOf(f->db(), QStringLiteral("C")).size(), 2);
        QCOMPARE(total(f->db(), QStringLiteral("D")), Decimal(25));
        QCOMPARE(rowsOf(f->db(), QStringLiteral("D")).size(), 1);
    }

    // A failure anywhere leaves the ledger and the closing date as they were.
    void aFailedRunChangesNothing()
    {
        // With deletes refused, the run throws DbError. A's two rows and the 2023 closing date
        // remain, so the ledger changes and the closing-date write were undone together.
        f->db().exec(QStringLiteral("INSERT INTO tblClosingDate (ClosingDate) VALUES (?)"), {QDate(2023, 6, 30)});
        f->opening(QStringLiteral("A"), QDate(2023, 7, 1), 100);
        f->post(QStringLiteral("A"), QDate(2024, 1, 1), -30, std::nullopt);
        refuse(f->db(), QStringLiteral("DELETE"));
        QVERIFY_THROWS_EXCEPTION(db::DbError, admin::runEndYear(f->db(), run()));
        const QList<LedgerRow> rows = rowsOf(f->db(), QStringLiteral("A"));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].balance, QStringLiteral("100"));
        QCOMPARE(rows[0].date, QDate(2023, 7, 1));
        QCOMPARE(closingDate(), QDate(2023, 6, 30));
    }

    void removalDeletesOnlyRowsAfterTheDate()
    {
        // Only rows strictly after 1 May 2024 go. The opening row of 100 on 2 May is deleted,
        // while the rows on 1 May and 1 April stay: 7 + 3 = 10. A date beyond every row deletes 0.
        f->opening(QStringLiteral("A"), QDate(2024, 5, 2), 100);  // opening row after the date goes too
        f->post(QStringLiteral("A"), QDate(2024, 5, 1), 7, QStringLiteral("ON THE DAY"));
        f->post(QStringLiteral("A"), QDate(2024, 4, 1), 3, QStringLiteral("BEFORE"));
        QCOMPARE(admin::countRowsAfter(f->db(), QDate(2024, 5, 1)), 1);
        QCOMPARE(admin::removeDataAfter(f->db(), QDate(2024, 5, 1)), 1);
        QCOMPARE(total(f->db(), QStringLiteral("A")), Decimal(10));
        QCOMPARE(admin::removeDataAfter(f->db(), QDate(2030, 1, 1)), 0);
    }

    // A voucher saved by another user while a run goes waits until the run
    // has landed: it is then a row after the new opening balances, never a
    // row deleted without being counted in them.
    void aVoucherSavedDuringTheRunWaitsAndIsKept()
    {
        // The two accounts mirror each other. A is 1000 DR less 300, and cash is 1000 CR less 300,
        // so the whole ledger balances.
        const QString a = QStringLiteral("10-10-001"), cash = QStringLiteral("19-10-001");
        f->opening(a, QDate(2023, 7, 1), 1000);
        f->opening(cash, QDate(2023, 7, 1), -1000);
        f->post(a, QDate(2024, 1, 1), -300, QStringLiteral("CASH"), QStringLiteral("CR"), 1);
        f->post(cash, QDate(2024, 1, 1), 300, QStringLiteral("CASH"), QStringLiteral("CR"), 1);
        // Captures how to reach the fixture's database, so that each thread can open its own
        // connection from it.
        const admin::OpenDatabase target = admin::describe(f->db());

        // runPaused is released once the run is inside its first progress call, or has failed.
        // runResumes lets the run continue. posterStarted is released once the poster holds a
        // connection, or has failed.
        QSemaphore runPaused, runResumes, posterStarted;
        std::atomic<bool> posted = false;
        QString runError, posterError;
        std::unique_ptr<QThread> runner(QThread::create([&] {
            try {
                const auto db = admin::reopen(target);
                bool first = true;
                // std::exchange makes only the first progress call pause, at a point after the
                // balances are read and before the rows are deleted.
                admin::runEndYear(*db, run(), [&](int, int) {
                    if (!std::exchange(first, false))
                        return;
                    // The balances are read; the rows are not deleted yet.
                    runPaused.release();
                    runResumes.acquire();
                });
            } catch (const db::DbError& e) {
                runError = e.message();
                // Released on failure too, so the main thread's acquire on runPaused cannot block
                // forever.
                runPaused.release();
            }
        }));
        std::unique_ptr<QThread> poster(QThread::create([&] {
            try {
                const auto db = admin::reopen(target);
                posterStarted.release();
                // Both postings go in one transaction. posted becomes true only after the commit
                // returns.
                db::Transaction tx(*db);
                for (const auto& [code, amount] : {std::pair{a, Decimal(50)}, std::pair{cash, Decimal(-50)}}) {
                    ledger::PostingRow row;
                    row.voucherType = QStringLiteral("CP");
                    row.voucherNo = 2;
                    row.vDate = QDate(2024, 2, 1);
                    row.partyCode = code;
                    // A positive amount goes to the debit side and a negative one, negated, to the
                    // credit side. So 50 gives DR 50 and -50 gives CR 50.
                    row.debit = amount.isNegative() ? Decimal() : amount;
                    row.credit = amount.isNegative() ? -amount : Decimal();
                    row.partyDesc = QStringLiteral("PAID DURING THE RUN");
                    row.userName = QStringLiteral("OTHER");
                    row.entryDate = QDate(2024, 2, 1);
                    ledger::post(*db, row);
                }
                tx.commit();
                posted = true;
            } catch (const db::DbError& e) {
                posterError = e.message();
                posterStarted.release();
            }
        }));
        runner->start();
        runPaused.acquire();
        QVERIFY2(runError.isEmpty(), qPrintable(runError));
        poster->start();
        posterStarted.acquire();
        // Gives the poster 300 ms to commit. If posted is still false afterwards, its save is
        // taken to be waiting on the run.
        QThread::msleep(300);
        QVERIFY(!posted);  // the save waits for the run
        runResumes.release();
        // Each join is bounded at 30 seconds, so a stuck thread fails the test instead of hanging
        // it.
        QVERIFY(runner->wait(30000));
        QVERIFY(poster->wait(30000));
        QVERIFY2(runError.isEmpty(), qPrintable(runError));
        QVERIFY2(posterError.isEmpty(), qPrintable(posterError));
        QVERIFY(posted);

        // A is 1000 - 300 + 50 = 750 and cash the mirror image, -750. Both rows posted during the
        // run survive as rows after the new opening balances.
        QCOMPARE(total(f->db(), a), Decimal(750));
        QCOMPARE(total(f->db(), cash), Decimal(-750));
        // Debits equal credits over the whole ledger.
        QCOMPARE(Decimal::fromVariant(f->db().scalar(QStringLiteral("SELECT SUM(PartyDR) FROM tblPartyBalance"))),
                 Decimal::fromVariant(f->db().scalar(QStringLiteral("SELECT SUM(PartyCR) FROM tblPartyBalance"))));
        QCOMPARE(f->db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance WHERE PartyDesc = ?"),
                                {QStringLiteral("PAID DURING THE RUN")}).toInt(), 2);
    }

    void closingDateInsertedThenUpdated()
    {
        // The first save inserts a row and the second updates it, even to an earlier date. Only
        // one row remains.
        admin::saveClosingDate(f->db(), QDate(2024, 6, 30));
        QCOMPARE(closingDate(), QDate(2024, 6, 30));
        admin::saveClosingDate(f->db(), QDate(2023, 1, 31));  // earlier: accepted as well
        QCOMPARE(closingDate(), QDate(2023, 1, 31));
        QCOMPARE(f->db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblClosingDate")).toInt(), 1);
    }

    // ------------------------------------------------------------ the form

    void modes()
    {
        // ClosingDate mode hides the end-year and removal buttons and disables the removal date.
        // EndYear mode shows them and changes the caption, the label and the title.
        frmClosingDate form;
        form.show();
        form.setMode(frmClosingDate::Mode::ClosingDate);
        QVERIFY(form.cmdClosingOkay->isVisible());
        QVERIFY(!form.cmdEndYearProcessing->isVisible());
        QVERIFY(!form.cmdRemoveData->isVisible());
        QVERIFY(!form.mskRemoveData->isEnabled());
        QCOMPARE(form.lblDate->text(), QStringLiteral("CLOSING DATE:"));
        form.setMode(frmClosingDate::Mode::EndYear);
        QVERIFY(!form.cmdClosingOkay->isVisible());
        QVERIFY(form.cmdEndYearProcessing->isVisible());
        QVERIFY(form.cmdRemoveData->isVisible());
        QVERIFY(form.mskRemoveData->isEnabled());
        QCOMPARE(form.panel.caption->text(), QStringLiteral("END YEAR PROCESSING"));
        QCOMPARE(form.lblDate->text(), QStringLiteral("END YEAR DATE:"));
        QCOMPARE(form.windowTitle(), QStringLiteral("END YEAR PROCESSING"));
    }

    // The button checks the date when it gets the focus; the click that
    // follows writes nothing and says nothing more.
    void badDateIsRefusedOnceAndNothingIsSaved_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // An empty mask gives the missing-date message. 31 February does not exist, so 31022024
        // gives the wrong-date message.
        QTest::newRow("empty") << "" << "Date is missing, please enter proper date";
        QTest::newRow("31 February") << "31022024" << "Wrong date, please enter correct date";
    }
    void badDateIsRefusedOnceAndNothingIsSaved()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        frmClosingDate form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.mskDate->setFocus();
        QTest::keyClicks(form.mskDate, typed);
        // The mouse click moves focus to the button first. The focus check shows the message,
        // returns focus to the date, and leaves the click itself with nothing to save or say.
        QTest::mouseClick(form.cmdClosingOkay, Qt::LeftButton);
        QCOMPARE(f->shown.texts(), QStringList{message});
        QVERIFY(form.mskDate->hasFocus());
        QVERIFY(closingDate().isNull());
        // A click with no focus check first still checks.
        f->shown.clear();
        // click() gives the button no focus, so the button's own check has to run and repeat the
        // same message.
        form.cmdClosingOkay->click();
        QCOMPARE(f->shown.texts(), QStringList{message});
    }

    void okSavesTheClosingDate()
    {
        frmClosingDate form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.mskDate->setFocus();
        // The eight digits fill the day, month and year fields of the mask, giving 5 March 2024.
        QTest::keyClicks(form.mskDate, QStringLiteral("05032024"));
        QTest::mouseClick(form.cmdClosingOkay, Qt::LeftButton);
        QCOMPARE(f->shown.texts(),
                 QStringList{QStringLiteral("The process of end year closing date has completed")});
        QCOMPARE(closingDate(), QDate(2024, 3, 5));
        // prepare() shows the stored date with two-digit day and month.
        form.mskDate->setMaskedText(QString());
        form.prepare(frmClosingDate::Mode::ClosingDate);
        QCOMPARE(form.mskDate->maskedText(), QStringLiteral("05/03/2024"));
    }

    // The run goes on its own connection; the form shows the bar meanwhile
    // and the message only once everything landed.
    void endYearFromTheForm()
    {
        // One row up to the date, the -300 voucher, is counted. The opening row of 1000 becomes
        // 700.
        f->opening(QStringLiteral("A"), QDate(2023, 7, 1), 1000);
        f->post(QStringLiteral("A"), QDate(2024, 1, 1), -300, QStringLiteral("CASH"));
        frmClosingDate form;
        form.setMode(frmClosingDate::Mode::EndYear);
        form.show();
        form.mskDate->setMaskedText(QStringLiteral("30/06/2024"));
        QSignalSpy done(&form, &frmClosingDate::endYearFinished);
        // Pre-answers the confirmation question with yes.
        f->shown.answerNext(true);
        form.cmdEndYearProcessing->click();
        // Straight after the click, the run is still going on its own connection: the button is
        // disabled and the progress bar shown.
        QVERIFY(form.isRunning());
        QVERIFY(!form.cmdEndYearProcessing->xpEnabled());
        QVERIFY(form.pgbEndYear->isVisible());
        // Waits up to 20 seconds for the signal that the run has ended.
        QVERIFY(done.wait(20000));
        QCOMPARE(f->shown.texts(),
                 (QStringList{QStringLiteral("Are you sure you want to end the year on 30/06/2024? 1 ledger rows up "
                                             "to that date will be summed into the opening balances and deleted"),
                              kDone}));
        // The first message is a question; the second is the completion text.
        QCOMPARE(f->shown.shown().first().kind, test::ShownMessage::Question);
        QVERIFY(form.cmdEndYearProcessing->xpEnabled());
        QVERIFY(!form.pgbEndYear->isVisible());
        QCOMPARE(rowsOf(f->db(), QStringLiteral("A")).first().balance, QStringLiteral("700"));
    }

    void endYearFailureIsReportedAsFailure()
    {
        // With deletes refused, the run fails. After the question, the second message is Critical
        // and carries the database's error text. A's voucher remains.
        f->post(QStringLiteral("A"), QDate(2024, 1, 1), -300, QStringLiteral("CASH"));
        refuse(f->db(), QStringLiteral("DELETE"));
        frmClosingDate form;
        form.setMode(frmClosingDate::Mode::EndYear);
        form.show();
        form.mskDate->setMaskedText(QStringLiteral("30/06/2024"));
        QSignalSpy done(&form, &frmClosingDate::endYearFinished);
        f->shown.answerNext(true);
        form.cmdEndYearProcessing->click();
        QVERIFY(done.wait(20000));
        QCOMPARE(f->shown.shown().size(), 2);
        QCOMPARE(f->shown.shown().last().kind, test::ShownMessage::Critical);
        QVERIFY(f->shown.last().contains(QStringLiteral("refused by test")));
        QCOMPARE(rowsOf(f->db(), QStringLiteral("A")).size(), 1);
    }

    void removeFromTheForm()
    {
        // Removing after 1 May deletes the 2 May row and keeps the 1 May row, so the total is 7.
        f->post(QStringLiteral("A"), QDate(2024, 5, 1), 7, QStringLiteral("KEPT"));
        f->post(QStringLiteral("A"), QDate(2024, 5, 2), 9, QStringLiteral("REMOVED"));
        frmClosingDate form;
        form.setMode(frmClosingDate::Mode::EndYear);
        form.show();
        form.mskRemoveData->setMaskedText(QStringLiteral("01/05/2024"));
        f->shown.answerNext(true);
        form.cmdRemoveData->click();
        QCOMPARE(f->shown.texts(),
                 (QStringList{QStringLiteral("Are you sure you want to remove the data after 01/05/2024? 1 ledger "
                                             "rows, opening balances included, will be deleted"),
                              kDone}));
        QCOMPARE(total(f->db(), QStringLiteral("A")), Decimal(7));
        // The removal button is enabled again after a successful removal.
        QVERIFY(form.cmdRemoveData->xpEnabled());

        // A second removal, with deletes refused, reports a Critical message and leaves the total
        // at 7.
        refuse(f->db(), QStringLiteral("DELETE"));
        f->shown.clear();
        form.mskRemoveData->setMaskedText(QStringLiteral("01/01/2024"));
        f->shown.answerNext(true);
        form.cmdRemoveData->click();
        QCOMPARE(f->shown.shown().last().kind, test::ShownMessage::Critical);
        QCOMPARE(total(f->db(), QStringLiteral("A")), Decimal(7));
    }

    // Both buttons ask first, naming the date and the rows that would go;
    // No (also the answer of a box closed without one) changes nothing.
    void answeringNoChangesNothing()
    {
        // No answer is queued, so both questions receive No. The end year counts 1 row, the
        // January voucher, but not the opening row. The removal after 31 July counts the August
        // and September rows, 2.
        f->opening(QStringLiteral("A"), QDate(2023, 7, 1), 1000);
        f->post(QStringLiteral("A"), QDate(2024, 1, 1), -300, QStringLiteral("CASH"));
        f->post(QStringLiteral("A"), QDate(2024, 8, 1), 20, QStringLiteral("LATER"));
        f->post(QStringLiteral("A"), QDate(2024, 9, 1), 30, QStringLiteral("LATER"));
        frmClosingDate form;
        form.setMode(frmClosingDate::Mode::EndYear);
        form.show();
        form.mskDate->setMaskedText(QStringLiteral("30/06/2024"));
        form.mskRemoveData->setMaskedText(QStringLiteral("31/07/2024"));
        form.cmdEndYearProcessing->click();
        QVERIFY(!form.isRunning());
        QVERIFY(form.cmdEndYearProcessing->xpEnabled());
        form.cmdRemoveData->click();
        QCOMPARE(f->shown.texts(),
                 (QStringList{QStringLiteral("Are you sure you want to end the year on 30/06/2024? 1 ledger rows up "
                                             "to that date will be summed into the opening balances and deleted"),
                              QStringLiteral("Are you sure you want to remove the data after 31/07/2024? 2 ledger "
                                             "rows, opening balances included, will be deleted")}));
        for (const test::ShownMessage& m : f->shown.shown())
            QCOMPARE(m.kind, test::ShownMessage::Question);
        // All four rows remain and no closing date was stored.
        QCOMPARE(rowsOf(f->db(), QStringLiteral("A")).size(), 4);
        QVERIFY(!closingDate().isValid());
    }
};

// Builds the application object and runs every private slot of TestEndYear, each between init and
// cleanup.
QTEST_MAIN(TestEndYear)
#include "tst_endyear.moc"
