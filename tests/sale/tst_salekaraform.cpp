// The kara sale invoice form driven through its (hidden) menu commands in
// the main window, the way a user types: enter, print, load, modify, delete,
// with the ledger balanced after every step and refused clicks writing
// nothing.

#include "SaleFormSupport.h"
#include "SaleStoreFixture.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/XpButton.h"
#include "platform/report/PageText.h"
#include "platform/report/frmViewReport.h"
#include "platform/core/MessageTexts.h"
#include "sale/SaleCommands.h"
#include "sale/SaleDealStore.h"
#include "sale/SaleInvoiceStore.h"
#include "sale/frmSaleKara.h"
#include "shell/SharedState.h"
#include "shell/frmMDICorvans.h"
#include "support/RecordingMessages.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

using namespace corvans;
using namespace corvans::test;

class TestSaleKaraForm : public QObject {
    Q_OBJECT
    std::unique_ptr<SaleFormSession> m_session;
    SaleStoreFixture& f() { return m_session->fixture; }
    RecordingMessages& shown() { return m_session->shown; }

    // Everything a refused action must leave as it was.
    QStringList snapshot()
    {
        // Collects the ledger rows of SV 1 and 2, plus the number, rate, buyer and loading of each
        // tblSaleInvoice row. It is compared before and after each refused click.
        QStringList out = f().ledgerRows("SV", 1) + f().ledgerRows("SV", 2);
        for (const db::Row& r : f().db().select(QStringLiteral(
                 "SELECT InvoiceNo, Rate, BuyerCode, Loading FROM tblSaleInvoice ORDER BY InvoiceNo")))
            out << r.text(QStringLiteral("InvoiceNo")) + " " + r.decimal(QStringLiteral("Rate")).toString() + " "
                    + r.text(QStringLiteral("BuyerCode")) + " " + r.decimal(QStringLiteral("Loading")).toString();
        return out;
    }

private slots:
    void init() { m_session = std::make_unique<SaleFormSession>(); }
    void cleanup() { m_session.reset(); }

    void karaInvoiceFromTheHiddenMenu()
    {
        frmMDICorvans window;
        registerSaleCommands(window);
        QVERIFY(showActive(&window));
        // The three kara menu actions are hidden, yet runCommand still opens the form by action
        // name.
        for (const char* name : {"mnuSaleKara", "mnuModifySaleKara", "mnuDeleteSaleKara"})
            QVERIFY2(!window.menuAction(name)->isVisible(), name);

        window.runCommand("mnuSaleKara");
        auto& form = window.childForm<frmSaleKara>();
        auto* number = form.findChild<QLineEdit*>("txtInvoiceNo");
        // In enter mode, only SAVE and PRINT show, the sale invoice option is checked and the net
        // total box is hidden. The voucher type reads SV and the number 1.
        QVERIFY(form.cmdOkay->isVisible() && !form.cmdModify->isVisible() && !form.cmdDelete->isVisible());
        QVERIFY(form.cmdPrint->isVisible() && form.optSaleInvoice->isChecked());
        QVERIFY(!form.txtNetTotal->isVisible());
        QCOMPARE(form.txtVoucherType->text(), QString("SV"));
        QCOMPARE(number->text(), QString("1"));
        // The boxes' lengths limit what is typed.
        for (auto [box, length] : {std::pair{form.txtQuantity, 5}, std::pair{form.txtDiscountTotal, 35}}) {
            const QString before = box->text();
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, QString(length + 3, u'1'));
            QCOMPARE(box->text(), QString(length, u'1'));
            box->setText(before);
        }

        // Broker and buyer both empty: SAVE is refused on its click too.
        const QStringList empty = snapshot();
        QTest::mouseClick(form.cmdOkay, Qt::LeftButton);
        QCOMPARE(shown().last(), QString("Broker and Party name are same, system will not allow this entry."));
        QCOMPARE(snapshot(), empty);

