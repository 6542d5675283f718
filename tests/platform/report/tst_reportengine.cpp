// The report engine on each database engine: the selection goes into the
// query as bound values and selects what the formula says; the first page
// is laid out from its own rows only; groups and totals; the PDF with Urdu
// text, and where its glyphs stand; the logo; the period written and read
// in one transaction.

#include "platform/db/Database.h"
#include "platform/report/Layout.h"
#include "platform/report/Render.h"
#include "platform/report/ShowReport.h"
#include "support/TestDatabase.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>
#include <QTransform>

#include <optional>

using namespace corvans;
using namespace corvans::report;
using corvans::test::TestDatabase;

namespace {

Decimal dec(const char* text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}

void post(db::Database& db, const QString& code, const QDate& date, const Decimal& dr,
          const Decimal& cr, const QString& desc)
{
    db.exec(QStringLiteral("INSERT INTO tblPartyBalance (VoucherType, VoucherNo, VDate, PartyCode, "
                           "PartyDR, PartyCR, PartyBalance, PartyDesc, UserName, EntryDate) "
                           "VALUES ('JV', 1, ?, ?, ?, ?, ?, ?, 'ADMINISTRATOR', ?)"),
            {date, code, dr.toVariant(), cr.toVariant(), (dr - cr).toVariant(), desc, date});
}

Design ledgerDesign()
{
    Design d;
    d.name = QStringLiteral("crLedgerTest");
    d.source = QStringLiteral("tblPartyBalance");
    d.fields = {{QStringLiteral("SrNo"), FieldKind::Number},
                {QStringLiteral("VDate"), FieldKind::Date},
                {QStringLiteral("PartyCode"), FieldKind::Text},
                {QStringLiteral("PartyDesc"), FieldKind::Text},
                {QStringLiteral("PartyBalance"), FieldKind::Number}};
    Column code;
    code.field = QStringLiteral("PartyCode");
    code.caption = QStringLiteral("CODE");
    Column desc;
    desc.field = QStringLiteral("PartyDesc");
    desc.caption = QStringLiteral("DESCRIPTION");
    desc.urdu = true;
    Column balance;
    balance.field = QStringLiteral("PartyBalance");
    balance.caption = QStringLiteral("BALANCE");
    balance.format = Format::DrCr;
    balance.total = true;
    d.columns = {code, desc, balance};
    d.orderBy = {QStringLiteral("SrNo")};
    d.reportTotals = true;
    d.textObjects = {{QStringLiteral("Title"), QStringLiteral("LEDGER TEST")}};
    return d;
}

// Rows made on demand, counting how many were asked for (the count outlives
// the source, which the report drops once read to the end).
class CountingRows : public RowSource {
public:
    explicit CountingRows(int total, std::shared_ptr<int> given = std::make_shared<int>(0))
        : m_total(total), m_given(*given), m_keep(std::move(given)) {}
    std::optional<ReportRow> next() override
    {
        if (m_given >= m_total)
            return std::nullopt;
        ++m_given;
        const QString group = m_given <= m_total / 2 ? QStringLiteral("A") : QStringLiteral("B");
        return ReportRow{group, QStringLiteral("ROW %1").arg(m_given), QVariant::fromValue(Decimal(m_given))};
    }

private:
    int m_total;
    int& m_given;
    std::shared_ptr<int> m_keep;
};

Design countingDesign()
{
    Design d;
    d.name = QStringLiteral("crCounting");
    d.source = QStringLiteral("Nothing");
    d.fields = {{QStringLiteral("GroupCode"), FieldKind::Text},
                {QStringLiteral("Name"), FieldKind::Text},
                {QStringLiteral("Amount"), FieldKind::Number}};
    Column name;
    name.field = QStringLiteral("Name");
    name.caption = QStringLiteral("NAME");
    Column amount;
    amount.field = QStringLiteral("Amount");
    amount.caption = QStringLiteral("AMOUNT");
    amount.format = Format::Amount;
    amount.total = true;
    d.columns = {name, amount};
    d.groupField = QStringLiteral("GroupCode");
    d.groupCaptionFields = {QStringLiteral("GroupCode")};
    d.reportTotals = true;
    return d;
}

// The origins of the glyphs a PDF of ours draws, page by page, in the order
// drawn, in the points of our page: the white rectangle painted first on
// every page gives the page's place. Reads the operators the writer sets
// text with (q Q cm BT Tm Td Tj) from every page's content.
QList<QList<QPointF>> pdfGlyphOrigins(const QByteArray& pdf)
{
    QList<QList<QPointF>> pages;
    qsizetype at = 0;
    while ((at = pdf.indexOf("stream\n", at)) >= 0) {
        const qsizetype start = at + 7;
        const qsizetype end = pdf.indexOf("endstream", start);
        at = end + 9;
        if (pdf.at(start) != '\x78')
            continue;  // not compressed with zlib: no page
        // qUncompress wants the expected size in front, big-endian.
        const QByteArray content =
            qUncompress(QByteArray("\x00\x40\x00\x00", 4) + pdf.mid(start, end - start));
        if (!content.contains(" re\n") || !content.contains(" Tj\n"))
            continue;  // a font, or a page without text
        QList<QPointF> glyphs;
        QTransform ctm, line;
        std::optional<QTransform> toPage;
        QList<QTransform> saved;
        QList<QByteArray> operands;
        for (const QByteArray& token : content.simplified().split(' ')) {
            auto number = [&](qsizetype fromEnd) { return operands.at(operands.size() - fromEnd).toDouble(); };
            if (token == "q") {
                saved << ctm;
            } else if (token == "Q") {
                ctm = saved.takeLast();
            } else if (token == "cm") {
                ctm = QTransform(number(6), number(5), number(4), number(3), number(2), number(1)) * ctm;
            } else if (token == "re") {
                if (!toPage)
                    toPage = ctm.inverted();
            } else if (token == "BT") {
                line = QTransform();
            } else if (token == "Tm") {
                line = QTransform(number(6), number(5), number(4), number(3), number(2), number(1));
            } else if (token == "Td") {
                line = QTransform::fromTranslate(number(2), number(1)) * line;
            } else if (token == "Tj") {
                glyphs << (line * ctm * toPage.value_or(QTransform())).map(QPointF(0, 0));
            } else {
                operands << token;
                continue;
            }
            operands.clear();
        }
        pages << glyphs;
    }
    return pages;
}

QList<long long> selectedSrNos(db::Database& db, const ReportJob& job)
{
    QList<long long> result;
    std::unique_ptr<RowSource> rows = openRows(job, db);
    while (std::optional<ReportRow> row = rows->next())
        result << row->at(0).value<Decimal>().toInt64().value_or(-1);
    return result;
}

}  // namespace

