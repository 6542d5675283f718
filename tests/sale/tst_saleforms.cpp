// The sale soda book and sale invoice forms driven through their menu
// commands in the main window, the way a user types: enter, load, modify,
// delete and print, with the ledger balanced after every step.

#include "SaleFormSupport.h"
#include "SaleStoreFixture.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/XpButton.h"
#include "platform/report/frmViewReport.h"
#include "sale/SaleCommands.h"
#include "sale/frmSaleInvoice.h"
#include "sale/frmSaleSodaBook.h"
#include "shell/SharedState.h"
#include "shell/frmMDICorvans.h"
#include "support/RecordingMessages.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace corvans;
using namespace corvans::test;

class TestSaleForms : public QObject {
    Q_OBJECT
    std::unique_ptr<SaleFormSession> m_session;
    SaleStoreFixture& f() { return m_session->fixture; }
    RecordingMessages& shown() { return m_session->shown; }

private slots:
    void init() { m_session = std::make_unique<SaleFormSession>(); }
    void cleanup() { m_session.reset(); }

    void sodaBookFromTheMenu()
    {
        frmMDICorvans window;
        registerSaleCommands(window);
        QVERIFY(showActive(&window));
        window.runCommand("mnuEnterSaleSodaBook");
        auto& form = window.childForm<frmSaleSodaBook>();
        QVERIFY(form.cmdOkay->isVisible() && !form.cmdModify->isVisible() && !form.cmdDelete->isVisible());
        QVERIFY(form.findChild<QLineEdit*>("txtInvoiceNo")->isReadOnly());
        QCOMPARE(form.findChild<QLineEdit*>("txtInvoiceNo")->text(), QString("1"));

        type(form.broker.name, kBrokerUrdu, form.broker.code);
        QCOMPARE(form.broker.code->maskedText(), kBroker);
        type(form.buyer.name, kBuyerUrdu, form.buyer.code);
        QCOMPARE(form.buyer.code->maskedText(), kBuyer);
        type(form.item.name, kMoongUrdu, form.item.code);
        QCOMPARE(form.broker.code->maskedText(), kBroker);
        QCOMPARE(form.buyer.code->maskedText(), kBuyer);
        type(form.txtQuantity, "120", form.txtRate);
        type(form.txtRate, "5400", form.txtPRate);
        QTest::mouseClick(form.cmdOkay, Qt::LeftButton);
        QCOMPARE(shown().last(), QString("Soda Book has saved successfully"));
        QCOMPARE(f().count("SELECT COUNT(*) FROM tblSaleSodaBook WHERE InvoiceNo = 1 AND Rate = 5400"), 1);
        QCOMPARE(form.findChild<QLineEdit*>("txtInvoiceNo")->text(), QString("2"));

        window.runCommand("mnuModifySaleSodaBook");
        QVERIFY(form.cmdModify->isVisible() && !form.cmdOkay->isVisible());
        auto* number = form.findChild<QLineEdit*>("txtInvoiceNo");
        QVERIFY(!number->isReadOnly());
        type(form.txtQuantity, "0", form.txtRate);
        type(number, "1", form.mskDate);
        QCOMPARE(form.txtQuantity->text(), QString("120"));
        type(form.txtRate, "5500", form.txtPRate);
        QTest::mouseClick(form.cmdModify, Qt::LeftButton);
        QCOMPARE(shown().last(), QString("Soda Book has modified successfully"));
        QCOMPARE(f().count("SELECT COUNT(*) FROM tblSaleSodaBook WHERE InvoiceNo = 1 AND Rate = 5500"), 1);

        window.runCommand("mnuDeleteSaleSodaBook");
        type(number, "1", form.mskDate);
        QTest::mouseClick(form.cmdDelete, Qt::LeftButton);
        QCOMPARE(shown().last(), QString("Soda Book has deleted successfully"));
        QCOMPARE(f().count("SELECT COUNT(*) FROM tblSaleSodaBook"), 0);
        // Deleting it again: nothing loaded, nothing reported done.
        QTest::mouseClick(form.cmdDelete, Qt::LeftButton);
        QCOMPARE(shown().last(), QString("Soda Book # not found, please enter correct soda book #."));
    }

