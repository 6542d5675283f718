// Password hashing and the legacy plain-text comparison.

#include "platform/core/PasswordHash.h"

#include <QTest>

using namespace corvans;

class TestPassword : public QObject {
    Q_OBJECT
private slots:
    void hashVerifies()
    {
        const QString hash = hashPassword(QStringLiteral("Secret's ١٢٣"));
        QVERIFY(isPasswordHash(hash));
        QVERIFY(!hash.contains(QStringLiteral("Secret")));
        QVERIFY(hash != hashPassword(QStringLiteral("Secret's ١٢٣")));  // salted
        const PasswordCheck ok = verifyPassword(hash, QStringLiteral("Secret's ١٢٣"));
        QVERIFY(ok.matches);
        QVERIFY(!ok.needsRehash);
        QVERIFY(!verifyPassword(hash, QStringLiteral("secret's ١٢٣")).matches);
        QVERIFY(!verifyPassword(hash, QString()).matches);
    }

    void legacyPlainText_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("matches");
        QTest::newRow("same") << "Admin123" << "Admin123" << true;
        QTest::newRow("case differs") << "Admin123" << "ADMIN123" << false;
        QTest::newRow("prefix only") << "Admin123" << "Admin" << false;
        QTest::newRow("empty stored, empty typed") << "" << "" << true;
        QTest::newRow("empty typed") << "x" << "" << false;
    }
    void legacyPlainText()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, matches);
        QVERIFY(!isPasswordHash(stored));
        const PasswordCheck check = verifyPassword(stored, typed);
        QCOMPARE(check.matches, matches);
        QCOMPARE(check.needsRehash, matches);  // a plain-text match is replaced
    }
};

QTEST_APPLESS_MAIN(TestPassword)
#include "tst_password.moc"
