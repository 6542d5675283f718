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
#include "support/TabOrder.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QTest>

using namespace corvans;
using namespace corvans::test;

// Each test function gets a fresh SaleFormSession from init() and loses it in cleanup(), so the
// store and the recorded messages never carry over from one test, or one data row, to the next.
class TestSaleForms : public QObject {
    Q_OBJECT
    std::unique_ptr<SaleFormSession> m_session;
    // Shorthand for the session's store. Tests that name a local widget pointer f hide this member
    // and must call this->f() to reach it.
    SaleStoreFixture& f() { return m_session->fixture; }
    // Messages the forms showed during the current test, in order; shown().last() is the latest
    // and texts() is all of them.
    RecordingMessages& shown() { return m_session->shown; }

private slots:
    // QtTest calls init() before each test function, and before each row of a data-driven one, so
    // every case starts from a new fixture.
    void init() { m_session = std::make_unique<SaleFormSession>(); }
    // Destroying the session after each case releases the store before the next init() builds
    // another.
    void cleanup() { m_session.reset(); }

    void sodaBookFromTheMenu()
    {
        // Every test builds its own main window on the stack, so the forms it opens are destroyed
        // with it at the end of the function.
        frmMDICorvans window;
        // The sale commands are registered on this window before runCommand names any of them.
        registerSaleCommands(window);
        QVERIFY(showActive(&window));
        window.runCommand("mnuEnterSaleSodaBook");
        // childForm returns the soda book form that the menu command just opened in the window.
        auto& form = window.childForm<frmSaleSodaBook>();
        // In ENTER mode only the Okay button is visible. MODIFY and DELETE are hidden until their
        // own commands switch the mode.
        QVERIFY(form.cmdOkay->isVisible() && !form.cmdModify->isVisible() && !form.cmdDelete->isVisible());
        QVERIFY(form.findChild<QLineEdit*>("txtInvoiceNo")->isReadOnly());
        // A new soda book proposes number 1 in a read-only box while the table is still empty.
        QCOMPARE(form.findChild<QLineEdit*>("txtInvoiceNo")->text(), QString("1"));

        type(form.broker.name, kBrokerUrdu, form.broker.code);
        QCOMPARE(form.broker.code->maskedText(), kBroker);
        type(form.buyer.name, kBuyerUrdu, form.buyer.code);
        QCOMPARE(form.buyer.code->maskedText(), kBuyer);
        // Choosing the item must not disturb the broker and buyer codes already filled; the two
        // checks after it guard that.
        type(form.item.name, kMoongUrdu, form.item.code);
        QCOMPARE(form.broker.code->maskedText(), kBroker);
        QCOMPARE(form.buyer.code->maskedText(), kBuyer);
        type(form.txtQuantity, "120", form.txtRate);
        type(form.txtRate, "5400", form.txtPRate);
        QTest::mouseClick(form.cmdOkay, Qt::LeftButton);
        // A successful save shows exactly this text, and one row with InvoiceNo 1 and Rate 5400 is
        // written.
        QCOMPARE(shown().last(), QString("Soda Book has saved successfully"));
        QCOMPARE(f().count("SELECT COUNT(*) FROM tblSaleSodaBook WHERE InvoiceNo = 1 AND Rate = 5400"), 1);
        // After the save the form proposes the next number, 2.
        QCOMPARE(form.findChild<QLineEdit*>("txtInvoiceNo")->text(), QString("2"));

        // The same form switches to MODIFY: the Modify button replaces Okay, and the number box,
        // read-only while entering, becomes editable.
        window.runCommand("mnuModifySaleSodaBook");
        QVERIFY(form.cmdModify->isVisible() && !form.cmdOkay->isVisible());
        auto* number = form.findChild<QLineEdit*>("txtInvoiceNo");
        QVERIFY(!number->isReadOnly());
        // Quantity is set to 0 before the number is typed, so the 120 checked next can only come
        // from loading soda book 1 when the number box is left.
        type(form.txtQuantity, "0", form.txtRate);
        type(number, "1", form.mskDate);
        QCOMPARE(form.txtQuantity->text(), QString("120"));
        // Only the rate changes from 5400 to 5500; the modify must update that row in place and
        // not add a second one.
        type(form.txtRate, "5500", form.txtPRate);
        QTest::mouseClick(form.cmdModify, Qt::LeftButton);
        QCOMPARE(shown().last(), QString("Soda Book has modified successfully"));
        QCOMPARE(f().count("SELECT COUNT(*) FROM tblSaleSodaBook WHERE InvoiceNo = 1 AND Rate = 5500"), 1);

        window.runCommand("mnuDeleteSaleSodaBook");
        type(number, "1", form.mskDate);
        QTest::mouseClick(form.cmdDelete, Qt::LeftButton);
        QCOMPARE(shown().last(), QString("Soda Book has deleted successfully"));
        // The delete leaves the table empty, so the second click below has nothing loaded to act
        // on.
        QCOMPARE(f().count("SELECT COUNT(*) FROM tblSaleSodaBook"), 0);
        // Deleting it again: nothing loaded, nothing reported done.
        QTest::mouseClick(form.cmdDelete, Qt::LeftButton);
        QCOMPARE(shown().last(), QString("Soda Book # not found, please enter correct soda book #."));
    }

