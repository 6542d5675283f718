// The rights editor: its boxes come from the menu table; saving writes the
// unticked boxes as the denied commands in one transaction, and the main
// window switches them off at the user's next log-on.

#include "AdminFixture.h"
#include "admin/RightsBoxes.h"
#include "users/UserRights.h"
#include "admin/frmUserRights.h"
#include "shell/MainMenu.h"
#include "platform/forms/XpButton.h"
#include "shell/frmMDICorvans.h"

#include <QAction>
#include <QCheckBox>
#include <QTabWidget>
#include <QTest>

using namespace corvans;

namespace {

// Reads back the saved denied-command text for a user through the editor's own loader, so the
// tests check what the form saved. An empty optional means the user has no row, as the check for
// ALI after saving under BOB shows.
std::optional<QString> menuOf(db::Database& db, const QString& user)
{
    return admin::loadRights(db, user);
}

}  // namespace

// Each test gets a fresh fixture in init and drops it in cleanup, so rows a test inserts into
// tblUserRights never reach the next test.
class TestRights : public QObject {
    Q_OBJECT
    std::unique_ptr<test::AdminFixture> f;

private slots:
    void init()
    {
        // QTest calls init before every test function and every data row, so each row starts with
        // an empty rights table.
        f = std::make_unique<test::AdminFixture>();
        // The editor loads and saves the user named in this global, so every form below works on
        // ALI unless GetRules switches it to another user.
        RightsUserName = QStringLiteral("ALI");
    }
    void cleanup() { f.reset(); }

    // Checks the box table against the menu: the total, the count per tab and frame, that each box
    // but one names a menu command, and that chosen commands get no box.
    void boxesFollowTheMenu()
    {
        const auto& boxes = admin::rightsBoxes();
        // 83 is the expected number of boxes over all three tabs; the seven frame counts below add
        // up to exactly this total.
        QCOMPARE(int(boxes.size()), 83);
        QHash<QString, int> perFrame;
        QSet<QString> names;
        for (const admin::RightsBox& b : boxes) {
            // The key joins tab and frame with a slash, as in "ACCOUNTS/Frame1". A tab name may
            // itself hold slashes, as "PURCHASE / SALE/Frame4" shows, so the keys are only
            // compared whole.
            ++perFrame[b.tab + u'/' + b.frame];
            names.insert(b.name);
            // Every box but one is a command of the menu.
            if (b.name != QLatin1String("mnuLedgerOfAccountByVoucher"))
                QVERIFY2(findMenuEntry(b.name), qPrintable(b.name));
        }
        // 14+15+13+14+9+10+8 = 83, the whole total, so every box sits in one of these seven frames
        // and no other frame holds any.
        QCOMPARE(perFrame.value("ACCOUNTS/Frame1"), 14);
        QCOMPARE(perFrame.value("ACCOUNTS/Frame2"), 15);
        QCOMPARE(perFrame.value("ACCOUNTS/Frame3"), 13);
        QCOMPARE(perFrame.value("PURCHASE / SALE/Frame4"), 14);
        QCOMPARE(perFrame.value("PURCHASE / SALE/Frame5"), 9);
        QCOMPARE(perFrame.value("PURCHASE / SALE/Frame6"), 10);
        QCOMPARE(perFrame.value("UTILITIES/Frame9"), 8);
        // None of these menu names may have a box, so none of them can be denied through this
        // editor.
        for (const char* without : {"mnuSaleKara", "mnuModifySaleKara", "mnuDeleteSaleKara",
                                    "mnuViewPurchaseRegisterChana", "mnuViewPurchaseInvoiceChana", "mnuAbout",
                                    "mnuCorvansSoft", "mnuBackUpSep"})
            QVERIFY2(!names.contains(QString::fromLatin1(without)), without);
    }

