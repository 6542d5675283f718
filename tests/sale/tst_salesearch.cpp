// The sale-invoice search through its menu command, on each engine: the grid
// lists the invoices of the period (all of them, or those of a buyer and an
// item by their Urdu names, typed text searched as typed with "%" and "_" as
// wildcards), a row picked goes into the invoice fields, and PRINT reprints
// the invoice of that type and number.

#include "SaleReportFixture.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/SearchGrid.h"
#include "platform/forms/XpButton.h"
#include "platform/report/PageText.h"
#include "reports/InvoiceSearch.h"
#include "reports/frmInvoiceSearch.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace corvans;
using namespace corvans::test;
using reports::frmInvoiceSearch;

namespace {

const QString kMissingNumber = QStringLiteral("Invoice # is missing, please search invoice #.");

// The grid's rows as "TYPE|INVOICE #|DATE|CODE", its captions.
QStringList gridRows(const forms::SearchGrid* grid)
{
    QStringList rows;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList cells;
        for (const QString& caption : reports::kInvoiceSearchCaptions)
            cells << grid->cellText(r, caption);
        rows << cells.join(u'|');
    }
    return rows;
}

const QString kSv1 = QStringLiteral("SV|1|01/07/2025|11-10-001");
const QString kSvc1 = QStringLiteral("SVC|1|15/08/2025|11-10-002");
const QString kSv2 = QStringLiteral("SV|2|30/09/2025|11-10-001");
const QString kSv4 = QStringLiteral("SV|4|30/06/2026|11-10-003");
const QString kKara6 = QStringLiteral("|6|10/10/2025|11-10-002");

}  // namespace

class TestSaleSearch : public QObject {
    Q_OBJECT
    std::unique_ptr<SaleReportFixture> f;

    frmInvoiceSearch* open()
    {
        f->window->runCommand(QStringLiteral("mnuViewSaleInvoice"));
        QApplication::processEvents();
        return f->shownForm<frmInvoiceSearch>();
    }

    // A button gets the focus and is clicked, as a mouse does.
    static void press(forms::XpButton* button)
    {
        button->setFocus();
        QApplication::processEvents();
        button->click();
    }

    // The search over the fixture year with the option and names given.
    static void search(frmInvoiceSearch* form, bool all, const QString& party, const QString& item,
                       const QString& to = QStringLiteral("30/06/2026"))
    {
        (all ? form->optSaleInvoiceAll : form->optSaleInvoice)->click();
        form->party.name->setEditText(party);
        form->item.name->setEditText(item);
        form->dates.to->setMaskedText(to);
        press(form->cmdSearch);
    }

    // A click on a row of the grid.
    static void clickRow(frmInvoiceSearch* form, int row)
    {
        QTableView* view = form->dg->view();
        const QRect cell = view->visualRect(view->model()->index(row, 1));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    }

    report::frmViewReport* printed()
    {
        const auto open = SaleReportFixture::viewers();
        return open.size() == 1 ? open.first() : nullptr;
    }

private slots:
    void init()
    {
        f = std::make_unique<SaleReportFixture>();
        QVERIFY(f->showWindow());
        f->saveFixtureYear();
    }
    void cleanup()
    {
        SaleReportFixture::closeViewers();
        f.reset();
    }