    // Tab visits each form's fields in the order of its field table, then
    // the buttons its mode shows.
    void tabOrder_data()
    {
        // Each row names the menu command, the object name of the form it opens, and the expected
        // sequence of object names that Tab visits.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("order");
        const QStringList invoice = {
            "cmbSaleType",   "txtVoucherType",  "txtInvoiceNo",  "mskDate",          "txtVehicleNo",
            "utLoaderName",  "utBuyerName",     "mskBuyerCode",  "utBrokerName",     "mskBrokerCode",
            "utItemName",    "mskItemCode",     "utMarka",       "txtQuantity",      "txtRate",
            "txtWeight",     "txtBardana",      "txtWatta",      "txtWattaTotal",    "txtNetWeight",
            "txtTotal",      "txtBardanaPrice", "txtBardanaTotal", "txtNetTotal",    "txtBrokery",
            "txtBrokeryTotal", "txtDiscount",   "txtDiscountTotal", "txtLoading",    "txtLoadingTotal",
            "txtMunshiana",  "txtReceivable",   "utIncomeName",  "mskIncomeCode",    "cmdOkay",
            "cmdModify",     "cmdDelete",       "cmdCancel",     "cmdPrint",         "optSaleInvoice"};
        // ENTER and DELETE on the sale invoice expect the same order, from the sale type through
        // the expense account and then the buttons.
        QTest::newRow("sale invoice, ENTER") << "mnuEnterSaleInvoice" << "frmSaleInvoice" << invoice;
        QTest::newRow("sale invoice, DELETE") << "mnuDeleteSaleInvoice" << "frmSaleInvoice" << invoice;
        // The kara form has no sale type, mark, watta, bardana price or munshiana fields; its
        // order begins at the voucher type.
        const QStringList kara = {
            "txtVoucherType", "txtInvoiceNo",  "mskDate",       "txtVehicleNo",     "utLoaderName",
            "utBuyerName",    "mskBuyerCode",  "utBrokerName",  "mskBrokerCode",    "utItemName",
            "mskItemCode",    "txtQuantity",   "txtRate",       "txtWeight",        "txtBardana",
            "txtNetWeight",   "txtTotal",      "txtNetTotal",   "txtBrokery",       "txtBrokeryTotal",
            "txtDiscount",    "txtDiscountTotal", "txtLoading", "txtLoadingTotal",  "txtReceivable",
            "utIncomeName",   "mskIncomeCode", "cmdOkay",       "cmdModify",        "cmdDelete",
            "cmdCancel",      "cmdPrint",      "optSaleInvoice"};
        QTest::newRow("kara, ENTER") << "mnuSaleKara" << "frmSaleKara" << kara;
        // The brokerage form has a seller pair in place of the broker pair, with separate buyer
        // and seller brokerage amounts leading to receivable, payable and income.
        const QStringList brokerage = {
            "txtVoucherType", "txtInvoiceNo",       "mskDate",          "txtVehicleNo",     "utBuyerName",
            "mskBuyerCode",   "utSellerName",       "mskSellerCode",    "utItemName",       "mskItemCode",
            "txtQuantity",    "txtRate",            "txtBrokeryBuyer",  "txtBrokeryBuyerTotal", "txtDiscount",
            "txtDiscountTotal", "txtReceivable",    "txtBrokerySeller", "txtBrokerySellerTotal", "txtPayable",
            "txtIncome",      "utIncomeName",       "mskIncomeCode",    "cmdOkay",          "cmdModify",
            "cmdDelete",      "cmdCancel"};
        QTest::newRow("brokerage, MODIFY") << "mnuModifyBrokeryInvoice" << "frmBrokeryInvoice" << brokerage;
        // The soda book order starts at the number, since it has no voucher or sale type, and ends
        // with loading and remarks before the buttons.
        const QStringList deal = {"txtInvoiceNo", "mskDate",    "utBrokerName", "mskBrokerCode", "utBuyerName",
                                  "mskBuyerCode", "utItemName", "mskItemCode",  "txtQuantity",   "txtRate",
                                  "txtPRate",     "utLoading",  "utRemarks",    "cmdOkay",       "cmdModify",
                                  "cmdDelete",    "cmdCancel"};
        QTest::newRow("sale soda book, ENTER") << "mnuEnterSaleSodaBook" << "frmSaleSodaBook" << deal;
    }
    void tabOrder()
    {
        QFETCH(QString, command);
        QFETCH(QString, form);
        QFETCH(QStringList, order);
        frmMDICorvans window;
        registerSaleCommands(window);
        QVERIFY(showActive(&window));
        window.runCommand(command);
        // The form is found by object name. A missing form fails the row at the QVERIFY below
        // instead of crashing.
        QWidget* f = window.findChild<QWidget*>(form);
        QVERIFY(f);
        // verifyTabOrder walks the form with Tab and compares the widgets it reaches against the
        // list.
        verifyTabOrder(f, order);
    }