        // Each type call ends on the box named third. Leaving a name box fills its code box, as
        // the check on mskBuyerCode shows.
        type(form.txtVehicleNo, "LES 1234", form.utLoaderName);
        type(form.utBuyerName, kBuyerUrdu, form.mskBuyerCode);
        type(form.utBrokerName, kBrokerUrdu, form.mskBrokerCode);
        type(form.utItemName, kMoongUrdu, form.mskItemCode);
        type(form.txtQuantity, "15", form.txtRate);
        type(form.txtRate, "2400", form.txtWeight);
        type(form.txtWeight, "1000", form.txtBardana);
        type(form.txtBardana, "5", form.txtNetWeight);
        type(form.txtBrokery, "10", form.txtBrokeryTotal);
        type(form.txtLoading, "2.5", form.txtLoadingTotal);
        type(form.utIncomeName, kExpenseUrdu, form.mskIncomeCode);
        QCOMPARE(form.mskBuyerCode->maskedText(), kBuyer);
        // 1000 less 5 bardana is 995, and 995/40 at 2400 is 59700. Brokery is 10 × 15 = 150 and
        // loading 2.5 × 15 = 37.5. The receivable, 59700 + 37.5, rounds to 59738.
        QCOMPARE(form.txtNetWeight->text(), QString("995"));
        QCOMPARE(form.txtTotal->text(), QString("59700"));
        QCOMPARE(form.txtBrokeryTotal->text(), QString("150"));
        QCOMPARE(form.txtLoadingTotal->text(), QString("37.5"));
        QCOMPARE(form.txtReceivable->text(), QString("59738"));

        QTest::mouseClick(form.cmdOkay, Qt::LeftButton);
        QCOMPARE(shown().last(), QString("Sale Kara Invoice has saved successfully"));
        // The ledger holds the loading as 38, and the expense debit equals the 150 brokery.
        // Credits (59700 + 38 + 150) and debits (59738 + 150) both total 59888.
        QCOMPARE(f().ledgerRows("SV", 1), QStringList({"20-10-003 CR 59700", "11-10-001 DR 59738",
                                                       "20-10-016 CR 38", "12-10-001 CR 150", "21-10-001 DR 150"}));
        QCOMPARE(f().count("SELECT COUNT(*) FROM tblSaleInvoice WHERE InvoiceNo = 1 AND Type = 'KARA' "
                           "AND VehicleNo = 'LES 1234' AND Loading = 37.5"),
                 1);
        f().verifyLedgerBalanced();
        // Every field stays for the next invoice; the number moves on.
        QCOMPARE(number->text(), QString("2"));
        QCOMPARE(form.txtQuantity->text(), QString("15"));
        QCOMPARE(form.txtLoadingTotal->text(), QString("37.5"));
        QCOMPARE(form.mskBuyerCode->maskedText(), kBuyer);

        // A used number is refused in enter mode, whichever document holds it.
        type(number, "1", form.mskDate);
        // Retyping 1 in enter mode is refused at once and leaves the typed fields as they were.
        QCOMPARE(shown().last(), QString("Invoice # already exist, please enter new invoice #."));
        QCOMPARE(form.txtQuantity->text(), QString("15"));

        // PRINT prints the kara invoice saved.
        QTest::mouseClick(form.cmdPrint, Qt::LeftButton);
        // PRINT opens exactly one viewer holding the saved invoice. Closing it hands activity back
        // to the main window.
        QCOMPARE(openViewers().size(), 1);
        report::frmViewReport* viewer = openViewers().first();
        QCOMPARE(viewer->windowTitle(), QString("KARA SALE INVOICE"));
        const report::Page& page = viewer->report()->page(0);
        QVERIFY2(page.allText().contains("KARA SALE INVOICE"), qPrintable(report::pageDump(page)));
        QCOMPARE(report::textRightOf(page, "INVOICE #:"), QString("1"));
        QCOMPARE(report::textRightOf(page, "TOTAL:"), QString("59700"));
        QCOMPARE(report::textRightOf(page, "LOADING+SUTARI:"), QString("37.5"));
        QCOMPARE(report::textRightOf(page, "NET RECEIVABLE:"), QString("59738"));
        closeViewers();
        QVERIFY(showActive(&window));

