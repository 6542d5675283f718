// Every menu command of the finished program, run once the way a user
// chooses it: each has a handler, none ends the program or leaves a modal
// box waiting, and a command run twice brings the same child form back.

#include "admin/Backup.h"
#include "app/Commands.h"
#include "shell/MainMenu.h"
#include "shell/SharedState.h"
#include "shell/frmMDICorvans.h"
#include "support/RecordingMessages.h"
#include "AdminSession.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

using namespace corvans;
using corvans::admin::setSaveFileDialog;

class TestMenuCommands : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db;

private slots:
    void init()
    {
        m_db = test::logOnAdministrator();
    }
    void cleanup() { test::logOff(m_db); }

    void everyCommandRuns()
    {
        test::RecordingMessages shown;
        // The backup asks for a file; answer that it was cancelled.
        const auto previous = setSaveFileDialog([](QWidget*, const QString&, const QString&) { return QString(); });
        frmMDICorvans window;
        registerCommands(window);
        window.Load();
        window.show();
        const QStringList built = {
            "mnuCreateAccount", "mnuModifyAccount", "mnujournalvoucher", "mnuCashPaidVoucher",
            "mnucashreceivedvoucher", "mnuBankPaidVoucher", "mnubankreceivedvoucher", "mnuBonousCheque",
            "mnuModifyVoucher", "mnuPostDatedCheque", "mnuModifyPostDatedCheque", "mnuDebitCreditAccount",
            "mnuChartOfAccountAccountWise", "mnuChartOfAccountNamewise", "mnuPOpeningBalance",
            "mnuPModifyBalance", "mnuCashUptoDate", "mnuPrintPostDatedCheque", "mnuBalanceSheet",
            "mnuLastReceivedPayment", "mnuEnterItemCoding", "mnuModifyItemCoding", "mnuViewItemCoding",
            "mnuBackUp", "mnuCreateNewUser", "mnuChangePassword", "mnuUpdateUser", "mnuEnterCareofPerson",
            "mnuClosingDate", "mnuEndYearProcessing", "mnuCorvansSoft"};
        for (const QString& name : built) {
            QVERIFY2(window.hasCommand(name), qPrintable(name));
            QVERIFY2(window.menuAction(name)->isEnabled(), qPrintable(name));
        }
        // Run every command that has a handler, as a user would choose it.
        for (const MenuEntry& e : menuEntries()) {
            const QString name = QString::fromLatin1(e.name);
            if (!window.hasCommand(name))
                continue;
            window.runCommand(name);
            QApplication::processEvents();
        }
        setSaveFileDialog(previous);
        QVERIFY(!window.mdiArea()->subWindowList().isEmpty());
    }

    void aCommandRunTwiceShowsTheSameForm()
    {
        test::RecordingMessages shown;
        frmMDICorvans window;
        registerCommands(window);
        window.Load();
        window.show();
        window.runCommand(QStringLiteral("mnuCreateAccount"));
        QApplication::processEvents();
        const int count = window.mdiArea()->subWindowList().size();
        QMdiSubWindow* first = window.mdiArea()->activeSubWindow();
        window.runCommand(QStringLiteral("mnuCreateAccount"));
        QApplication::processEvents();
        QCOMPARE(window.mdiArea()->subWindowList().size(), count);
        QCOMPARE(window.mdiArea()->activeSubWindow(), first);
    }
};

QTEST_MAIN(TestMenuCommands)
#include "tst_menucommands.moc"
