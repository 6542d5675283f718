// The figures of a loaded sale document on its form: passing through every
// box (Tab after Tab) and MODIFY change neither the document row nor any
// ledger row; a corrected quantity carries the charges kept beside per-unit
// values (the kara invoice keeps its totals), and the ledger follows. A
// figure the computation cannot hold is refused at its box, which keeps the
// focus, and changes nothing.

#include "SaleFormSupport.h"
#include "SaleStoreFixture.h"
#include "support/FormBoxes.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/XpButton.h"
#include "sale/BrokerageInvoiceStore.h"
#include "sale/KaraSaleInvoiceStore.h"
#include "sale/SaleCommands.h"
#include "sale/SaleDealStore.h"
#include "sale/SaleInvoiceStore.h"
#include "sale/frmBrokeryInvoice.h"
#include "sale/frmSaleInvoice.h"
#include "sale/frmSaleKara.h"
#include "sale/frmSaleSodaBook.h"
#include "shell/frmMDICorvans.h"
#include "support/TabThrough.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QTest>

using namespace corvans;
using namespace corvans::test;

namespace {

// Types over a box's value and moves on with Tab, as a user does.
void retype(QLineEdit* box, const QString& text)
{
    // Focus first and select all, so the typed keys replace the whole value instead of adding to
    // it; the closing Tab leaves the box, which is when the form takes the figure, as the checks
    // after each retype rely on.
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
}

// Takes the list by value and returns it sorted, so ledger rows compare without regard to the
// order they are read in and the caller's list stays as it was.
QStringList sorted(QStringList rows)
{
    rows.sort();
    return rows;
}

}  // namespace

// Each test function (and each data row) gets a new session and main window from init, which
// cleanup destroys; a test stores a document through its store, opens a form by menu command,
// loads the document by number, passes or retypes boxes, presses the button, and compares stored
// rows and the message shown.
class TestSaleFormFigures : public QObject {
    Q_OBJECT
    std::unique_ptr<SaleFormSession> m_session;
    // The main window runs the menu commands and holds the child forms opened from them; cleanup
    // resets it before the session.
    std::unique_ptr<frmMDICorvans> m_window;
    // The fixture lives in the session, so it is reachable only between init and cleanup.
    SaleStoreFixture& f() { return m_session->fixture; }
    // Gives an empty string when nothing was shown, otherwise the latest message; unlike shown(),
    // it leaves the list as it is.
    QString lastShown() { return m_session->shown.texts().isEmpty() ? QString() : m_session->shown.last(); }
    // The messages shown since the last look, and the list emptied.
    QString shown()
    {
        // All messages are joined with newlines, so a comparison with a single message also proves
        // that only one was shown; clearing the list makes the next call see only later messages.
        const QString texts = m_session->shown.texts().join(u'\n');
        m_session->shown.clear();
        return texts;
    }

    template <class Form>
    Form& open(const char* command)
    {
        // The command text is the menu name registered in init; childForm then hands back the form
        // of the asked type as a reference.
        m_window->runCommand(QString::fromLatin1(command));
        return m_window->childForm<Form>();
    }
    // The number typed and left for the date: the document loads.
    template <class Form>
    void load(Form& form, int number)
    {
        // The number box is found by object name; "template" is needed because Form is a dependent
        // type. Typing ends by moving to mskDate, which leaves the number box and loads the
        // document.
        type(form.template findChild<QLineEdit*>(QStringLiteral("txtInvoiceNo")), QString::number(number),
             form.mskDate);
    }
    // The document row and its ledger rows, every column.
    QStringList stored(const QString& table, const QString& where, const QVariantList& key,
                       const QString& voucherType, int number)
    {
        // The key binds the placeholders in the WHERE text; the ledger rows of the same voucher
        // type and number follow the document rows, so one list comparison catches a change in any
        // column of either table.
        return storedRows(f().db(), QStringLiteral("SELECT * FROM %1 WHERE %2").arg(table, where), key)
            + storedRows(f().db(),
                         QStringLiteral("SELECT * FROM tblPartyBalance WHERE VoucherType = ? AND VoucherNo = ?"),
                         {voucherType, number});
    }
    // Checks only that each named box was passed: order is not checked and boxes not named may be
    // passed too. A failure names the missing box and the whole route taken.
    void passesEvery(const QStringList& passed, const QStringList& boxes)
    {
        for (const QString& box : boxes)
            QVERIFY2(passed.contains(box), qPrintable(box + QStringLiteral(" not passed: ") + passed.join(u' ')));
    }

