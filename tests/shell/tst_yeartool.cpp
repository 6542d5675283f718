// The year tool's data folder: a name under the data root, never a path, so
// that every year database it makes is one the start-up window can list.

#include "platform/db/Catalog.h"
#include "shell/Settings.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace corvans;

class TestYearTool : public QObject {
    Q_OBJECT
    QTemporaryDir m_root;
    // The path of the settings file that names m_root as the data root; each run of the tool
    // receives it through CORVANS_SETTINGS.
    QString m_settings;

    // A default Result, with exit code -1 and no errors, is what run returns when the tool does
    // not finish in time.
    struct Result {
        int exitCode = -1;
        QString errors;
    };
    // The tool is the executable named by CORVANS_YEAR_TOOL, run with the real environment plus
    // CORVANS_SETTINGS. The input is written and the channel closed, so a tool that reads standard
    // input gets this line and then end of input instead of waiting.
    Result run(const QStringList& args, const QByteArray& input = "pw\n")
    {
        QProcess p;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("CORVANS_SETTINGS"), m_settings);
        p.setProcessEnvironment(environment);
        p.start(QStringLiteral(CORVANS_YEAR_TOOL), args);
        p.write(input);
        p.closeWriteChannel();
        // After 60 seconds the run counts as failed; exit code -1 fails every check here, since
        // each expects 0 or 1.
        if (!p.waitForFinished(60000))
            return {};
        // Only standard error is kept; the tests look for the tool's messages there.
        return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardError())};
    }
    // Everything under the data root apart from the settings file.
    QStringList madeUnderRoot() const
    {
        QStringList made;
        QDir root(m_root.path());
        // The settings file is skipped so that an empty list means the tool created nothing under
        // the root.
        for (const QString& entry : root.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            if (entry != QLatin1String("corvans.ini"))
                made << entry;
        return made;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        m_settings = m_root.filePath(QStringLiteral("corvans.ini"));
        QFile ini(m_settings);
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // The settings file is written by hand with an Offline section whose DataRoot is the
        // temporary root, so every data folder the tool makes lands inside it.
        ini.write("[Offline]\nDataRoot=" + m_root.path().toUtf8() + "\n");
    }

    void folderNameIsUnderTheDataRoot()
    {
        const Result made = run({QStringLiteral("create"), QStringLiteral("CorvanTool"), QStringLiteral("--folder"),
                                 QStringLiteral("LAPTOP")});
        QVERIFY2(made.exitCode == 0, qPrintable(made.errors));
        const QString folder = QDir(m_root.path()).filePath(QStringLiteral("LAPTOP"));
        QCOMPARE(db::listSqliteDatabases(folder, QStringLiteral("Corvan")), QStringList{QStringLiteral("CorvanTool")});
        // The folder the start-up window reads for the server name LAPTOP.
        qputenv("CORVANS_SETTINGS", m_settings.toLocal8Bit());
        // Both paths are compared in canonical form so that a link in the temporary path does not
        // make equal folders differ; canonicalPath is empty for a missing path, so the folder must
        // exist here.
        QCOMPARE(QDir(Settings::offlineFolder(QStringLiteral("LAPTOP"))).canonicalPath(),
                 QDir(folder).canonicalPath());
        qunsetenv("CORVANS_SETTINGS");
        // Removing the folder leaves the root empty again for the madeUnderRoot check in
        // pathIsRefused.
        QDir(folder).removeRecursively();
    }

    void pathIsRefused_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("folder");
        // Every folder value here is something other than a single plain name under the root,
        // including the empty text.
        QTest::newRow("folder below a folder") << "create" << "data/ACCOUNTS";
        QTest::newRow("absolute path") << "create" << (m_root.path() + QStringLiteral("/elsewhere"));
        QTest::newRow("trailing slash") << "create" << "ACCOUNTS/";
        QTest::newRow("backslash") << "create" << "data\\ACCOUNTS";
        QTest::newRow("parent folder") << "create" << "..";
        QTest::newRow("empty") << "create" << "";
        QTest::newRow("list with a path") << "list" << "data/ACCOUNTS";
    }

    void pathIsRefused()
    {
        QFETCH(QString, command);
        QFETCH(QString, folder);
        QStringList args{command};
        // Only create takes a database name, and it comes before --folder; list gets the folder
        // option alone.
        if (command == QLatin1String("create"))
            args << QStringLiteral("CorvanRefused");
        args << QStringLiteral("--folder") << folder;
        const Result refused = run(args);
        QCOMPARE(refused.exitCode, 1);
        // The refusal must name the data root in native separators, so the user sees where the
        // folder name is taken from.
        QVERIFY2(refused.errors.contains(QStringLiteral("--folder takes the name of a data folder under the data "
                                                        "root %1")
                                             .arg(QDir::toNativeSeparators(m_root.path()))),
                 qPrintable(refused.errors));
        QVERIFY2(refused.errors.contains(QStringLiteral("not a path")), qPrintable(refused.errors));
        // Nothing was made, neither under the data root nor at the path.
        QCOMPARE(madeUnderRoot(), QStringList{});
    }

    // A PostgreSQL database has no data folder: --folder is not looked at.
    void serverIgnoresFolder()
    {
        // The same kind of folder value that is refused above is passed together with server
        // options; only the absence of any mention of --folder is checked, not the exit code.
        const Result refused = run({QStringLiteral("list"), QStringLiteral("--folder"), QStringLiteral("a/b"),
                                    QStringLiteral("--pg-host"), QStringLiteral("127.0.0.1"),
                                    QStringLiteral("--pg-port"), QStringLiteral("1")});
        QVERIFY(!refused.errors.contains(QStringLiteral("--folder")));
    }
};

QTEST_GUILESS_MAIN(TestYearTool)
#include "tst_yeartool.moc"
