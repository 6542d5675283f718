// The cheque modification form as a user drives it: loading by number and
// picking from the cheque list, MODIFY and DELETE on the cheque that was
// loaded (and refused for a number that names none), the rows they leave,
// how the fields are left, and the care-of choice across activations.

#include "ChequeFixture.h"

#include "platform/forms/SearchGrid.h"
#include "platform/forms/XpButton.h"
#include "shell/frmMDICorvans.h"
#include "vouchers/ChequesCommands.h"
#include "vouchers/frmModifyPostDatedCheque.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QTableView>

using namespace corvans;

namespace {

const QString kNotFound = QStringLiteral("Voucher # not found, please enter another.");
const QString kModified = QStringLiteral("Post dated cheque has modified successfully.");
const QString kDeleted = QStringLiteral("Post dated cheque has deleted successfully.");
const QString kClosed = QStringLiteral("Sorry, you enter wrong date because data has closed at this date");
const QString kAmountMissing = QStringLiteral("Amount is missing, please enter proper amount");

// Types a number and leaves the box, as a user does.
void enterNumber(frmModifyPostDatedCheque& f, const QString& number)
{
    f.txtVoucherNo->setFocus();
    f.txtVoucherNo->selectAll();
    QTest::keyClick(f.txtVoucherNo, Qt::Key_Backspace);
    QTest::keyClicks(f.txtVoucherNo, number);
    QTest::keyClick(f.txtVoucherNo, Qt::Key_Tab);
}

QStringList listedNumbers(const frmModifyPostDatedCheque& f)
{
    QStringList numbers;
    for (int r = 0; r < f.dgPartyInfo->rowCount(); ++r)
        numbers << f.dgPartyInfo->cellText(r, QStringLiteral("VOUCHER#"));
    return numbers;
}

void doubleClickListRow(frmModifyPostDatedCheque& f, int row)
{
    QTableView* view = f.dgPartyInfo->view();
    const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
    // A user's double-click begins with a click.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
}

}  // namespace

class TestFrmModifyPostDatedCheque : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ChequeFixture> m_fx;

