// The start-up form: listing year databases for each connection type, the
// continue button's refusals, and opening the one connection.

#include "admin/YearDatabase.h"
#include "platform/db/Catalog.h"
#include "platform/db/SchemaUpgrade.h"
#include "shell/SharedState.h"
#include "shell/frmSplashScreen.h"
#include "support/RecordingMessages.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace corvans;

namespace {

// The three texts the form is expected to show. The refusals compare the recorded messages to them
// word for word, so a change to the form's wording needs the same change here.
const QString kNotFound =
    QStringLiteral("Database not found, please select the required account year database.");
const QString kConfig =
    QStringLiteral("Database configuration problem, please select the required database.");
const QString kNoConnection =
    QStringLiteral("Connection not established, please check the server configuration.");

// Returns a combo box's entries in index order, so a comparison also checks the order the form
// filled them in. An empty box gives an empty list.
QStringList items(QComboBox* box)
{
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

}  // namespace

class TestStartup : public QObject {
    Q_OBJECT
    QTemporaryDir m_root;
    // Counts calls of the form's onConnected callback. The count lives on the test object and is
    // shared by every test function, so the tests that expect zero rely on no earlier test having
    // connected. continueOpensTheConnection sets it back to 0 before it counts.
    int m_connected = 0;

    // Each test builds its own form. onConnected feeds m_connected, and onExit gets an empty
    // callback, so the form has something to call and nothing happens.
    std::unique_ptr<frmSplashScreen> makeForm()
    {
        auto form = std::make_unique<frmSplashScreen>();
        form->animationSteps = 0;
        form->onConnected = [this] { ++m_connected; };
        form->onExit = [] {};
        return form;
    }

private slots:
    // Runs once, before any test. The CORVANS_SETTINGS variable points the program at a settings
    // file inside the temporary folder, and that file makes the same folder the offline data root.
    // ACCOUNTS gets two year databases made B before A, so the listing test can tell name order
    // from creation order. EMPTY is a folder with no database in it.
    void initTestCase()
    {
        // A settings file of our own: the data root is a temporary folder.
        qputenv("CORVANS_SETTINGS", m_root.filePath(QStringLiteral("corvans.ini")).toUtf8());
        QSettings s(m_root.filePath(QStringLiteral("corvans.ini")), QSettings::IniFormat);
        s.setValue(QStringLiteral("Offline/DataRoot"), m_root.path());
        // Under PostgreSQL the local user is taken from the test server, for the LOCAL listing
        // test.
        if (test::engineUnderTest() == db::Engine::PostgreSQL)
            s.setValue(QStringLiteral("Local/User"), test::testPgServer().user);
        s.sync();
        const QString accounts = m_root.filePath(QStringLiteral("ACCOUNTS"));
        createSqliteYearDatabase(accounts, QStringLiteral("CorvanB"), QStringLiteral("x"), false);
        createSqliteYearDatabase(accounts, QStringLiteral("CorvanA"), QStringLiteral("x"), false);
        QDir(m_root.path()).mkpath(QStringLiteral("EMPTY"));
    }

    // A fresh form, with nothing touched, starts on ONLINE with ACCOUNTS as the first server.
    void loadFillsTheChoices()
    {
        auto form = makeForm();
        QCOMPARE(items(form->cmbType), (QStringList{"ONLINE", "OFFLINE", "LOCAL"}));
        QCOMPARE(form->cmbType->currentText(), QStringLiteral("ONLINE"));
        QCOMPARE(items(form->cmbServer),
                 (QStringList{"ACCOUNTS", "CORVANS", "CORVANSSOFT", "LAPTOP", "SERVER"}));
        QCOMPARE(form->cmbServer->currentText(), QStringLiteral("ACCOUNTS"));
    }

    void offlineListsTheFolderInNameOrder()
    {
        test::RecordingMessages shown;
        auto form = makeForm();
        form->cmbType->setCurrentText(QStringLiteral("OFFLINE"));
        form->ServerLostFocus();
        form->ServerLostFocus();  // again: emptied and filled, no duplicates
        QCOMPARE(items(form->cmbDataBase), (QStringList{"CorvanA", "CorvanB"}));
        // ServerName is shared state, set from the server box when the list is filled.
        QCOMPARE(ServerName, QStringLiteral("ACCOUNTS"));
        QVERIFY(shown.shown().isEmpty());
    }

    // In each row, listMessage is what filling the list shows, where empty means nothing at all,
    // and continueMessage is what Continue shows. EMPTY exists with no year database in it, while
    // NOWHERE is no folder under the data root, so only NOWHERE shows the connection message while
    // listing.
    void refusals_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("listMessage");
        QTest::addColumn<QString>("continueMessage");
        QTest::newRow("no year databases") << "OFFLINE" << "EMPTY" << "" << kNotFound;
        QTest::newRow("type in lower case") << "offline" << "ACCOUNTS" << "" << kNotFound;
        QTest::newRow("missing data folder") << "OFFLINE" << "NOWHERE" << kNoConnection << kNotFound;
    }

