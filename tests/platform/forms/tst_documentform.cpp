// The document form base as a form declares it: the mode protocol (which of
// OKAY / MODIFY / DELETE shows, the number lock), the button row, a checked
// action that refuses once with the focus on the refused field and writes
// nothing, the click that checks again, a database error in an action, and
// the declared order of the fields.

#include "support/RecordingMessages.h"

#include "platform/db/Database.h"
#include "platform/forms/DocumentForm.h"
#include "platform/forms/FormParts.h"
#include "platform/forms/Twips.h"
#include "platform/forms/XpButton.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

using namespace corvans;
using namespace corvans::forms;

Q_DECLARE_METATYPE(corvans::forms::NumberLock)
Q_DECLARE_METATYPE(corvans::forms::DocumentMode)

namespace {

const QString kNameMissing = QStringLiteral("Name is missing, please enter name");

// A document of two fields, one check and one action that writes.
class TinyForm : public DocumentForm {
public:
    explicit TinyForm(NumberLock lock)
        : DocumentForm(QStringLiteral("frmTiny"), QStringLiteral("TINY DOCUMENT"))
    {
        txtNo = new QLineEdit(this);
        txtNo->setObjectName(QStringLiteral("txtNo"));
        txtName = new QLineEdit(this);
        txtName->setObjectName(QStringLiteral("txtName"));
        addField(QStringLiteral("NUMBER:"), txtNo, EnterKey::Stays);
        addField(QStringLiteral("NAME:"), txtName);

        cmdOkay = addButton(QStringLiteral("cmdOkay"), QStringLiteral("SAVE"));
        cmdModify = addButton(QStringLiteral("cmdModify"), QStringLiteral("MODIFY"));
        cmdDelete = addButton(QStringLiteral("cmdDelete"), QStringLiteral("DELETE"));
        cmdCancel = addCancelButton();
        setModeButtons(cmdOkay, cmdModify, cmdDelete);
        setNumberBox(txtNo, lock);

        declareAction(cmdOkay, {[this] { return nameGiven(); }}, [this] { save(); });
        finishLayout({cmdOkay, cmdModify, cmdDelete, cmdCancel}, 1);
    }

    std::optional<Refusal> nameGiven() const
    {
        if (txtName->text().isEmpty())
            return Refusal{kNameMissing, QStringLiteral("txtName")};
        return std::nullopt;
    }

    void save()
    {
        if (failWith)
            throw db::DbError(*failWith);
        written << txtNo->text() + QLatin1Char(' ') + txtName->text();
    }

    QLineEdit* txtNo = nullptr;
    QLineEdit* txtName = nullptr;
    XpButton* cmdOkay = nullptr;
    XpButton* cmdModify = nullptr;
    XpButton* cmdDelete = nullptr;
    XpButton* cmdCancel = nullptr;
    QStringList written;
    std::optional<QString> failWith;
};

bool showActive(QWidget* form)
{
    form->show();
    form->activateWindow();
    return QTest::qWaitForWindowActive(form);
}

QString focusName()
{
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
}

}  // namespace

class TestDocumentForm : public QObject {
    Q_OBJECT
    std::unique_ptr<test::RecordingMessages> m_shown;

private slots:
    void init() { m_shown = std::make_unique<test::RecordingMessages>(); }
    void cleanup() { m_shown.reset(); }

    void modeProtocol_data()
    {
        QTest::addColumn<NumberLock>("lock");
        QTest::addColumn<DocumentMode>("mode");
        QTest::addColumn<QString>("shown");  // the one action button that shows
        QTest::addColumn<bool>("locked");

        QTest::newRow("invoice enter") << NumberLock::Never << DocumentMode::Enter << "cmdOkay" << false;
        QTest::newRow("invoice modify") << NumberLock::Never << DocumentMode::Modify << "cmdModify" << false;
        QTest::newRow("invoice delete") << NumberLock::Never << DocumentMode::Delete << "cmdDelete" << false;
        QTest::newRow("deal book enter") << NumberLock::InEnterMode << DocumentMode::Enter << "cmdOkay" << true;
        QTest::newRow("deal book modify") << NumberLock::InEnterMode << DocumentMode::Modify << "cmdModify"
                                          << false;
        QTest::newRow("deal book delete") << NumberLock::InEnterMode << DocumentMode::Delete << "cmdDelete"
                                          << false;
    }

