// The main window: menu tree, the two fixed rules, user rights, the left
// panel, the report zoom and the close question.

#include "shell/MainMenu.h"
#include "shell/SharedState.h"
#include "shell/frmMDICorvans.h"
#include "support/RecordingMessages.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTest>

using namespace corvans;

namespace {

// Every command gets a handler that counts its runs.
struct CountingWindow {
    frmMDICorvans window;
    // Runs per command name; value() gives 0 for a command never run.
    QHash<QString, int> runs;
    // Gives every menu entry a handler that counts into runs. No command is then off merely for
    // want of a handler, so any switch seen comes from a rule or a right.
    CountingWindow()
    {
        for (const MenuEntry& e : menuEntries()) {
            const QString name = QString::fromLatin1(e.name);
            window.setCommand(name, [this, name] { ++runs[name]; });
        }
    }
    bool enabled(const char* name) const
    {
        return window.menuAction(QString::fromLatin1(name))->isEnabled();
    }
};

// A child form that counts how often a command prepared it.
struct PreparedForm : QWidget {
    // Raised once by the preparation at each run of its command; a fresh instance starts at 0.
    int prepared = 0;
};

}  // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db;

    // Sets the current user's name and type as a log-on would, without a form. Every row of
    // tblUserRights is replaced: none without hasRights, otherwise one row holding rights for this
    // name.
    void logOnAs(const QString& name, const QString& type, const QString& rights = QString(),
                 bool hasRights = false)
    {
        CurrentUserName = name;
        CurrentUserType = type;
        m_db->db().exec(QStringLiteral("DELETE FROM tblUserRights"));
        if (hasRights)
            m_db->db().exec(QStringLiteral("INSERT INTO tblUserRights (UserName, Menu) VALUES (?, ?)"),
                            {name, rights});
    }

