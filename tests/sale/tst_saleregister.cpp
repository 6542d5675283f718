// The sale register form through its menu commands, on each engine: the
// sale register of one item lists every sale invoice of that item in the
// period (both ends included, whatever the voucher type, kara invoices too)
// with its totals; the sale soda book lists the deals of the period; the
// option follows the command, CANCEL keeps the fields, and a denied command
// opens nothing.

#include "SaleReportFixture.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/XpButton.h"
#include "platform/report/PageText.h"
#include "reports/frmSaleRegister.h"

#include <QComboBox>
#include <QRadioButton>
#include <QTest>

using namespace corvans;
using namespace corvans::test;
using reports::frmSaleRegister;

namespace {

const QString kMoongUrdu = QString::fromUtf8("مونگ");
const QString kChanaUrdu = QString::fromUtf8("چنا");

}  // namespace

class TestSaleRegister : public QObject {
    Q_OBJECT
    std::unique_ptr<SaleReportFixture> f;

    frmSaleRegister* open(const char* command)
    {
        f->window->runCommand(QString::fromLatin1(command));
        QApplication::processEvents();
        return f->shownForm<frmSaleRegister>();
    }

    // The print button gets the focus and is clicked, as a mouse does; the
    // viewer it opened, or null.
    report::frmViewReport* pressSearch(frmSaleRegister* form)
    {
        form->cmdPrint->setFocus();
        QApplication::processEvents();
        form->cmdPrint->click();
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

    // The report of each command over the fixture year: the rows (date →
    // number, and the type where the register shows one) and the totals.
    void printsTheYearWithTotals_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("itemName");
        QTest::addColumn<QString>("itemCode");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("rows");    // "date number type"
        QTest::addColumn<QStringList>("totals");  // "column=value"
        QTest::newRow("register of moong")
            << "mnuViewSaleRegister" << kMoongUrdu << "01-01-001" << "SALE REGISTER"
            << QStringList{"01/07/2025 1 SV", "15/08/2025 1 SVC", "10/10/2025 6 ", "30/06/2026 4 SV"}
            << QStringList{"QTY=35", "WEIGHT=3500.75", "BROKERY=350.00", "LOADING=10.00", "MUNSHIANA=75.00"};
        QTest::newRow("register of chana")
            << "mnuViewSaleRegister" << kChanaUrdu << "01-01-002" << "SALE REGISTER"
            << QStringList{"30/09/2025 2 SV"} << QStringList{"QTY=8", "WEIGHT=800", "BROKERY=80.00"};
        QTest::newRow("register without an item")
            << "mnuViewSaleRegister" << "" << "__-__-___" << "SALE REGISTER" << QStringList{} << QStringList{};
        QTest::newRow("soda book ignores the item")
            << "mnuViewSaleSodaBook" << kChanaUrdu << "01-01-002" << "SALE SODA BOOK"
            << QStringList{"01/07/2025 1", "30/06/2026 2"} << QStringList{"QTY=150"};
    }
    void printsTheYearWithTotals()
    {
        QFETCH(QString, command);
        QFETCH(QString, itemName);
        QFETCH(QString, itemCode);
        QFETCH(QString, caption);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, totals);
        frmSaleRegister* form = open(qPrintable(command));
        QVERIFY(form);
        QCOMPARE(form->dates.from->maskedText(), QStringLiteral("01/07/2025"));
        form->item.name->setEditText(itemName);
        QCOMPARE(form->item.code->maskedText(), itemCode);
        form->dates.to->setMaskedText(QStringLiteral("30/06/2026"));

        report::frmViewReport* viewer = pressSearch(form);
        QVERIFY2(viewer, qPrintable(f->shown.texts().join(u'\n')));
        QVERIFY(f->shown.texts().isEmpty());
        QCOMPARE(viewer->windowTitle(), caption);
        QCOMPARE(ReportStartDate, QDate(2025, 7, 1));
        QCOMPARE(ReportEndDate, QDate(2026, 6, 30));
        // Neither register writes the period row.
        QCOMPARE(f->periodRow(), QDate::currentDate().toString(Qt::ISODate) + u' '
                                     + QDate::currentDate().toString(Qt::ISODate));
        viewer->report()->layoutAll();
        QCOMPARE(viewer->report()->pagesLaidOut(), 1);
        const report::Page& page = viewer->report()->page(0);
        const QString dump = report::pageDump(page);
        QVERIFY2(page.allText().contains(caption), qPrintable(dump));
        QVERIFY2(page.allText().contains(QStringLiteral("GOOD PULSES")), qPrintable(dump));
        // The dates as the boxes show them.
        QVERIFY2(report::pageLines(page).contains(QStringLiteral("FROM: 01/07/2025 | TO: 30/06/2026")),
                 qPrintable(dump));

