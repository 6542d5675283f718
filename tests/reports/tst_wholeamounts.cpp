// Every report design printed with amounts of nine whole digits: on the
// screen, on a printer and in a PDF every amount is painted whole (no
// ellipsis, no figure running into the next column), and so is every column
// heading. What is checked is what the engine paints (paintPage tells each
// text as drawn), not only the laid-out page.

#include "platform/report/Layout.h"
#include "platform/report/PageText.h"
#include "platform/report/Render.h"
#include "platform/report/RowSource.h"
#include "purchase/PurchaseReports.h"
#include "reports/ReportDesigns.h"
#include "reports/SaleRegister.h"
#include "sale/SalePrints.h"

#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

using namespace corvans;
using namespace corvans::report;

namespace {

const Decimal kLargest = *Decimal::parse(QStringLiteral("999999999.99"));

// Every design the program prints, by name.
std::vector<const Design*> everyDesign()
{
    std::vector<const Design*> all;
    for (const QString& name : reports::designs().names())
        all.push_back(&reports::design(name));
    for (const QString& name : purchase::purchaseDesigns().names())
        all.push_back(&purchase::purchaseDesign(name));
    for (const char* name : {"crSaleRegister", "crSaleSodaBook"})
        all.push_back(&reports::saleRegisterDesign(QString::fromLatin1(name)));
    for (const char* name : {"crSaleInvoice", "crSaleInvoiceKara"})
        all.push_back(&sale::saleDesign(QString::fromLatin1(name)));
    return all;
}

// Rows whose every number is the largest amount, every text short and
// every date the last day of a month: only the figures can be too wide.
std::vector<ReportRow> largestRows(const Design& design, int count)
{
    std::vector<ReportRow> rows;
    for (int i = 0; i < count; ++i) {
        ReportRow row;
        for (const Field& f : design.fields) {
            switch (f.kind) {
            case FieldKind::Number: row << QVariant::fromValue(kLargest); break;
            case FieldKind::Date: row << QDate(2025, 8, 31); break;
            case FieldKind::Text: row << QStringLiteral("AB"); break;
            }
        }
        rows.push_back(row);
    }
    return rows;
}

// The texts painted on the page on a device of that size.
std::vector<PaintedText> painted(const Page& page, QPaintDevice& device)
{
    std::vector<PaintedText> out;
    QPainter painter(&device);
    paintPage(painter, page, QRectF(0, 0, device.width(), device.height()), {}, &out);
    return out;
}

}  // namespace

class TestWholeAmounts : public QObject {
    Q_OBJECT
private slots:
    void everyDesignPaintsItsAmountsWhole_data()
    {
        QTest::addColumn<QString>("name");
        std::vector<const Design*> all = everyDesign();
        QVERIFY(all.size() >= 33);  // the four registries together
        for (const Design* d : all)
            QTest::newRow(qPrintable(d->name)) << d->name;
    }
    void everyDesignPaintsItsAmountsWhole()
    {
        QFETCH(QString, name);
        const Design* design = nullptr;
        for (const Design* d : everyDesign())
            if (d->name == name)
                design = d;
        QVERIFY(design);
        ReportJob job(*design);
        job.setText(QStringLiteral("DateFromText"), QStringLiteral("01/08/2025"));
        job.setText(QStringLiteral("DateToText"), QStringLiteral("31/08/2025"));
        // Two rows: the totals and balances reach ten whole digits.
        Paginator report(job, std::make_unique<VectorRowSource>(largestRows(*design, 2)));
        report.layoutAll();
        QVERIFY(report.pagesLaidOut() >= 1);

        // The figures the amount columns must show whole somewhere.
        QStringList wanted;
        for (const Column& c : design->columns) {
            const Field* f = c.value == ColumnValue::Field ? design->field(c.field) : nullptr;
            if ((c.format == Format::Amount || c.format == Format::DrCr) && f && f->kind == FieldKind::Number)
                wanted << formatNumber(kLargest, c);
        }

        const QSizeF points = Paginator::pageSize(report.landscape());
        QImage screen((points * 96.0 / 72.0).toSize(), QImage::Format_RGB32);
        QByteArray pdfBytes;
        QBuffer pdfFile(&pdfBytes);
        QVERIFY(pdfFile.open(QIODevice::WriteOnly));
        QPdfWriter pdf(&pdfFile);
        pdf.setResolution(300);
        const QPageLayout layout(QPageSize(QPageSize::A4),
                                 report.landscape() ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
        pdf.setPageLayout(layout);
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
        printer.setPageLayout(layout);
        const std::vector<std::pair<const char*, QPaintDevice*>> devices = {
            {"screen", &screen}, {"pdf", &pdf}, {"printer", &printer}};

        QStringList seen;
        for (int p = 0; p < report.pagesLaidOut(); ++p) {
            const Page& page = report.page(p);
            for (const auto& [device, target] : devices) {
                for (const PaintedText& t : painted(page, *target)) {
                    const QString where = QStringLiteral("%1, page %2, %3: \"%4\" drawn \"%5\", %6 wide in %7")
                                              .arg(name).arg(p + 1).arg(QLatin1String(device), t.text, t.drawn)
                                              .arg(t.inked.width()).arg(t.rect.width());
                    QVERIFY2(t.drawn == t.text, qPrintable(where));
                    QVERIFY2(!t.drawn.contains(QChar(0x2026)), qPrintable(where));
                    QVERIFY2(t.inked.width() <= t.rect.width() + 0.01, qPrintable(where));
                    QVERIFY2(t.inked.left() >= t.rect.left() - 0.01, qPrintable(where));
                    seen << t.drawn;
                }
            }
        }
        for (const QString& figure : wanted)
            QVERIFY2(seen.contains(figure), qPrintable(name + u' ' + figure + u'\n' + pageDump(report.page(0))));
    }
};

QTEST_MAIN(TestWholeAmounts)
#include "tst_wholeamounts.moc"