    // The item code typed first: Tab from the empty item name lands in the
    // code box with no message, the keys typed next land there, and leaving
    // the code shows the item's name. The sale invoice still refuses to be
    // left without an item; the other forms do not.
    void itemCodeTypedFirst_data()
    {
        // itemRequired marks the one form that shows a message and keeps focus on the item name
        // when it is left empty.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("itemRequired");
        QTest::newRow("sale invoice") << "mnuEnterSaleInvoice" << "frmSaleInvoice" << true;
        QTest::newRow("kara") << "mnuSaleKara" << "frmSaleKara" << false;
        QTest::newRow("brokerage") << "mnuEnterBrokeryInvoice" << "frmBrokeryInvoice" << false;
        QTest::newRow("sale soda book") << "mnuEnterSaleSodaBook" << "frmSaleSodaBook" << false;
    }
    void itemCodeTypedFirst()
    {
        QFETCH(QString, command);
        QFETCH(QString, form);
        QFETCH(bool, itemRequired);
        frmMDICorvans window;
        registerSaleCommands(window);
        QVERIFY(showActive(&window));
        window.runCommand(command);
        QWidget* f = window.findChild<QWidget*>(form);
        QVERIFY(f);
        auto* name = f->findChild<QComboBox*>("utItemName");
        auto* code = f->findChild<forms::MaskEdit*>("mskItemCode");
        auto* quantity = f->findChild<QLineEdit*>("txtQuantity");
        // The helper counts focus on w or on any of its descendants, so focus held by a child such
        // as a combo box's editor still counts as focus in w.
        const auto focusIn = [](QWidget* w) {
            QWidget* focused = QApplication::focusWidget();
            return focused && (focused == w || w->isAncestorOf(focused));
        };
        // The item code starts as the bare mask "__-__-___"; the same text stands for "no item"
        // throughout this test.
        QCOMPARE(code->maskedText(), QString("__-__-___"));
        // Messages from opening the form are dropped so that the later comparisons see only what
        // the item pair produced.
        shown().clear();

        name->setFocus();
        // Tab from the empty name must reach the code box silently; an early item check here would
        // show a message and keep the focus on the name.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(code->hasFocus());
        // The seven digits fill the mask's three groups. For example "0101001" becomes
        // "01-01-001", the code that the soda book test later reads back for the moong item.
        QTest::keyClicks(QApplication::focusWidget(), "0101001");
        QCOMPARE(code->maskedText(), kMoongItem);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(name->currentText(), kMoongUrdu);
        // On the sale invoice the mark box follows the item code; on the other three forms the
        // quantity follows. This matches their tab orders above.
        QVERIFY(focusIn(f->findChild<QWidget*>(form == "frmSaleInvoice" ? "utMarka" : "txtQuantity")));
        QCOMPARE(shown().texts(), QStringList());

        // The pair left without an item, through its code or straight from
        // its name.
        name->setCurrentText(QString());
        // Clearing the name also resets the code to the empty mask, so the pair is left with no
        // item at all.
        QCOMPARE(code->maskedText(), QString("__-__-___"));
        name->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(code->hasFocus());
        // The key is sent to the code box itself, which is the first of the two ways of leaving
        // the pair checked here.
        QTest::keyClick(code, Qt::Key_Tab);
        const QStringList missing = itemRequired ? QStringList{"Item name is missing, please enter item name."}
                                                 : QStringList();
        QCOMPARE(shown().texts(), missing);
        // When an item is required, focus goes back to the name box; otherwise the test does not
        // check where the focus lands.
        QVERIFY(!itemRequired || focusIn(name));
        shown().clear();
        // The second way: focus moves straight from the name box to the quantity, skipping the
        // code. The same rule must hold.
        name->setFocus();
        quantity->setFocus();
        QCOMPARE(shown().texts(), missing);
        // Only the form that does not require an item lets the quantity keep the focus.
        QVERIFY(itemRequired ? focusIn(name) : quantity->hasFocus());
    }