    // 50 bags of moong at 200 on 995 net (total 4975): bag price 2.5 (125),
    // brokerage 10 (500), discount 2.5 % (12), loading 0.3 (15), munshiana
    // 50; receivable 5165.
    void storeWorkedSaleInvoice() { storeSaleInvoice("50", "125", "500", "12", "15"); }

    // The same goods with these totals stored.
    void storeSaleInvoice(const char* quantity, const char* bagTotal, const char* brokeryTotal,
                          const char* discountTotal, const char* loadingTotal)
    {
        // Only the quantity and the four totals vary; the rate (200) and munshiana (50) are fixed.
        // A refusal from save fails the test with the store's message, and since QVERIFY2 sits in
        // a helper it returns only from here.
        sale::SaleInvoice i;
        i.saleType = sale::kMoong;
        fillWorkedInvoice(i, openDay());
        i.vehicleNo = QStringLiteral("LES-123");
        i.setItem({kMoongItem, kMoongUrdu, 40, QStringLiteral("22-10-001")});
        i.quantity = dec(quantity);
        i.rate = 200;
        i.bardanaPrice.total = dec(bagTotal);
        i.brokery.total = dec(brokeryTotal);
        i.discount.total = dec(discountTotal);
        i.loading.total = dec(loadingTotal);
        i.munshiana = 50;
        // The invoice is saved as its loaded form gives it; save yields a refusal only when it
        // does not store.
        const auto refusal = sale::SaleInvoiceStore(f().db(), kUser, openDay()).save(sale::saleInvoiceLoaded(i));
        QVERIFY2(!refusal, refusal ? qPrintable(refusal->message) : "");
    }

    // The worked kara invoice (SaleFormDriving.h).
    void storeKaraInvoice()
    {
        // A refusal here fails the test with the store's message.
        const auto refusal = sale::KaraSaleInvoiceStore(f().db(), kUser, openDay())
                                 .save(sale::karaInvoiceLoaded(workedKaraInvoice(openDay())));
        QVERIFY2(!refusal, refusal ? qPrintable(refusal->message) : "");
    }

    // 100 units: buyer brokerage 250 (2.5 a unit) less a discount of 5
    // (2 %), seller brokerage 230 (2.3 a unit); income 475.
    void storeBrokerageInvoice() { storeBrokerageInvoice("100", "250", "5", "230"); }

    // Income works out as buyer total less discount plus seller total: 250 - 5 + 230 = 475.
    void storeBrokerageInvoice(const char* quantity, const char* buyerTotal, const char* discountTotal,
                               const char* sellerTotal)
    {
        sale::BrokerageInvoice b;
        // Numbered one past the rows already stored, so a first call gets 1 and a second call gets
        // 2, as the brokerage test relies on.
        b.invoiceNo = f().count("SELECT COUNT(*) FROM tblBrokeryInvoice") + 1;
        b.vDate = openDay();
        b.vehicleNo = QStringLiteral("MNA-4");
        b.buyerCode = kBuyer;
        b.buyerName = kBuyerUrdu;
        b.sellerCode = kSeller;
        b.sellerName = kSellerUrdu;
        b.itemCode = kMoongItem;
        b.itemName = kMoongUrdu;
        b.incomeCode = kExpense;
        b.incomeName = kExpenseUrdu;
        b.quantity = dec(quantity);
        // A fixed rate of 5000 a unit.
        b.rate = 5000;
        b.brokeryBuyerTotal = dec(buyerTotal);
        b.discountTotal = dec(discountTotal);
        b.brokerySellerTotal = dec(sellerTotal);
        const auto refusal = sale::BrokerageInvoiceStore(f().db(), kUser, openDay())
                                 .save(sale::brokerageInvoiceLoaded(b));
        QVERIFY2(!refusal, refusal ? qPrintable(refusal->message) : "");
    }