        QCOMPARE(viewer->report()->rowCount(), rows.size());
        const bool sodaBook = caption == QStringLiteral("SALE SODA BOOK");
        for (const QString& row : rows) {
            const QStringList parts = row.split(u' ');
            QCOMPARE(report::cellAt(page, parts[0], sodaBook ? QStringLiteral("DEAL #") : QStringLiteral("INV #")),
                     parts[1]);
            if (!sodaBook)
                QCOMPARE(report::cellAt(page, parts[0], QStringLiteral("TYPE")), parts[2]);
        }
        for (const QString& dayOutside : {QStringLiteral("30/06/2025"), QStringLiteral("01/07/2026")})
            QVERIFY2(report::findTexts(page, dayOutside).empty(), qPrintable(dump));
        for (const QString& total : totals) {
            const QStringList parts = total.split(u'=');
            QCOMPARE(report::cellAt(page, QStringLiteral("GRAND TOTAL"), parts[0]), parts[1]);
        }
    }

    // The command chooses the option; CANCEL hides the form, and the other
    // command brings the same form back with its dates and item.
    void cancelKeepsTheFieldsAndTheOtherCommandSwitches()
    {
        frmSaleRegister* form = open("mnuViewSaleSodaBook");
        QVERIFY(form);
        QVERIFY(form->optSaleSodaBook->isChecked());
        form->item.name->setEditText(kMoongUrdu);
        form->dates.to->setMaskedText(QStringLiteral("31/12/2025"));
        form->cmdCancel->click();
        QTRY_VERIFY(!f->shownForm<frmSaleRegister>());

        frmSaleRegister* again = open("mnuViewSaleRegister");
        QCOMPARE(again, form);
        QVERIFY(again->optSaleRegister->isChecked());
        QVERIFY(!again->optSaleSodaBook->isChecked());
        QCOMPARE(again->item.code->maskedText(), QStringLiteral("01-01-001"));
        QCOMPARE(again->dates.to->maskedText(), QStringLiteral("31/12/2025"));

        // A period that starts after it ends is printed as typed: no rows.
        again->dates.from->setMaskedText(QStringLiteral("01/01/2026"));
        report::frmViewReport* viewer = pressSearch(again);
        QVERIFY(viewer);
        QCOMPARE(viewer->report()->rowCount(), 0);
        QTRY_COMPARE(QApplication::focusWidget(), again->dates.from);
    }

    // A date the SEARCH button refuses prints nothing.
    void refusedDatePrintsNothing()
    {
        frmSaleRegister* form = open("mnuViewSaleRegister");
        form->dates.from->setMaskedText(QString());
        QVERIFY(!pressSearch(form));
        QCOMPARE(f->shown.texts(), QStringList{QStringLiteral("Date is missing, please enter proper date")});
    }

    // A command the user is denied stays off; the other one still works.
    void deniedCommandOpensNothing()
    {
        f->db().exec(QStringLiteral("INSERT INTO tblUserRights (UserName, Menu) VALUES (?, ?)"),
                     {CurrentUserName, QStringLiteral("mnuViewSaleRegister,mnuViewSaleInvoice")});
        ApplyUserRights(*f->window);
        QVERIFY(!open("mnuViewSaleRegister"));
        f->window->runCommand(QStringLiteral("mnuViewSaleInvoice"));
        QVERIFY(!f->window->mdiArea()->activeSubWindow());
        frmSaleRegister* form = open("mnuViewSaleSodaBook");
        QVERIFY(form);
        QVERIFY(form->optSaleSodaBook->isChecked());
    }
};

QTEST_MAIN(TestSaleRegister)
#include "tst_saleregister.moc"