    // Each mode shows its own button only, the three share one place beside
    // CANCEL, and a mode change keeps what the fields hold.
    void modeProtocol()
    {
        QFETCH(NumberLock, lock);
        QFETCH(DocumentMode, mode);
        QFETCH(QString, shown);
        QFETCH(bool, locked);

        TinyForm form(lock);
        QVERIFY(showActive(&form));
        // Start from another mode, so that the switch itself is tested.
        form.setMode(mode == DocumentMode::Enter ? DocumentMode::Delete : DocumentMode::Enter);
        form.txtNo->setText(QStringLiteral("41"));
        form.txtName->setText(QStringLiteral("AHMAD"));
        form.setMode(mode);

        QCOMPARE(form.mode(), mode);
        for (XpButton* b : {form.cmdOkay, form.cmdModify, form.cmdDelete})
            QCOMPARE(b->isVisible(), b->objectName() == shown);
        QVERIFY(form.cmdCancel->isVisible());
        QCOMPARE(form.txtNo->isReadOnly(), locked);
        QCOMPARE(modeView(mode, lock).numberLocked, locked);
        QCOMPARE(form.txtNo->text(), QStringLiteral("41"));
        QCOMPARE(form.txtName->text(), QStringLiteral("AHMAD"));

        auto* action = form.findChild<XpButton*>(shown);
        const QList<double> lefts = buttonRowLefts(pixelsToTwips(form.frButton->width()),
                                                   {pixelsToTwips(action->width()),
                                                    pixelsToTwips(form.cmdCancel->width())},
                                                   1);
        QCOMPARE(action->x(), twipsToPixels(lefts[0]));
        // CANCEL stands at its place rounded to pixels, but never over the
        // action's right edge (the one-twip inset rounds to a whole pixel).
        QCOMPARE(form.cmdCancel->x(), std::max(twipsToPixels(lefts[1]), action->x() + action->width()));
        QVERIFY(!action->geometry().intersects(form.cmdCancel->geometry()));
    }

    void buttonRow_data()
    {
        QTest::addColumn<int>("frame");
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<int>("inset");
        QTest::addColumn<QList<double>>("lefts");

        // An action and CANCEL: (W - a - c) / 2 + 1 and (W - c + a) / 2 - 1.
        QTest::newRow("pair") << 6000 << QList<int>{1455, 1200} << 1 << QList<double>{1673.5, 3126.5};
        // Three in a row, the outer two 8 twips in.
        QTest::newRow("three") << 9000 << QList<int>{1455, 1455, 1455} << 8
                               << QList<double>{2325.5, 3772.5, 5219.5};
        QTest::newRow("one is centred") << 6000 << QList<int>{1455} << 8 << QList<double>{2272.5};
        QTest::newRow("none") << 6000 << QList<int>{} << 8 << QList<double>{};
    }

    void buttonRow()
    {
        QFETCH(int, frame);
        QFETCH(QList<int>, widths);
        QFETCH(int, inset);
        QFETCH(QList<double>, lefts);
        QCOMPARE(buttonRowLefts(frame, widths, inset), lefts);
    }