    // Deal number 1: 120 bags at 5400 with a pRate of 5350, the figures the deal tests expect back
    // on the form and in the table.
    void storeDeal()
    {
        sale::SaleDeal d;
        d.invoiceNo = 1;
        d.vDate = openDay();
        d.brokerCode = kBroker;
        d.buyerCode = kBuyer;
        d.itemCode = kMoongItem;
        d.quantity = 120;
        d.rate = 5400;
        d.pRate = 5350;
        d.loading = QStringLiteral("لوڈنگ");
        d.remarks = QStringLiteral("نقد");
        const auto refusal = sale::SaleDealStore(f().db(), kUser, openDay()).save(d);
        QVERIFY2(!refusal, refusal ? qPrintable(refusal->message) : "");
    }

private slots:
    // A new session and window for each test; showActive must succeed before any form is opened on
    // the window.
    void init()
    {
        m_session = std::make_unique<SaleFormSession>();
        m_window = std::make_unique<frmMDICorvans>();
        registerSaleCommands(*m_window);
        QVERIFY(showActive(m_window.get()));
    }
    // The window is destroyed before the session, the reverse of the order init creates them in.
    void cleanup()
    {
        m_window.reset();
        m_session.reset();
    }

    // Totals on 3 bags that their per-bag values (three decimals) would not
    // give back: bag price 100 (33.333), brokerage 1000 (333.333), discount
    // 15 (1.5 %), loading 10 (3.333, which would give 9.999).
    void saleInvoicePassedThroughStaysAsStored()
    {
        // On 3 bags the receivable is 4975 + 100 + 10 + 50 = 5135, and the 21-10-001 debit is
        // brokerage plus discount, 1000 + 15 = 1015; debits and credits both come to 6150.
        storeSaleInvoice("3", "100", "1000", "15", "10");
        const auto snapshot = [&] {
            return stored(QStringLiteral("tblSaleInvoice"), QStringLiteral("VoucherType = ? AND InvoiceNo = ?"),
                          {QStringLiteral("SV"), 1}, QStringLiteral("SV"), 1);
        };
        // Taken straight after storing, before any form touches the invoice.
        const QStringList before = snapshot();
        QCOMPARE(sorted(f().ledgerRows("SV", 1)),
                 sorted({"22-10-001 CR 4975", "11-10-001 DR 5135", "20-10-011 CR 50", "20-10-018 CR 15",
                         "20-10-015 CR 100", "20-10-016 CR 10", "12-10-001 CR 1000", "21-10-001 DR 1015"}));

        auto& form = open<frmSaleInvoice>("mnuModifySaleInvoice");
        load(form, 1);
        // The per-bag loading shows 10 / 3 to three decimals, while the total box must still show
        // 10 after being passed.
        QCOMPARE(form.txtLoading->text(), QString("3.333"));
        QCOMPARE(form.txtReceivable->text(), QString("5135"));
        // The route to the MODIFY button, returned as the names of the boxes passed.
        const QStringList passed = tabThrough(form.cmdModify);
        passesEvery(passed, {"txtQuantity", "txtRate", "txtWeight", "txtBardana", "txtBardanaPrice",
                             "txtBardanaTotal", "txtBrokery", "txtBrokeryTotal", "txtDiscount", "txtDiscountTotal",
                             "txtLoading", "txtLoadingTotal", "txtMunshiana", "utIncomeName", "mskIncomeCode"});
        QCOMPARE(form.txtLoadingTotal->text(), QString("10"));
        QCOMPARE(form.txtReceivable->text(), QString("5135"));

        // The message alone does not prove it; the equal snapshot shows MODIFY rewrote nothing in
        // any column.
        QTest::mouseClick(form.cmdModify, Qt::LeftButton);
        QCOMPARE(lastShown(), QString("Sale Invoice has modified successfully"));
        QCOMPARE(snapshot(), before);
        f().verifyLedgerBalanced();
    }

