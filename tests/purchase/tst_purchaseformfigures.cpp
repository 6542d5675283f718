// The figures of a loaded purchase document on its form: passing through
// every box (Tab after Tab) and MODIFY change neither the document row nor
// any ledger row; a corrected quantity carries the charges kept beside
// per-unit values, the default bardana and vibration with them, and the
// ledger follows. A figure the computation cannot hold is refused at its
// box, which keeps the focus, and changes nothing.

#include "PurchaseTestHelpers.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/XpButton.h"
#include "purchase/InvoiceStore.h"
#include "purchase/PurchaseCommands.h"
#include "purchase/PurchaseDealStore.h"
#include "purchase/frmPurchaseChana.h"
#include "purchase/frmPurchaseInvoice.h"
#include "purchase/frmPurchaseSodaBook.h"
#include "shell/SharedState.h"
#include "shell/frmMDICorvans.h"
#include "support/RecordingMessages.h"
#include "support/TabThrough.h"
#include "support/FormBoxes.h"
#include "support/TestDatabase.h"
#include "vouchers/cheques/ChequeFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QMap>
#include <QTest>

using namespace corvans;
using namespace corvans::purchase;

namespace {

const QDate kToday(2026, 7, 20);
const QDate kInvoiceDay(2026, 7, 10);
const QString kUser = QStringLiteral("ALI");

const QString kInvoiceModifiedText = QStringLiteral("Purchase Invoice has modified successfully");

QString nines(int count)
{
    return QString(count, u'9');
}

// The message of a box whose figure is longer than the program keeps.
QString tooLong(const char* caption)
{
    return QString::fromLatin1(caption)
        + QStringLiteral(" is too long, the program keeps at most 15 significant digits.");
}

const QString kDealModifiedText = QStringLiteral("Soda Book has modified successfully");

}  // namespace

class TestPurchaseFormFigures : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db;
    std::unique_ptr<test::RecordingMessages> m_shown;
    std::unique_ptr<frmMDICorvans> m_window;

    db::Database& db() { return m_db->db(); }
    QString shown()
    {
        const QStringList texts = m_shown->texts();
        m_shown->clear();
        return texts.join(QLatin1Char('\n'));
    }
    template <class Form>
    Form& open(const char* command)
    {
        m_window->runCommand(QString::fromLatin1(command));
        return m_window->childForm<Form>();
    }
    // The document row and its ledger rows, every column.
    QStringList stored(const QString& table, const QString& voucherType, int number)
    {
        return test::storedRows(db(), QStringLiteral("SELECT * FROM %1 WHERE InvoiceNo = ?").arg(table), {number})
            + test::storedRows(db(),
                               QStringLiteral("SELECT * FROM tblPartyBalance WHERE VoucherType = ? AND VoucherNo = ?"),
                               {voucherType, number});
    }
    // The ledger rows as "account:D|C:amount", sorted.
    QStringList ledger(const QString& type, int number)
    {
        QStringList rows = test::ledgerText(db(), type, number).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        rows.sort();
        return rows;
    }
    // Loads `number` into the form's number box as a user does: typed, then
    // left for the date.
    template <class Form>
    void load(Form& f, int number)
    {
        f.txtInvoiceNo->setFocus();
        f.txtInvoiceNo->selectAll();
        QTest::keyClicks(f.txtInvoiceNo, QString::number(number));
        f.mskDate->setFocus();
    }
    // Types over a box's value and moves on with Tab, as a user does.
    static void retype(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
    }

    // 22 bags, 1104 on the scale at 2500, bardana 10 where the default is 2,
    // vibration 4: net weight 1090, total 68125, payable 67125 after
    // karaya kanta 500, unloading 300 and munshiana 200; brokerage 220 with
    // a discount of 22.
    void storeBardanaTen()
    {
        PurchaseInvoice r = test::workedPurchaseInvoice(db(), 1, kInvoiceDay);
        r.bardana = 10;
        const auto refusal = PurchaseInvoiceStore(db()).save(r, kUser, kToday);
        QVERIFY2(!refusal, refusal ? qPrintable(refusal->message) : "");
    }

    // 10 bags at 80 on 500, bardana 7 where the default is 5: net weight
    // 478, total 956, watta 100, payable 766.
    void storeChanaBardanaSeven()
    {
        PurchaseChana r = test::workedChana(db(), 1, kInvoiceDay);
        r.bardana = 7;
        const auto refusal = PurchaseChanaStore(db()).save(r, kUser, kToday);
        QVERIFY2(!refusal, refusal ? qPrintable(refusal->message) : "");
    }

    void storeDeal()
    {
        PurchaseDeal d;
        d.invoiceNo = 1;
        d.vDate = kInvoiceDay;
        d.brokerCode = QStringLiteral("12-10-001");
        d.sellerCode = QStringLiteral("10-10-001");
        d.itemCode = QStringLiteral("01-01-002");
        d.quantity = 100;
        d.rate = 2500;
        d.pRate = 2450;
        d.loading = QStringLiteral("گودام");
        d.remarks = QStringLiteral("نقد");
        const auto refusal = PurchaseDealStore(db()).save(d, kUser, kToday);
        QVERIFY2(!refusal, refusal ? qPrintable(refusal->message) : "");
    }