    // A sale deal without an item is saved with the empty item code.
    void sodaBookSavesADealWithoutItem()
    {
        frmMDICorvans window;
        registerSaleCommands(window);
        QVERIFY(showActive(&window));
        window.runCommand("mnuEnterSaleSodaBook");
        auto& form = window.childForm<frmSaleSodaBook>();
        type(form.broker.name, kBrokerUrdu, form.broker.code);
        type(form.buyer.name, kBuyerUrdu, form.buyer.code);
        // Two Tabs pass the empty name and then the empty code, and end in the quantity without
        // any refusal.
        form.item.name->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(form.txtQuantity->hasFocus());
        type(form.txtQuantity, "80", form.txtRate);
        QTest::mouseClick(form.cmdOkay, Qt::LeftButton);
        // texts() compared whole, not last(), proves the save raised no item warning before the
        // success message.
        QCOMPARE(shown().texts(), QStringList{"Soda Book has saved successfully"});
        // The deal is stored with the empty mask text as its item code rather than a blank value.
        QCOMPARE(f().db().scalar("SELECT ItemCode FROM tblSaleSodaBook WHERE InvoiceNo = 1").toString(),
                 QString("__-__-___"));
        QCOMPARE(f().count("SELECT COUNT(*) FROM tblSaleSodaBook WHERE Quantity = 80"), 1);
    }