private slots:
    void init()
    {
        m_db = std::make_unique<test::TestDatabase>();
        DbConnection = &m_db->db();
    }
    void cleanup()
    {
        DbConnection = nullptr;
        m_db.reset();
    }

    void menuTreeAsDefined()
    {
        frmMDICorvans window;
        const QList<QAction*> bar = window.menuBar()->actions();
        QStringList captions;
        for (QAction* a : bar)
            captions << a->text();
        QCOMPARE(captions, (QStringList{"ACCOUNTS", "ITEM CODING", "PURCHASE SODA BOOK", "PURCHASE INVOICE",
                                        "SALE SODA BOOK", "SALE INVOICE", "BROKERY INVOICE", "UTILITIES", "ABOUT"}));
        // Fails with the entry's name when any entry has no action.
        for (const MenuEntry& e : menuEntries())
            QVERIFY2(window.menuAction(QString::fromLatin1(e.name)), e.name);
        // The kara entries are there but never visible.
        for (const char* hidden : {"mnuSaleKara", "mnuModifySaleKara", "mnuDeleteSaleKara", "mnuSaleSep"})
            QVERIFY(!window.menuAction(QString::fromLatin1(hidden))->isVisible());
        QCOMPARE(window.menuAction("mnujournalvoucher")->text(), QStringLiteral("JOURNAL VOURCHER"));
        QCOMPARE(window.menuAction("mnuCreateAccount")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));
        QCOMPARE(window.menuAction("mnuChartOfAccountAccountWise")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
        QCOMPARE(window.menuAction("mnuCorvansSoft")->shortcut(), QKeySequence(Qt::Key_F1));
        // A command without a handler yet is off and running it does nothing.
        QVERIFY(!window.menuAction("mnuBackUp")->isEnabled());
        // Runs a command that is off and has no handler; returning is all this checks.
        window.runCommand(QStringLiteral("mnuBackUp"));
    }

    // Each row holds the user name, the type, whether a rights row exists, its text, and the
    // commands expected off and on after Load and ApplyUserRights. mnuBrokeryInvoice is off in
    // every row that names it.
    void fixedRulesAndRights_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("hasRights");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<QStringList>("off");
        QTest::addColumn<QStringList>("on");
        QTest::newRow("administrator by name") << "ADMINISTRATOR" << "ADMINISTRATOR" << false << ""
            << QStringList{"mnuBrokeryInvoice"} << QStringList{"mnuEndYearProcessing", "mnuBackUp"};
        // QUILLMARK, a common user, also has mnuEndYearProcessing, while SARA with the
        // administrator type does not: the rule goes by name, not type.
        QTest::newRow("second named user") << "QUILLMARK" << "COMMON USER" << false << ""
            << QStringList{"mnuBrokeryInvoice"} << QStringList{"mnuEndYearProcessing"};
        QTest::newRow("administrator type, other name") << "SARA" << "ADMINISTRATOR" << false << ""
            << QStringList{"mnuEndYearProcessing", "mnuBrokeryInvoice"} << QStringList{"mnuBackUp"};
        // The name is matched in exact case: a lower-case administrator loses
        // mnuEndYearProcessing.
        QTest::newRow("name in other case") << "administrator" << "ADMINISTRATOR" << false << ""
            << QStringList{"mnuEndYearProcessing"} << QStringList{};
        // Rights are a comma-separated list of commands switched off for the user.
        QTest::newRow("two denied commands") << "SARA" << "COMMON USER" << true << "mnuBackUp,mnuClosingDate"
            << QStringList{"mnuBackUp", "mnuClosingDate"} << QStringList{"mnuCreateAccount"};
        // An entry matches only in exact case and untrimmed, so mnubackup, or mnuBackUp with a
        // leading space, leaves mnuBackUp on.
        QTest::newRow("other letter case denies nothing") << "SARA" << "COMMON USER" << true << "mnubackup"
            << QStringList{} << QStringList{"mnuBackUp"};
        QTest::newRow("leading space denies nothing") << "SARA" << "COMMON USER" << true << " mnuBackUp"
            << QStringList{} << QStringList{"mnuBackUp"};
        QTest::newRow("empty rights") << "SARA" << "COMMON USER" << true << ""
            << QStringList{} << QStringList{"mnuBackUp", "mnuCreateAccount"};
        // Rights come after the fixed rules: listing mnuEndYearProcessing switches it off even for
        // ADMINISTRATOR. The empty entry and the unknown name switch nothing.
        QTest::newRow("rights after the fixed rules") << "ADMINISTRATOR" << "ADMINISTRATOR" << true
            << "mnuEndYearProcessing,,nonsense" << QStringList{"mnuEndYearProcessing"} << QStringList{"mnuBackUp"};
    }

    void fixedRulesAndRights()
    {
        QFETCH(QString, name);
        QFETCH(QString, type);
        QFETCH(bool, hasRights);
        QFETCH(QString, rights);
        QFETCH(QStringList, off);
        QFETCH(QStringList, on);
        // Load, then ApplyUserRights: this is the order in which the last row expects rights to
        // win over the fixed rules.
        logOnAs(name, type, rights, hasRights);
        CountingWindow w;
        w.window.Load();
        ApplyUserRights(w.window);
        for (const QString& n : off)
            QVERIFY2(!w.window.menuAction(n)->isEnabled(), qPrintable(n));
        for (const QString& n : on)
            QVERIFY2(w.window.menuAction(n)->isEnabled(), qPrintable(n));
        // A switched-off command does not run, whatever calls it.
        for (const QString& n : off) {
            // runCommand skips a switched-off action although its counting handler is set, so its
            // count stays 0.
            w.window.runCommand(n);
            QCOMPARE(w.runs.value(n), 0);
        }
    }

    void leftPanel()
    {
        // SARA with the administrator type and mnuBackUp denied: the panel is on, and its labels
        // run their commands through the same switch as the menu.
        logOnAs(QStringLiteral("SARA"), QStringLiteral("ADMINISTRATOR"), QStringLiteral("mnuBackUp"), true);
        CountingWindow w;
        w.window.Load();
        ApplyUserRights(w.window);
        QVERIFY(w.window.picLeft()->isEnabled());
        // lblCashPaid runs mnuCashPaidVoucher and lblAbout runs mnuCorvansSoft, once each.
        w.window.clickLabel(QStringLiteral("lblCashPaid"));
        QCOMPARE(w.runs.value("mnuCashPaidVoucher"), 1);
        w.window.clickLabel(QStringLiteral("lblAbout"));
        QCOMPARE(w.runs.value("mnuCorvansSoft"), 1);
        // The label of a denied command obeys the same switch.
        w.window.clickLabel(QStringLiteral("lblBackup"));
        QCOMPARE(w.runs.value("mnuBackUp"), 0);
        // Two labels have no command at all.
        const auto before = w.runs;
        w.window.clickLabel(QStringLiteral("lblSodaBook"));
        w.window.clickLabel(QStringLiteral("lblPrintInvoice"));
        // Comparing the whole hash shows that neither click ran any command at all.
        QCOMPARE(w.runs, before);

        logOnAs(QStringLiteral("ALI"), QStringLiteral("COMMON USER"));
        CountingWindow common;
        // For a COMMON USER, Load alone switches the whole panel off, with no ApplyUserRights
        // call, and its labels run nothing.
        common.window.Load();
        QVERIFY(!common.window.picLeft()->isEnabled());
        common.window.clickLabel(QStringLiteral("lblCashPaid"));
        QCOMPARE(common.runs.value("mnuCashPaidVoucher"), 0);

        logOnAs(QStringLiteral("NOTYPE"), QString());
        CountingWindow untyped;
        untyped.window.Load();
        // An empty user type leaves the panel on: of the three windows here, only the COMMON
        // USER's panel is off.
        QVERIFY(untyped.window.picLeft()->isEnabled());
    }

    // A label is on exactly while its command is: off while the command has
    // no handler, is denied by the user's rights or switched off by a fixed
    // rule; on once the command is. Off looks off and a click does nothing.
    void labelsFollowTheirCommands()
    {
        logOnAs(QStringLiteral("SARA"), QStringLiteral("ADMINISTRATOR"), QStringLiteral("mnuBackUp"), true);
        frmMDICorvans window;
        QHash<QString, int> runs;
        // Gives a command a counting handler after the window is built, so each step shows how a
        // label follows its command as it changes.
        auto give = [&](const char* command) {
            const QString name = QString::fromLatin1(command);
            window.setCommand(name, [&runs, name] { ++runs[name]; });
        };
        auto label = [&](const char* name) {
            QLabel* l = window.picLeft()->findChild<QLabel*>(QString::fromLatin1(name));
            Q_ASSERT(l);
            return l;
        };
        // A real mouse click on the label, while clickLabel goes through the window. Both are
        // tried where a label is off, and neither runs anything.
        auto click = [&](const char* name) { QTest::mouseClick(label(name), Qt::LeftButton); };
        window.show();

        // No handler yet: every label is off, and looks it.
        for (const PanelLabel& l : panelLabels()) {
            QVERIFY2(!label(l.name)->isEnabled(), l.name);
            QCOMPARE(label(l.name)->cursor().shape(), Qt::ArrowCursor);
        }
        // The panel's disabled text colour differs from its active one, so an off label looks off
        // and not just acts off.
        const QPalette panel = window.picLeft()->palette();
        QVERIFY(panel.color(QPalette::Disabled, QPalette::WindowText)
                != panel.color(QPalette::Active, QPalette::WindowText));
        // A handler for another command leaves lblCashBook off: each label goes by its own command
        // only.
        give("mnuCashPaidVoucher");
        click("lblCashBook");
        window.clickLabel(QStringLiteral("lblCashBook"));
        QVERIFY(runs.isEmpty());

        // The command comes, and the label comes alive with it.
        give("mnuCashBookBetweenTwoDates");
        // The cursor follows as well: a pointing hand once on, an arrow while off.
        QVERIFY(label("lblCashBook")->isEnabled());
        QCOMPARE(label("lblCashBook")->cursor().shape(), Qt::PointingHandCursor);
        click("lblCashBook");
        QCOMPARE(runs.value("mnuCashBookBetweenTwoDates"), 1);

        // Rights and the fixed rules switch the label with the command.
        give("mnuBackUp");
        give("mnuChangePassword");
        QVERIFY(label("lblBackup")->isEnabled());
        // Load and ApplyUserRights now run with the handlers in place. SARA's right switches
        // mnuBackUp off and its label goes off with it, while the change-password label stays on
        // and runs.
        window.Load();
        ApplyUserRights(window);
        QVERIFY(!label("lblBackup")->isEnabled());
        click("lblBackup");
        window.clickLabel(QStringLiteral("lblBackup"));
        QCOMPARE(runs.value("mnuBackUp"), 0);
        click("lblChangePassoword");
        QCOMPARE(runs.value("mnuChangePassword"), 1);

        // One rule for every label: on exactly when its command's menu entry is.
        for (const MenuEntry& e : menuEntries())
            give(e.name);
        // Every entry now has a handler and rights are applied again. Each label is on exactly
        // when its command's action is, and a label with no command is expected off.
        ApplyUserRights(window);
        for (const PanelLabel& l : panelLabels()) {
            const QAction* action = l.command ? window.menuAction(QString::fromLatin1(l.command)) : nullptr;
            QCOMPARE(label(l.name)->isEnabled(), action && action->isEnabled());
        }
        // The two labels without a command never come alive.
        QVERIFY(!label("lblSodaBook")->isEnabled());
        QVERIFY(!label("lblPrintInvoice")->isEnabled());
        QVERIFY(label("lblAbout")->isEnabled());
    }

    // What the About box tells support: the build's version, the open year,
    // the user and where the data is.
    void aboutNamesTheRun()
    {
        // The globals are set before the About form is made, and lblDetails is read without
        // showing it.
        DatabaseName = QStringLiteral("CorvanTest");
        CurrentUserName = QStringLiteral("SARA");
        frmAboutCorvansSoft about;
        QCOMPARE(about.windowTitle(), QStringLiteral("CORVANS SOFT"));
        const QString text = about.findChild<QLabel*>(QStringLiteral("lblDetails"))->text();
        QVERIFY(!programVersion().isEmpty());
        QVERIFY2(text.contains(QStringLiteral("Version ") + programVersion()), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Year: CorvanTest")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("User: SARA")), qPrintable(text));
        // With SQLite the details name the data folder in native separators; with any other engine
        // they name a server instead.
        if (m_db->db().engine() == db::Engine::SQLite)
            QVERIFY2(text.contains(QStringLiteral("Data folder: ") + QDir::toNativeSeparators(m_db->folder())),
                     qPrintable(text));
        else
            QVERIFY2(text.contains(QStringLiteral("Server: ")), qPrintable(text));
    }

    // Each zoom is pixels times 15, divided by 130, rounded to the nearest integer with a half
    // going to the even one. For example, 1365 gives 20475 / 130 = 157.5, so 158.
    void reportZoom_data()
    {
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("zoom");
        QTest::newRow("1024") << 1024 << 118;   // 15360 / 130 = 118.15
        QTest::newRow("1280") << 1280 << 148;   // 19200 / 130 = 147.69
        QTest::newRow("exact") << 52 << 6;     // 780 / 130 = 6
        QTest::newRow("tie to even") << 1365 << 158;  // 20475 / 130 = 157.5
    }

    void reportZoom()
    {
        QFETCH(int, pixels);
        QFETCH(int, zoom);
        QCOMPARE(reportZoomForScreenWidth(pixels), zoom);
    }

    void loadSetsCaptionAndToday()
    {
        MainTitle = QStringLiteral("Corvans ( CorvanTest )");
        logOnAs(QStringLiteral("ADMINISTRATOR"), QStringLiteral("ADMINISTRATOR"));
        frmMDICorvans window;
        // Load sets the title from MainTitle, TodayDate to the current date, and a positive
        // ReportZoom.
        window.Load();
        QCOMPARE(window.windowTitle(), MainTitle);
        QCOMPARE(TodayDate, QDate::currentDate());
        QVERIFY(ReportZoom > 0);
    }

    void formCommandPreparesTheOneInstance()
    {
        frmMDICorvans window;
        // The preparation runs on the command's one instance of PreparedForm each time the command
        // runs.
        window.setFormCommand<PreparedForm>(QStringLiteral("mnuBackUp"), [](PreparedForm& f) { ++f.prepared; });
        window.runCommand(QStringLiteral("mnuBackUp"));
        window.runCommand(QStringLiteral("mnuBackUp"));
        PreparedForm* form = &window.childForm<PreparedForm>();
        QCOMPARE(form->prepared, 2);  // prepared at every run, loaded once
        // Two runs leave one sub-window, active and showing that instance.
        QCOMPARE(window.mdiArea()->subWindowList().size(), 1);
        QCOMPARE(window.mdiArea()->activeSubWindow()->widget(), form);
        QVERIFY(form->isVisibleTo(window.mdiArea()->activeSubWindow()));

        // Closing its window unloads it: the next run prepares a fresh one.
        QPointer<PreparedForm> unloaded(form);
        window.mdiArea()->activeSubWindow()->close();
        // The form is not gone at once; QTRY_VERIFY waits until the guard reads null.
        QTRY_VERIFY(!unloaded);
        window.runCommand(QStringLiteral("mnuBackUp"));
        // The next run makes a fresh instance, so prepared counts 1 again, not 3.
        QCOMPARE(window.childForm<PreparedForm>().prepared, 1);

        // Without a preparation the command only shows the form.
        window.setFormCommand<QLabel>(QStringLiteral("mnuAbout"));
        // Without a preparation the command only brings the QLabel instance to the front as the
        // active sub-window.
        window.runCommand(QStringLiteral("mnuAbout"));
        QCOMPARE(window.mdiArea()->activeSubWindow()->widget(), &window.childForm<QLabel>());
    }

    void closeAsksFirst()
    {
        test::RecordingMessages shown;
        frmMDICorvans window;
        // Close events are sent straight to the window. Answering no leaves the event ignored
        // after one question; answering yes accepts it.
        QCloseEvent no;
        shown.answerNext(false);
        QApplication::sendEvent(&window, &no);
        QVERIFY(!no.isAccepted());
        QCOMPARE(shown.last(), QStringLiteral("Are you sure you want to close the Software..."));
        QCOMPARE(shown.shown().last().kind, test::ShownMessage::Question);
        QCloseEvent yes;
        shown.answerNext(true);
        QApplication::sendEvent(&window, &yes);
        QVERIFY(yes.isAccepted());
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