    // 50 bags corrected to 60: bag price 150, brokerage 600, discount 2.4 %
    // of it 14, loading 18; receivable 4975 + 150 + 18 + 50 = 5193.
    void saleInvoiceQuantityCorrected()
    {
        storeWorkedSaleInvoice();
        auto& form = open<frmSaleInvoice>("mnuModifySaleInvoice");
        load(form, 1);
        // The goods total 4975 does not change with the bag count, so the receivable grows only by
        // the bag price and loading: 125 becomes 150 and 15 becomes 18.
        retype(form.txtQuantity, "60");
        QCOMPARE(form.txtBardanaTotal->text(), QString("150"));
        QCOMPARE(form.txtBrokeryTotal->text(), QString("600"));
        // The stored 12 on 500 gives 2.4 %, and 2.4 % of 600 is 14.4, shown as 14.
        QCOMPARE(form.txtDiscountTotal->text(), QString("14"));
        QCOMPARE(form.txtLoadingTotal->text(), QString("18"));
        QCOMPARE(form.txtReceivable->text(), QString("5193"));
        tabThrough(form.cmdModify);
        QCOMPARE(form.txtReceivable->text(), QString("5193"));

        QTest::mouseClick(form.cmdModify, Qt::LeftButton);
        QCOMPARE(lastShown(), QString("Sale Invoice has modified successfully"));
        // The 21-10-001 debit becomes brokerage plus discount, 600 + 14 = 614.
        QCOMPARE(sorted(f().ledgerRows("SV", 1)),
                 sorted({"22-10-001 CR 4975", "11-10-001 DR 5193", "20-10-011 CR 50", "20-10-018 CR 14",
                         "20-10-015 CR 150", "20-10-016 CR 18", "12-10-001 CR 600", "21-10-001 DR 614"}));
        // The stored row holds the new quantity and the new totals, not the old ones.
        QCOMPARE(f().count("SELECT COUNT(*) FROM tblSaleInvoice WHERE VoucherType = 'SV' AND InvoiceNo = 1 AND "
                           "Quantity = 60 AND BardanaPrice = 150 AND Brokery = 600 AND Discount = 14 AND Loading = 18"),
                 1);
        f().verifyLedgerBalanced();
    }

    // ENTER: totals typed on 50 bags (bag price 125, brokerage 500, loading
    // 15) stand while the boxes after them are passed, and follow their
    // per-bag values when the quantity becomes 60.
    void typedTotalsFollowACorrectedQuantity()
    {
        auto& form = open<frmSaleInvoice>("mnuEnterSaleInvoice");
        // Focus goes from the sale type box to the voucher type box before anything is typed.
        form.cmbSaleType->setFocus();
        form.txtVoucherType->setFocus();
        type(form.utBuyerName, kBuyerUrdu, form.mskBuyerCode);
        type(form.utBrokerName, kBrokerUrdu, form.mskBrokerCode);
        type(form.utItemName, kMoongUrdu, form.mskItemCode);
        type(form.txtQuantity, "50", form.txtRate);
        type(form.txtRate, "200", form.txtWeight);
        type(form.txtWeight, "1000", form.txtBardana);
        type(form.txtBardana, "5", form.txtBardanaPrice);
        // The totals are typed straight into the total boxes; the per-bag values are derived from
        // them, as the brokerage check below shows: 500 / 50 = 10.
        type(form.txtBardanaTotal, "125", form.txtBrokery);
        type(form.txtBrokeryTotal, "500", form.txtDiscount);
        type(form.txtDiscount, "2.5", form.txtDiscountTotal);
        type(form.txtLoadingTotal, "15", form.txtMunshiana);
        type(form.txtMunshiana, "50", form.txtReceivable);
        type(form.utIncomeName, kExpenseUrdu, form.mskIncomeCode);
        // Receivable 5165 = 4975 + 125 + 15 + 50, brokerage and discount not entering it.
        QCOMPARE(form.txtBrokery->text(), QString("10"));
        QCOMPARE(form.txtReceivable->text(), QString("5165"));

        retype(form.txtQuantity, "60");
        tabThrough(form.cmdOkay);
        QCOMPARE(form.txtBardanaTotal->text(), QString("150"));
        QCOMPARE(form.txtBrokeryTotal->text(), QString("600"));
        // Here the percent was typed as 2.5, so on 600 the discount is 15, not the 14 of the
        // modify test.
        QCOMPARE(form.txtDiscountTotal->text(), QString("15"));
        QCOMPARE(form.txtLoadingTotal->text(), QString("18"));
        QCOMPARE(form.txtReceivable->text(), QString("5193"));
        QTest::mouseClick(form.cmdOkay, Qt::LeftButton);
        QCOMPARE(lastShown(), QString("Sale Invoice has saved successfully"));
        // The 21-10-001 debit is 600 + 15 = 615.
        QCOMPARE(sorted(f().ledgerRows("SV", 1)),
                 sorted({"22-10-001 CR 4975", "11-10-001 DR 5193", "20-10-011 CR 50", "20-10-018 CR 15",
                         "20-10-015 CR 150", "20-10-016 CR 18", "12-10-001 CR 600", "21-10-001 DR 615"}));
        f().verifyLedgerBalanced();
    }