private slots:
    void init()
    {
        m_fx = std::make_unique<test::ChequeFixture>();
        m_fx->addCheque(1, QStringLiteral("ONE"));
        m_fx->addCheque(2, QStringLiteral("OTHER TYPE"), QStringLiteral("7"), QStringLiteral("XX"));
        m_fx->addCheque(3, QStringLiteral("THREE"), QStringLiteral("2500.25"));
    }
    void cleanup() { m_fx.reset(); }

    void loadByNumber()
    {
        frmModifyPostDatedCheque form;
        QVERIFY(test::showActive(&form));
        QCOMPARE(form.dgPartyInfo->rowCount(), 0);
        QCOMPARE(form.cmbStatus->currentText(), QStringLiteral("POST DATED"));
        QCOMPARE(form.cmbStatus->count(), 2);
        QCOMPARE(form.txtVoucherNo->text(), QString());
        QVERIFY(!form.txtVoucherNo->isReadOnly());

        // Leaving the box empty: the focus stays, no message.
        form.txtVoucherNo->setFocus();
        QTest::keyClick(form.txtVoucherNo, Qt::Key_Tab);
        QCOMPARE(test::focusName(), QStringLiteral("txtVoucherNo"));
        QVERIFY(m_fx->shown.shown().isEmpty());
        QCOMPARE(form.dgPartyInfo->rowCount(), 0);

        // A number no cheque has: message, dates and amounts cleared, the
        // list filled all the same (with "PD" cheques only).
        form.txtDesc->setText(QStringLiteral("TYPED"));
        form.party.name->setCurrentText(QStringLiteral("BILAL BROTHERS"));
        enterNumber(form, QStringLiteral("9"));
        QCOMPARE(m_fx->shown.texts(), QStringList{kNotFound});
        QCOMPARE(test::focusName(), QStringLiteral("txtVoucherNo"));
        QCOMPARE(form.txtDesc->text(), QString());
        QCOMPARE(form.txtAmount->text(), QStringLiteral("0"));
        QCOMPARE(form.mskDate->maskedText(), QStringLiteral("__/__/____"));
        QCOMPARE(form.party.name->currentText(), QStringLiteral("BILAL BROTHERS"));
        QCOMPARE(listedNumbers(form), (QStringList{"1", "3"}));
        QCOMPARE(form.dgPartyInfo->cellText(1, QStringLiteral("DESCRIPTION")), QStringLiteral("THREE"));
        QCOMPARE(form.dgPartyInfo->cellText(1, QStringLiteral("AMOUNT")), QStringLiteral("2500.25"));

        // Beyond the range of cheque numbers: not found either.
        m_fx->shown.clear();
        enterNumber(form, QString(35, u'9'));
        QCOMPARE(m_fx->shown.texts(), QStringList{kNotFound});

        // A cheque whose stored party code no longer matches its name: the
        // code follows the name.
        m_fx->db().exec(QStringLiteral("UPDATE tblPostDatedCheque SET PartyCode = '10-10-002', "
                                       "CareOf = 'BASHIR', Status = 'POSTED' WHERE VoucherNo = 3"));
        m_fx->shown.clear();
        enterNumber(form, QStringLiteral("3"));
        QVERIFY(m_fx->shown.shown().isEmpty());
        QCOMPARE(form.txtVoucherNo->text(), QStringLiteral("3"));
        QCOMPARE(form.party.name->currentText(), QStringLiteral("AHMAD TRADERS"));
        QCOMPARE(form.party.code->maskedText(), QStringLiteral("10-10-001"));
        QCOMPARE(form.mskDate->maskedText(), QStringLiteral("05/08/2024"));
        QCOMPARE(form.mskChequeDate->maskedText(), QStringLiteral("30/09/2024"));
        QCOMPARE(form.txtDesc->text(), QStringLiteral("THREE"));
        QCOMPARE(form.txtAmount->text(), QStringLiteral("2500.25"));
        QCOMPARE(form.bank.name->currentText(), QStringLiteral("CITY BANK"));
        QCOMPARE(form.bank.code->maskedText(), QStringLiteral("19-20-001"));
        QCOMPARE(form.cmbCareOf->currentText(), QStringLiteral("BASHIR"));
        QCOMPARE(form.cmbStatus->currentText(), QStringLiteral("POSTED"));
    }

    // A pick also sets the number and the stored codes, each name ending as
    // the current name of the account with that code.
    void pickFromTheList()
    {
        m_fx->db().exec(QStringLiteral("UPDATE tblPostDatedCheque SET PartyCode = '10-10-002' "
                                       "WHERE VoucherNo = 3"));
        frmModifyPostDatedCheque form;
        QVERIFY(test::showActive(&form));
        enterNumber(form, QStringLiteral("1"));
        doubleClickListRow(form, 1);
        QCOMPARE(form.txtVoucherNo->text(), QStringLiteral("3"));
        QCOMPARE(form.party.name->currentText(), QStringLiteral("BILAL BROTHERS"));
        QCOMPARE(form.party.code->maskedText(), QStringLiteral("10-10-002"));
        QCOMPARE(form.txtDesc->text(), QStringLiteral("THREE"));
        QCOMPARE(form.bank.code->maskedText(), QStringLiteral("19-20-001"));
        QVERIFY(m_fx->shown.shown().isEmpty());

        // Keys in the list pick nothing.
        form.dgPartyInfo->setCurrentRow(0);
        QTest::keyClick(form.dgPartyInfo->view(), Qt::Key_Return);
        QCOMPARE(form.txtVoucherNo->text(), QStringLiteral("3"));

        // A cheque deleted meanwhile: the pick ends silently.
        m_fx->db().exec(QStringLiteral("DELETE FROM tblPostDatedCheque WHERE VoucherNo = 1"));
        doubleClickListRow(form, 0);
        QCOMPARE(form.txtVoucherNo->text(), QStringLiteral("3"));
        QCOMPARE(form.txtDesc->text(), QStringLiteral("THREE"));
        QVERIFY(m_fx->shown.shown().isEmpty());
    }

    void modifyRewritesTheLoadedCheque()
    {
        frmModifyPostDatedCheque form;
        QVERIFY(test::showActive(&form));
        enterNumber(form, QStringLiteral("3"));
        form.party.name->setCurrentText(QStringLiteral("BILAL BROTHERS"));
        form.mskChequeDate->setMaskedText(QStringLiteral("01/12/2024"));
        form.txtDesc->setText(QStringLiteral("CHANGED"));
        form.txtAmount->setText(QStringLiteral("75.5"));
        form.cmbCareOf->setCurrentText(QStringLiteral("ZAHID"));
        form.cmbStatus->setCurrentText(QStringLiteral("POSTED"));
        form.txtAmount->setFocus();
        QTest::mouseClick(form.cmdModify, Qt::LeftButton);

        QCOMPARE(m_fx->shown.texts(), QStringList{kModified});
        const auto row = m_fx->cheque(3);
        QCOMPARE(row->text("VoucherType"), QStringLiteral("PD"));
        QCOMPARE(row->text("PartyName"), QStringLiteral("BILAL BROTHERS"));
        QCOMPARE(row->text("PartyCode"), QStringLiteral("10-10-002"));
        QCOMPARE(row->date("VDate"), QDate(2024, 8, 5));
        QCOMPARE(row->date("ChequeDate"), QDate(2024, 12, 1));
        QCOMPARE(row->text("Description"), QStringLiteral("CHANGED"));
        QCOMPARE(row->decimal("Amount").toString(), QStringLiteral("75.5"));
        QCOMPARE(row->text("BankName"), QStringLiteral("CITY BANK"));
        QCOMPARE(row->text("BankCode"), QStringLiteral("19-20-001"));
        QCOMPARE(row->text("Status"), QStringLiteral("POSTED"));
        QCOMPARE(row->text("CareOf"), QStringLiteral("ZAHID"));
        QCOMPARE(row->text("UserName"), QStringLiteral("ALI"));
        QCOMPARE(row->date("EntryDate"), test::kToday);
        QCOMPARE(m_fx->cheque(1)->text("Description"), QStringLiteral("ONE"));
        QCOMPARE(m_fx->chequeCount(), 3);

        // Names, codes, dates and amounts cleared; number, care-of and
        // status kept; the list shows the change.
        QCOMPARE(form.party.name->currentText(), QString());
        QCOMPARE(form.party.code->maskedText(), QStringLiteral("__-__-___"));
        QCOMPARE(form.bank.name->currentText(), QString());
        QCOMPARE(form.bank.code->maskedText(), QStringLiteral("__-__-___"));
        QCOMPARE(form.mskDate->maskedText(), QStringLiteral("__/__/____"));
        QCOMPARE(form.txtDesc->text(), QString());
        QCOMPARE(form.txtAmount->text(), QStringLiteral("0"));
        QCOMPARE(form.txtVoucherNo->text(), QStringLiteral("3"));
        QCOMPARE(form.cmbCareOf->currentText(), QStringLiteral("ZAHID"));
        QCOMPARE(form.cmbStatus->currentText(), QStringLiteral("POSTED"));
        QCOMPARE(test::focusName(), QStringLiteral("txtVoucherNo"));
        QCOMPARE(form.dgPartyInfo->cellText(1, QStringLiteral("DESCRIPTION")), QStringLiteral("CHANGED"));

        // Leaving the number box loads it again; untouched, its stored
        // status is written back.
        m_fx->shown.clear();
        QTest::keyClick(form.txtVoucherNo, Qt::Key_Tab);
        QCOMPARE(form.party.name->currentText(), QStringLiteral("BILAL BROTHERS"));
        form.txtAmount->setFocus();
        QTest::mouseClick(form.cmdModify, Qt::LeftButton);
        QCOMPARE(m_fx->shown.texts(), QStringList{kModified});
        QCOMPARE(m_fx->cheque(3)->text("Status"), QStringLiteral("POSTED"));
        QCOMPARE(m_fx->cheque(3)->text("CareOf"), QStringLiteral("ZAHID"));
    }

    void modifyRefusals()
    {
        frmModifyPostDatedCheque form;
        QVERIFY(test::showActive(&form));

        // Dates inside the closed period: the check chain refuses.
        m_fx->db().exec(QStringLiteral("UPDATE tblPostDatedCheque SET VDate = ? WHERE VoucherNo = 3"),
                        {QDate(2024, 7, 31)});
        enterNumber(form, QStringLiteral("3"));
        QTest::mouseClick(form.cmdModify, Qt::LeftButton);
        QCOMPARE(m_fx->shown.texts(), QStringList{kClosed});
        QCOMPARE(test::focusName(), QStringLiteral("mskDate"));

        // An empty amount is refused before anything is written.
        m_fx->shown.clear();
        form.mskDate->setMaskedText(QStringLiteral("01/08/2024"));
        form.txtAmount->clear();
        QTest::mouseClick(form.cmdModify, Qt::LeftButton);
        QCOMPARE(m_fx->shown.texts(), QStringList{kAmountMissing});
        QCOMPARE(test::focusName(), QStringLiteral("txtAmount"));

        // Deleted by another user since it was loaded.
        m_fx->shown.clear();
        form.txtAmount->setText(QStringLiteral("10"));
        m_fx->db().exec(QStringLiteral("UPDATE tblPostDatedCheque SET VoucherNo = 30 WHERE VoucherNo = 3"));
        QTest::mouseClick(form.cmdModify, Qt::LeftButton);
        QCOMPARE(m_fx->shown.texts(), QStringList{kNotFound});
        QCOMPARE(test::focusName(), QStringLiteral("txtVoucherNo"));
        QCOMPARE(m_fx->cheque(30)->text("UserName"), QStringLiteral("ZAID"));

        // A number that names no cheque: MODIFY clicked from the number box
        // says so once (on leaving the box) and writes nothing, whatever
        // the fields hold.
        m_fx->shown.clear();
        enterNumber(form, QStringLiteral("30"));
        enterNumber(form, QStringLiteral("4"));
        QCOMPARE(m_fx->shown.texts(), QStringList{kNotFound});
        m_fx->shown.clear();
        form.mskDate->setMaskedText(QStringLiteral("01/08/2024"));
        form.mskChequeDate->setMaskedText(QStringLiteral("01/09/2024"));
        form.txtAmount->setText(QStringLiteral("10"));
        QCOMPARE(test::focusName(), QStringLiteral("txtVoucherNo"));
        QTest::mouseClick(form.cmdModify, Qt::LeftButton);
        QCOMPARE(m_fx->shown.texts(), QStringList{kNotFound});
        QCOMPARE(m_fx->cheque(30)->text("UserName"), QStringLiteral("ZAID"));
        QCOMPARE(m_fx->chequeCount(), 3);
    }

    void deleteTheLoadedCheque()
    {
        frmModifyPostDatedCheque form;
        QVERIFY(test::showActive(&form));

        // Nothing loaded yet.
        QTest::mouseClick(form.cmdDelete, Qt::LeftButton);
        QCOMPARE(m_fx->shown.texts(), QStringList{kNotFound});
        QCOMPARE(m_fx->chequeCount(), 3);

        m_fx->shown.clear();
        enterNumber(form, QStringLiteral("1"));
        form.cmbStatus->setCurrentText(QStringLiteral("POSTED"));
        QTest::mouseClick(form.cmdDelete, Qt::LeftButton);
        QCOMPARE(m_fx->shown.texts(), QStringList{kDeleted});
        QVERIFY(!m_fx->cheque(1));
        QCOMPARE(m_fx->chequeCount(), 2);
        QCOMPARE(form.mskDate->maskedText(), QStringLiteral("__/__/____"));
        QCOMPARE(form.mskChequeDate->maskedText(), QStringLiteral("__/__/____"));
        QCOMPARE(form.txtDesc->text(), QString());
        QCOMPARE(form.txtAmount->text(), QStringLiteral("0"));
        QCOMPARE(form.txtVoucherNo->text(), QStringLiteral("1"));
        QCOMPARE(form.party.name->currentText(), QStringLiteral("AHMAD TRADERS"));
        QCOMPARE(form.bank.code->maskedText(), QStringLiteral("19-20-001"));
        QCOMPARE(form.cmbStatus->currentText(), QStringLiteral("POSTED"));
        QCOMPARE(test::focusName(), QStringLiteral("cmbPartyName"));
        // The list is not refilled: the deleted cheque is still listed, and
        // picking it changes nothing.
        QCOMPARE(listedNumbers(form), (QStringList{"1", "3"}));
        doubleClickListRow(form, 0);
        QCOMPARE(form.txtDesc->text(), QString());

        // Deleting or modifying it again is refused, not reported done.
        m_fx->shown.clear();
        QTest::mouseClick(form.cmdDelete, Qt::LeftButton);
        QCOMPARE(m_fx->shown.texts(), QStringList{kNotFound});
        QCOMPARE(m_fx->chequeCount(), 2);
        // A click from the number box first leaves it, which looks the
        // number up again; the click itself adds no second message.
        m_fx->shown.clear();
        QCOMPARE(test::focusName(), QStringLiteral("txtVoucherNo"));
        QTest::mouseClick(form.cmdModify, Qt::LeftButton);
        QCOMPARE(m_fx->shown.texts(), QStringList{kNotFound});
        QCOMPARE(test::focusName(), QStringLiteral("txtVoucherNo"));
        m_fx->shown.clear();
        QTest::mouseClick(form.cmdDelete, Qt::LeftButton);
        QCOMPARE(m_fx->shown.texts(), QStringList{kNotFound});
        QCOMPARE(m_fx->chequeCount(), 2);

        // Leaving the number box: not found, and the list without it.
        m_fx->shown.clear();
        enterNumber(form, QStringLiteral("1"));
        QCOMPARE(m_fx->shown.texts(), QStringList{kNotFound});
        QCOMPARE(listedNumbers(form), QStringList{"3"});
    }

    // DELETE is refused for a cheque dated on or before the closing date,
    // with the message MODIFY gives, and the cheque stays.
    void deleteRefusedInTheClosedPeriod_data()
    {
        QTest::addColumn<QDate>("vDate");
        QTest::addColumn<QDate>("chequeDate");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("both dates closed") << QDate(2024, 7, 1) << QDate(2024, 7, 2) << false;
        QTest::newRow("on the closing date") << test::kClosingDate << QDate(2024, 9, 30) << false;
        QTest::newRow("cheque date closed") << QDate(2024, 8, 5) << QDate(2024, 7, 31) << false;
        QTest::newRow("the day after") << test::kClosingDate.addDays(1) << test::kClosingDate.addDays(1) << true;
    }
    void deleteRefusedInTheClosedPeriod()
    {
        QFETCH(QDate, vDate);
        QFETCH(QDate, chequeDate);
        QFETCH(bool, deleted);
        m_fx->db().exec(QStringLiteral("UPDATE tblPostDatedCheque SET VDate = ?, ChequeDate = ? "
                                       "WHERE VoucherNo = 1"),
                        {vDate, chequeDate});
        frmModifyPostDatedCheque form;
        QVERIFY(test::showActive(&form));
        enterNumber(form, QStringLiteral("1"));
        m_fx->shown.clear();
        QTest::mouseClick(form.cmdDelete, Qt::LeftButton);
        if (deleted) {
            QCOMPARE(m_fx->shown.texts(), QStringList{kDeleted});
            QVERIFY(!m_fx->cheque(1));
            return;
        }
        QCOMPARE(m_fx->shown.texts(),
                 QStringList{QStringLiteral("Sorry, you enter wrong date because data has closed at this date")});
        QCOMPARE(test::focusName(), QStringLiteral("mskDate"));
        QVERIFY(m_fx->cheque(1));
        QCOMPARE(m_fx->chequeCount(), 3);
        // Still loaded: with the period reopened the same cheque goes.
        m_fx->setClosingDate(QDate(2024, 6, 30));
        m_fx->shown.clear();
        QTest::mouseClick(form.cmdDelete, Qt::LeftButton);
        QCOMPARE(m_fx->shown.texts(), QStringList{kDeleted});
        QVERIFY(!m_fx->cheque(1));
    }

    // Coming back to the form keeps the loaded cheque's care-of person
    // while listed, and a stored person no longer listed is shown and kept.
    void careOfAcrossActivation()
    {
        frmMDICorvans window;
        registerChequeCommands(window);
        QVERIFY(window.menuAction(QStringLiteral("mnuModifyPostDatedCheque"))->isEnabled());
        QVERIFY(test::showActive(&window));
        window.runCommand(QStringLiteral("mnuModifyPostDatedCheque"));
        auto& form = window.childForm<frmModifyPostDatedCheque>();
        QVERIFY(form.isVisible());
        QCOMPARE(form.cmbCareOf->currentText(), QStringLiteral("ASLAM"));

        m_fx->db().exec(QStringLiteral("UPDATE tblPostDatedCheque SET CareOf = 'BASHIR' WHERE VoucherNo = 3"));
        m_fx->db().exec(QStringLiteral("UPDATE tblPostDatedCheque SET CareOf = 'OLD MAN' WHERE VoucherNo = 1"));
        enterNumber(form, QStringLiteral("3"));
        QCOMPARE(form.cmbCareOf->currentText(), QStringLiteral("BASHIR"));
        auto* other = new QWidget;
        window.showChild(other);
        window.runCommand(QStringLiteral("mnuModifyPostDatedCheque"));
        QCOMPARE(form.cmbCareOf->currentText(), QStringLiteral("BASHIR"));
        form.txtAmount->setFocus();
        QTest::mouseClick(form.cmdModify, Qt::LeftButton);
        QCOMPARE(m_fx->shown.texts(), QStringList{kModified});
        QCOMPARE(m_fx->cheque(3)->text("CareOf"), QStringLiteral("BASHIR"));

        m_fx->shown.clear();
        enterNumber(form, QStringLiteral("1"));
        QCOMPARE(form.cmbCareOf->currentText(), QStringLiteral("OLD MAN"));
        form.txtAmount->setFocus();
        QTest::mouseClick(form.cmdModify, Qt::LeftButton);
        QCOMPARE(m_fx->shown.texts(), QStringList{kModified});
        QCOMPARE(m_fx->cheque(1)->text("CareOf"), QStringLiteral("OLD MAN"));
    }
};

QTEST_MAIN(TestFrmModifyPostDatedCheque)
#include "tst_frmmodifypostdatedcheque.moc"