    void saleInvoiceFromTheMenu()
    {
        frmMDICorvans window;
        registerSaleCommands(window);
        QVERIFY(showActive(&window));
        window.runCommand("mnuEnterSaleInvoice");
        auto& form = window.childForm<frmSaleInvoice>();
        auto* number = form.findChild<QLineEdit*>("txtInvoiceNo");
        QVERIFY(form.cmdOkay->isVisible() && form.cmdPrint->isVisible());
        QCOMPARE(form.txtVoucherType->text(), QString("SV"));
        form.cmbSaleType->setFocus();
        form.txtVoucherType->setFocus();
        QCOMPARE(number->text(), QString("1"));

        type(form.utBuyerName, kBuyerUrdu, form.mskBuyerCode);
        type(form.utBrokerName, kBrokerUrdu, form.mskBrokerCode);
        type(form.utItemName, kMoongUrdu, form.mskItemCode);
        type(form.txtQuantity, "50", form.txtRate);
        type(form.txtRate, "200", form.txtWeight);
        type(form.txtWeight, "1000", form.txtBardana);
        type(form.txtBardana, "5", form.txtBardanaPrice);
        type(form.txtBrokery, "10", form.txtBrokeryTotal);
        type(form.txtLoading, "0.3", form.txtLoadingTotal);
        type(form.txtMunshiana, "50", form.txtReceivable);
        type(form.utIncomeName, kExpenseUrdu, form.mskIncomeCode);
        QCOMPARE(form.txtNetWeight->text(), QString("995"));
        QCOMPARE(form.txtTotal->text(), QString("4975"));
        QCOMPARE(form.txtReceivable->text(), QString("5040"));

        QTest::mouseClick(form.cmdOkay, Qt::LeftButton);
        QCOMPARE(shown().last(), QString("Sale Invoice has saved successfully"));
        QCOMPARE(f().ledgerRows("SV", 1),
                 QStringList({"22-10-001 CR 4975", "11-10-001 DR 5040", "20-10-011 CR 50", "20-10-016 CR 15",
                              "12-10-001 CR 500", "21-10-001 DR 500"}));
        f().verifyLedgerBalanced();
        QCOMPARE(number->text(), QString("2"));
        QCOMPARE(form.txtQuantity->text(), QString("0"));
        QCOMPARE(form.mskBuyerCode->maskedText(), kBuyer);

        // PRINT prints the invoice saved, even after the sale type changed.
        form.cmbSaleType->setCurrentText(sale::kChana);
        QTest::mouseClick(form.cmdPrint, Qt::LeftButton);
        QCOMPARE(openViewers().size(), 1);
        QCOMPARE(form.session().printKey()->voucherType, QString("SV"));
        QCOMPARE(form.session().printKey()->number, 1);
        form.cmbSaleType->setCurrentText(sale::kMoong);
        closeViewers();
        QVERIFY(showActive(&window));

        window.runCommand("mnuModifySaleInvoice");
        type(number, "1", form.mskDate);
        QCOMPARE(form.txtReceivable->text(), QString("5040"));
        QCOMPARE(form.txtLoading->text(), QString("0.3"));
        type(form.utBuyerName, kOtherBuyerUrdu, form.mskBuyerCode);
        type(form.txtRate, "210", form.txtWeight);
        QTest::mouseClick(form.cmdModify, Qt::LeftButton);
        QCOMPARE(shown().last(), QString("Sale Invoice has modified successfully"));
        QCOMPARE(f().ledgerRows("SV", 1).mid(0, 2), QStringList({"22-10-001 CR 5224", "11-10-002 DR 5289"}));
        f().verifyLedgerBalanced();
        // The number box moved on: MODIFY again acts on nothing loaded.
        type(number, number->text(), form.mskDate);
        QTest::mouseClick(form.cmdModify, Qt::LeftButton);
        QCOMPARE(shown().last(), QString("Quantity can not be zero, Please enter quantity."));

        window.runCommand("mnuDeleteSaleInvoice");
        type(number, "1", form.mskDate);
        QTest::mouseClick(form.cmdDelete, Qt::LeftButton);
        QCOMPARE(shown().last(), QString("Sale Invoice has deleted successfully"));
        QVERIFY(f().ledgerRows("SV", 1).isEmpty());
        QCOMPARE(f().count("SELECT COUNT(*) FROM tblSaleInvoice"), 0);
        f().verifyLedgerBalanced();
    }

    // A broker code typed without a name (the code box takes a code the
    // chart does not hold) with a brokerage of 5 on 10 bags: SAVE refuses it,
    // naming the code, and writes nothing.
    void unknownBrokerCodeIsRefused()
    {
        frmMDICorvans window;
        registerSaleCommands(window);
        QVERIFY(showActive(&window));
        window.runCommand("mnuEnterSaleInvoice");
        auto& form = window.childForm<frmSaleInvoice>();
        auto* number = form.findChild<QLineEdit*>("txtInvoiceNo");
        form.cmbSaleType->setFocus();
        form.txtVoucherType->setFocus();
        QCOMPARE(number->text(), QString("1"));

        type(form.utBuyerName, kBuyerUrdu, form.mskBuyerCode);
        form.mskBrokerCode->setFocus();
        form.mskBrokerCode->setMaskedText("99-99-998");
        form.utItemName->setFocus();
        type(form.utItemName, kMoongUrdu, form.mskItemCode);
        type(form.txtQuantity, "10", form.txtRate);
        type(form.txtRate, "100", form.txtWeight);
        type(form.txtWeight, "400", form.txtBardana);
        type(form.txtBrokery, "5", form.txtBrokeryTotal);
        type(form.utIncomeName, kExpenseUrdu, form.mskIncomeCode);
        QCOMPARE(form.mskBrokerCode->maskedText(), QString("99-99-998"));
        QCOMPARE(form.utBrokerName->currentText(), QString());
        QCOMPARE(form.txtBrokeryTotal->text(), QString("50"));

        QTest::mouseClick(form.cmdOkay, Qt::LeftButton);
        QCOMPARE(shown().last(), QString("Account 99-99-998 does not exist, nothing was saved."));
        QCOMPARE(f().count("SELECT COUNT(*) FROM tblSaleInvoice"), 0);
        QCOMPARE(f().count("SELECT COUNT(*) FROM tblPartyBalance WHERE VoucherNo <> 0"), 0);
        QCOMPARE(number->text(), QString("1"));
        f().verifyLedgerBalanced();

        // The broker picked by name, the same invoice saves and balances.
        type(form.utBrokerName, kBrokerUrdu, form.mskBrokerCode);
        QTest::mouseClick(form.cmdOkay, Qt::LeftButton);
        QCOMPARE(shown().last(), QString("Sale Invoice has saved successfully"));
        QCOMPARE(f().ledgerRows("SV", 1).filter("12-10-001"), QStringList({"12-10-001 CR 50"}));
        f().verifyLedgerBalanced();
    }
};

QTEST_MAIN(TestSaleForms)
#include "tst_saleforms.moc"