    // A sale invoice entered under a deal's number takes the deal's 120 bags
    // as a changed quantity: a brokerage total typed on 50 bags (10 a bag)
    // follows to 1200.
    void dealQuantityCarriesTypedTotals()
    {
        storeDeal();
        auto& form = open<frmSaleInvoice>("mnuEnterSaleInvoice");
        auto* number = form.findChild<QLineEdit*>(QStringLiteral("txtInvoiceNo"));
        form.cmbSaleType->setFocus();
        form.txtVoucherType->setFocus();
        // The number box already shows 1 before anything is typed.
        QCOMPARE(number->text(), QString("1"));
        type(form.txtQuantity, "50", form.txtRate);
        // A typed brokerage total of 500 on 50 bags makes 10 a bag.
        type(form.txtBrokeryTotal, "500", form.txtDiscount);
        QCOMPARE(form.txtBrokery->text(), QString("10"));
        // Typing the deal's number and leaving the box brings in its quantity and rate.
        type(number, "1", form.mskDate);
        QCOMPARE(form.txtQuantity->text(), QString("120"));
        QCOMPARE(form.txtRate->text(), QString("5400"));
        // 10 a bag on the deal's 120 bags gives 1200.
        QCOMPARE(form.txtBrokeryTotal->text(), QString("1200"));
    }

    // The kara invoice keeps its totals when the quantity changes: passed
    // through or with 60 bags, its rows stay.
    void karaPassedThroughAndQuantityCorrected()
    {
        storeKaraInvoice();
        const auto snapshot = [&] {
            return stored(QStringLiteral("tblSaleInvoice"), QStringLiteral("Type = 'KARA' AND InvoiceNo = ?"), {1},
                          QStringLiteral("SV"), 1);
        };
        const QStringList before = snapshot();
        // The 11-10-001 debit is 59700 plus loading 15, and 21-10-001 is brokerage 500 plus
        // discount 12; both sides come to 60227.
        const QStringList rows = {"20-10-003 CR 59700", "11-10-001 DR 59715", "20-10-018 CR 12",
                                  "20-10-016 CR 15",    "12-10-001 CR 500",   "21-10-001 DR 512"};
        QCOMPARE(sorted(f().ledgerRows("SV", 1)), sorted(rows));

        auto& form = open<frmSaleKara>("mnuModifySaleKara");
        load(form, 1);
        // The per-bag loading, 0.3, shows on the loaded form.
        QCOMPARE(form.txtLoading->text(), QString("0.3"));
        passesEvery(tabThrough(form.cmdModify),
                    {"txtQuantity", "txtBrokery", "txtBrokeryTotal", "txtDiscount", "txtDiscountTotal",
                     "txtLoading", "txtLoadingTotal", "utIncomeName"});
        QTest::mouseClick(form.cmdModify, Qt::LeftButton);
        QCOMPARE(lastShown(), QString("Sale Kara Invoice has modified successfully"));
        QCOMPARE(snapshot(), before);

        // The returned reference is not kept; load works on the same form reference as the first
        // pass.
        open<frmSaleKara>("mnuModifySaleKara");
        load(form, 1);
        retype(form.txtQuantity, "60");
        tabThrough(form.cmdModify);
        // Unlike the sale invoice, the totals stay at 500 and 15 with 60 bags, so the ledger rows
        // stay as they were.
        QCOMPARE(form.txtBrokeryTotal->text(), QString("500"));
        QCOMPARE(form.txtLoadingTotal->text(), QString("15"));
        QTest::mouseClick(form.cmdModify, Qt::LeftButton);
        QCOMPARE(lastShown(), QString("Sale Kara Invoice has modified successfully"));
        QCOMPARE(sorted(f().ledgerRows("SV", 1)), sorted(rows));
        // Only the quantity changes in the stored row.
        QCOMPARE(f().count("SELECT COUNT(*) FROM tblSaleInvoice WHERE Type = 'KARA' AND InvoiceNo = 1 AND "
                           "Quantity = 60 AND Brokery = 500 AND Loading = 15"),
                 1);
        f().verifyLedgerBalanced();
    }