    // Codes typed into the code boxes that name no account or item: SAVE
    // refuses each, in the boxes' order, with the focus on its name box;
    // nothing is written and the number stays. Picked by name, it saves.
    void sodaBookRefusesCodesThatNameNothing()
    {
        frmMDICorvans window;
        registerSaleCommands(window);
        QVERIFY(showActive(&window));
        window.runCommand("mnuEnterSaleSodaBook");
        auto& form = window.childForm<frmSaleSodaBook>();
        // Focus counts if it is on the given widget or on one of its children; the name boxes are
        // combo boxes.
        const auto focusIn = [](QWidget* w) {
            QWidget* focused = QApplication::focusWidget();
            return focused && (focused == w || w->isAncestorOf(focused));
        };
        // Each code box gets focus before its text is set, so the text is placed as if typed
        // there, without a matching name being chosen.
        form.broker.code->setFocus();
        form.broker.code->setMaskedText("99-99-998");
        form.buyer.code->setFocus();
        form.buyer.code->setMaskedText("99-99-997");
        form.item.code->setFocus();
        form.item.code->setMaskedText("99-99-999");
        type(form.txtQuantity, "80", form.txtRate);
        // No name is filled from a code that names nothing, which is what the save must catch.
        QCOMPARE(form.broker.name->currentText(), QString());
        QCOMPARE(form.buyer.name->currentText(), QString());

        // The three refusals, in the order SAVE checks the pairs: broker, then party, then item.
        // refusals, boxes and names are parallel lists indexed by i.
        const QStringList refusals = {"Broker A/C is missing, Please check broker name.",
                                      "Party A/C is missing, Please check party name.",
                                      "Item is missing in item coding, Please check item name."};
        const QList<QComboBox*> boxes = {form.broker.name, form.buyer.name, form.item.name};
        const QStringList names = {kBrokerUrdu, kBuyerUrdu, kMoongUrdu};
        // Each pass clicks SAVE, expects only the first pair still wrong to be refused with the
        // focus on its name box and nothing written, then fixes that pair by name so the next pass
        // reaches the next one.
        for (int i = 0; i < refusals.size(); ++i) {
            QTest::mouseClick(form.cmdOkay, Qt::LeftButton);
            QCOMPARE(shown().last(), refusals[i]);
            QVERIFY(focusIn(boxes[i]));
            QCOMPARE(f().count("SELECT COUNT(*) FROM tblSaleSodaBook"), 0);
            // A refused save keeps the proposed number 1 instead of using it up.
            QCOMPARE(form.findChild<QLineEdit*>("txtInvoiceNo")->text(), QString("1"));
            type(boxes[i], names[i], form.txtQuantity);
        }
        QTest::mouseClick(form.cmdOkay, Qt::LeftButton);
        QCOMPARE(shown().last(), QString("Soda Book has saved successfully"));
        // The codes stored are those filled by picking the names, not the codes typed first.
        QCOMPARE(f().count("SELECT COUNT(*) FROM tblSaleSodaBook WHERE InvoiceNo = 1 AND BrokerCode = '12-10-001' "
                           "AND BuyerCode = '11-10-001' AND ItemCode = '01-01-001'"),
                 1);
        // The ledger must still balance after the three refusals and the one successful save.
        f().verifyLedgerBalanced();
    }