    void gridFill_data()
    {
        QTest::addColumn<bool>("all");
        QTest::addColumn<QString>("party");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("rows");
        const QString yearEnd = QStringLiteral("30/06/2026");
        const QStringList everyInvoice = {kSv1, kSvc1, kSv2, kSv4, kKara6};
        QTest::newRow("all, kara too, names ignored")
            << true << QString::fromUtf8("کراچی") << "" << yearEnd << everyInvoice;
        QTest::newRow("by names, both empty") << false << "" << "" << yearEnd << everyInvoice;
        QTest::newRow("part of a buyer's name")
            << false << QString::fromUtf8("کراچی") << "" << yearEnd << QStringList{kSv1, kSv2};
        QTest::newRow("buyer and item")
            << false << QString::fromUtf8("عثمان") << QString::fromUtf8("مونگ") << yearEnd
            << QStringList{kSvc1, kKara6};
        QTest::newRow("item only") << false << "" << QString::fromUtf8("چنا") << yearEnd << QStringList{kSv2};
        QTest::newRow("apostrophe as typed") << false << kQuoteUrdu << "" << yearEnd << QStringList{kSv4};
        QTest::newRow("percent is a wildcard") << false << "%" << "%" << yearEnd << everyInvoice;
        QTest::newRow("underscore is one character")
            << false << QString::fromUtf8("کر_چی") << "" << yearEnd << QStringList{kSv1, kSv2};
        QTest::newRow("no name matches") << false << QString::fromUtf8("لاہور") << "" << yearEnd << QStringList{};
        QTest::newRow("to the first day") << true << "" << "" << "01/07/2025" << QStringList{kSv1};
    }
    void gridFill()
    {
        QFETCH(bool, all);
        QFETCH(QString, party);
        QFETCH(QString, item);
        QFETCH(QString, to);
        QFETCH(QStringList, rows);
        frmInvoiceSearch* form = open();
        QVERIFY(form);
        QCOMPARE(form->dates.from->maskedText(), QStringLiteral("01/07/2025"));
        search(form, all, party, item, to);
        QVERIFY2(f->shown.texts().isEmpty(), qPrintable(f->shown.last()));
        QCOMPARE(gridRows(form->dg), rows);
        QCOMPARE(ReportStartDate, QDate(2025, 7, 1));
        QVERIFY(form->cmdSearch->xpEnabled());
        QCOMPARE(QApplication::focusWidget(), form->cmdSearch);
        QCOMPARE(form->dg->columns().size(), 4);
        QCOMPARE(form->dg->columns()[1].caption, QStringLiteral("INVOICE #"));
    }

    // A picked row goes into the invoice fields and PRINT reprints that
    // invoice; a typed number prints with the type of the last pick.
    void pickAndReprint()
    {
        frmInvoiceSearch* form = open();
        QCOMPARE(form->txtVoucherType->text(), QStringLiteral("SV"));
        search(form, true, "", "");
        QCOMPARE(form->dg->rowCount(), 5);
        clickRow(form, 1);  // SVC 1
        QCOMPARE(form->txtVoucherType->text(), QStringLiteral("SVC"));
        QCOMPARE(form->txtInvoiceNo->text(), QStringLiteral("1"));
        QCOMPARE(form->mskDate->maskedText(), QStringLiteral("15/08/2025"));
        QCOMPARE(form->party.code->maskedText(), kOtherBuyerCode);
        QCOMPARE(form->party.name->currentText(), QString::fromUtf8("عثمان اینڈ سنز"));
        QCOMPARE(QApplication::focusWidget(), form->party.code);

        press(form->cmdPrint);
        report::frmViewReport* viewer = printed();
        QVERIFY2(viewer, qPrintable(f->shown.texts().join(u'\n')));
        QCOMPARE(viewer->windowTitle(), QStringLiteral("SALE INVOICE"));
        viewer->report()->layoutAll();
        QCOMPARE(viewer->report()->rowCount(), 1);
        const report::Page& page = viewer->report()->page(0);
        QCOMPARE(report::textRightOf(page, QStringLiteral("INVOICE #:")), QStringLiteral("1"));
        QCOMPARE(report::textRightOf(page, QStringLiteral("QUANTITY:")), QStringLiteral("7"));
        QCOMPARE(report::textRightOf(page, QStringLiteral("PARTY NAME:")), QStringLiteral("USMAN & SONS"));
        QVERIFY(form->cmdPrint->xpEnabled());
        QTRY_COMPARE(QApplication::focusWidget(), form->cmdPrint);
        SaleReportFixture::closeViewers();

        // Number 4 typed after the SVC pick: there is no SVC 4.
        form->txtInvoiceNo->setText(QStringLiteral("4"));
        press(form->cmdPrint);
        QVERIFY(printed());
        QCOMPARE(printed()->report()->rowCount(), 0);
        SaleReportFixture::closeViewers();

        // Another row, taken by Enter in the grid: SV 4.
        form->dg->setCurrentRow(3);
        form->dg->view()->setFocus();
        QTest::keyClick(form->dg->view(), Qt::Key_Return);
        QCOMPARE(form->txtVoucherType->text(), QStringLiteral("SV"));
        QCOMPARE(form->party.name->currentText(), kQuoteUrdu);
        press(form->cmdPrint);
        QVERIFY(printed());
        printed()->report()->layoutAll();
        QCOMPARE(report::textRightOf(printed()->report()->page(0), QStringLiteral("QUANTITY:")), QStringLiteral("3"));
        QVERIFY(f->shown.texts().isEmpty());
    }