    void refusals()
    {
        QFETCH(QString, type);
        QFETCH(QString, server);
        QFETCH(QString, listMessage);
        QFETCH(QString, continueMessage);
        // The recorder is cleared between the two steps, so the second comparison sees only what
        // Continue showed. m_connected staying 0 shows the form never reported a connection.
        test::RecordingMessages shown;
        auto form = makeForm();
        form->cmbType->setCurrentText(type);
        form->cmbServer->setCurrentText(server);
        form->ServerLostFocus();
        QCOMPARE(form->cmbDataBase->count(), 0);
        QCOMPARE(shown.texts(), listMessage.isEmpty() ? QStringList() : QStringList{listMessage});
        shown.clear();
        form->LogOnFormClick();
        QCOMPARE(shown.texts(), QStringList{continueMessage});
        QCOMPARE(m_connected, 0);
    }

    // The list is filled under OFFLINE, then the type box is changed before Continue. That
    // mismatch gives the configuration message instead of the not-found one, and the shared
    // Connected flag stays false.
    void typeChangedAfterListingCannotOpen()
    {
        test::RecordingMessages shown;
        auto form = makeForm();
        form->cmbType->setCurrentText(QStringLiteral("OFFLINE"));
        form->ServerLostFocus();
        form->cmbType->setCurrentText(QStringLiteral("offline"));
        form->LogOnFormClick();
        QCOMPARE(shown.texts(), QStringList{kConfig});
        QVERIFY(!Connected);
        QCOMPARE(m_connected, 0);
    }

    void continueOpensTheConnection()
    {
        test::RecordingMessages shown;
        m_connected = 0;
        auto form = makeForm();
        form->cmbType->setCurrentText(QStringLiteral("OFFLINE"));
        form->ServerLostFocus();
        // Index 1 is CorvanB, because the list is in name order: CorvanA, CorvanB.
        form->cmbDataBase->setCurrentIndex(1);
        form->LogOnFormClick();
        QVERIFY(shown.shown().isEmpty());
        QVERIFY(Connected);
        QVERIFY(DbConnection != nullptr);
        QCOMPARE(DatabaseName, QStringLiteral("CorvanB"));
        QVERIFY(MainTitle.endsWith(QStringLiteral(" ( CorvanB )")));
        QCOMPARE(m_connected, 1);
        // ADMINISTRATOR in tblLogon shows that the connection reaches the year database this test
        // suite created.
        QCOMPARE(DbConnection->scalar(QStringLiteral("SELECT UserName FROM tblLogon")).toString(),
                 QStringLiteral("ADMINISTRATOR"));
    }

    // A year made by an older program (no version table, a view missing)
    // gets this program's schema when it is opened.
    void openingUpgradesAnOldYear()
    {
        const QString accounts = m_root.filePath(QStringLiteral("ACCOUNTS"));
        {
            auto old = createSqliteYearDatabase(accounts, QStringLiteral("CorvanC"), QStringLiteral("x"), false);
            old->execUnprepared(QStringLiteral("DROP TABLE tblSchemaVersion"));
            old->execUnprepared(QStringLiteral("DROP VIEW ItemCoding"));
        }
        test::RecordingMessages shown;
        auto form = makeForm();
        form->cmbType->setCurrentText(QStringLiteral("OFFLINE"));
        form->ServerLostFocus();
        form->cmbDataBase->setCurrentText(QStringLiteral("CorvanC"));
        form->LogOnFormClick();
        QVERIFY2(shown.shown().isEmpty(), qPrintable(shown.last()));
        QVERIFY(Connected);
        QCOMPARE(db::schemaVersion(*DbConnection), db::kSchemaVersion);
        QVERIFY(DbConnection->tableExists(QStringLiteral("ItemCoding")));
        // The shared connection is dropped before the file is removed, which leaves ACCOUNTS as
        // initTestCase made it.
        setConnection(nullptr);
        QFile::remove(db::sqliteFilePath(accounts, QStringLiteral("CorvanC")));
    }

    // The type stays on the default ONLINE. The server box is set to an offline folder name, yet
    // ServerName is checked only for the tcp: prefix and the ,1433 suffix.
    void onlineIgnoresTheServerBox()
    {
        test::RecordingMessages shown;
        auto form = makeForm();
        form->cmbServer->setCurrentText(QStringLiteral("ACCOUNTS"));
        form->ServerLostFocus();  // ONLINE: the hosted server of the settings
        QVERIFY(ServerName.startsWith(QStringLiteral("tcp:")));
        QVERIFY(ServerName.endsWith(QStringLiteral(",1433")));
    }

    // Under any other engine the test returns at once and passes. The server box takes host:port,
    // and the database gets a unique name so runs do not collide. The connection is dropped before
    // the database is removed.
    void localListsThePostgresServer()
    {
        if (test::engineUnderTest() != db::Engine::PostgreSQL)
            return;  // LOCAL needs the test cluster
        test::RecordingMessages shown;
        const db::PgServer pg = test::testPgServer();
        const QString name = test::uniqueDatabaseName(QStringLiteral("CorvanStart"));
        createPostgresYearDatabase(pg, name, QStringLiteral("x"), false);
        auto form = makeForm();
        form->cmbType->setCurrentText(QStringLiteral("LOCAL"));
        form->cmbServer->setCurrentText(pg.host + u':' + QString::number(pg.port));
        form->ServerLostFocus();
        QVERIFY2(shown.shown().isEmpty(), qPrintable(shown.last()));
        QVERIFY(items(form->cmbDataBase).contains(name));
        form->cmbDataBase->setCurrentText(name);
        form->LogOnFormClick();
        QVERIFY(Connected);
        QCOMPARE(DatabaseName, name);
        setConnection(nullptr);
        db::dropPostgresDatabase(pg, name);
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
