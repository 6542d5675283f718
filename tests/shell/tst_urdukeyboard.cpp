// The phonetic Urdu keyboard as the user meets it: which key gives which
// character, and which keys an Urdu field drops.

#include "platform/forms/FieldBehaviour.h"
#include "shell/UrduKeyboard.h"

#include <QLineEdit>

#include <QSet>
#include <QTest>

using namespace corvans;

class TestUrduKeyboard : public QObject {
    Q_OBJECT
private slots:
    void typingAWordGivesUrduLetters()
    {
        QString typed;
        for (const QChar c : QStringLiteral("karachi"))
            typed += QChar(UrduKeyPress(c.unicode()));
        QCOMPARE(typed, QStringLiteral("\u06A9\u0627\u0631\u0627\u0686\u06BE\u06D3"));
    }

    void singleKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        // Shift chooses the key's second letter.
        QTest::newRow("a") << int('a') << 0x0627;
        QTest::newRow("A") << int('A') << 0x0622;
        QTest::newRow("f") << int('f') << 0x0641;
        QTest::newRow("Z") << int('Z') << 0x0630;
        QTest::newRow("I shadda") << int('I') << 0x0651;
        QTest::newRow("Y yeh barree") << int('Y') << 0x06D2;
        // Five punctuation keys take their Arabic-script form.
        QTest::newRow("percent") << int('%') << 0x066A;
        QTest::newRow("comma") << int(',') << 0x060C;
        QTest::newRow("full stop") << int('.') << 0x06D4;
        QTest::newRow("semicolon") << int(';') << 0x061B;
        QTest::newRow("question mark") << int('?') << 0x061F;
        // Passed unchanged: house numbers, spaces, quotes.
        QTest::newRow("space") << 32 << 32;
        QTest::newRow("digit 0") << int('0') << int('0');
        QTest::newRow("digit 9") << int('9') << int('9');
        QTest::newRow("apostrophe") << int('\'') << int('\'');
        QTest::newRow("double quote") << int('"') << int('"');
        QTest::newRow("hyphen") << int('-') << int('-');
        QTest::newRow("broken bar") << 166 << 166;
        // Dropped.
        QTest::newRow("capital F") << int('F') << 0;
        QTest::newRow("low line") << int('_') << 0;
        QTest::newRow("grave accent") << int('`') << 0;
        QTest::newRow("vertical line") << int('|') << 0;
        QTest::newRow("tilde") << int('~') << 0;
        QTest::newRow("backspace") << 8 << 0;
        QTest::newRow("enter") << 13 << 0;
        QTest::newRow("esc") << 27 << 0;
        QTest::newRow("delete char") << 127 << 0;
        QTest::newRow("165") << 165 << 0;
        QTest::newRow("167") << 167 << 0;
        QTest::newRow("alef from an Urdu layout") << 0x0627 << 0;
        QTest::newRow("negative") << -1 << 0;
        QTest::newRow("beyond 16 bits") << 0x10041 << 0;
    }

    void singleKeys()
    {
        QFETCH(int, key);
        QFETCH(int, result);
        QCOMPARE(UrduKeyPress(key), result);
        const QString character = UrduCharForKey(key);
        QCOMPARE(character.size(), 1);
        QCOMPARE(int(character.at(0).unicode()), result);
    }

    // Every key code, classified: a key either passes as itself (only the
    // listed punctuation, digits and space), becomes an Arabic-script
    // character (letters and five punctuation keys), or is dropped. Catches
    // an entry typed against the wrong key.
    void everyKeyCodeFallsInItsClass()
    {
        const QString passing = QStringLiteral(" !\"#$&'()*+-/0123456789:<=>@[\\]^{}") + QChar(0xA6);
        const QString arabicPunctuation = QStringLiteral(".,;%?");
        QSet<int> letterResults;
        for (int key = -2; key <= 0x10000; ++key) {
            const int result = UrduKeyPress(key);
            const bool isLetter = key >= 0 && key < 128 && QChar(key).isLetter();
            if (key >= 0 && key <= 0xFFFF && passing.contains(QChar(key))) {
                QCOMPARE(result, key);
            } else if (isLetter && key != 'F') {
                QVERIFY2(result >= 0x0600 && result <= 0x06FF, qPrintable(QString::number(key)));
                letterResults.insert(result);
            } else if (key >= 0 && key < 128 && arabicPunctuation.contains(QChar(key))) {
                QVERIFY(result >= 0x0600 && result <= 0x06FF);
            } else {
                QVERIFY2(result == 0, qPrintable(QString::number(key)));
            }
        }
        // 51 letter keys, each with its own character.
        QCOMPARE(letterResults.size(), 51);
    }

    // In a field: letters become Urdu, the house number passes, and
    // Backspace deletes nothing; the Delete key, which types no character,
    // still does.
    void typingInAnUrduField()
    {
        QLineEdit utAddress;
        forms::attachKeyFilter(&utAddress, UrduKeyPress);
        utAddress.show();
        QVERIFY(QTest::qWaitForWindowExposed(&utAddress));
        QTest::keyClicks(&utAddress, QStringLiteral("ghr 12"));
        QCOMPARE(utAddress.text(), QStringLiteral("\u06AF\u06BE\u0631 12"));
        QTest::keyClick(&utAddress, Qt::Key_Backspace);
        QCOMPARE(utAddress.text(), QStringLiteral("\u06AF\u06BE\u0631 12"));
        QTest::keyClick(&utAddress, Qt::Key_Home);
        QTest::keyClick(&utAddress, Qt::Key_Delete);
        QCOMPARE(utAddress.text(), QStringLiteral("\u06BE\u0631 12"));
    }
};

QTEST_MAIN(TestUrduKeyboard)
#include "tst_urdukeyboard.moc"
