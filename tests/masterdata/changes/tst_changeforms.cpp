// The account and item change forms as a user works them: the ways an
// account or item is loaded, what a failed look-up leaves, the field checks,
// the MODIFY and SAVE roads with their resets, and the menu commands.

#include "masterdata/ChangesCommands.h"
#include "masterdata/frmItemCoding.h"
#include "masterdata/frmModPartyInfo.h"
#include "masterdata/frmModifyItemCoding.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/PictureButton.h"
#include "platform/forms/SearchGrid.h"
#include "platform/forms/XpButton.h"
#include "shell/SharedState.h"
#include "shell/frmMDICorvans.h"
#include "support/RecordingMessages.h"
#include "support/TabOrder.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTest>

using namespace corvans;

namespace {

// Works the account change form, the new item form, the item change form and the main window's
// menu commands the way a user would: with focus moves, key and mouse clicks, and direct calls,
// against a fresh small-chart database for each slot. init points the shared DbConnection, user
// name and date at that database, and cleanup clears the connection before dropping the database.
// Many checks rest on leaving a box, so each form is first shown and made active. Messages the
// forms show are captured by RecordingMessages and compared by text.
const QDate kToday(2024, 5, 6);

// Waits until the form is the active window, so that the focus moves the tests make reach its
// boxes.
template <class Form>
void showActive(Form& form)
{
    form.show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
}

// Moves the focus on as the user's Tab would, leaving the focused box.
void leave(QWidget* box, QWidget* next)
{
    // Focusing the box first makes sure it holds the focus, so moving on to next really leaves it
    // and runs whatever the form does on leaving.
    box->setFocus();
    next->setFocus();
}

}  // namespace

class TestChangeForms : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_fixture;
    db::Database& db() { return m_fixture->db(); }