    // MODIFY or DELETE with nothing loaded says the number was not found,
    // before any check of the fields, and writes nothing.
    void nothingLoadedIsNotFound_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("form");
        // button is the object name of the Modify or Delete button clicked on the form; message is
        // the text that click must show.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        const QString invoice("Invoice # not found, please enter correct invoice #.");
        const QString deal("Soda Book # not found, please enter correct soda book #.");
        // Sale invoice, kara and brokerage share the invoice message; only the soda book uses its
        // own wording.
        QTest::newRow("sale invoice MODIFY") << "mnuModifySaleInvoice" << "frmSaleInvoice" << "cmdModify" << invoice;
        QTest::newRow("sale invoice DELETE") << "mnuDeleteSaleInvoice" << "frmSaleInvoice" << "cmdDelete" << invoice;
        QTest::newRow("kara MODIFY") << "mnuModifySaleKara" << "frmSaleKara" << "cmdModify" << invoice;
        QTest::newRow("kara DELETE") << "mnuDeleteSaleKara" << "frmSaleKara" << "cmdDelete" << invoice;
        QTest::newRow("brokerage MODIFY") << "mnuModifyBrokeryInvoice" << "frmBrokeryInvoice" << "cmdModify"
                                          << invoice;
        QTest::newRow("brokerage DELETE") << "mnuDeleteBrokeryInvoice" << "frmBrokeryInvoice" << "cmdDelete"
                                          << invoice;
        QTest::newRow("soda book MODIFY") << "mnuModifySaleSodaBook" << "frmSaleSodaBook" << "cmdModify" << deal;
        QTest::newRow("soda book DELETE") << "mnuDeleteSaleSodaBook" << "frmSaleSodaBook" << "cmdDelete" << deal;
    }
    void nothingLoadedIsNotFound()
    {
        QFETCH(QString, command);
        QFETCH(QString, form);
        QFETCH(QString, button);
        QFETCH(QString, message);
        frmMDICorvans window;
        registerSaleCommands(window);
        QVERIFY(showActive(&window));
        window.runCommand(command);
        QWidget* f = window.findChild<QWidget*>(form);
        QVERIFY(f);
        // The number box is editable here because every row opens the form in MODIFY or DELETE
        // mode.
        auto* number = f->findChild<QLineEdit*>("txtInvoiceNo");
        type(number, "9", f->findChild<QWidget*>("mskDate"));  // no document has it
        shown().clear();
        auto* b = f->findChild<forms::XpButton*>(button);
        QTest::mouseClick(b, Qt::LeftButton);
        // Exactly one message: the not-found text, with no field complaint before it, and the
        // focus sent back to the number box.
        QCOMPARE(shown().texts(), QStringList{message});
        QVERIFY(number->hasFocus());
        shown().clear();
        b->setFocus(Qt::TabFocusReason);  // the button's focus check says the same
        QCOMPARE(shown().texts(), QStringList{message});
        QVERIFY(number->hasFocus());
        // All three document tables stay empty, whichever form the row drove.
        for (const char* table : {"tblSaleInvoice", "tblBrokeryInvoice", "tblSaleSodaBook"})
            QCOMPARE(this->f().count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)), 0);
        // Only tblPartyBalance rows with a nonzero VoucherNo are counted, so rows with VoucherNo 0
        // do not fail the check.
        QCOMPARE(this->f().count("SELECT COUNT(*) FROM tblPartyBalance WHERE VoucherNo <> 0"), 0);
    }

    // The sale invoice opens with the focus in the sale type and no number;
    // leaving the sale type proposes the number of its voucher type.
    void saleInvoiceOpensInTheSaleType()
    {
        frmMDICorvans window;
        registerSaleCommands(window);
        QVERIFY(showActive(&window));
        window.runCommand("mnuEnterSaleInvoice");
        auto& form = window.childForm<frmSaleInvoice>();
        auto* number = form.findChild<QLineEdit*>("txtInvoiceNo");
        // QTRY_VERIFY retries until its timeout, so focus placed in the sale type after the form
        // has shown still passes.
        QTRY_VERIFY(form.cmbSaleType->hasFocus());
        QCOMPARE(number->text(), QString());
        // Before the sale type is left, the voucher type reads SV and no number is proposed.
        QCOMPARE(form.txtVoucherType->text(), QString("SV"));
        form.cmbSaleType->setCurrentText(sale::kChana);
        QTest::keyClick(form.cmbSaleType, Qt::Key_Tab);
        // Leaving the sale type set to chana changes the voucher type to SVC and proposes 1, the
        // first number of SVC, then moves the focus to the voucher type. None of this shows a
        // message.
        QCOMPARE(form.txtVoucherType->text(), QString("SVC"));
        QCOMPARE(number->text(), QString("1"));
        QVERIFY(form.txtVoucherType->hasFocus());
        QCOMPARE(shown().texts(), QStringList());
    }

    // After SAVE the next invoice starts from the sale type, voucher type,
    // date, buyer, broker, item, expense account and mark of the last; the
    // amounts, vehicle and loader go. Another window taking the focus says
    // nothing of the date.
    void saleInvoiceKeepsTheHeadAfterSave()
    {
        frmMDICorvans window;
        registerSaleCommands(window);
        QVERIFY(showActive(&window));
        window.runCommand("mnuEnterSaleInvoice");
        auto& form = window.childForm<frmSaleInvoice>();
        auto* number = form.findChild<QLineEdit*>("txtInvoiceNo");
        const QString marka = QStringLiteral("ستارہ");
        // The date as opened is kept, so the form can be checked for the same date after the save
        // and after switching windows.
        const QString day = form.mskDate->maskedText();
        form.cmbSaleType->setCurrentText(sale::kChana);
        // Typing into the sale type and moving on to the voucher type leaves the sale type, which
        // sets SVC and its number.
        type(form.cmbSaleType, sale::kChana, form.txtVoucherType);
        type(form.txtVehicleNo, "LES-1234", form.utLoaderName);
        type(form.utLoaderName, QStringLiteral("اکرم"), form.utBuyerName);
        type(form.utBuyerName, kBuyerUrdu, form.mskBuyerCode);
        type(form.utBrokerName, kBrokerUrdu, form.mskBrokerCode);
        type(form.utItemName, kMoongUrdu, form.mskItemCode);
        type(form.utMarka, marka, form.txtQuantity);
        type(form.txtQuantity, "50", form.txtRate);
        type(form.txtRate, "200", form.txtWeight);
        type(form.txtWeight, "1000", form.txtBardana);
        type(form.txtBrokery, "10", form.txtBrokeryTotal);
        type(form.utIncomeName, kExpenseUrdu, form.mskIncomeCode);
        shown().clear();
        QTest::mouseClick(form.cmdOkay, Qt::LeftButton);
        QCOMPARE(shown().texts(), QStringList{"Sale Invoice has saved successfully"});
        shown().clear();
        f().verifyLedgerBalanced();
        // The invoice is stored under SVC with number 1, the number proposed for that voucher
        // type.
        QCOMPARE(f().count("SELECT COUNT(*) FROM tblSaleInvoice WHERE VoucherType = 'SVC' AND InvoiceNo = 1"), 1);

        QCOMPARE(form.cmbSaleType->currentText(), sale::kChana);
        QCOMPARE(form.txtVoucherType->text(), QString("SVC"));
        // The number moves on to 2 within SVC, while every head field below keeps the value from
        // the saved invoice.
        QCOMPARE(number->text(), QString("2"));
        QCOMPARE(form.mskDate->maskedText(), day);
        QCOMPARE(form.mskBuyerCode->maskedText(), kBuyer);
        QCOMPARE(form.utBuyerName->currentText(), kBuyerUrdu);
        QCOMPARE(form.mskBrokerCode->maskedText(), kBroker);
        QCOMPARE(form.mskItemCode->maskedText(), kMoongItem);
        QCOMPARE(form.utItemName->currentText(), kMoongUrdu);
        // The expense account picked by name keeps its code, 21-10-001.
        QCOMPARE(form.mskIncomeCode->maskedText(), QString("21-10-001"));
        QCOMPARE(form.utMarka->currentText(), marka);
        // Amounts reset to "0", while the vehicle number and loader reset to empty text.
        QCOMPARE(form.txtQuantity->text(), QString("0"));
        QCOMPARE(form.txtBrokeryTotal->text(), QString("0"));
        QCOMPARE(form.txtVehicleNo->text(), QString());
        QCOMPARE(form.utLoaderName->text(), QString());
        // After the save the focus is in the date, the first head field the user is expected to
        // change.
        QVERIFY(form.mskDate->hasFocus());

        // Another window, and back: no date message, the date still there.
        window.runCommand("mnuEnterSaleSodaBook");
        window.runCommand("mnuEnterSaleInvoice");
        // Joining the messages into one string makes a failure print every unexpected message.
        QCOMPARE(shown().texts().join('|'), QString());
        QCOMPARE(form.mskDate->maskedText(), day);
        // Returning to the invoice must not propose a new number or lose the one already shown.
        QCOMPARE(number->text(), QString("2"));
    }

    void saleInvoiceFromTheMenu()
    {
        frmMDICorvans window;
        registerSaleCommands(window);
        QVERIFY(showActive(&window));
        window.runCommand("mnuEnterSaleInvoice");
        auto& form = window.childForm<frmSaleInvoice>();
        auto* number = form.findChild<QLineEdit*>("txtInvoiceNo");
        // In ENTER mode the sale invoice shows Print beside Okay.
        QVERIFY(form.cmdOkay->isVisible() && form.cmdPrint->isVisible());
        QCOMPARE(form.txtVoucherType->text(), QString("SV"));
        // Focus passes through the sale type and leaves it, which proposes number 1 for voucher
        // type SV.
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
        // Worked through: net weight 995 is weight 1000 less bardana 5; total 4975 is 995 × 200 /
        // 40; receivable 5040 is 4975 + munshiana 50 + loading 0.3 × 50 bags = 15.
        QCOMPARE(form.txtNetWeight->text(), QString("995"));
        QCOMPARE(form.txtTotal->text(), QString("4975"));
        QCOMPARE(form.txtReceivable->text(), QString("5040"));

        QTest::mouseClick(form.cmdOkay, Qt::LeftButton);
        QCOMPARE(shown().last(), QString("Sale Invoice has saved successfully"));
        // Both sides of the voucher total 5540: debits are buyer 5040 and expense 500; credits are
        // sales 4975, 50, 15 and broker 500, where 500 is brokerage 10 × 50 bags.
        QCOMPARE(f().ledgerRows("SV", 1),
                 QStringList({"22-10-001 CR 4975", "11-10-001 DR 5040", "20-10-011 CR 50", "20-10-016 CR 15",
                              "12-10-001 CR 500", "21-10-001 DR 500"}));
        f().verifyLedgerBalanced();
        QCOMPARE(number->text(), QString("2"));
        // Quantity resets to 0 for the next invoice, while the buyer code stays.
        QCOMPARE(form.txtQuantity->text(), QString("0"));
        QCOMPARE(form.mskBuyerCode->maskedText(), kBuyer);

        // PRINT prints the invoice saved, even after the sale type changed.
        form.cmbSaleType->setCurrentText(sale::kChana);
        // Printing after the sale type changed to chana must still use the saved invoice's key
        // (SV, 1), not the key of the type now selected.
        QTest::mouseClick(form.cmdPrint, Qt::LeftButton);
        QCOMPARE(openViewers().size(), 1);
        QCOMPARE(form.session().printKey()->voucherType, QString("SV"));
        QCOMPARE(form.session().printKey()->number, 1);
        form.cmbSaleType->setCurrentText(sale::kMoong);
        // Closing the viewers and reactivating the main window returns keyboard focus to the form
        // before MODIFY is driven.
        closeViewers();
        QVERIFY(showActive(&window));

        window.runCommand("mnuModifySaleInvoice");
        type(number, "1", form.mskDate);
        // Loading invoice 1 brings back the stored receivable and the loading rate with its
        // decimal part.
        QCOMPARE(form.txtReceivable->text(), QString("5040"));
        QCOMPARE(form.txtLoading->text(), QString("0.3"));
        type(form.utBuyerName, kOtherBuyerUrdu, form.mskBuyerCode);
        type(form.txtRate, "210", form.txtWeight);
        QTest::mouseClick(form.cmdModify, Qt::LeftButton);
        QCOMPARE(shown().last(), QString("Sale Invoice has modified successfully"));
        // At rate 210 the total is 995 × 210 / 40 = 5223.75, stored as 5224; the receivable
        // becomes 5224 + 50 + 15 = 5289, now debited to the other buyer's code.
        QCOMPARE(f().ledgerRows("SV", 1).mid(0, 2), QStringList({"22-10-001 CR 5224", "11-10-002 DR 5289"}));
        f().verifyLedgerBalanced();
        // The number box moved on: MODIFY again acts on nothing loaded,
        // which is said before any check of the fields.
        type(number, number->text(), form.mskDate);
        QTest::mouseClick(form.cmdModify, Qt::LeftButton);
        QCOMPARE(shown().last(), QString("Invoice # not found, please enter correct invoice #."));

        window.runCommand("mnuDeleteSaleInvoice");
        type(number, "1", form.mskDate);
        QTest::mouseClick(form.cmdDelete, Qt::LeftButton);
        QCOMPARE(shown().last(), QString("Sale Invoice has deleted successfully"));
        // Deleting the invoice also removes every ledger row of SV 1, and the remaining ledger
        // still balances.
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
        // The broker code is filled directly with a code that matches no account, so the broker
        // name stays empty.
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
        // Worked through: brokerage 5 on 10 bags gives a brokerage total of 50, even though the
        // broker account does not exist.
        QCOMPARE(form.txtBrokeryTotal->text(), QString("50"));

        QTest::mouseClick(form.cmdOkay, Qt::LeftButton);
        // The refusal names the missing code. Nothing reaches the invoice table or the party
        // balances, and number 1 is not used up.
        QCOMPARE(shown().last(), QString("Account 99-99-998 does not exist, nothing was saved."));
        QCOMPARE(f().count("SELECT COUNT(*) FROM tblSaleInvoice"), 0);
        QCOMPARE(f().count("SELECT COUNT(*) FROM tblPartyBalance WHERE VoucherNo <> 0"), 0);
        QCOMPARE(number->text(), QString("1"));
        f().verifyLedgerBalanced();

        // The broker picked by name, the same invoice saves and balances.
        type(form.utBrokerName, kBrokerUrdu, form.mskBrokerCode);
        QTest::mouseClick(form.cmdOkay, Qt::LeftButton);
        QCOMPARE(shown().last(), QString("Sale Invoice has saved successfully"));
        // The broker is credited the 50 of brokerage in a single row.
        QCOMPARE(f().ledgerRows("SV", 1).filter("12-10-001"), QStringList({"12-10-001 CR 50"}));
        f().verifyLedgerBalanced();
    }
};

// QTEST_MAIN builds the application object the widgets need and runs every private slot above as a
// test.
QTEST_MAIN(TestSaleForms)
#include "tst_saleforms.moc"