    // Passed through, the brokerage invoice stays (3 units with a buyer
    // total of 100 and a seller total of 50, which 33.333 and 16.667 a unit
    // would not give back); 100 units corrected to 120 make the buyer
    // brokerage 300 less 6 (2 %), the seller's 276, the income 570.
    void brokeragePassedThroughAndQuantityCorrected()
    {
        storeBrokerageInvoice();
        // Stored second, so it gets number 2.
        storeBrokerageInvoice("3", "100", "0", "50");
        const auto snapshot = [&] {
            return stored(QStringLiteral("tblBrokeryInvoice"), QStringLiteral("InvoiceNo = ?"), {2},
                          QStringLiteral("BI"), 2);
        };
        const QStringList before = snapshot();
        // Invoice 1 debits the buyer with 250 - 5 = 245 and the seller with 230, and credits
        // income with 475.
        QCOMPARE(sorted(f().ledgerRows("BI", 1)),
                 sorted({"11-10-001 DR 245", "10-10-001 DR 230", "21-10-001 CR 475"}));
        QCOMPARE(sorted(f().ledgerRows("BI", 2)),
                 sorted({"11-10-001 DR 100", "10-10-001 DR 50", "21-10-001 CR 150"}));

        auto& form = open<frmBrokeryInvoice>("mnuModifyBrokeryInvoice");
        load(form, 2);
        // 100 / 3 to three decimals on the form, while the stored total of 100 must stand after
        // MODIFY.
        QCOMPARE(form.txtBrokeryBuyer->text(), QString("33.333"));
        passesEvery(tabThrough(form.cmdModify),
                    {"txtQuantity", "txtRate", "txtBrokeryBuyer", "txtBrokeryBuyerTotal", "txtDiscount",
                     "txtDiscountTotal", "txtBrokerySeller", "txtBrokerySellerTotal", "utIncomeName"});
        QTest::mouseClick(form.cmdModify, Qt::LeftButton);
        QCOMPARE(lastShown(), QString("Brokery Invoice has modified successfully"));
        QCOMPARE(snapshot(), before);

        open<frmBrokeryInvoice>("mnuModifyBrokeryInvoice");
        load(form, 1);
        // On 120 units: buyer 2.5 × 120 = 300, discount 2 % of 300 = 6, seller 2.3 × 120 = 276,
        // income 300 - 6 + 276 = 570.
        retype(form.txtQuantity, "120");
        tabThrough(form.cmdModify);
        QCOMPARE(form.txtBrokeryBuyerTotal->text(), QString("300"));
        QCOMPARE(form.txtDiscountTotal->text(), QString("6"));
        QCOMPARE(form.txtBrokerySellerTotal->text(), QString("276"));
        QCOMPARE(form.txtIncome->text(), QString("570"));
        QTest::mouseClick(form.cmdModify, Qt::LeftButton);
        QCOMPARE(lastShown(), QString("Brokery Invoice has modified successfully"));
        // The buyer's debit follows as 300 - 6 = 294.
        QCOMPARE(sorted(f().ledgerRows("BI", 1)),
                 sorted({"11-10-001 DR 294", "10-10-001 DR 276", "21-10-001 CR 570"}));
        f().verifyLedgerBalanced();
    }