class TestReportEngine : public QObject {
    Q_OBJECT
private slots:
    void selectsWhatTheFormulaSays_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QList<long long>>("expected");
        const QString range = QStringLiteral(
            "{tblPartyBalance.PartyCode} >='14-00-000' and {tblPartyBalance.PartyCode} <= '19-99-999' ");
        QTest::newRow("code range as text") << range << QList<long long>{2, 3, 4, 7};
        QTest::newRow("credit balances") << "{tblPartyBalance.PartyBalance} < 0" << QList<long long>{3, 5, 7};
        QTest::newRow("not zero") << "{tblPartyBalance.PartyBalance} <> 0" << QList<long long>{1, 2, 3, 4, 5, 7};
        QTest::newRow("a fraction of a rupee") << "{tblPartyBalance.PartyBalance} > 1500.25"
                                               << QList<long long>{1, 4};
        QTest::newRow("period") << "{tblPartyBalance.VDate} >= Date('02/07/2025') and {tblPartyBalance.VDate} <= date('03/07/2025')"
                                << QList<long long>{2, 3, 4};
        QTest::newRow("apostrophe in a literal") << "{tblPartyBalance.PartyDesc} = 'D''SOUZA'"
                                                 << QList<long long>{5};
        QTest::newRow("urdu text") << QStringLiteral("{tblPartyBalance.PartyDesc} = 'مونگ کی دال'")
                                   << QList<long long>{4};
        QTest::newRow("nothing") << "{tblPartyBalance.PartyCode} = 'NONE'" << QList<long long>{};
        QTest::newRow("everything") << "" << QList<long long>{1, 2, 3, 4, 5, 6, 7};
    }

    void selectsWhatTheFormulaSays()
    {
        QFETCH(QString, formula);
        QFETCH(QList<long long>, expected);
        TestDatabase t;
        db::Database& db = t.db();
        post(db, QStringLiteral("13-99-999"), QDate(2025, 7, 1), dec("2000"), 0, QStringLiteral("A"));
        post(db, QStringLiteral("14-00-000"), QDate(2025, 7, 2), dec("100"), 0, QStringLiteral("B"));
        post(db, QStringLiteral("19-99-999"), QDate(2025, 7, 3), 0, dec("50.5"), QStringLiteral("C"));
        post(db, QStringLiteral("15-10-001"), QDate(2025, 7, 3), dec("1500.26"), 0,
             QStringLiteral("مونگ کی دال"));
        post(db, QStringLiteral("20-00-000"), QDate(2025, 7, 4), 0, dec("7"), QStringLiteral("D'SOUZA"));
        post(db, QStringLiteral("19-99-9999"), QDate(2025, 7, 5), 0, 0, QStringLiteral("E"));
        post(db, QStringLiteral("19-10-001"), QDate(2025, 7, 6), 0, dec("0.01"), QStringLiteral("F"));
        // Row 6's code lies after "19-99-999" as text, so the range leaves it out.

        ReportJob job(ledgerDesign());
        job.setSelectionFormula(formula);
        QVERIFY2(job.formulaError().isEmpty(), qPrintable(job.formulaError()));
        QCOMPARE(selectedSrNos(db, job), expected);

        // The values are bound, never written into the SQL text.
        const ReportQuery query = buildQuery(job, db);
        QVERIFY(!query.sql.contains(QStringLiteral("SOUZA")));
        QVERIFY(!query.sql.contains(QStringLiteral("14-00-000")));
        QCOMPARE(query.values.size(), qsizetype(job.selection().size()));
    }

    // The rows the query returns are checked again: a restriction of the
    // program's own joins the formula.
    void restrictionJoinsTheFormula()
    {
        TestDatabase t;
        post(t.db(), QStringLiteral("17-10-001"), QDate(2025, 7, 1), dec("5"), 0, QStringLiteral("MINE"));
        post(t.db(), QStringLiteral("17-10-001"), QDate(2025, 7, 1), dec("5"), 0, QStringLiteral("THEIRS"));
        ReportJob job(ledgerDesign());
        job.restrictTo(QStringLiteral("PartyDesc"), QStringLiteral("MINE"));
        job.setSelectionFormula(QStringLiteral("{tblPartyBalance.PartyBalance} <> 0"));
        QCOMPARE(selectedSrNos(t.db(), job), QList<long long>{1});
        QVERIFY_THROWS_EXCEPTION(FormulaError, job.restrictTo(QStringLiteral("Nope"), QString()));
    }

    void missingSourceIsAnError()
    {
        TestDatabase t;
        ReportJob job(ledgerDesign());
        job.setSource(QStringLiteral("NoSuchView"));
        QVERIFY_THROWS_EXCEPTION(db::DbError, openRows(job, t.db()));
        // The connection is still good for the next statement.
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance")).toInt(), 0);
    }

    // The period a report's view reads is written and read in one
    // transaction; when the read fails, the write does not land either.
    void periodWrittenAndReadTogether()
    {
        TestDatabase t;
        db::Database& db = t.db();
        Design d;
        d.name = QStringLiteral("crPeriod");
        d.source = QStringLiteral("tblCVClientInfo");
        d.fields = {{QStringLiteral("SDate"), FieldKind::Date}, {QStringLiteral("EDate"), FieldKind::Date}};
        ReportJob job(d);
        const QString readBack = QStringLiteral("SELECT SDate, EDate FROM tblCVClientInfo");
        job.setPeriodWrite({[](db::Database& target) {
                                target.exec(QStringLiteral("UPDATE tblCVClientInfo SET SDate = ?, EDate = ?"),
                                            {QDate(2025, 7, 1), QDate(2025, 12, 31)});
                            },
                            readBack, {}});
        std::unique_ptr<RowSource> rows = openRows(job, db);
        QVERIFY(!db.inTransaction());
        const std::optional<ReportRow> row = rows->next();
        QVERIFY(row.has_value());
        QCOMPARE(row->at(0).toDate(), QDate(2025, 7, 1));
        QCOMPARE(row->at(1).toDate(), QDate(2025, 12, 31));

        ReportJob failing(d);
        failing.setSource(QStringLiteral("NoSuchView"));
        failing.setPeriodWrite({[](db::Database& target) {
                                    target.exec(QStringLiteral("UPDATE tblCVClientInfo SET SDate = ?"),
                                                {QDate(2030, 1, 1)});
                                },
                                readBack, {}});
        QVERIFY_THROWS_EXCEPTION(db::DbError, openRows(failing, db));
        QCOMPARE(db.selectOne(QStringLiteral("SELECT SDate FROM tblCVClientInfo"))->date(QStringLiteral("SDate")),
                 QDate(2025, 7, 1));
    }

    // Laying out page 1 reads only the rows of page 1; the rest come as the
    // pages are asked for. Groups get their totals, the report a grand total.
    void pagesOnDemandWithTotals()
    {
        const auto given = std::make_shared<int>(0);
        Paginator report(ReportJob(countingDesign()), std::make_unique<CountingRows>(2000, given));
        report.ensurePage(0);
        QCOMPARE(report.pagesLaidOut(), 1);
        QVERIFY2(*given < 80, qPrintable(QString::number(*given)));
        QVERIFY(!report.finished());
        const QStringList first = report.page(0).allText();
        QVERIFY(first.contains(QStringLiteral("ROW 1")));
        QVERIFY(first.contains(QStringLiteral("A")));  // the group heading
        QVERIFY(first.contains(QStringLiteral("Page 1")));

        report.layoutAll();
        QVERIFY(report.finished());
        QCOMPARE(*given, 2000);
        QCOMPARE(report.rowCount(), 2000);
        QStringList all;
        for (int i = 0; i < report.pagesLaidOut(); ++i)
            all << report.page(i).allText();
        // Group A: 1..1000, group B: 1001..2000, whole: 1..2000.
        QVERIFY(all.contains(QStringLiteral("500,500.00")));
        QVERIFY(all.contains(QStringLiteral("1,500,500.00")));
        QVERIFY(all.contains(QStringLiteral("2,001,000.00")));
        QCOMPARE(all.count(QStringLiteral("GRAND TOTAL")), 1);
        QCOMPARE(all.count(QStringLiteral("TOTAL")), 2);
        // Every row once, and the last page ends with the grand total.
        QCOMPARE(all.filter(QRegularExpression(QStringLiteral("^ROW \\d+$"))).size(), 2000);
        QVERIFY(report.page(report.pagesLaidOut() - 1).allText().contains(QStringLiteral("GRAND TOTAL")));
        QVERIFY(!report.layoutNextPage());
    }

    // The lines under the title print the objects the caller set, e.g. the
    // period as typed in the boxes.
    void subtitleShowsTheCallersTexts()
    {
        Design d = countingDesign();
        d.textObjects = {{QStringLiteral("TitleText"), QStringLiteral("CASH BOOK")},
                         {QStringLiteral("DateFromText"), QString()},
                         {QStringLiteral("DateToText"), QString()}};
        d.titleObject = QStringLiteral("TitleText");
        d.subtitle = {{QStringLiteral("FROM:"), QStringLiteral("DateFromText")},
                      {QStringLiteral("TO:"), QStringLiteral("DateToText")}};
        ReportJob job(d);
        job.setText(QStringLiteral("DateFromText"), QStringLiteral("01/07/2025"));
        job.setText(QStringLiteral("DateToText"), QStringLiteral("31/12/2025"));
        job.setText(QStringLiteral("PartyNameText"), QStringLiteral("NOT CARRIED"));
        Paginator report(job, std::make_unique<CountingRows>(5));
        report.layoutAll();
        const QStringList text = report.page(0).allText();
        QVERIFY(text.contains(QStringLiteral("CASH BOOK")));
        QVERIFY(text.contains(QStringLiteral("FROM: 01/07/2025")));
        QVERIFY(text.contains(QStringLiteral("TO: 31/12/2025")));
        QVERIFY(!text.join(u' ').contains(QStringLiteral("NOT CARRIED")));
    }

    void emptyReportHasOnePage()
    {
        Paginator report(ReportJob(countingDesign()), std::make_unique<CountingRows>(0));
        report.layoutAll();
        QCOMPARE(report.pagesLaidOut(), 1);
        QVERIFY(report.page(0).allText().contains(QStringLiteral("0.00")));
    }

    void amountsAsShown_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("drcr");
        QTest::newRow("zero is a debit") << "0" << "0.00" << "0.00 DR";
        QTest::newRow("thousands") << "1234567.5" << "1,234,567.50" << "1,234,567.50 DR";
        QTest::newRow("credit made positive") << "-200" << "-200.00" << "200.00 CR";
        QTest::newRow("half a paisa to even") << "0.125" << "0.12" << "0.12 DR";
        QTest::newRow("tiny credit rounds to zero") << "-0.001" << "0.00" << "0.00 CR";
        QTest::newRow("hundreds") << "999.999" << "1,000.00" << "1,000.00 DR";
    }

    void amountsAsShown()
    {
        QFETCH(QString, value);
        QFETCH(QString, amount);
        QFETCH(QString, drcr);
        const Decimal d = *Decimal::parse(value);
        QCOMPARE(formatAmount(d), amount);
        QCOMPARE(formatDrCr(d), drcr);
    }

    // A PDF of a report with Urdu text: produced, whole, with the Naskh face
    // embedded; replaced only once complete.
    void pdfWithUrdu()
    {
        TestDatabase t;
        for (int i = 0; i < 120; ++i)
            post(t.db(), QStringLiteral("17-10-%1").arg(i, 3, 10, QLatin1Char('0')), QDate(2025, 7, 1),
                 Decimal(i), 0, QStringLiteral("کراچی دال ملز %1").arg(i));
        ReportJob job(ledgerDesign());
        job.setText(QStringLiteral("CVClientNameUrdu"), QStringLiteral("اچھی دال"));
        std::unique_ptr<Paginator> report = makeReport(t.db(), job);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ledger.pdf"));
        QCOMPARE(exportPdf(*report, path), QString());
        QVERIFY(report->finished());
        QVERIFY(report->pagesLaidOut() >= 3);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        QVERIFY(pdf.startsWith("%PDF"));
        QVERIFY(pdf.trimmed().endsWith("%%EOF"));
        QVERIFY2(pdf.size() > 20000, qPrintable(QString::number(pdf.size())));
        QVERIFY(pdf.contains("Nafees"));
        QCOMPARE(pdf.count("/Type /Page") - pdf.count("/Type /Pages"), qsizetype(report->pagesLaidOut()));

        // A folder that does not exist: an error text, no crash.
        QVERIFY(!exportPdf(*report, dir.filePath(QStringLiteral("no/such/folder/x.pdf"))).isEmpty());
    }

    // Every glyph of a PDF stands in its text's place: each text on its
    // line, inside its box, each glyph after the one before, none lost; a
    // left-aligned one from its left edge (as the writer rounds places, down
    // to 1/64 of a point). Once figures are set from their characters'
    // glyphs (after hundreds of names were shaped), every glyph stands where
    // the same pages painted one at a time, every text shaped, put it.
    void pdfGlyphsStandInTheirTextsPlaces()
    {
        Paginator report(ReportJob(countingDesign()), std::make_unique<CountingRows>(900));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("counting.pdf"));
        QCOMPARE(exportPdf(report, path), QString());
        QVERIFY(report.pagesLaidOut() > 15);
        auto read = [](const QString& file) {
            QFile f(file);
            return f.open(QIODevice::ReadOnly) ? pdfGlyphOrigins(f.readAll()) : QList<QList<QPointF>>();
        };
        const QList<QList<QPointF>> pdf = read(path);
        QCOMPARE(pdf.size(), report.pagesLaidOut());
        for (int p = 0; p < report.pagesLaidOut(); ++p) {
            const QList<QPointF>& glyphs = pdf.at(p);
            qsizetype next = 0;
            for (const TextItem& item : report.page(p).texts) {
                if (item.text.isEmpty())
                    continue;
                QVERIFY(!item.rightToLeft);
                const QString where = QStringLiteral("page %1, \"%2\"").arg(p + 1).arg(item.text);
                QVERIFY2(next + item.text.size() <= glyphs.size(), qPrintable(where));
                const QPointF first = glyphs.at(next);
                for (qsizetype i = next; i < next + item.text.size(); ++i) {
                    const QPointF g = glyphs.at(i);
                    QVERIFY2(qAbs(g.y() - first.y()) < 0.001, qPrintable(where));
                    QVERIFY2(i == next || g.x() > glyphs.at(i - 1).x(), qPrintable(where));
                    // Rounded down to 1/64 of a point, the first may stand just left of it.
                    QVERIFY2(item.rect.adjusted(-0.02, 0, 0, 0).contains(g), qPrintable(where));
                }
                QVERIFY2(first.y() > item.rect.center().y(), qPrintable(where));
                if (item.align == Align::Left)
                    QVERIFY2(qAbs(first.x() - int(item.rect.left() * 64) / 64.0) < 0.001, qPrintable(where));
                next += item.text.size();
            }
            QCOMPARE(next, glyphs.size());
        }

        const QString onePerPage = dir.filePath(QStringLiteral("shaped.pdf"));
        {
            QPdfWriter writer(onePerPage);
            writer.setResolution(300);
            writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
            QPainter painter(&writer);
            for (int p = 0; p < report.pagesLaidOut(); ++p) {
                if (p > 0)
                    writer.newPage();
                paintPage(painter, report.page(p), QRectF(0, 0, writer.width(), writer.height()), {});
            }
        }
        const QList<QList<QPointF>> shaped = read(onePerPage);
        QCOMPARE(shaped.size(), pdf.size());
        for (int p = 0; p < pdf.size(); ++p) {
            QCOMPARE(shaped.at(p).size(), pdf.at(p).size());
            for (qsizetype i = 0; i < pdf.at(p).size(); ++i)
                QVERIFY2(QLineF(shaped.at(p).at(i), pdf.at(p).at(i)).length() < 0.001,
                         qPrintable(QStringLiteral("page %1, glyph %2").arg(p + 1).arg(i)));
        }
    }

    // A text wider than its place prints smaller until it fits, whole; only
    // a text its design lets be cut ends in an ellipsis, and only after it
    // has shrunk as far as it may. Texts that fit print as they are.
    void textsTooWideShrinkAndOnlyCutWhereAllowed_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("urdu");
        QTest::addColumn<bool>("mayCut");
        QTest::addColumn<bool>("shrinks");
        QTest::addColumn<bool>("cut");
        QTest::newRow("amount that fits") << "1,686,775.00" << 120.0 << false << false << false << false;
        QTest::newRow("amount too wide") << "1,686,775.00" << 40.0 << false << false << true << false;
        QTest::newRow("balance too wide") << "999,999,999.99 DR" << 50.0 << false << false << true << false;
        QTest::newRow("heading too wide") << "MUNSHIANA" << 25.0 << false << false << true << false;
        QTest::newRow("urdu narration") << QString::fromUtf8("\u0686\u0646\u0627 \u0641\u0631\u0648\u062e\u062a \u0628\u0627\u0628\u062a \u0628\u0644 \u0646\u0645\u0628\u0631")
                                        << 30.0 << true << false << true << false;
        QTest::newRow("description a little long, may be cut")
            << "RECEIVED AGAINST BILL" << 100.0 << false << true << true << false;
        QTest::newRow("description far too long, may be cut")
            << "RECEIVED AGAINST BILLS OF JULY AND AUGUST IN FULL" << 80.0 << false << true << true << true;
        QTest::newRow("urdu, far too long, may be cut")
            << QString::fromUtf8("\u0686\u0646\u0627 \u0641\u0631\u0648\u062e\u062a \u0628\u0627\u0628\u062a \u0628\u0644 \u0646\u0645\u0628\u0631 \u0627\u06cc\u06a9 \u062f\u0648 \u062a\u06cc\u0646")
            << 20.0 << true << true << true << true;
    }
    void textsTooWideShrinkAndOnlyCutWhereAllowed()
    {
        QFETCH(QString, text);
        QFETCH(double, width);
        QFETCH(bool, urdu);
        QFETCH(bool, mayCut);
        QFETCH(bool, shrinks);
        QFETCH(bool, cut);
        Page page;
        page.number = 1;
        page.size = Paginator::pageSize(false);
        const QRectF rect(100, 100, width, 14);
        for (const Align align : {Align::Right, Align::Left, Align::Center}) {
            page.texts.clear();
            TextItem item{rect, text, urdu ? FontRole::Urdu : FontRole::Normal, Qt::black, align, urdu, {}};
            item.mayCut = mayCut;
            page.texts.push_back(item);
            QImage screen((page.size * 96.0 / 72.0).toSize(), QImage::Format_RGB32);
            QBuffer file;
            QVERIFY(file.open(QIODevice::WriteOnly));
            QPdfWriter pdf(&file);
            pdf.setResolution(300);
            for (QPaintDevice* device : std::initializer_list<QPaintDevice*>{&screen, &pdf}) {
                std::vector<PaintedText> drawn;
                {
                    QPainter painter(device);
                    paintPage(painter, page, QRectF(0, 0, device->width(), device->height()), {}, &drawn);
                }
                QCOMPARE(drawn.size(), size_t(1));
                const PaintedText& t = drawn[0];
                QCOMPARE(t.text, text);
                QCOMPARE(t.rect, rect);
                QCOMPARE(t.scale < 1, shrinks);
                QCOMPARE(t.drawn != text, cut);
                if (cut) {
                    // An ellipsis, or its three dots where the face has none.
                    QVERIFY2(t.drawn.contains(QChar(0x2026)) || t.drawn.endsWith(QLatin1String("...")),
                             qPrintable(t.drawn));
                    QVERIFY(t.scale <= 0.75 + 1e-9 && t.scale > 0.7);  // shrunk as far as it may, then cut
                }
                QVERIFY2(t.inked.width() <= rect.width() + 0.01, qPrintable(QString::number(t.inked.width())));
                QVERIFY(t.inked.left() >= rect.left() - 0.01 && t.inked.right() <= rect.right() + 0.01);
                if (align == Align::Right && !urdu)
                    QVERIFY(qAbs(t.inked.right() - rect.right()) < 0.01);
            }
        }
    }

    // The logo is read from its file when a page is painted; a missing or
    // broken file leaves its place empty.
    void logoOnlyFromAGoodFile()
    {
        QTemporaryDir dir;
        const QString good = dir.filePath(QStringLiteral("Logo.jpg"));
        QImage red(40, 40, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(good, "JPG"));
        const QString broken = dir.filePath(QStringLiteral("Broken.jpg"));
        {
            QFile f(broken);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a picture");
        }
        Design d = countingDesign();
        d.logo = true;
        Paginator report(ReportJob(d), std::make_unique<CountingRows>(3));
        report.layoutAll();
        QVERIFY(report.page(0).logo.has_value());
        auto paint = [&](const QString& logo) {
            QImage image(600, 850, QImage::Format_RGB32);
            QPainter painter(&image);
            paintPage(painter, report.page(0), QRectF(image.rect()), logo);
            return image;
        };
        const QImage withLogo = paint(good);
        const QImage missing = paint(dir.filePath(QStringLiteral("absent.jpg")));
        const QImage brokenFile = paint(broken);
        const QPoint inLogo = report.page(0).logo->center().toPoint();
        QCOMPARE(QColor(withLogo.pixel(inLogo)).red() > 200 && QColor(withLogo.pixel(inLogo)).green() < 60, true);
        QCOMPARE(QColor(missing.pixel(inLogo)), QColor(Qt::white));
        QVERIFY(missing == brokenFile);
    }

    // Painting sets most figures from their characters' glyphs once a font
    // has shaped many texts, instead of shaping each one: what it paints
    // must be what shaping paints, for figures, balances and dates, for
    // pairs a face kerns ("R." and others) and for texts of other characters.
    void figuresPaintAsShaped()
    {
        const QStringList probes = {
            QStringLiteral("1,234,567.89 DR"), QStringLiteral("200.00 CR"), QStringLiteral("0.00"),
            QStringLiteral("31/12/2025"),      QStringLiteral("-0.01"),     QStringLiteral("1234567.5 CR"),
            QStringLiteral("DR.5"),            QStringLiteral("CR-1"),      QStringLiteral("R:R, R.R"),
            QStringLiteral("RC,CD 7"),         QStringLiteral("12:30"),     QStringLiteral("1 2  3"),
            QStringLiteral("CASH PAID 9.10"),  QStringLiteral("Page 12"),   QStringLiteral("DRDRCRCR"),
            QStringLiteral("0,1.2-3/4:5 6C7D8R9"), QStringLiteral("١٢٣ 45"), QStringLiteral("AV 1.00 Te")};
        auto page = [&](bool afterMany) {
            Page p;
            p.number = 1;
            p.size = Paginator::pageSize(false);
            if (afterMany) {
                // Enough different texts in each font to pass the point
                // where figures are set from their glyphs.
                for (int i = 0; i < 1200; ++i)
                    p.texts.push_back({QRectF(28 + (i % 4) * 135, 28 + (i / 4) % 25 * 14, 130, 14),
                                       formatDrCr(Decimal(i * 7919) * dec("0.01") - Decimal(5000)),
                                       i % 2 ? FontRole::Bold : FontRole::Normal});
            }
            for (int i = 0; i < int(probes.size()) * 2; ++i)
                p.texts.push_back({QRectF(28 + (i % 4) * 135, 450 + i / 4 * 16, 130, 14), probes[i / 2],
                                   i % 2 ? FontRole::Bold : FontRole::Normal, Qt::black,
                                   i % 4 < 2 ? Align::Right : Align::Left});
            return p;
        };
        auto paint = [](const Page& p) {
            QImage image(1240, 1754, QImage::Format_RGB32);
            QPainter painter(&image);
            paintPage(painter, p, QRectF(image.rect()), {});
            return image;
        };
        const QImage alone = paint(page(false));
        const QImage afterMany = paint(page(true));
        const QRect probeArea(0, 900, 1240, 854);
        QVERIFY(alone.copy(QRect(0, 0, 1240, 880)) != afterMany.copy(QRect(0, 0, 1240, 880)));
        QVERIFY(alone.copy(probeArea) == afterMany.copy(probeArea));
    }
};

QTEST_MAIN(TestReportEngine)
#include "tst_reportengine.moc"
