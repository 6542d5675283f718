// Password hashing and the legacy plain-text comparison.

#include "platform/core/PasswordHash.h"

#include <sodium.h>

#include <QTest>

using namespace corvans;

// Each slot drives hashPassword, isPasswordHash and verifyPassword; a PasswordCheck carries
// whether the typed text matched and whether the stored value should be replaced.
class TestPassword : public QObject {
    Q_OBJECT
private slots:
    void hashVerifies()
    {
        // The password mixes an apostrophe, a blank and Arabic-Indic digits, so the round trip
        // covers text beyond Latin-1.
        const QString hash = hashPassword(QStringLiteral("Secret's ١٢٣"));
        QVERIFY(isPasswordHash(hash));
        QVERIFY(!hash.contains(QStringLiteral("Secret")));
        QVERIFY(hash != hashPassword(QStringLiteral("Secret's ١٢٣")));  // salted
        const PasswordCheck ok = verifyPassword(hash, QStringLiteral("Secret's ١٢٣"));
        QVERIFY(ok.matches);
        QVERIFY(!ok.needsRehash);
        // Only the first letter's case differs, so a match must be case-sensitive.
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
        // An empty stored value matches an empty typed one and, as legacyPlainText checks, is then
        // marked for rehash.
        QTest::newRow("empty stored, empty typed") << "" << "" << true;
        QTest::newRow("empty typed") << "x" << "" << false;
    }
    void legacyPlainText()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, matches);
        // These plain values must not look like hashes, or verifyPassword would compare them as
        // hashes.
        QVERIFY(!isPasswordHash(stored));
        const PasswordCheck check = verifyPassword(stored, typed);
        QCOMPARE(check.matches, matches);
        QCOMPARE(check.needsRehash, matches);  // a plain-text match is replaced
    }

    // A stored value that looks like a hash is only ever compared as a hash:
    // typing the hash itself never logs on, whatever its kind. An Argon2i
    // hash (libsodium's older default) verifies and is replaced.
    void everyHashIsComparedAsAHash_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("password");  // empty: none we know
        // libsodium must be initialised before crypto_pwhash_argon2i_str is called; a negative
        // result means it could not be.
        QVERIFY(sodium_init() >= 0);
        // libsodium's fixed size for an encoded Argon2i string, zero terminator included.
        char argon2i[crypto_pwhash_argon2i_STRBYTES];
        const QByteArray secret("old-secret");
        QVERIFY(crypto_pwhash_argon2i_str(argon2i, secret.constData(), secret.size(),
                                          crypto_pwhash_argon2i_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_argon2i_MEMLIMIT_INTERACTIVE)
                == 0);
        QTest::newRow("argon2i") << QString::fromLatin1(argon2i) << "old-secret";
        // The remaining rows hold hash strings of other kinds, one of them damaged, with no known
        // password, so only the checks against the hash itself and an empty password apply to
        // them.
        QTest::newRow("argon2d") << "$argon2d$v=19$m=65536,t=2,p=1$c29tZXNhbHQ$Q2l4b3MgbWF5IG5vdCBiZSBhIGhhc2g"
                                 << "";
        QTest::newRow("argon2id, damaged") << "$argon2id$v=19$m=65536,t=2,p=1$c29tZXNhbHQ$"
                                           << "";
        QTest::newRow("bcrypt") << "$2b$10$N9qo8uLOickgx2ZMRZoMyeIjZAgcfl7p92ldGxad68LJZdL17lhWy" << "";
        QTest::newRow("sha-512 crypt") << "$6$saltsalt$qFmFH.bQmmtXzyBY0s9v7Oicd2z4XSIecDzlB5KiA2/jctKu9YterLp8wwnSq.qc.eoxqOmSuNp2xS0ktL3nh/"
                                       << "";
    }
    void everyHashIsComparedAsAHash()
    {
        QFETCH(QString, stored);
        QFETCH(QString, password);
        QVERIFY(isPasswordHash(stored));
        // Typing the stored string back must fail, even for a kind that cannot be verified.
        QVERIFY(!verifyPassword(stored, stored).matches);
        QVERIFY(!verifyPassword(stored, QString()).matches);
        if (!password.isEmpty()) {
            const PasswordCheck check = verifyPassword(stored, password);
            QVERIFY(check.matches);
            QVERIFY(check.needsRehash);  // replaced by an Argon2id hash
            // The upper-cased password must not match.
            QVERIFY(!verifyPassword(stored, password.toUpper()).matches);
        }
    }
};

// QTEST_APPLESS_MAIN runs the slots without creating any Qt application object.
QTEST_APPLESS_MAIN(TestPassword)
#include "tst_password.moc"