private slots:
    void init()
    {
        m_fixture = std::make_unique<test::TestDatabase>(test::TestDatabase::Options{.smallChart = true});
        // The forms' shared state: the connection, user and date they work with for this slot.
        DbConnection = &db();
        CurrentUserName = QStringLiteral("CLERK");
        TodayDate = kToday;
        // Seeds a closing date and two care-of names; ALI comes first and is the one the account
        // form shows by default.
        db().exec(QStringLiteral("INSERT INTO tblClosingDate (ClosingDate) VALUES (?)"), {QDate(2020, 6, 30)});
        db().exec(QStringLiteral("INSERT INTO tblCareOf (Name, Designation, UserName) VALUES ('ALI', '', 'X'), "
                                 "('ZAHID', '', 'X')"));
    }
    void cleanup()
    {
        // Cleared before the database is dropped, so the shared pointer never points at a deleted
        // connection.
        DbConnection = nullptr;
        m_fixture.reset();
    }

    void accountLoadedByNameWithItsOpening()
    {
        test::RecordingMessages shown;
        frmModPartyInfo form;
        showActive(form);
        // Activate fills the name list and loads the first account, AHMAD TRADERS.
        form.Activate();
        QCOMPARE(form.oldParty.name->currentText(), QStringLiteral("AHMAD TRADERS"));
        QCOMPARE(form.cmbCareOf->currentText(), QStringLiteral("ALI"));
        QCOMPARE(form.oldParty.name->count(), db().scalar("SELECT COUNT(*) FROM tblPartyInfo").toInt());
        QVERIFY(form.oldParty.name->hasFocus());
        QTest::keyClick(form.oldParty.name, Qt::Key_Return);  // Enter moves on as Tab
        QTRY_VERIFY(form.oldParty.code->hasFocus());
        QCOMPARE(form.mskPartyCode->maskedText(), QStringLiteral("10-10-001"));
        QCOMPARE(form.oldParty.code->maskedText(), QStringLiteral("10-10-001"));
        QCOMPARE(form.partyName.urdu->text(), QStringLiteral("احمد ٹریڈرز"));
        // The opening of 150000 shows as the amount with CR as its side, and it is kept as
        // OpeningCredit.
        QCOMPARE(form.txtMBalance->text(), QStringLiteral("150000"));
        QCOMPARE(form.cmbMDBCR->currentText(), QStringLiteral("CR"));
        QCOMPARE(form.OldPartyCode, QStringLiteral("10-10-001"));
        QCOMPARE(form.OpeningCredit.toString(), QStringLiteral("150000"));
        // The name search lists the account whose name the load put there.
        QCOMPARE(form.dgPartyInfo->rowCount(), 1);
        QVERIFY(shown.shown().isEmpty());
    }

    // Tab visits the boxes, then MODIFY and CANCEL, then the account list.
    void modifyAccountsTabOrder()
    {
        test::RecordingMessages shown;
        frmModPartyInfo form;
        showActive(form);
        form.Activate();
        test::verifyTabOrder(&form, {"cmbPartyName", "mskOldPartyCode", "mskPartyCode", "txtPartyName",
                                     "utPartyName", "txtPartyAddress", "utPartyAddress", "txtCity",
                                     "txtPartyPhone", "txtPartyFax", "mskSaleTaxNo", "txtPartyEmail", "mskMDate",
                                     "txtMBalance", "cmbMDBCR", "cmbCareOf", "cmdPartyModify", "cmdPartyCancel",
                                     "dgPartyInfo"});
        // After the list, Tab goes round to the first box.
        QCOMPARE(test::tabWalk(form.dgPartyInfo->view(), 2).value(1), QStringLiteral("cmbPartyName"));
    }

    void unknownCodeClearsAndForgetsTheAccount()
    {
        test::RecordingMessages shown;
        frmModPartyInfo form;
        showActive(form);
        form.Activate();
        // Leaving the name box loads AHMAD TRADERS, so there is an account to forget.
        leave(form.oldParty.name, form.oldParty.code);
        form.txtPartyEmail->setText(QStringLiteral("a@b.c"));
        form.oldParty.code->setFocus();
        // No account has this old code; the focus move on the next line leaves the box and runs
        // the look-up.
        form.oldParty.code->setMaskedText(QStringLiteral("99-99-999"));
        form.mskPartyCode->setFocus();
        QCOMPARE(form.oldParty.name->currentText(), QString());
        QCOMPARE(form.oldParty.code->maskedText(), QStringLiteral("__-__-___"));
        QCOMPARE(form.mskSaleTaxNo->maskedText(), QStringLiteral("__-__-____-___-__"));
        QCOMPARE(form.mskMDate->maskedText(), QStringLiteral("__/__/____"));
        QVERIFY(form.partyName.english->text().isEmpty());
        QCOMPARE(form.txtPartyEmail->text(), QStringLiteral("a@b.c"));  // kept
        QCOMPARE(form.cmbMDBCR->currentText(), QStringLiteral("CR"));   // kept
        QVERIFY(form.OldPartyCode.isEmpty());
        QVERIFY(shown.shown().isEmpty());

        // MODIFY now names no account: refused, nothing written.
        form.oldParty.name->setEditText(QStringLiteral("AHMAD"));
        form.mskPartyCode->setMaskedText(QStringLiteral("10-10-009"));
        form.partyName.english->setText(QStringLiteral("SOMEONE"));
        form.mskMDate->setMaskedText(QStringLiteral("01/07/2020"));
        form.txtMBalance->setText(QStringLiteral("5"));
        // Called directly, as a click on MODIFY would call it.
        form.Modify();
        QCOMPARE(shown.texts(), QStringList{texts::accounts::kNothingLoaded});
        // Nothing with the new code was written.
        QCOMPARE(db().scalar("SELECT COUNT(*) FROM tblPartyInfo WHERE PartyCode = '10-10-009'").toInt(), 0);
    }

    void gridPickLoadsTheWholeAccount()
    {
        test::RecordingMessages shown;
        frmModPartyInfo form;
        showActive(form);
        form.Activate();
        leave(form.oldParty.name, form.oldParty.code);  // AHMAD TRADERS, with its Urdu name
        form.partyName.english->setFocus();
        form.partyName.english->clear();
        // Typed lower case comes out upper case, and the name grid narrows to the one account
        // whose name matches.
        QTest::keyClicks(form.partyName.english, QStringLiteral("karachi"));
        QCOMPARE(form.partyName.english->text(), QStringLiteral("KARACHI"));
        QCOMPARE(form.dgPartyInfo->rowCount(), 1);
        // Picking row 0 loads the whole account, its opening too: 250000 on the DR side.
        form.PickFromNameGrid(0);
        QCOMPARE(form.oldParty.name->currentText(), QStringLiteral("KARACHI DAL MILLS"));
        QCOMPARE(form.OldPartyCode, QStringLiteral("11-10-001"));
        QCOMPARE(form.partyName.urdu->text(), QStringLiteral("کراچی دال ملز"));
        QCOMPARE(form.txtMBalance->text(), QStringLiteral("250000"));
        QCOMPARE(form.cmbMDBCR->currentText(), QStringLiteral("DR"));
    }

    void urduSearchPickLoadsTheAccount()
    {
        test::RecordingMessages shown;
        frmModPartyInfo form;
        showActive(form);
        form.Activate();
        form.oldParty.name->setEditText(QStringLiteral("بلال"));
        // Escape in the name box opens the search grid for the Urdu text, which finds one account.
        QTest::keyClick(form.oldParty.name, Qt::Key_Escape);
        QVERIFY(form.dgSearch->isVisible());
        QCOMPARE(form.dgSearch->rowCount(), 1);
        // Return on the grid picks the row, hides the grid and sends the focus to the new code
        // box.
        QTest::keyClick(form.dgSearch->view(), Qt::Key_Return);
        QVERIFY(!form.dgSearch->isVisible());
        QVERIFY(form.mskPartyCode->hasFocus());
        QCOMPARE(form.oldParty.name->currentText(), QStringLiteral("BILAL BROTHERS"));
        QCOMPARE(form.oldParty.code->maskedText(), QStringLiteral("10-10-002"));
        QCOMPARE(form.OldPartyCode, QStringLiteral("10-10-002"));
        QVERIFY(shown.shown().isEmpty());
    }

    void modifyThroughTheForm()
    {
        test::RecordingMessages shown;
        frmModPartyInfo form;
        showActive(form);
        form.Activate();
        leave(form.oldParty.name, form.oldParty.code);
        form.mskPartyCode->setFocus();  // leaving the old code loads the account again
        form.mskPartyCode->setMaskedText(QStringLiteral("10-10-009"));
        form.partyName.english->setText(QStringLiteral("AHMAD TRADING"));
        form.mskMDate->setMaskedText(QStringLiteral("01/07/2020"));
        form.cmbCareOf->setCurrentText(QStringLiteral("ZAHID"));
        form.cmdPartyModify->setFocus();
        // Space on the focused MODIFY button clicks it, so the button's own handling runs, not
        // only Modify().
        QTest::keyClick(form.cmdPartyModify, Qt::Key_Space);
        QCOMPARE(shown.texts(), QStringList{texts::opening::kModified});
        QCOMPARE(db().scalar("SELECT CareOf FROM tblPartyInfo WHERE PartyCode = '10-10-009'").toString(),
                 QStringLiteral("ZAHID"));
        // The credit opening of 150000 is kept as a net of -150000, with credit counted as
        // negative.
        QCOMPARE(form.OpeningNet.toString(), QStringLiteral("-150000"));
        // The reset: name box empty and focused, e-mail empty, the rest kept.
        QVERIFY(form.oldParty.name->hasFocus());
        QCOMPARE(form.oldParty.name->currentText(), QString());
        // The new name has joined the name list.
        QVERIFY(form.oldParty.name->findText(QStringLiteral("AHMAD TRADING")) >= 0);
        QCOMPARE(form.partyName.english->text(), QStringLiteral("AHMAD TRADING"));
        // Leaving the empty name box forgets the account: a second MODIFY is refused.
        shown.clear();
        // Focusing the old code box leaves the empty name box, which forgets the account.
        form.oldParty.code->setFocus();
        form.oldParty.name->setEditText(QStringLiteral("X"));
        form.mskMDate->setMaskedText(QStringLiteral("01/07/2020"));
        form.txtMBalance->setText(QStringLiteral("1"));
        form.Modify();
        QCOMPARE(shown.texts(), QStringList{texts::accounts::kNothingLoaded});
    }

    void badDateReportedOnce()
    {
        test::RecordingMessages shown;
        frmModPartyInfo form;
        showActive(form);
        form.Activate();
        leave(form.oldParty.name, form.oldParty.code);
        form.mskMDate->setFocus();
        // The day entered does not exist; moving the focus to MODIFY then runs the focus check
        // that refuses it.
        form.mskMDate->setMaskedText(QStringLiteral("31/02/2020"));
        form.cmdPartyModify->setFocus();  // the focus check refuses and sends the focus back
        QVERIFY(form.mskMDate->hasFocus());
        form.Modify();                    // the click that follows the refusal
        QCOMPARE(shown.texts(), QStringList{QStringLiteral("Wrong date, please enter correct date")});
        // A later click with the date still wrong says it again, once.
        form.Modify();
        // Exactly one more message, and the focus is back on the date box.
        QCOMPARE(shown.texts().size(), 2);
        QVERIFY(form.mskMDate->hasFocus());
    }

    void newItemTypedAndSaved()
    {
        test::RecordingMessages shown;
        frmItemCoding form;
        showActive(form);
        form.mskItemCode->setFocus();
        // After the four group digits, the form shows the largest code in that group, 01-01-003;
        // the next three digits make 01-01-004.
        QTest::keyClicks(form.mskItemCode, QStringLiteral("0101"));
        QCOMPARE(form.txtLastCode->text(), QStringLiteral("01-01-003"));
        QTest::keyClicks(form.mskItemCode, QStringLiteral("004"));
        form.itemName.english->setFocus();
        QTest::keyClicks(form.itemName.english, QStringLiteral("mash"));
        // No item's name matches MASH, so the grid is empty.
        QCOMPARE(form.dgInfo->rowCount(), 0);
        form.itemName.urdu->setFocus();
        // Only that some text appears is checked; what the key turns into in the Urdu box is left
        // to the box.
        QTest::keyClicks(form.itemName.urdu, QStringLiteral("m"));
        QVERIFY(!form.itemName.urdu->text().isEmpty());
        // A weight of 0 is refused when the box is left, and the focus stays.
        form.txtWeightFormula->setFocus();
        form.txtWeightFormula->selectAll();
        QTest::keyClicks(form.txtWeightFormula, QStringLiteral("0"));
        form.account.code->setFocus();
        QCOMPARE(shown.texts(), QStringList{changes::itemmsg::kWeight});
        QVERIFY(form.txtWeightFormula->hasFocus());
        form.Save();  // the click behind the refusal says nothing more
        QCOMPARE(shown.texts().size(), 1);
        form.txtWeightFormula->setText(QStringLiteral("40"));
        // The account by code fills its Urdu name.
        form.account.code->setFocus();
        // The account is looked up by its code when the box is left for SAVE.
        form.account.code->setMaskedText(QStringLiteral("22-10-002"));
        form.cmdSave->setFocus();
        QCOMPARE(form.account.name->currentText(), QStringLiteral("چنا اسٹاک"));
        shown.clear();
        // A real mouse click on SAVE, after shown is cleared, so only its message is checked.
        QTest::mouseClick(form.cmdSave, Qt::LeftButton);
        QCOMPARE(shown.texts(), QStringList{changes::itemmsg::kAdded});
        const auto row = db().selectOne(QStringLiteral("SELECT * FROM tblItemCoding WHERE ItemCode = '01-01-004'"));
        QVERIFY(row);
        QCOMPARE(row->text("ItemName"), QStringLiteral("MASH"));
        QCOMPARE(row->text("AccountCode"), QStringLiteral("22-10-002"));
        QCOMPARE(row->text("UserName"), QStringLiteral("CLERK"));
        // Reset: code and names empty, LAST CODE the largest of all, weight and account kept.
        QVERIFY(form.mskItemCode->hasFocus());
        QCOMPARE(form.mskItemCode->maskedText(), QStringLiteral("__-__-___"));
        QCOMPARE(form.txtLastCode->text(), QStringLiteral("01-01-004"));
        QVERIFY(form.itemName.english->text().isEmpty());
        QVERIFY(form.itemName.urdu->text().isEmpty());
        QCOMPARE(form.txtWeightFormula->text(), QStringLiteral("40"));
        QCOMPARE(form.account.code->maskedText(), QStringLiteral("22-10-002"));
        // After the reset, the item grid is filled again, now with four rows.
        QCOMPARE(form.dgInfo->rowCount(), 4);
    }

    void saveKeyAnswersWithTab()
    {
        frmItemCoding form;
        showActive(form);
        form.cmdSave->setFocus();
        // Return on SAVE acts as Tab; QTRY waits in case the focus move arrives later.
        QTest::keyClick(form.cmdSave, Qt::Key_Return);
        QTRY_VERIFY(form.cmdCancel->hasFocus());
    }

    void itemModifiedThroughTheForm()
    {
        test::RecordingMessages shown;
        frmModifyItemCoding form;
        showActive(form);
        // Activate loads the first item in name order, CHANA, with its account and that account's
        // Urdu name.
        form.Activate();
        QCOMPARE(form.oldItem.name->currentText(), QStringLiteral("CHANA"));  // name order
        QCOMPARE(form.OldItemCode, QStringLiteral("01-01-002"));
        QCOMPARE(form.account.code->maskedText(), QStringLiteral("22-10-002"));
        QCOMPARE(form.account.name->currentText(), QStringLiteral("چنا اسٹاک"));
        // By old code.
        form.oldItem.code->setFocus();
        // Leaving the old code box for the new code box loads MOONG by its code.
        form.oldItem.code->setMaskedText(QStringLiteral("01-01-001"));
        form.mskItemCode->setFocus();
        QCOMPARE(form.oldItem.name->currentText(), QStringLiteral("MOONG"));
        QCOMPARE(form.OldItemCode, QStringLiteral("01-01-001"));
        form.mskItemCode->setMaskedText(QStringLiteral("01-02-001"));
        form.txtWeightFormula->setText(QStringLiteral("100"));
        // Saves the new code 01-02-001 with a weight of 100.
        form.Modify();
        QCOMPARE(shown.texts(), QStringList{changes::itemmsg::kModified});
        QCOMPARE(db().scalar("SELECT WeightFormula FROM tblItemCoding WHERE ItemCode = '01-02-001'").toInt(), 100);
        // Reset: the name box empty, so are the codes and names; weight and account kept.
        QCOMPARE(form.oldItem.name->currentText(), QString());
        QCOMPARE(form.mskItemCode->maskedText(), QStringLiteral("__-__-___"));
        QVERIFY(form.itemName.english->text().isEmpty());
        QCOMPARE(form.txtWeightFormula->text(), QStringLiteral("100"));
        QVERIFY(form.OldItemCode.isEmpty());

        // An old code no item has forgets the item; MODIFY is then refused.
        shown.clear();
        // Setting the name box's text loads MASOOR at once, with no focus move.
        form.oldItem.name->setEditText(QStringLiteral("MASOOR"));
        QCOMPARE(form.OldItemCode, QStringLiteral("01-01-003"));
        form.oldItem.code->setFocus();
        // No item has this code; leaving the box forgets the loaded item.
        form.oldItem.code->setMaskedText(QStringLiteral("99-99-999"));
        form.mskItemCode->setFocus();
        QVERIFY(form.OldItemCode.isEmpty());
        form.oldItem.name->lineEdit()->setText(QStringLiteral("TYPED"));
        form.mskItemCode->setMaskedText(QStringLiteral("01-01-003"));
        form.itemName.english->setText(QStringLiteral("TYPED"));
        // Even with the boxes filled, MODIFY is refused because no item is loaded, and MASOOR
        // keeps its name.
        form.Modify();
        QCOMPARE(shown.texts(), QStringList{changes::itemmsg::kNothingLoaded});
        QCOMPARE(db().scalar("SELECT ItemName FROM tblItemCoding WHERE ItemCode = '01-01-003'").toString(),
                 QStringLiteral("MASOOR"));
    }

    void menuCommandsShowTheForms()
    {
        test::RecordingMessages shown;
        frmMDICorvans window;
        // Registers the change commands on the window; each of the three menu actions must then be
        // enabled.
        registerMasterDataChangeCommands(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (const char* name : {"mnuModifyAccount", "mnuEnterItemCoding", "mnuModifyItemCoding"})
            QVERIFY2(window.menuAction(QString::fromLatin1(name))->isEnabled(), name);

        // runCommand opens the form as a child; QTRY waits for its load to show the first account.
        window.runCommand(QStringLiteral("mnuModifyAccount"));
        auto& account = window.childForm<frmModPartyInfo>();
        QTRY_COMPARE(account.oldParty.name->currentText(), QStringLiteral("AHMAD TRADERS"));
        QVERIFY(account.isVisible());

        window.runCommand(QStringLiteral("mnuModifyItemCoding"));
        auto& item = window.childForm<frmModifyItemCoding>();
        QTRY_COMPARE(item.OldItemCode, QStringLiteral("01-01-002"));
        // The form opened last is the active subwindow.
        QCOMPARE(window.mdiArea()->activeSubWindow()->widget(), &item);

        window.runCommand(QStringLiteral("mnuEnterItemCoding"));
        auto& entry = window.childForm<frmItemCoding>();
        QVERIFY(entry.isVisible());
        QCOMPARE(window.mdiArea()->activeSubWindow()->widget(), &entry);
        // The close image unloads a form; the next command loads a fresh one.
        QPointer<frmItemCoding> closed(&entry);
        emit entry.titleImages.cancel->clicked();
        QTRY_VERIFY(!closed);
        QVERIFY(shown.shown().isEmpty());
    }
};

// QTEST_MAIN gives a widget application, which showing the forms needs.
QTEST_MAIN(TestChangeForms)
#include "tst_changeforms.moc"
