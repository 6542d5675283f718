// Where the save-file dialogs of EXPORT PDF and BACKUP start: the documents
// folder and a name from the report or year and the date; and the extension
// a typed name gets.

#include "admin/Backup.h"
#include "platform/forms/SuggestedFile.h"
#include "shell/SharedState.h"
#include "support/RecordingMessages.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace corvans;

class TestSuggestedFile : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a base, an extension and the name expected for 7 March 2026. Every run of
    // characters other than letters and digits becomes one underscore, runs at either end are
    // dropped, and the date follows after an underscore. Example: "  P & L:  (2026) " loses its
    // leading spaces, " & " and ":  (" become underscores and ") " is dropped, giving P_L_2026,
    // then _2026-03-07.pdf.
    void fileName_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("expected");
        QTest::newRow("year") << "CorvanDemo" << "bak" << "CorvanDemo_2026-03-07.bak";
        QTest::newRow("title with spaces") << "CASH AND BANK UPTO DATE" << "pdf"
                                           << "CASH_AND_BANK_UPTO_DATE_2026-03-07.pdf";
        QTest::newRow("slashes never make folders") << "DEBIT LIST/RECEIVABLE" << "pdf"
                                                    << "DEBIT_LIST_RECEIVABLE_2026-03-07.pdf";
        QTest::newRow("runs and ends of other characters") << "  P & L:  (2026) " << "pdf"
                                                           << "P_L_2026_2026-03-07.pdf";
        QTest::newRow("leading dot would hide it") << "../.hidden" << "pdf" << "hidden_2026-03-07.pdf";
        QTest::newRow("Urdu letters stay") << QStringLiteral("کھاتہ") << "pdf"
                                           << QStringLiteral("کھاتہ_2026-03-07.pdf");
        // With no usable characters the date alone is the name, with no leading underscore.
        QTest::newRow("no name") << "" << "bak" << "2026-03-07.bak";
        QTest::newRow("nothing usable") << " / " << "bak" << "2026-03-07.bak";
    }

    void fileName()
    {
        QFETCH(QString, base);
        QFETCH(QString, extension);
        QFETCH(QString, expected);
        QCOMPARE(forms::suggestedFileName(base, QDate(2026, 3, 7), extension), expected);
    }

    // HOME is pointed at a temporary folder so that QStandardPaths resolves the documents folder
    // inside it and the test can delete and recreate that folder.
    void pathIsInTheDocumentsFolder()
    {
        QTemporaryDir home;
        const QByteArray oldHome = qgetenv("HOME");
        const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
        // No user-dirs.dirs: the documents folder is ~/Documents.
        qputenv("HOME", home.path().toLocal8Bit());
        qunsetenv("XDG_CONFIG_HOME");
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // This guards the removeRecursively below: if the override had not taken effect, the test
        // would delete a real documents folder.
        QVERIFY(documents.startsWith(home.path()));

        // A documents folder that does not exist yet: the home folder.
        QDir(documents).removeRecursively();
        QCOMPARE(forms::suggestedFilePath(QStringLiteral("CorvanDemo"), QDate(2026, 3, 7), QStringLiteral("bak")),
                 QDir(home.path()).filePath(QStringLiteral("CorvanDemo_2026-03-07.bak")));
        // Once the folder exists the same call returns a path inside it, so the choice is made
        // from whether the folder exists when the call runs.
        QVERIFY(QDir().mkpath(documents));
        QCOMPARE(forms::suggestedFilePath(QStringLiteral("CorvanDemo"), QDate(2026, 3, 7), QStringLiteral("bak")),
                 QDir(documents).filePath(QStringLiteral("CorvanDemo_2026-03-07.bak")));
        // HOME is always restored, but XDG_CONFIG_HOME is set again only when it had a non-empty
        // value before.
        qputenv("HOME", oldHome);
        if (!oldConfig.isEmpty())
            qputenv("XDG_CONFIG_HOME", oldConfig);
    }

    // The extension is added unless the path already ends in a dot and the extension, compared
    // without regard to case; "yearbak" still gets one because the dot is missing, and an empty
    // path, as from a cancelled dialog, stays empty.
    void extensionIsAdded_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("typed without") << "/home/a/year end" << "/home/a/year end.bak";
        QTest::newRow("typed with") << "/home/a/year.bak" << "/home/a/year.bak";
        QTest::newRow("other letter case") << "/home/a/YEAR.BAK" << "/home/a/YEAR.BAK";
        QTest::newRow("another extension") << "/home/a/year.db" << "/home/a/year.db.bak";
        QTest::newRow("ends in bak without a dot") << "/home/a/yearbak" << "/home/a/yearbak.bak";
        QTest::newRow("cancelled") << "" << "";
    }

    void extensionIsAdded()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(forms::withExtension(path, QStringLiteral("bak")), expected);
    }

    // BACKUP: a name typed without ".bak" is written with it.
    void backupNameGetsItsExtension()
    {
        if (test::engineUnderTest() != db::Engine::SQLite)
            return;  // the name is handled before either engine is asked
        test::TestDatabase database;
        // BackUpCommand reads the shared DbConnection and DatabaseName, so both are set before the
        // call and the connection is cleared after it; RecordingMessages takes the box it shows
        // instead of a modal window.
        DbConnection = &database.db();
        DatabaseName = QStringLiteral("CorvanTest");
        test::RecordingMessages shown;
        QTemporaryDir dir;
        // The save dialog is replaced by a lambda that returns a name typed without an extension;
        // the previous function is put back right after the call so later tests get the real
        // dialog.
        const auto previous = admin::setSaveFileDialog(
            [&](QWidget*, const QString&, const QString&) { return dir.filePath(QStringLiteral("year end")); });
        admin::BackUpCommand(nullptr);
        admin::setSaveFileDialog(previous);
        DbConnection = nullptr;
        QCOMPARE(shown.texts(), QStringList{QStringLiteral("Congradulation, process of Backup has completed")});
        // The folder holding only "year end.bak" shows that the backup was written under the
        // extended name and that nothing was written under the typed one.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("year end.bak")});
    }
};

QTEST_MAIN(TestSuggestedFile)
#include "tst_suggestedfile.moc"