    // A kara invoice has no voucher type; its row reprints the kara invoice,
    // not the sale invoice of that number.
    void karaRowReprintsTheKaraInvoice()
    {
        frmInvoiceSearch* form = open();
        search(form, true, "", "");
        clickRow(form, 4);
        QCOMPARE(form->txtVoucherType->text(), QString());
        QCOMPARE(form->txtInvoiceNo->text(), QStringLiteral("6"));
        press(form->cmdPrint);
        QVERIFY(printed());
        printed()->report()->layoutAll();
        const report::Page& page = printed()->report()->page(0);
        QVERIFY2(page.allText().contains(QStringLiteral("KARA SALE INVOICE")), qPrintable(report::pageDump(page)));
        QCOMPARE(report::textRightOf(page, QStringLiteral("QUANTITY:")), QStringLiteral("15"));
    }

    // Without a number PRINT says so once, puts the focus in date from and
    // prints nothing; choosing "SALE INVOICE" empties the picked number and
    // date.
    void printNeedsANumber()
    {
        frmInvoiceSearch* form = open();
        press(form->cmdPrint);
        QCOMPARE(f->shown.texts(), QStringList{kMissingNumber});
        QCOMPARE(QApplication::focusWidget(), form->dates.from);
        QVERIFY(!printed());

        search(form, true, "", "");
        clickRow(form, 0);
        QCOMPARE(form->txtInvoiceNo->text(), QStringLiteral("1"));
        form->optSaleInvoice->click();
        QCOMPARE(form->txtInvoiceNo->text(), QString());
        QCOMPARE(form->mskDate->maskedText(), QStringLiteral("__/__/____"));
        QCOMPARE(form->txtVoucherType->text(), QStringLiteral("SV"));
        form->cmdPrint->click();  // the keyboard path: no focus check before it
        QCOMPARE(f->shown.texts(), (QStringList{kMissingNumber, kMissingNumber}));
        QVERIFY(!printed());
    }

    // Esc in the party name opens the account search; a key in it takes the
    // account back into the name and code.
    void accountSearchPicksTheParty()
    {
        frmInvoiceSearch* form = open();
        form->party.name->setFocus();
        form->party.name->setEditText(QString::fromUtf8("عثمان"));
        QTest::keyClick(form->party.name, Qt::Key_Escape);
        QVERIFY(form->dgSearch->isVisible());
        QCOMPARE(form->dgSearch->rowCount(), 1);
        QTest::keyClick(form->dgSearch->view(), Qt::Key_A);
        QCOMPARE(form->party.code->maskedText(), kOtherBuyerCode);
        QCOMPARE(form->party.name->currentText(), QString::fromUtf8("عثمان اینڈ سنز"));
        QVERIFY(!form->dgSearch->isVisible());
    }
};

QTEST_MAIN(TestSaleSearch)
#include "tst_salesearch.moc"
