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

// A long text of a field: its name over and over, in Urdu letters for an
// Urdu field, so that each field's cells can be told apart.
QString longText(const Field& f)
{
    const bool urdu = f.name.contains(QLatin1String("Urdu"), Qt::CaseInsensitive);
    const QString word = urdu ? QString::fromUtf8("\u0686\u0646\u0627 \u0641\u0631\u0648\u062e\u062a ") : f.name + u' ';
    return word.repeated(8).trimmed();
}

// Rows whose every number is the largest amount and every date the last
// day of a month; every text short (only the figures can be too wide), or
// long.
std::vector<ReportRow> largestRows(const Design& design, int count, bool longTexts = false)
{
    std::vector<ReportRow> rows;
    for (int i = 0; i < count; ++i) {
        ReportRow row;
        for (const Field& f : design.fields) {
            switch (f.kind) {
            case FieldKind::Number: row << QVariant::fromValue(kLargest); break;
            case FieldKind::Date: row << QDate(2025, 8, 31); break;
            case FieldKind::Text: row << (longTexts ? longText(f) : QStringLiteral("AB")); break;
            }
        }
        rows.push_back(row);
    }
    return rows;
}

const Design* designNamed(const QString& name)
{
    for (const Design* d : everyDesign())
        if (d->name == name)
            return d;
    return nullptr;
}

// One text as painted on one device.
struct Painted {
    QString where;  // design, page, device, text: for a failure message
    PaintedText text;
};

// Every page of the report painted on the screen (96 dots per inch), in a
// PDF (300) and on a printer (its own resolution, to a PDF file).
std::vector<Painted> paintEverywhere(Paginator& report)
{
    report.layoutAll();
    const QSizeF points = Paginator::pageSize(report.landscape());
    QImage screen((points * 96.0 / 72.0).toSize(), QImage::Format_RGB32);
    QByteArray pdfBytes;
    QBuffer pdfFile(&pdfBytes);
    pdfFile.open(QIODevice::WriteOnly);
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
    std::vector<Painted> out;
    for (int p = 0; p < report.pagesLaidOut(); ++p) {
        for (const auto& [device, target] : devices) {
            std::vector<PaintedText> texts;
            {
                QPainter painter(target);
                paintPage(painter, report.page(p), QRectF(0, 0, target->width(), target->height()), {}, &texts);
            }
            for (const PaintedText& t : texts)
                out.push_back({QStringLiteral("%1, page %2, %3: \"%4\" drawn \"%5\", %6 wide in %7")
                                   .arg(report.job().design().name).arg(p + 1)
                                   .arg(QLatin1String(device), t.text, t.drawn)
                                   .arg(t.inked.width()).arg(t.rect.width()),
                               t});
        }
    }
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
        const Design* design = designNamed(name);
        QVERIFY(design);
        ReportJob job(*design);
        job.setText(QStringLiteral("DateFromText"), QStringLiteral("01/08/2025"));
        job.setText(QStringLiteral("DateToText"), QStringLiteral("31/08/2025"));
        // Two rows: the totals and balances reach ten whole digits.
        Paginator report(job, std::make_unique<VectorRowSource>(largestRows(*design, 2)));
        const std::vector<Painted> all = paintEverywhere(report);
        QVERIFY(!all.empty());

        QStringList seen;
        for (const auto& [where, t] : all) {
            QVERIFY2(t.drawn == t.text, qPrintable(where));
            QVERIFY2(!t.drawn.contains(QChar(0x2026)), qPrintable(where));
            QVERIFY2(t.inked.width() <= t.rect.width() + 0.01, qPrintable(where));
            QVERIFY2(t.inked.left() >= t.rect.left() - 0.01, qPrintable(where));
            seen << t.drawn;
        }
        // Each amount column shows the figure, whole.
        for (const Column& c : design->columns) {
            const Field* f = c.value == ColumnValue::Field ? design->field(c.field) : nullptr;
            if ((c.format == Format::Amount || c.format == Format::DrCr) && f && f->kind == FieldKind::Number) {
                const QString figure = formatNumber(kLargest, c);
                QVERIFY2(seen.contains(figure), qPrintable(name + u' ' + figure + u'\n' + pageDump(report.page(0))));
            }
        }
    }

    // Long texts in every text field: only the cells of a column the
    // design lets be cut may end in an ellipsis; every other text (Urdu
    // narrations, names, headings) and every amount prints whole.
    void longTextsAreCutOnlyWhereTheDesignSays_data() { everyDesignPaintsItsAmountsWhole_data(); }
    void longTextsAreCutOnlyWhereTheDesignSays()
    {
        QFETCH(QString, name);
        const Design* design = designNamed(name);
        QVERIFY(design);
        QStringList mayBeCut;
        for (const Column& c : design->columns)
            if (c.cut && design->field(c.field))
                mayBeCut << longText(*design->field(c.field));
        Paginator report(ReportJob(*design), std::make_unique<VectorRowSource>(largestRows(*design, 2, true)));
        int cut = 0;
        for (const auto& [where, t] : paintEverywhere(report)) {
            if (t.drawn != t.text) {
                QVERIFY2(mayBeCut.contains(t.text), qPrintable(where));
                ++cut;
            }
            QVERIFY2(t.inked.width() <= t.rect.width() + 0.01, qPrintable(where));
        }
        // A column that may be cut is cut only when the text is far too long.
        QCOMPARE(cut > 0, !mayBeCut.isEmpty());
    }
};

QTEST_MAIN(TestWholeAmounts)
#include "tst_wholeamounts.moc"