    // A figure whose computation outgrows the exact decimal type (a percent
    // of 35 digits on a brokerage of 99999) is refused by the figure rule
    // naming the box just left: the focus goes back to it and no other box
    // changes. MODIFY then refuses the same way and writes nothing; a figure
    // put right is taken. The sale invoice's boxes take fewer digits than
    // that, but a text the box holds is refused alike.
    void overflowRefusedAtTheBox_data()
    {
        QTest::addColumn<QString>("form");
        // An empty value means no brokerage total is typed first, as for the per-unit rows.
        QTest::addColumn<QString>("brokerageBox");  // set to 99999 first
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("corrected");
        QTest::addColumn<QString>("totalBox");  // the total the corrected figure gives
        QTest::addColumn<QString>("total");
        // Builds the full refusal text from the caption of the box.
        const auto tooLong = [](const char* caption) {
            return QString::fromLatin1(caption)
                + QStringLiteral(" is too long, the program keeps at most 15 significant digits.");
        };
        const QString nines35(35, u'9');
        const QString nines37(37, u'9');
        // 5 % of 99999 is 4999.95: 5000.
        QTest::newRow("sale discount percent") << "sale" << "txtBrokeryTotal" << "txtDiscount" << nines35
                                               << tooLong("DISCOUNT") << "5" << "txtDiscountTotal" << "5000";
        // 3 a bag on the worked 50 bags gives 150.
        QTest::newRow("sale brokerage per bag") << "sale" << "" << "txtBrokery" << nines37 << tooLong("BROKERY")
                                                << "3" << "txtBrokeryTotal" << "150";
        QTest::newRow("kara discount percent") << "kara" << "txtBrokeryTotal" << "txtDiscount" << nines35
                                               << tooLong("DISCOUNT") << "5" << "txtDiscountTotal" << "5000";
        QTest::newRow("brokerage discount percent") << "brokerage" << "txtBrokeryBuyerTotal" << "txtDiscount"
                                                    << nines35 << tooLong("DISCOUNT") << "5" << "txtDiscountTotal"
                                                    << "5000";
        // 3 a unit on the worked 100 units gives 300.
        QTest::newRow("brokerage seller per unit") << "brokerage" << "" << "txtBrokerySeller" << nines37
                                                   << tooLong("BROKERY SELLER") << "3" << "txtBrokerySellerTotal"
                                                   << "300";
    }
    void overflowRefusedAtTheBox()
    {
        QFETCH(QString, form);
        QFETCH(QString, brokerageBox);
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        // Points at whichever form the row names; inside each branch the local f names that form
        // and hides the fixture accessor f().
        SaleDocumentForm* doc = nullptr;
        QString table, where, voucherType, modified;
        // Every row works on document number 1.
        const int number = 1;
        if (form == "sale") {
            storeWorkedSaleInvoice();
            auto& f = open<frmSaleInvoice>("mnuModifySaleInvoice");
            load(f, 1);
            doc = &f;
            table = QStringLiteral("tblSaleInvoice");
            where = QStringLiteral("VoucherType = 'SV' AND InvoiceNo = ?");
            voucherType = QStringLiteral("SV");
            modified = QStringLiteral("Sale Invoice has modified successfully");
        } else if (form == "kara") {
            storeKaraInvoice();
            auto& f = open<frmSaleKara>("mnuModifySaleKara");
            load(f, 1);
            doc = &f;
            table = QStringLiteral("tblSaleInvoice");
            where = QStringLiteral("Type = 'KARA' AND InvoiceNo = ?");
            voucherType = QStringLiteral("SV");
            modified = QStringLiteral("Sale Kara Invoice has modified successfully");
        } else {
            storeBrokerageInvoice();
            auto& f = open<frmBrokeryInvoice>("mnuModifyBrokeryInvoice");
            load(f, 1);
            doc = &f;
            table = QStringLiteral("tblBrokeryInvoice");
            where = QStringLiteral("InvoiceNo = ?");
            voucherType = QStringLiteral("BI");
            modified = QStringLiteral("Brokery Invoice has modified successfully");
        }
        // Taken after loading and before any box is typed into.
        const QStringList before = stored(table, where, {number}, voucherType, number);
        const auto boxNamed = [doc](const QString& name) { return doc->findChild<QLineEdit*>(name); };
        // The brokerage total is set to 99999 and left for the box under test, so the percent rows
        // compute on it.
        if (!brokerageBox.isEmpty())
            test::type(boxNamed(brokerageBox), QStringLiteral("99999"), boxNamed(box));
        // Also empties the message list, so the next check sees only the refusal.
        QCOMPARE(shown(), QString());
        QLineEdit* bad = boxNamed(box);
        // In every row the typing leaves the bad box for txtDiscountTotal; the refusal must bring
        // focus back.
        QLineEdit* next = boxNamed(QStringLiteral("txtDiscountTotal"));
        // The texts of every box except the bad one, to show the refusal changes nothing else.
        const auto others = boxTexts(*doc, bad);

        test::type(bad, text, next);
        QCOMPARE(shown(), message);
        QCOMPARE(QApplication::focusWidget(), bad);
        // The refused text stays in the box as typed.
        QCOMPARE(bad->text(), text);
        QCOMPARE(boxTexts(*doc, bad), others);

        // One press of MODIFY: the box is left again and refuses again; the
        // button does not act.
        QTest::mouseClick(doc->cmdModify, Qt::LeftButton);
        // The click leaves the bad box again, so exactly one refusal is shown and focus returns to
        // it.
        QCOMPARE(shown(), message);
        QCOMPARE(QApplication::focusWidget(), bad);
        QCOMPARE(boxTexts(*doc, bad), others);
        // Nothing reached the document or the ledger.
        QCOMPARE(stored(table, where, {number}, voucherType, number), before);
        f().verifyLedgerBalanced();

        // Put right, the figure is taken and its total follows.
        QFETCH(QString, corrected);
        QFETCH(QString, totalBox);
        // The corrected figure is typed and left for its total box, which then shows the row's
        // expected total.
        test::type(bad, corrected, boxNamed(totalBox));
        QCOMPARE(shown(), QString());
        QTEST(boxNamed(totalBox)->text(), "total");
        // After passing the remaining boxes, MODIFY saves and shows only its success message.
        tabThrough(doc->cmdModify);
        QTest::mouseClick(doc->cmdModify, Qt::LeftButton);
        QCOMPARE(shown(), modified);
        f().verifyLedgerBalanced();
    }