private slots:
    void init()
    {
        m_db = std::make_unique<test::TestDatabase>(test::TestDatabase::Options{.smallChart = true});
        DbConnection = &db();
        CurrentUserName = kUser;
        TodayDate = kToday;
        test::closeBooksOn(db(), QDate(2026, 6, 30));
        m_shown = std::make_unique<test::RecordingMessages>();
        m_window = std::make_unique<frmMDICorvans>();
        registerPurchaseCommands(*m_window);
        QVERIFY(test::showActive(m_window.get()));
    }
    void cleanup()
    {
        m_window.reset();
        m_shown.reset();
        DbConnection = nullptr;
        m_db.reset();
    }

    void invoicePassedThroughStaysAsStored()
    {
        storeBardanaTen();
        const QStringList before = stored(QStringLiteral("tblPurchaseInvoice"), QStringLiteral("PV"), 1);
        QCOMPARE(ledger(QStringLiteral("PV"), 1),
                 QStringList({"10-10-001:C:67125", "12-10-001:C:220", "20-10-011:C:200", "20-10-014:C:300",
                              "20-10-017:C:500", "20-10-018:C:22", "21-10-001:D:242", "22-10-002:D:68125"}));

        auto& f = open<frmPurchaseInvoice>("mnuModifyPurchaseInvoice");
        load(f, 1);
        QCOMPARE(f.valueBox("txtBardana")->text(), QStringLiteral("10"));
        const QStringList passed = test::tabThrough(f.buttons.modify);
        for (const char* box : {"txtQuantity", "txtBardana", "txtVibration", "txtBrokerySeller",
                                "txtBrokerySellerTotal", "txtDiscount", "txtUnloading", "txtUnloadingTotal",
                                "utIncomeName", "mskIncomeCode"})
            QVERIFY2(passed.contains(QString::fromLatin1(box)), box);
        QCOMPARE(f.valueBox("txtBardana")->text(), QStringLiteral("10"));
        QCOMPARE(f.valueBox("txtPayable")->text(), QStringLiteral("67125"));

        QTest::mouseClick(f.buttons.modify, Qt::LeftButton);
        QCOMPARE(shown(), kInvoiceModifiedText);
        QCOMPARE(stored(QStringLiteral("tblPurchaseInvoice"), QStringLiteral("PV"), 1), before);
        test::verifyLedgerBalanced(db());
    }

    // 22 bags corrected to 30: bardana 3 and vibration 5 by default, net
    // weight 1096, total 68500; unloading 13.636 a bag (300 / 22) gives
    // 409.08, counted 409; brokerage 10 a bag gives 300 and its discount of
    // 10 % 30; payable 68500 - 500 - 409 - 200 = 67391.
    void invoiceQuantityCorrected()
    {
        storeBardanaTen();
        auto& f = open<frmPurchaseInvoice>("mnuModifyPurchaseInvoice");
        load(f, 1);
        retype(f.valueBox("txtQuantity"), QStringLiteral("30"));
        QCOMPARE(f.valueBox("txtBardana")->text(), QStringLiteral("3"));
        QCOMPARE(f.valueBox("txtVibration")->text(), QStringLiteral("5"));
        QCOMPARE(f.valueBox("txtUnloadingTotal")->text(), QStringLiteral("409.08"));
        QCOMPARE(f.valueBox("txtBrokerySellerTotal")->text(), QStringLiteral("300"));
        QCOMPARE(f.valueBox("txtDiscountTotal")->text(), QStringLiteral("30"));
        QCOMPARE(f.valueBox("txtPayable")->text(), QStringLiteral("67391"));
        test::tabThrough(f.buttons.modify);
        QCOMPARE(f.valueBox("txtPayable")->text(), QStringLiteral("67391"));

        QTest::mouseClick(f.buttons.modify, Qt::LeftButton);
        QCOMPARE(shown(), kInvoiceModifiedText);
        QCOMPARE(ledger(QStringLiteral("PV"), 1),
                 QStringList({"10-10-001:C:67391", "12-10-001:C:300", "20-10-011:C:200", "20-10-014:C:409",
                              "20-10-017:C:500", "20-10-018:C:30", "21-10-001:D:330", "22-10-002:D:68500"}));
        const auto row = db().selectOne(QStringLiteral("SELECT Quantity, Bardana, Vibration, Unloading, BrokerySeller, "
                                                       "Discount FROM tblPurchaseInvoice WHERE InvoiceNo = 1"));
        QVERIFY(row);
        QCOMPARE(row->decimal(QStringLiteral("Quantity")), Decimal(30));
        QCOMPARE(row->decimal(QStringLiteral("Bardana")), Decimal(3));
        QCOMPARE(row->decimal(QStringLiteral("Vibration")), Decimal(5));
        QCOMPARE(row->decimal(QStringLiteral("Unloading")).toString(), QStringLiteral("409.08"));
        QCOMPARE(row->decimal(QStringLiteral("BrokerySeller")), Decimal(300));
        QCOMPARE(row->decimal(QStringLiteral("Discount")), Decimal(30));
        test::verifyLedgerBalanced(db());
    }

    // A total typed after the load stands when other boxes are passed, and
    // gives way to its per-unit value when the quantity changes.
    void typedTotalStandsUntilTheQuantityChanges()
    {
        storeBardanaTen();
        auto& f = open<frmPurchaseInvoice>("mnuModifyPurchaseInvoice");
        load(f, 1);
        retype(f.valueBox("txtBrokerySellerTotal"), QStringLiteral("231"));
        QCOMPARE(f.valueBox("txtBrokerySeller")->text(), QStringLiteral("10.5"));
        test::tabThrough(f.buttons.modify);
        QCOMPARE(f.valueBox("txtBrokerySellerTotal")->text(), QStringLiteral("231"));
        retype(f.valueBox("txtQuantity"), QStringLiteral("24"));
        QCOMPARE(f.valueBox("txtBrokerySellerTotal")->text(), QStringLiteral("252"));  // 10.5 x 24
        QCOMPARE(f.valueBox("txtDiscountTotal")->text(), QStringLiteral("25"));        // 10 % of 252
    }

    void chanaPassedThroughStaysAsStored()
    {
        storeChanaBardanaSeven();
        const QStringList before = stored(QStringLiteral("tblPurchaseChana"), QStringLiteral("PVC"), 1);
        QCOMPARE(ledger(QStringLiteral("PVC"), 1),
                 QStringList({"10-10-001:C:766", "12-10-001:C:20", "20-10-011:C:10", "20-10-014:C:30",
                              "20-10-017:C:50", "20-10-018:C:2", "21-10-001:D:22", "22-10-002:D:856"}));

        auto& f = open<frmPurchaseChana>("mnuModifyPurchaseChana");
        load(f, 1);
        QCOMPARE(f.valueBox("txtBardana")->text(), QStringLiteral("7"));
        const QStringList passed = test::tabThrough(f.buttons.modify);
        for (const char* box : {"txtQuantity", "txtBardana", "txtNamiTotal", "txtBrokerySeller",
                                "txtBrokerySellerTotal", "txtDiscountTotal", "txtUnloading", "txtTax", "txtTaxTotal"})
            QVERIFY2(passed.contains(QString::fromLatin1(box)), box);
        QCOMPARE(f.valueBox("txtBardana")->text(), QStringLiteral("7"));
        QCOMPARE(f.valueBox("txtPayable")->text(), QStringLiteral("766"));

        QTest::mouseClick(f.buttons.modify, Qt::LeftButton);
        QCOMPARE(shown(), kInvoiceModifiedText);
        QCOMPARE(stored(QStringLiteral("tblPurchaseChana"), QStringLiteral("PVC"), 1), before);
        test::verifyLedgerBalanced(db());
    }

    // 10 bags corrected to 12: bardana 6, vibration 2; nami 6, kundi 3,
    // kacher 4 (4.2), damage 2 (2.1): net weight 477, total 954; watta 120;
    // net total 784; unloading 3 a bag 36, brokerage 2 a bag 24 and its
    // discount of 10 % 2 (2.4); payable 784 - 36 - 10 = 738; the item's
    // account 954 - 120 = 834.
    void chanaQuantityCorrected()
    {
        storeChanaBardanaSeven();
        auto& f = open<frmPurchaseChana>("mnuModifyPurchaseChana");
        load(f, 1);
        retype(f.valueBox("txtQuantity"), QStringLiteral("12"));
        QCOMPARE(f.valueBox("txtBardana")->text(), QStringLiteral("6"));
        QCOMPARE(f.valueBox("txtVibration")->text(), QStringLiteral("2"));
        QCOMPARE(f.valueBox("txtNetWeight")->text(), QStringLiteral("477"));
        QCOMPARE(f.valueBox("txtUnloadingTotal")->text(), QStringLiteral("36"));
        QCOMPARE(f.valueBox("txtBrokerySellerTotal")->text(), QStringLiteral("24"));
        QCOMPARE(f.valueBox("txtDiscountTotal")->text(), QStringLiteral("2"));
        test::tabThrough(f.buttons.modify);
        QCOMPARE(f.valueBox("txtPayable")->text(), QStringLiteral("738"));

        QTest::mouseClick(f.buttons.modify, Qt::LeftButton);
        QCOMPARE(shown(), kInvoiceModifiedText);
        QCOMPARE(ledger(QStringLiteral("PVC"), 1),
                 QStringList({"10-10-001:C:738", "12-10-001:C:24", "20-10-011:C:10", "20-10-014:C:36",
                              "20-10-017:C:50", "20-10-018:C:2", "21-10-001:D:26", "22-10-002:D:834"}));
        test::verifyLedgerBalanced(db());
    }

    // An invoice entered under a deal's number takes the deal's quantity as
    // a changed one: 100 bags give bardana 11 and vibration 18 at once, and
    // a typed bardana then survives passing the quantity again.
    void dealQuantityIsAChangedQuantity()
    {
        storeDeal();
        auto& f = open<frmPurchaseInvoice>("mnuEnterPurchaseInvoice");
        load(f, 1);
        QCOMPARE(f.valueBox("txtQuantity")->text(), QStringLiteral("100"));
        QCOMPARE(f.valueBox("txtBardana")->text(), QStringLiteral("11"));
        QCOMPARE(f.valueBox("txtVibration")->text(), QStringLiteral("18"));
        retype(f.valueBox("txtBardana"), QStringLiteral("15"));
        f.valueBox("txtQuantity")->setFocus();
        test::tabThrough(f.buttons.okay);
        QCOMPARE(f.valueBox("txtBardana")->text(), QStringLiteral("15"));
        QCOMPARE(f.valueBox("txtVibration")->text(), QStringLiteral("18"));
    }

    // A figure whose computation outgrows the exact decimal type (a percent
    // of 35 digits on a brokerage of 99999; a tax of 45 digits, beyond the
    // type itself) is refused by the figure rule naming the box just left:
    // the focus goes back to it and no other box changes. MODIFY then
    // refuses the same way and writes nothing; a figure put right is taken.
    void overflowRefusedAtTheBox_data()
    {
        QTest::addColumn<bool>("chana");
        QTest::addColumn<QString>("brokerageTotal");  // typed first when not empty
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("corrected");
        QTest::addColumn<QString>("totalBox");  // the total the corrected figure gives
        QTest::addColumn<QString>("total");
        QTest::newRow("invoice discount percent")
            << false << "99999" << "txtDiscount" << nines(35) << tooLong("DISCOUNT BROKER") << "5"
            << "txtDiscountTotal" << "5000";
        QTest::newRow("invoice discount total")
            << false << "99999" << "txtDiscountTotal" << nines(35) << tooLong("DISCOUNT TOTAL") << "5000"
            << "txtDiscount" << "5";
        // The chana form's caption reads "DISC. BROKER:"; the figure rule
        // names the box as SAVE does.
        QTest::newRow("chana discount percent")
            << true << "99999" << "txtDiscount" << nines(35) << tooLong("DISCOUNT BROKER") << "5"
            << "txtDiscountTotal" << "5000";
        // 1 % of the net total 806 is 8; 8 of it is 0.993 %.
        QTest::newRow("chana tax percent of 45 digits")
            << true << "" << "txtTax" << nines(45) << tooLong("TAX") << "1" << "txtTaxTotal" << "8";
        QTest::newRow("chana tax total of 45 digits")
            << true << "" << "txtTaxTotal" << nines(45) << tooLong("TAX TOTAL") << "8" << "txtTax" << "0.993";
    }
    void overflowRefusedAtTheBox()
    {
        QFETCH(bool, chana);
        QFETCH(QString, brokerageTotal);
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        if (chana)
            storeChanaBardanaSeven();
        else
            storeBardanaTen();
        const QString table = chana ? QStringLiteral("tblPurchaseChana") : QStringLiteral("tblPurchaseInvoice");
        const QString type = chana ? QStringLiteral("PVC") : QStringLiteral("PV");
        const QStringList before = stored(table, type, 1);
        InvoiceFormBase* f = chana
            ? static_cast<InvoiceFormBase*>(&open<frmPurchaseChana>("mnuModifyPurchaseChana"))
            : &open<frmPurchaseInvoice>("mnuModifyPurchaseInvoice");
        if (chana)
            load(static_cast<frmPurchaseChana&>(*f), 1);
        else
            load(static_cast<frmPurchaseInvoice&>(*f), 1);
        if (!brokerageTotal.isEmpty())
            retype(f->valueBox("txtBrokerySellerTotal"), brokerageTotal);
        QVERIFY2(shown().isEmpty(), "no message before the figure");
        QLineEdit* bad = f->valueBox(box);
        const auto others = test::boxTexts(*f, bad);

        retype(bad, text);
        QCOMPARE(shown(), message);
        QCOMPARE(QApplication::focusWidget(), bad);
        QCOMPARE(bad->text(), text);
        QCOMPARE(test::boxTexts(*f, bad), others);

        // One press of MODIFY: the box is left again and refuses again; the
        // button does not act.
        QTest::mouseClick(f->buttons.modify, Qt::LeftButton);
        QCOMPARE(shown(), message);
        QCOMPARE(QApplication::focusWidget(), bad);
        QCOMPARE(test::boxTexts(*f, bad), others);
        QCOMPARE(stored(table, type, 1), before);
        test::verifyLedgerBalanced(db());

        // Put right, the figure is taken and its total follows.
        QFETCH(QString, corrected);
        retype(bad, corrected);
        QCOMPARE(shown(), QString());
        QFETCH(QString, totalBox);
        QTEST(f->valueBox(totalBox)->text(), "total");
        test::tabThrough(f->buttons.modify);
        QTest::mouseClick(f->buttons.modify, Qt::LeftButton);
        QCOMPARE(shown(), kInvoiceModifiedText);
        test::verifyLedgerBalanced(db());
    }

    // A deal has no figures of its own to compute: passed through it stays;
    // a corrected quantity is stored as typed.
    void dealPassedThroughAndCorrected()
    {
        storeDeal();
        const QStringList before =
            test::storedRows(db(), QStringLiteral("SELECT * FROM tblPurchaseSodaBook WHERE InvoiceNo = 1"));
        auto& f = open<frmPurchaseSodaBook>("mnuModifyPurchaseSodaBook");
        load(f, 1);
        const QStringList passed = test::tabThrough(f.buttons.modify);
        for (const char* box : {"txtQuantity", "txtRate", "txtPRate", "utLoading", "utRemarks"})
            QVERIFY2(passed.contains(QString::fromLatin1(box)), box);
        QTest::mouseClick(f.buttons.modify, Qt::LeftButton);
        QCOMPARE(shown(), kDealModifiedText);
        QCOMPARE(test::storedRows(db(), QStringLiteral("SELECT * FROM tblPurchaseSodaBook WHERE InvoiceNo = 1")),
                 before);

        open<frmPurchaseSodaBook>("mnuModifyPurchaseSodaBook");
        load(f, 1);
        retype(f.txtQuantity, QStringLiteral("120"));
        test::tabThrough(f.buttons.modify);
        QTest::mouseClick(f.buttons.modify, Qt::LeftButton);
        QCOMPARE(shown(), kDealModifiedText);
        QCOMPARE(db().scalar(QStringLiteral("SELECT Quantity FROM tblPurchaseSodaBook WHERE InvoiceNo = 1")).toInt(),
                 120);
        QCOMPARE(db().scalar(QStringLiteral("SELECT Rate FROM tblPurchaseSodaBook WHERE InvoiceNo = 1")).toInt(),
                 2500);
    }
};

QTEST_MAIN(TestPurchaseFormFigures)
#include "tst_purchaseformfigures.moc"