    // Each row pairs a box's object name with the exact text it must show; the last row covers the
    // one box that has no menu command behind it.
    void captions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::newRow("menu caption") << "mnuClosingDate" << "CLOSING DATE";
        QTest::newRow("own caption") << "mnuEnterPurchaseSodaBook" << "NTER PURCHASE SODA BOOK";
        QTest::newRow("backup") << "mnuBackUp" << "BACK UP";
        QTest::newRow("journal") << "mnujournalvoucher" << "JOURNAL VOUCHER";
        QTest::newRow("box without command") << "mnuLedgerOfAccountByVoucher" << "LEDGER OF ACCOUNT BY VOUCHER";
    }
    void captions()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        // A fresh form is built for each row; the QVERIFY stops the row before text() is called on
        // a box that is not there.
        frmUserRights form;
        QVERIFY(form.checkBox(name));
        QCOMPARE(form.checkBox(name)->text(), caption);
        // The boxes are spread over exactly three tabs of tabMenu.
        QCOMPARE(form.tabMenu->count(), 3);
    }

    // Stored names untick their boxes exactly; saving writes the unticked
    // boxes in menu order, without a trailing comma.
    void rulesRoundTrip_data()
    {
        QTest::addColumn<QString>("stored");    // "-": no row
        QTest::addColumn<QStringList>("untick");
        QTest::addColumn<QString>("saved");
        // With no stored row every box starts ticked, and saving writes an empty string, so
        // afterwards a row exists that denies nothing.
        QTest::newRow("no row: all ticked") << "-" << QStringList() << "";
        // The stored order is ClosingDate then BackUp, but the save writes BackUp first, because
        // saving follows menu order and not the stored order.
        QTest::newRow("two denied, saved unchanged") << "mnuClosingDate,mnuBackUp" << QStringList() << "mnuBackUp,mnuClosingDate";
        // Names match case-sensitively: "mnubackup" unticks no box, and the next save writes an
        // empty string, so the name is lost.
        QTest::newRow("other letter case is dropped") << "mnubackup" << QStringList() << "";
        // The newly unticked boxes come before mnuBackUp in the saved text because they come
        // earlier in menu order; the box without a command is saved like any other.
        QTest::newRow("untick more") << "mnuBackUp" << QStringList{"mnuCreateAccount", "mnuLedgerOfAccountByVoucher"}
                                     << "mnuCreateAccount,mnuLedgerOfAccountByVoucher,mnuBackUp";
    }
    void rulesRoundTrip()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, untick);
        QFETCH(QString, saved);
        // The row is inserted before the form is built, because the form shows ALI's rights as
        // soon as it is constructed.
        if (stored != QLatin1String("-"))
            f->db().exec(QStringLiteral("INSERT INTO tblUserRights (UserName, Menu) VALUES ('ALI', ?)"), {stored});
        frmUserRights form;
        // The expected denials are the stored text split on commas. Whole object names are
        // compared, which keeps the case-sensitive rule of the third row.
        const QStringList denied = stored == QLatin1String("-") ? QStringList() : stored.split(u',');
        for (QCheckBox* box : form.checkBoxes())
            QCOMPARE(box->isChecked(), !denied.contains(box->objectName()));
        for (const QString& name : untick)
            form.checkBox(name)->setChecked(false);
        // The click runs the save; f->shown records each message the form reports.
        form.cmdUpdateUser->click();
        QCOMPARE(f->shown.texts(), QStringList{QStringLiteral("User rights updated")});
        QCOMPARE(menuOf(f->db(), QStringLiteral("ALI")), std::optional<QString>(saved));
        // Exactly one row remains for ALI after saving, so the save replaces an earlier row rather
        // than adding a second one.
        QCOMPARE(f->db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblUserRights WHERE UserName = 'ALI'")).toInt(), 1);
    }

    // The editor opened for one user and then asked for another shows the
    // second user's boxes and saves under the second name.
    void getRulesRefillsForAnotherUser()
    {
        // BOB's row exists before the form is built, but the form opens for ALI from
        // RightsUserName, so mnuBackUp starts ticked.
        f->db().exec(QStringLiteral("INSERT INTO tblUserRights (UserName, Menu) VALUES ('BOB', 'mnuBackUp')"));
        frmUserRights form;
        QVERIFY(form.checkBox("mnuBackUp")->isChecked());
        // GetRules reloads the boxes for BOB and makes him the user the next save writes under;
        // ALI still has no row afterwards.
        form.GetRules(QStringLiteral("BOB"));
        QVERIFY(!form.checkBox("mnuBackUp")->isChecked());
        form.checkBox("mnuClosingDate")->setChecked(false);
        form.cmdUpdateUser->click();
        QCOMPARE(menuOf(f->db(), QStringLiteral("BOB")), std::optional<QString>("mnuBackUp,mnuClosingDate"));
        QVERIFY(!menuOf(f->db(), QStringLiteral("ALI")));
    }

    // A refused insert leaves the old row: the user never ends up without
    // one, which would deny nothing.
    void failedSaveKeepsTheOldRights()
    {
        // ALI starts with mnuBackUp denied. The trigger added next makes every insert into
        // tblUserRights fail: on SQLite through RAISE(ABORT), on PostgreSQL through a plpgsql
        // trigger function.
        f->db().exec(QStringLiteral("INSERT INTO tblUserRights (UserName, Menu) VALUES ('ALI', 'mnuBackUp')"));
        if (f->db().engine() == db::Engine::SQLite) {
            f->db().execUnprepared(QStringLiteral("CREATE TRIGGER trRefuse BEFORE INSERT ON tblUserRights "
                                                  "BEGIN SELECT RAISE(ABORT, 'refused by test'); END"));
        } else {
            f->db().execUnprepared(QStringLiteral("CREATE FUNCTION fnRefuse() RETURNS trigger LANGUAGE plpgsql "
                                                  "AS $$ BEGIN RAISE EXCEPTION 'refused by test'; END $$"));
            f->db().execUnprepared(QStringLiteral("CREATE TRIGGER trRefuse BEFORE INSERT ON tblUserRights "
                                                  "FOR EACH ROW EXECUTE FUNCTION fnRefuse()"));
        }
        frmUserRights form;
        form.checkBox("mnuClosingDate")->setChecked(false);
        // The save's insert is refused. ALI's old text must still be there afterwards, so whatever
        // the save did before the insert is undone along with it.
        form.cmdUpdateUser->click();
        // Exactly one message is expected, of the critical kind, and no success message follows
        // it.
        QCOMPARE(f->shown.shown().size(), 1);
        QCOMPARE(f->shown.shown().first().kind, test::ShownMessage::Critical);
        QCOMPARE(menuOf(f->db(), QStringLiteral("ALI")), std::optional<QString>("mnuBackUp"));
    }

    // Saves two denials for ALI, then logs ALI on to the main window as a common user and checks
    // which menu actions end up disabled.
    void savedRightsApplyAtTheNextLogOn()
    {
        frmUserRights form;
        form.checkBox("mnuBackUp")->setChecked(false);
        form.checkBox("mnuLedgerOfAccountByVoucher")->setChecked(false);
        form.cmdUpdateUser->click();

        // The log-on is simulated by setting the current user and type before the window is built.
        CurrentUserName = QStringLiteral("ALI");
        CurrentUserType = QStringLiteral("COMMON USER");
        frmMDICorvans window;
        // Every menu name is bound to a no-op command, so nothing real runs while the window
        // loads.
        for (const MenuEntry& e : menuEntries())
            window.setCommand(QString::fromLatin1(e.name), [] {});
        window.Load();
        // Rights are applied after Load, in the same order as at log-on.
        ApplyUserRights(window);
        // mnuLedgerOfAccountByVoucher is not a menu command, so of the two saved denials only
        // mnuBackUp can show up as a disabled action.
        QVERIFY(!window.menuAction("mnuBackUp")->isEnabled());
        // Collects every visible, non-separator action left disabled, in menu order, so actions
        // switched off for any other reason are caught too.
        QStringList disabled;
        for (const MenuEntry& e : menuEntries())
            if (!e.isSeparator() && !e.hidden && !window.menuAction(QString::fromLatin1(e.name))->isEnabled())
                disabled << QString::fromLatin1(e.name);
        // BACKUP, END YEAR PROCESSING (not this user's name) and the brokerage menu.
        QCOMPARE(disabled, (QStringList{"mnuBrokeryInvoice", "mnuBackUp", "mnuEndYearProcessing"}));
    }
};

QTEST_MAIN(TestRights)
#include "tst_rights.moc"