    // A deal computes nothing: passed through it stays; a corrected quantity
    // is stored as typed.
    void dealPassedThroughAndCorrected()
    {
        storeDeal();
        const auto snapshot = [&] {
            // Only the deal row; no ledger rows are compared here.
            return storedRows(f().db(), QStringLiteral("SELECT * FROM tblSaleSodaBook WHERE InvoiceNo = 1"));
        };
        const QStringList before = snapshot();
        auto& form = open<frmSaleSodaBook>("mnuModifySaleSodaBook");
        load(form, 1);
        passesEvery(tabThrough(form.cmdModify), {"txtQuantity", "txtRate", "txtPRate", "utLoading", "utRemarks"});
        QTest::mouseClick(form.cmdModify, Qt::LeftButton);
        QCOMPARE(lastShown(), QString("Soda Book has modified successfully"));
        QCOMPARE(snapshot(), before);

        open<frmSaleSodaBook>("mnuModifySaleSodaBook");
        load(form, 1);
        // Quantity 120 becomes 130.
        retype(form.txtQuantity, "130");
        tabThrough(form.cmdModify);
        QTest::mouseClick(form.cmdModify, Qt::LeftButton);
        QCOMPARE(lastShown(), QString("Soda Book has modified successfully"));
        // Only the quantity changed; the rate and pRate are stored as they were.
        QCOMPARE(f().count("SELECT COUNT(*) FROM tblSaleSodaBook WHERE InvoiceNo = 1 AND Quantity = 130 AND "
                           "Rate = 5400 AND PRate = 5350"),
                 1);
    }
};

// Builds the application and runs every private slot as a test; the moc include is needed because
// the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestSaleFormFigures)
#include "tst_saleformfigures.moc"