        // Loaded, the stored totals stand: 37.5 on 15 bags reads 2.5 per
        // bag, and passing through the per-bag box does not rebuild it.
        window.runCommand("mnuModifySaleKara");
        // Modify mode shows MODIFY in place of SAVE, and typing number 1 loads the invoice.
        QVERIFY(form.cmdModify->isVisible() && !form.cmdOkay->isVisible());
        type(number, "1", form.mskDate);
        QCOMPARE(form.txtLoading->text(), QString("2.5"));
        QCOMPARE(form.txtLoadingTotal->text(), QString("37.5"));
        QCOMPARE(form.txtBrokery->text(), QString("10"));
        QCOMPARE(form.txtVehicleNo->text(), QString("LES 1234"));
        type(form.utBuyerName, kOtherBuyerUrdu, form.mskBuyerCode);
        type(form.txtRate, "2500", form.txtWeight);
        // Retyping the per-bag loading unchanged keeps the stored 37.5 rather than recomputing it.
        type(form.txtLoading, form.txtLoading->text(), form.txtLoadingTotal);
        QCOMPARE(form.txtLoadingTotal->text(), QString("37.5"));
        // A typed total derives its per-bag value and stands: 40 on 15 bags
        // is 2.667 a bag, and passing through that box keeps 40 (not 40.005).
        type(form.txtLoadingTotal, "40", form.txtReceivable);
        // 40/15 = 2.6667 shows as 2.667, and 2.667 × 15 would give 40.005.
        QCOMPARE(form.txtLoading->text(), QString("2.667"));
        type(form.txtLoading, form.txtLoading->text(), form.txtLoadingTotal);
        QCOMPARE(form.txtLoadingTotal->text(), QString("40"));
        // At 2500 the goods are 24.875 × 2500 = 62187.5, shown as 62188. The receivable is 62188 +
        // 40 = 62228.
        QCOMPARE(form.txtTotal->text(), QString("62188"));
        QCOMPARE(form.txtReceivable->text(), QString("62228"));
        QTest::mouseClick(form.cmdModify, Qt::LeftButton);
        QCOMPARE(shown().last(), QString("Sale Kara Invoice has modified successfully"));
        // The buyer row moves to the other buyer and the loading row takes 40. Credits (62188 + 40
        // + 150) and debits (62228 + 150) both total 62378.
        QCOMPARE(f().ledgerRows("SV", 1), QStringList({"20-10-003 CR 62188", "11-10-002 DR 62228",
                                                       "20-10-016 CR 40", "12-10-001 CR 150", "21-10-001 DR 150"}));
        QCOMPARE(f().count("SELECT COUNT(*) FROM tblSaleInvoice WHERE InvoiceNo = 1 AND Rate = 2500 "
                           "AND BuyerCode = '11-10-002' AND Loading = 40"),
                 1);
        f().verifyLedgerBalanced();
        // After a modify the number box shows 2, not the invoice loaded, so the next MODIFY aims
        // at number 2.
        QCOMPARE(number->text(), QString("2"));

        // MODIFY with a number other than the one loaded writes nothing.
        const QStringList modified = snapshot();
        type(form.txtRate, "3000", form.txtWeight);
        QTest::mouseClick(form.cmdModify, Qt::LeftButton);
        QCOMPARE(shown().last(), QString("Invoice # not found, please enter correct invoice #."));
        QCOMPARE(snapshot(), modified);

        // Printing after the load prints the invoice loaded, as modified.
        QTest::mouseClick(form.cmdPrint, Qt::LeftButton);
        QCOMPARE(openViewers().size(), 1);
        // The print follows the invoice loaded, not the number now in the box.
        QCOMPARE(report::textRightOf(openViewers().first()->report()->page(0), "TOTAL:"), QString("62188"));
        closeViewers();
        QVERIFY(showActive(&window));

