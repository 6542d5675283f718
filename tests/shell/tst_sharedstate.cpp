// The shared state as the start-up and report code rely on it: business
// details come from the settings file, and a procedure called before a
// database is open reports a database error instead of crashing.

#include "shell/Lookups.h"
#include "shell/SharedState.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace corvans;

class TestSharedState : public QObject {
    Q_OBJECT
private slots:
    void businessDetailsComeFromSettings()
    {
        // The settings file lives in a temporary folder that is deleted when the test ends, so no
        // real settings file is read or changed.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("corvans.ini"));
        {
            // The QSettings object is scoped to this block so that its destructor writes the
            // values to disk before LoadBusinessDetails reads the file.
            QSettings ini(path, QSettings::IniFormat);
            ini.setValue(QStringLiteral("Business/ClientName"), QStringLiteral("NAME"));
            ini.setValue(QStringLiteral("Business/ClientAddress"), QStringLiteral("ADDRESS"));
            ini.setValue(QStringLiteral("Business/ClientPhone"), QStringLiteral("PHONE"));
            ini.setValue(QStringLiteral("Business/ClientEmail"), QStringLiteral("EMAIL"));
            ini.setValue(QStringLiteral("Business/ClientSaleTaxNo"), QStringLiteral("TAX"));
            ini.setValue(QStringLiteral("Business/ClientNameUrdu"), QStringLiteral("نام"));
            ini.setValue(QStringLiteral("Business/ClientAddressUrdu"), QStringLiteral("پتہ"));
        }
        // LoadBusinessDetails finds the file through CORVANS_SETTINGS; the variable is removed
        // straight after so later tests do not read this file.
        qputenv("CORVANS_SETTINGS", path.toLocal8Bit());
        LoadBusinessDetails();
        qunsetenv("CORVANS_SETTINGS");

        // The seven globals are compared as one list, so a failure shows every field at once,
        // including whether the Urdu text came back unchanged.
        QCOMPARE((QStringList{ClientName, ClientAddress, ClientPhone, ClientEmail, ClientSaleTaxNo,
                              ClientNameUrdu, ClientAddressUrdu}),
                 (QStringList{"NAME", "ADDRESS", "PHONE", "EMAIL", "TAX", QStringLiteral("نام"),
                              QStringLiteral("پتہ")}));
    }

    void noConnectionIsADatabaseError()
    {
        // Clearing the shared connection pointer gives the state before any database is opened;
        // the lookup must then throw db::DbError rather than use the null pointer.
        DbConnection = nullptr;
        QVERIFY_THROWS_EXCEPTION(db::DbError, GetPartyUrduName(QStringLiteral("19-10-001")));
    }
};

QTEST_GUILESS_MAIN(TestSharedState)
#include "tst_sharedstate.moc"