    // A refused check shows one message (not one for the focus and another
    // for the click), puts the focus on its field and writes nothing; the
    // corrected entry then goes through.
    void refusalFocusesItsFieldAndWritesNothing()
    {
        TinyForm form(NumberLock::Never);
        QVERIFY(showActive(&form));
        form.setMode(DocumentMode::Enter);
        form.txtNo->setText(QStringLiteral("7"));
        form.txtNo->setFocus();
        QTest::mouseClick(form.cmdOkay, Qt::LeftButton);

        QCOMPARE(m_shown->texts(), QStringList{kNameMissing});
        QCOMPARE(m_shown->shown().first().kind, test::ShownMessage::Critical);
        QCOMPARE(focusName(), QStringLiteral("txtName"));
        QVERIFY(form.written.isEmpty());
        QCOMPARE(form.txtNo->text(), QStringLiteral("7"));

        m_shown->clear();
        QTest::keyClicks(form.txtName, QStringLiteral("AHMAD"));
        QTest::mouseClick(form.cmdOkay, Qt::LeftButton);
        QVERIFY(m_shown->shown().isEmpty());
        QCOMPARE(form.written, QStringList{QStringLiteral("7 AHMAD")});
    }

    // The focus check passed, then the entry changed: the click (here by
    // the keyboard) checks again and refuses.
    void theClickChecksAgain()
    {
        TinyForm form(NumberLock::Never);
        QVERIFY(showActive(&form));
        form.txtName->setText(QStringLiteral("AHMAD"));
        form.cmdOkay->setFocus();
        QVERIFY(m_shown->shown().isEmpty());
        form.txtName->clear();
        QTest::keyClick(form.cmdOkay, Qt::Key_Space);

        QCOMPARE(m_shown->texts(), QStringList{kNameMissing});
        QCOMPARE(focusName(), QStringLiteral("txtName"));
        QVERIFY(form.written.isEmpty());
    }

    // A database error in an action is shown with the engine's message; the
    // form keeps its fields and the next try goes through.
    void databaseErrorIsShownAndTheFormGoesOn()
    {
        TinyForm form(NumberLock::Never);
        QVERIFY(showActive(&form));
        form.txtNo->setText(QStringLiteral("12"));
        form.txtName->setText(QStringLiteral("AHMAD"));
        form.failWith = QStringLiteral("database is locked");
        form.txtName->setFocus();
        QTest::mouseClick(form.cmdOkay, Qt::LeftButton);

        QCOMPARE(m_shown->texts(), QStringList{QStringLiteral("database is locked")});
        QVERIFY(form.written.isEmpty());
        QCOMPARE(form.txtNo->text(), QStringLiteral("12"));
        QCOMPARE(form.txtName->text(), QStringLiteral("AHMAD"));
        QVERIFY(form.isVisible());

        m_shown->clear();
        form.failWith.reset();
        QTest::mouseClick(form.cmdOkay, Qt::LeftButton);
        QVERIFY(m_shown->shown().isEmpty());
        QCOMPARE(form.written, QStringList{QStringLiteral("12 AHMAD")});
    }

    // Tab follows the declaration, then the visible buttons; Enter moves on
    // only from a field that takes it as Tab; captions are named after their
    // fields.
    void fieldsFollowTheirDeclaration()
    {
        TinyForm form(NumberLock::Never);
        QVERIFY(showActive(&form));
        form.setMode(DocumentMode::Modify);
        form.txtNo->setFocus();
        QTest::keyClick(form.txtNo, Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("txtNo"));
        QTest::keyClick(form.txtNo, Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("txtName"));
        form.txtName->setText(QStringLiteral("AHMAD"));
        QTest::keyClick(form.txtName, Qt::Key_Return);
        QTRY_COMPARE(focusName(), QStringLiteral("cmdModify"));
        QVERIFY(m_shown->shown().isEmpty());

        auto* caption = form.findChild<QLabel*>(QStringLiteral("lblName"));
        QVERIFY(caption);
        QCOMPARE(caption->text(), QStringLiteral("NAME:"));
    }
};

QTEST_MAIN(TestDocumentForm)
#include "tst_documentform.moc"