        window.runCommand("mnuDeleteSaleKara");
        QVERIFY(form.cmdDelete->isVisible() && !form.cmdModify->isVisible());
        type(number, "1", form.mskDate);
        QTest::mouseClick(form.cmdDelete, Qt::LeftButton);
        QCOMPARE(shown().last(), QString("Sale Kara Invoice has deleted successfully"));
        QVERIFY(f().ledgerRows("SV", 1).isEmpty());
        QCOMPARE(f().count("SELECT COUNT(*) FROM tblSaleInvoice"), 0);
        f().verifyLedgerBalanced();
        // With invoice 1 gone, the next number offered is 1 again.
        QCOMPARE(number->text(), QString("1"));
        // Deleting again: nothing loaded, nothing reported done.
        QTest::mouseClick(form.cmdDelete, Qt::LeftButton);
        QCOMPARE(shown().last(), QString("Invoice # not found, please enter correct invoice #."));
    }

    // A kara number loads only a kara invoice: the number of a sale invoice
    // clears the amounts, and DELETE on it leaves the sale invoice whole.
    void saleInvoiceNumberIsNotAKaraInvoice()
    {
        // A plain sale invoice 7 is saved through the store under SV, the voucher type the kara
        // form also shows.
        sale::SaleInvoice s;
        s.invoiceNo = 7;
        s.vDate = openDay();
        s.buyerCode = kBuyer;
        s.buyerName = kBuyerUrdu;
        s.brokerCode = kBroker;
        s.itemCode = kMoongItem;
        s.quantity = 9;
        s.rate = 400;
        s.weight = 900;
        s.incomeCode = kExpense;
        sale::SaleInvoiceStore sales(f().db(), kUser, openDay());
        const auto refusal = sales.save(s);
        QVERIFY2(!refusal, refusal ? qPrintable(refusal->message) : "");
        const QStringList rows = f().ledgerRows("SV", 7);
        QVERIFY(!rows.isEmpty());

        frmMDICorvans window;
        registerSaleCommands(window);
        QVERIFY(showActive(&window));
        window.runCommand("mnuDeleteSaleKara");
        auto& form = window.childForm<frmSaleKara>();
        auto* number = form.findChild<QLineEdit*>("txtInvoiceNo");
        // The kara form offers 8, the number after the sale invoice.
        QCOMPARE(number->text(), QString("8"));
        type(form.txtQuantity, "12", form.txtRate);
        type(number, "7", form.mskDate);
        // Typing 7 in delete mode loads nothing and resets the quantity to 0. DELETE is then
        // refused, and the sale invoice's rows and record stay whole.
        QCOMPARE(form.txtQuantity->text(), QString("0"));
        QTest::mouseClick(form.cmdDelete, Qt::LeftButton);
        QCOMPARE(shown().last(), QString("Invoice # not found, please enter correct invoice #."));
        QCOMPARE(f().ledgerRows("SV", 7), rows);
        QCOMPARE(f().count("SELECT COUNT(*) FROM tblSaleInvoice WHERE InvoiceNo = 7"), 1);
        f().verifyLedgerBalanced();
    }

    // Enter mode: a free number without a deal empties the deal's terms; one
    // with a deal takes them, and the deal's date is checked as a typed one
    // is.
    void dealNumberPrefillsAndItsDateIsChecked()
    {
        // Deal 3 is dated two days back, and the books are then closed on that date.
        sale::SaleDeal deal;
        deal.invoiceNo = 3;
        deal.vDate = openDay().addDays(-2);
        deal.brokerCode = kBroker;
        deal.buyerCode = kBuyer;
        deal.itemCode = kMoongItem;
        deal.quantity = 40;
        deal.rate = 2600;
        const auto refusal = sale::SaleDealStore(f().db(), kUser, openDay()).save(deal);
        QVERIFY2(!refusal, refusal ? qPrintable(refusal->message) : "");
        f().closeBooksOn(deal.vDate);

        frmMDICorvans window;
        registerSaleCommands(window);
        QVERIFY(showActive(&window));
        window.runCommand("mnuSaleKara");
        auto& form = window.childForm<frmSaleKara>();
        auto* number = form.findChild<QLineEdit*>("txtInvoiceNo");
        type(form.utBuyerName, kBuyerUrdu, form.mskBuyerCode);
        type(form.txtQuantity, "12", form.txtRate);
        type(form.txtWeight, "800", form.txtBardana);
        // Number 4 has no deal, so the quantity and buyer clear while the weight keeps 800.
        type(number, "4", form.txtVehicleNo);
        QCOMPARE(form.txtQuantity->text(), QString("0"));
        QCOMPARE(form.mskBuyerCode->maskedText(), QString("__-__-___"));
        QCOMPARE(form.utBuyerName->currentText(), QString());
        QCOMPARE(form.txtWeight->text(), QString("800"));

        type(number, "3", form.mskDate);
        // Number 3 brings the deal's date, buyer, broker, item, quantity and rate into the form.
        QCOMPARE(form.mskDate->maskedText(), deal.vDate.toString("dd/MM/yyyy"));
        QCOMPARE(form.mskBuyerCode->maskedText(), kBuyer);
        QCOMPARE(form.utBuyerName->currentText(), kBuyerUrdu);
        QCOMPARE(form.mskBrokerCode->maskedText(), kBroker);
        QCOMPARE(form.mskItemCode->maskedText(), kMoongItem);
        QCOMPARE(form.txtQuantity->text(), QString("40"));
        QCOMPARE(form.txtRate->text(), QString("2600"));
        // Leaving the date tells at once and keeps the focus there; a click
        // on SAVE is refused as well.
        type(form.mskDate, form.mskDate->maskedText(), form.txtWeight);
        // Leaving the date box on the closed deal date is refused at once, and the focus stays
        // there. The messages are then cleared, so the refusal of the SAVE click is seen afresh
        // and nothing is written.
        QCOMPARE(shown().last(), QString("Sorry, you enter wrong date because data has closed at this date"));
        QVERIFY(form.mskDate->hasFocus());
        shown().clear();
        QTest::mouseClick(form.cmdOkay, Qt::LeftButton);
        QVERIFY(!shown().texts().isEmpty());
        QCOMPARE(shown().last(), QString("Sorry, you enter wrong date because data has closed at this date"));
        QCOMPARE(f().count("SELECT COUNT(*) FROM tblSaleInvoice"), 0);
        QVERIFY(f().ledgerRows("SV", 3).isEmpty());
    }
};

QTEST_MAIN(TestSaleKaraForm)
#include "tst_salekaraform.moc"
