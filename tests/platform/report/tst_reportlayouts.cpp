// The layouts the report forms and document prints are built on, printed
// from a year database on each engine and checked by what stands where on
// the pages: a document (an invoice), a ledger with its opening row and
// running balance, a sectioned profit and loss with its net line, a wide
// table of twelve months with row totals, and totals and balances summed
// exactly, digit for digit.

#include "ledger/Ledger.h"
#include "platform/db/Database.h"
#include "platform/report/PageText.h"
#include "platform/report/Render.h"
#include "platform/report/ShowReport.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace corvans;
using namespace corvans::report;
using corvans::test::TestDatabase;

namespace {

// Every text passed here must be a number Decimal::parse accepts, because the parse result is
// dereferenced directly with no check.
Decimal dec(const char* text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}

// Writes a Decimal with its own toString, so a figure shows with no grouping and no padded
// decimals, such as "8000" or "2500.25" in the ledger rather than "8,000.00".
QString plainNumber(const Decimal& d)
{
    return d.toString();
}

// Builds one column. The caption is the heading text that cellAt later looks a column up by. The
// width is passed through as given; the designs here use values from 0.6 to 4.
Column column(const char* field, const char* caption, double width, Format format = Format::Plain)
{
    Column c;
    c.field = QString::fromLatin1(field);
    c.caption = QString::fromLatin1(caption);
    c.width = width;
    c.format = format;
    return c;
}

// Builds one labelled value in a block, with a fixed height of 14. The label goes in text and the
// record field in field. The invoice passes a labelWidth of 80 or 110, and its checks find each
// value with textRightOf on the label.
Placed placed(double x, double y, double w, const char* label, const char* field, double labelWidth = 0)
{
    Placed p;
    p.rect = QRectF(x, y, w, 14);
    p.text = QString::fromLatin1(label);
    p.field = QString::fromLatin1(field);
    p.labelWidth = labelWidth;
    return p;
}

// Every page laid out; a failing check shows the pages.
QString dump(const Paginator& report)
{
    // Each page's text is headed by a one-based marker, so a failing QVERIFY2 message shows which
    // page holds what.
    QStringList pages;
    for (int i = 0; i < report.pagesLaidOut(); ++i)
        pages << QStringLiteral("--- page %1\n").arg(i + 1) + pageDump(report.page(i));
    return pages.join(u'\n');
}

// Returns the first box whose object matches the name, or null if none does. The invoice test
// looks its blocks up by the names given in Block::name.
const BoxItem* boxNamed(const Page& page, const QString& name)
{
    for (const BoxItem& b : page.boxes)
        if (b.object == name)
            return &b;
    return nullptr;
}

// --- the invoice ------------------------------------------------------------

void makeInvoiceTable(db::Database& db)
{
    // DDL goes through execUnprepared because it binds no values. The columns match the fields
    // declared in invoiceDesign one for one.
    db.execUnprepared(QStringLiteral(
        "CREATE TABLE tstInvoice (InvoiceNo INTEGER, LineNo INTEGER, VDate DATE, PartyName VARCHAR(60), "
        "PartyNameUrdu VARCHAR(60), VehicleNo VARCHAR(20), ItemName VARCHAR(40), Bags NUMERIC, "
        "Weight NUMERIC, Rate NUMERIC, Amount NUMERIC, Freight NUMERIC)"));
}

// Every line gets the same date (3 July 2025, printed as 03/07/2025), the same Urdu party name,
// and the vehicle "KHI-" followed by the invoice number, so invoice 41 gives "KHI-41". The numeric
// arguments go through dec and are bound as Decimal variants.
void addInvoiceLine(db::Database& db, int invoice, int line, const QString& party, const QString& item,
                    const char* bags, const char* weight, const char* rate, const char* amount,
                    const char* freight)
{
    db.exec(QStringLiteral("INSERT INTO tstInvoice VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {invoice, line, QDate(2025, 7, 3), party, QStringLiteral("کراچی دال ملز"),
             QStringLiteral("KHI-%1").arg(invoice), item, dec(bags).toVariant(), dec(weight).toVariant(),
             dec(rate).toVariant(), dec(amount).toVariant(), dec(freight).toVariant()});
}

// A sale invoice as a document: the parties, the vehicle, the lines and the
// totals, each a block of placed labels and values.
Design invoiceDesign(double linesHeight = 200)
{
    // Ordering by InvoiceNo and then LineNo keeps each invoice's lines together and in line order.
    Design d;
    d.name = QStringLiteral("crInvoiceTest");
    d.source = QStringLiteral("tstInvoice");
    d.fields = {{QStringLiteral("InvoiceNo"), FieldKind::Number}, {QStringLiteral("LineNo"), FieldKind::Number},
                {QStringLiteral("VDate"), FieldKind::Date},        {QStringLiteral("PartyName"), FieldKind::Text},
                {QStringLiteral("PartyNameUrdu"), FieldKind::Text}, {QStringLiteral("VehicleNo"), FieldKind::Text},
                {QStringLiteral("ItemName"), FieldKind::Text},     {QStringLiteral("Bags"), FieldKind::Number},
                {QStringLiteral("Weight"), FieldKind::Number},     {QStringLiteral("Rate"), FieldKind::Number},
                {QStringLiteral("Amount"), FieldKind::Number},     {QStringLiteral("Freight"), FieldKind::Number}};
    d.orderBy = {QStringLiteral("InvoiceNo"), QStringLiteral("LineNo")};
    d.columns = {column("ItemName", "ITEM", 3), column("Bags", "BAGS", 1), column("Weight", "WEIGHT", 1.4),
                 column("Rate", "RATE", 1.2, Format::Amount), column("Amount", "AMOUNT", 1.6, Format::Amount)};
    d.textObjects = {{QStringLiteral("Title"), QStringLiteral("SALE INVOICE")}};

    // With InvoiceNo as the key field, each invoice becomes its own document. In
    // invoiceAsDocument, two invoice numbers give two pages.
    DocumentLayout doc;
    doc.keyField = QStringLiteral("InvoiceNo");
    Block parties;
    parties.name = QStringLiteral("parties");
    parties.caption = QStringLiteral("PARTY");
    // The three labelled values sit 16 apart, at y 20, 36 and 52, inside a block 70 high.
    parties.rect = QRectF(0, 0, 330, 70);
    parties.items = {placed(6, 20, 318, "INVOICE NO:", "InvoiceNo", 80), placed(6, 36, 318, "DATE:", "VDate", 80),
                     placed(6, 52, 318, "PARTY:", "PartyName", 80)};
    Placed urduName;
    // The Urdu value is 19 high, taller than the 14 that placed gives.
    urduName.rect = QRectF(6, 20, 187, 19);
    urduName.field = QStringLiteral("PartyNameUrdu");
    urduName.urdu = true;
    Block urdu;
    urdu.name = QStringLiteral("urdu");
    // The block ends at x 540 - 1 = 539, the same right edge as the vehicle block and the lines
    // area, both 539 wide.
    urdu.rect = QRectF(340, 0, 199, 70);
    urdu.items = {urduName};
    Block vehicle;
    vehicle.name = QStringLiteral("vehicle");
    vehicle.caption = QStringLiteral("VEHICLE");
    vehicle.rect = QRectF(0, 76, 539, 36);
    vehicle.items = {placed(6, 18, 260, "VEHICLE NO:", "VehicleNo", 80)};
    Block totals;
    totals.name = QStringLiteral("totals");
    totals.caption = QStringLiteral("TOTALS");
    // With lastPageOnly set, a document spread over several pages shows its totals only on the
    // last one, which documentLinesGoOnToAnotherPage checks.
    totals.lastPageOnly = true;
    // The lines area starts at 118 and runs linesHeight tall, so the totals start 6 below it. At
    // the default of 200, the lines span 118 to 318 and the totals start at 324. The block runs
    // from x 300 to 539.
    totals.rect = QRectF(300, 124 + linesHeight, 239, 86);
    Placed bags = placed(6, 20, 227, "TOTAL BAGS:", "", 110);
    bags.field.clear();
    // sumOf adds the field over the document's lines instead of reading one record. Invoice 41
    // gives 120 + 30 = 150 bags.
    bags.sumOf = QStringLiteral("Bags");
    bags.align = Align::Right;
    // The copy keeps the rectangle, the label width, the right alignment and the empty field, then
    // moves down to y 36 and sums Amount in money format. For invoice 41 that is 15316.2 + 2700,
    // shown as "18,016.20".
    Placed amount = bags;
    amount.rect.moveTop(36);
    amount.text = QStringLiteral("GOODS AMOUNT:");
    amount.sumOf = QStringLiteral("Amount");
    amount.format = Format::Amount;
    // Freight reads a plain field rather than a sum. Both lines of invoice 41 carry 3500, yet the
    // test expects "3,500.00", not 7,000.
    Placed freight = placed(6, 52, 227, "FREIGHT:", "Freight", 110);
    freight.format = Format::Amount;
    Placed remarks;
    remarks.rect = QRectF(6, 68, 227, 14);
    // The remarks slot has no field. It shows the RemarksText text object, which a job fills with
    // setText, such as "E. & O.E." in invoiceAsDocument.
    remarks.object = QStringLiteral("RemarksText");
    totals.items = {bags, amount, freight, remarks};
    doc.blocks = {parties, urdu, vehicle, totals};
    doc.lines = QRectF(0, 118, 539, linesHeight);
    d.document = doc;
    // RemarksText gets an empty default here; documentLinesGoOnToAnotherPage never calls setText
    // for it.
    d.textObjects.insert(QStringLiteral("RemarksText"), QString());
    return d;
}

// --- the ledger ---------------------------------------------------------------

// One ledger row as the ledger module writes it (PartyBalance = DR - CR).
void post(db::Database& db, const QString& code, const QDate& date, const char* dr, const char* cr,
          const QString& desc, const char* type = "JV")
{
    // Each row stores its own debit minus credit as PartyBalance. VoucherNo is always 1, and
    // EntryDate repeats the voucher date.
    const Decimal debit = dec(dr);
    const Decimal credit = dec(cr);
    db.exec(QStringLiteral("INSERT INTO tblPartyBalance (VoucherType, VoucherNo, VDate, PartyCode, PartyDR, "
                           "PartyCR, PartyBalance, PartyDesc, UserName, EntryDate) "
                           "VALUES (?, 1, ?, ?, ?, ?, ?, ?, 'ADMINISTRATOR', ?)"),
            {QString::fromLatin1(type), date, code, debit.toVariant(), credit.toVariant(),
             (debit - credit).toVariant(), desc, date});
}

// The ledger of one account: each posting with its debit, credit and the
// balance after it, written as the program writes balances.
Design ledgerDesign()
{
    // post never sets SrNo. Ordering on it after VDate keeps same-day postings in the order the
    // expectations list them, such as F before G on 7 July in exactTotalsAndBalances.
    Design d;
    d.name = QStringLiteral("crLedgerTest");
    d.source = QStringLiteral("tblPartyBalance");
    d.fields = {{QStringLiteral("SrNo"), FieldKind::Number},     {QStringLiteral("VDate"), FieldKind::Date},
                {QStringLiteral("VoucherType"), FieldKind::Text}, {QStringLiteral("PartyCode"), FieldKind::Text},
                {QStringLiteral("PartyDesc"), FieldKind::Text},   {QStringLiteral("PartyDR"), FieldKind::Number},
                {QStringLiteral("PartyCR"), FieldKind::Number}};
    d.orderBy = {QStringLiteral("VDate"), QStringLiteral("SrNo")};
    Column debit = column("PartyDR", "DEBIT", 1.5);
    debit.total = true;
    // With blankZero, a zero debit or credit prints as an empty cell; BANK RECEIVED has no DEBIT
    // text. The GRAND TOTAL cell still prints "0" when nothing was debited in the period.
    debit.blankZero = true;
    debit.numberText = plainNumber;
    Column credit = column("PartyCR", "CREDIT", 1.5);
    credit.total = true;
    credit.blankZero = true;
    credit.numberText = plainNumber;
    // The balance column reads no field. It prints the running balance through
    // ledger::formatBalance, which the tests expect to give "3499.5 DR" for a positive sum,
    // "2000.25 CR" for a negative one and "0 DR" for zero.
    Column balance = column("", "BALANCE", 1.8);
    balance.value = ColumnValue::RunningBalance;
    balance.numberText = ledger::formatBalance;
    d.columns = {column("VDate", "DATE", 1.1, Format::Date), column("VoucherType", "TYPE", 0.6),
                 column("PartyDesc", "DESCRIPTION", 3), debit, credit, balance};
    // The running balance rises by PartyDR and falls by PartyCR on each row, in the order set by
    // orderBy.
    d.runningBalance = RunningBalance{{}, QStringLiteral("PartyDR"), QStringLiteral("PartyCR")};
    // Rows dated before the job's opening date are folded into one opening row. It is dated at the
    // opening date and labelled in the PartyDesc column; for August, 5000 - 1500.5 gives "3499.5
    // DR".
    OpeningRow opening;
    opening.dateField = QStringLiteral("VDate");
    opening.labelField = QStringLiteral("PartyDesc");
    d.opening = opening;
    // reportTotals adds the GRAND TOTAL line: the debit and credit totals, with the final balance
    // in the balance column.
    d.reportTotals = true;
    d.textObjects = {{QStringLiteral("Title"), QStringLiteral("LEDGER OF ACCOUNT")}};
    return d;
}

ReportJob ledgerJob(const QString& code, const QDate& from, const QDate& to)
{
    // The formula limits the rows to one account and to dates up to the end of the period, but
    // sets no lower bound. Earlier rows must still be read to build the opening row, and
    // setOpeningDate splits them off. For 31 August the formula ends with Date('31/08/2025').
    ReportJob job(ledgerDesign());
    job.setSelectionFormula(QStringLiteral("{tblPartyBalance.PartyCode} = '%1' and {tblPartyBalance.VDate} <= "
                                           "Date('%2')")
                                .arg(code, to.toString(QStringLiteral("dd/MM/yyyy"))));
    job.setOpeningDate(from);
    return job;
}

// --- profit and loss ------------------------------------------------------------

void makeProfitAndLossTable(db::Database& db, const QList<QPair<QString, const char*>>& rows)
{
    // The table is created in whatever database is passed in. exactTotalsAndBalances builds it
    // beside the ledger table in the same database.
    db.execUnprepared(QStringLiteral(
        "CREATE TABLE tstProfitAndLoss (PartyCode VARCHAR(12), PartyName VARCHAR(60), Amount NUMERIC)"));
    // Each pair becomes one account named "ACCOUNT" followed by its code, with its amount parsed
    // through dec.
    for (const auto& [code, amount] : rows)
        db.exec(QStringLiteral("INSERT INTO tstProfitAndLoss VALUES (?, ?, ?)"),
                {code, QStringLiteral("ACCOUNT %1").arg(code), dec(amount).toVariant()});
}

Design profitAndLossDesign(Format format = Format::Amount)
{
    Design d;
    d.name = QStringLiteral("crProfitAndLossTest");
    d.source = QStringLiteral("tstProfitAndLoss");
    d.fields = {{QStringLiteral("PartyCode"), FieldKind::Text}, {QStringLiteral("PartyName"), FieldKind::Text},
                {QStringLiteral("Amount"), FieldKind::Number}};
    d.orderBy = {QStringLiteral("PartyCode")};
    Column amount = column("Amount", "AMOUNT", 2, format);
    amount.total = true;
    // Plain format also swaps in plainNumber, so exact sums print digit for digit with no
    // grouping, such as "1234568.19".
    if (format == Format::Plain)
        amount.numberText = plainNumber;
    d.columns = {column("PartyCode", "A/C CODE", 1.2), column("PartyName", "A/C NAME", 4), amount};
    // Each row goes to the section whose prefix its PartyCode starts with. Income is counted at 1
    // and expense at -1, so the profit case nets 1,200.50 - 350.25 = 850.25. A negative net prints
    // under "NET LOSS" as its size, 300.00. A zero net prints as "NET PROFIT | 0.00".
    d.sectionField = QStringLiteral("PartyCode");
    d.sections = {{QStringLiteral("20-"), QStringLiteral("INCOME"), QStringLiteral("TOTAL INCOME"), 1},
                  {QStringLiteral("21-"), QStringLiteral("EXPENSE"), QStringLiteral("TOTAL EXPENSE"), -1}};
    d.net = NetLine{QStringLiteral("NET PROFIT"), QStringLiteral("NET LOSS")};
    d.textObjects = {{QStringLiteral("Title"), QStringLiteral("PROFIT AND LOSS")}};
    return d;
}

// --- twelve months ------------------------------------------------------------

const QStringList kMonths = {QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
                             QStringLiteral("April"),   QStringLiteral("May"),      QStringLiteral("June"),
                             QStringLiteral("July"),    QStringLiteral("August"),   QStringLiteral("September"),
                             QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};

Design monthlyDesign(int months)
{
    Design d;
    d.name = QStringLiteral("crMonthlyTest");
    // Rows are inserted straight into this table by addMonthlyRow; nothing in this file creates
    // it.
    d.source = QStringLiteral("tblMonthlyComparisonReportEmpty");
    d.fields = {{QStringLiteral("PartyCode"), FieldKind::Text}, {QStringLiteral("PartyName"), FieldKind::Text}};
    d.columns = {column("PartyCode", "A/C CODE", 1.2), column("PartyName", "A/C NAME", 2.4)};
    // The minimum widths add up to 12 × 50 + 52 + 90 + 62 = 804 for twelve months and 354 for
    // three. twelveMonthTable expects only the first to turn landscape.
    d.columns[0].minWidth = 52;
    d.columns[1].minWidth = 90;
    Column total;
    total.caption = QStringLiteral("TOTAL");
    // A RowTotal column reads no field. It adds the fields listed in sumOf, which the loop fills
    // with every month included. Because total is set, it also gets a grand total.
    total.value = ColumnValue::RowTotal;
    total.format = Format::Amount;
    total.total = true;
    total.width = 1.5;
    total.minWidth = 62;
    for (int m = 0; m < months; ++m) {
        d.fields.push_back({kMonths[m], FieldKind::Number});
        Column c = column("", "", 1, Format::Amount);
        c.field = kMonths[m];
        // A month's heading is its first three letters in capitals, so "January" becomes "JAN".
        // This is the caption that cellAt and the heading check look for.
        c.caption = kMonths[m].left(3).toUpper();
        c.total = true;
        // A zero month shows blank on an account's row. The same month's grand total still prints
        // "0.00", as June does.
        c.blankZero = true;
        c.minWidth = 50;
        d.columns.push_back(c);
        total.sumOf << kMonths[m];
    }
    d.columns.push_back(total);
    d.orderBy = {QStringLiteral("PartyCode")};
    d.reportTotals = true;
    // landscapeWhenWide lets a report whose columns do not fit portrait turn to landscape; the
    // three-month design stays portrait.
    d.landscapeWhenWide = true;
    d.textObjects = {{QStringLiteral("TitleText"), QStringLiteral("MONTHLY EXPENSES COMPARISON REPORT")},
                     {QStringLiteral("YearText"), QString()}};
    d.titleObject = QStringLiteral("TitleText");
    // The subtitle pairs the label "YEAR:" with the YearText object, which prints as "YEAR: 2025"
    // once the job sets the text.
    d.subtitle = {{QStringLiteral("YEAR:"), QStringLiteral("YearText")}};
    return d;
}

void addMonthlyRow(db::Database& db, const QString& code, const QString& name, int base)
{
    // Month m gets base × m as text, except June, which is always "0". For RENT at 1000 the year
    // is 78 × 1000 - 6000 = 72,000. For WAGES at 25 it is 1950 - 150 = 1,800.
    QVariantList values{code, name};
    for (int m = 1; m <= 12; ++m)
        values << (m == 6 ? QVariant(QStringLiteral("0")) : QVariant(QString::number(base * m)));
    // The month columns are listed in kMonths order. The fourteen placeholders bind the code, the
    // name and the twelve months in that order.
    db.exec(QStringLiteral("INSERT INTO tblMonthlyComparisonReportEmpty (PartyCode, PartyName, %1) VALUES "
                           "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                .arg(kMonths.join(QStringLiteral(", "))),
            values);
}

}  // namespace

// Each slot builds its own TestDatabase and its own tables, so no rows carry over from one test to
// the next.
class TestReportLayouts : public QObject {
    Q_OBJECT
private slots:
    // Two invoices, each its own page: the header fields from the invoice's
    // first line, in their blocks beside their labels; the lines in their
    // columns; the totals summed from the lines.
    void invoiceAsDocument()
    {
        TestDatabase t;
        db::Database& db = t.db();
        makeInvoiceTable(db);
        addInvoiceLine(db, 41, 1, QStringLiteral("KARACHI DAL MILLS"), QStringLiteral("MOONG DAL"), "120",
                       "6000.5", "255.25", "15316.2", "3500");
        addInvoiceLine(db, 41, 2, QStringLiteral("KARACHI DAL MILLS"), QStringLiteral("MASOOR"), "30", "1500",
                       "180", "2700", "3500");
        addInvoiceLine(db, 42, 1, QStringLiteral("HYDERABAD TRADERS"), QStringLiteral("CHANA"), "10", "500",
                       "100", "500", "0");
        // CVClientName is not among the design's textObjects, yet the check below finds its text
        // on the first page.
        ReportJob job(invoiceDesign());
        job.setText(QStringLiteral("CVClientName"), QStringLiteral("GOOD PULSES"));
        job.setText(QStringLiteral("RemarksText"), QStringLiteral("E. & O.E."));
        std::unique_ptr<Paginator> report = makeReport(db, job);
        // layoutAll lays out every page before the checks, so pagesLaidOut counts the whole
        // report.
        report->layoutAll();
        QCOMPARE(report->pagesLaidOut(), 2);
        // rowCount counts invoice lines, not documents: three lines across two invoices.
        QCOMPARE(report->rowCount(), 3);

        const Page& first = report->page(0);
        QVERIFY2(first.allText().contains(QStringLiteral("GOOD PULSES")), qPrintable(dump(*report)));
        QCOMPARE(textRightOf(first, QStringLiteral("INVOICE NO:")), QStringLiteral("41"));
        QCOMPARE(textRightOf(first, QStringLiteral("DATE:")), QStringLiteral("03/07/2025"));
        QCOMPARE(textRightOf(first, QStringLiteral("PARTY:")), QStringLiteral("KARACHI DAL MILLS"));
        QCOMPARE(textRightOf(first, QStringLiteral("VEHICLE NO:")), QStringLiteral("KHI-41"));
        QCOMPARE(textRightOf(first, QStringLiteral("TOTAL BAGS:")), QStringLiteral("150"));
        QCOMPARE(textRightOf(first, QStringLiteral("GOODS AMOUNT:")), QStringLiteral("18,016.20"));
        QCOMPARE(textRightOf(first, QStringLiteral("FREIGHT:")), QStringLiteral("3,500.00"));
        // The plain WEIGHT column keeps the stored digits "6000.5". The money-format AMOUNT and
        // RATE columns add grouping and two decimals, so 180 prints as "180.00".
        QCOMPARE(cellAt(first, QStringLiteral("MOONG DAL"), QStringLiteral("WEIGHT")), QStringLiteral("6000.5"));
        QCOMPARE(cellAt(first, QStringLiteral("MOONG DAL"), QStringLiteral("AMOUNT")), QStringLiteral("15,316.20"));
        QCOMPARE(cellAt(first, QStringLiteral("MASOOR"), QStringLiteral("RATE")), QStringLiteral("180.00"));

        // Each value stands inside its own block, the Urdu name right to left.
        const BoxItem* parties = boxNamed(first, QStringLiteral("parties"));
        // Blocks turn into boxes named by Block::name. That lets the checks test that each value
        // lies inside its own block's rectangle.
        const BoxItem* totals = boxNamed(first, QStringLiteral("totals"));
        QVERIFY(parties && totals);
        QVERIFY(textsIn(first, parties->rect).contains(QStringLiteral("KARACHI DAL MILLS")));
        QVERIFY(textsIn(first, totals->rect).contains(QStringLiteral("18,016.20")));
        QVERIFY(textsIn(first, totals->rect).contains(QStringLiteral("E. & O.E.")));
        // The Urdu name must appear exactly once, set right to left, and sit inside the urdu
        // block.
        const std::vector<const TextItem*> urdu = findTexts(first, QStringLiteral("کراچی دال ملز"));
        QCOMPARE(urdu.size(), size_t(1));
        QVERIFY(urdu.front()->rightToLeft);
        QVERIFY(boxNamed(first, QStringLiteral("urdu"))->rect.contains(urdu.front()->rect));
        // The second invoice's lines are not on the first page.
        QVERIFY(findTexts(first, QStringLiteral("CHANA")).empty());

        const Page& second = report->page(1);
        QCOMPARE(textRightOf(second, QStringLiteral("INVOICE NO:")), QStringLiteral("42"));
        QCOMPARE(textRightOf(second, QStringLiteral("PARTY:")), QStringLiteral("HYDERABAD TRADERS"));
        // The second document sums only invoice 42's single line. Its zero freight still prints as
        // "0.00", because this placed value has no blank-zero option.
        QCOMPARE(textRightOf(second, QStringLiteral("GOODS AMOUNT:")), QStringLiteral("500.00"));
        QCOMPARE(textRightOf(second, QStringLiteral("FREIGHT:")), QStringLiteral("0.00"));

        // The PDF has a page per page laid out.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("invoice.pdf"));
        // An empty string back from exportPdf means the export succeeded.
        QCOMPARE(exportPdf(*report, path), QString());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        // The "/Type /Page" count also matches every "/Type /Pages", so subtracting that count
        // leaves the page objects alone, two here.
        QCOMPARE(pdf.count("/Type /Page") - pdf.count("/Type /Pages"), qsizetype(2));
    }

    // Lines that do not fit go on to another page of the same document; the
    // totals print once, on its last page, and count every line.
    void documentLinesGoOnToAnotherPage()
    {
        TestDatabase t;
        db::Database& db = t.db();
        makeInvoiceTable(db);
        // All 25 lines belong to invoice 7, one bag, weight 10, rate 2 and amount 20 each, so the
        // totals are easy to check.
        for (int i = 1; i <= 25; ++i)
            addInvoiceLine(db, 7, i, QStringLiteral("LONG ORDER"), QStringLiteral("ITEM %1").arg(i), "1", "10",
                           "2", "20", "0");
        // A 100-high lines area moves the totals block up to y 224.
        std::unique_ptr<Paginator> report = makeReport(db, ReportJob(invoiceDesign(100)));
        report->layoutAll();
        // Twenty-five lines at six a page need five pages; the fifth holds only ITEM 25.
        QCOMPARE(report->pagesLaidOut(), 5);  // 6 lines a page
        QStringList items;
        for (int p = 0; p < report->pagesLaidOut(); ++p) {
            const Page& page = report->page(p);
            QCOMPARE(textRightOf(page, QStringLiteral("PARTY:")), QStringLiteral("LONG ORDER"));
            // The totals label appears only on the last page, index 4, because the block is
            // lastPageOnly.
            QCOMPARE(findTexts(page, QStringLiteral("TOTAL BAGS:")).size(), size_t(p == 4 ? 1 : 0));
            // The anchored pattern picks out only whole item names, so each line counts once
            // across all pages.
            items << page.allText().filter(QRegularExpression(QStringLiteral("^ITEM \\d+$")));
        }
        QCOMPARE(items.size(), 25);
        QCOMPARE(items.last(), QStringLiteral("ITEM 25"));
        // The totals count lines from every page, not just the last: 25 × 1 bag and 25 × 20 =
        // 500.00.
        QCOMPARE(textRightOf(report->page(4), QStringLiteral("TOTAL BAGS:")), QStringLiteral("25"));
        QCOMPARE(textRightOf(report->page(4), QStringLiteral("GOODS AMOUNT:")), QStringLiteral("500.00"));

        // No rows: one blank document, not an empty report.
        db.execUnprepared(QStringLiteral("DELETE FROM tstInvoice"));
        std::unique_ptr<Paginator> empty = makeReport(db, ReportJob(invoiceDesign()));
        empty->layoutAll();
        // With no rows the report still lays out one document. Its summed total is "0".
        QCOMPARE(empty->pagesLaidOut(), 1);
        QCOMPARE(textRightOf(empty->page(0), QStringLiteral("TOTAL BAGS:")), QStringLiteral("0"));
    }

    // The ledger of one account over a period: the rows before the start
    // make the opening row, each posting shows the balance after it as the
    // program writes balances, and the closing line totals both sides.
    void ledgerWithOpeningAndRunningBalance()
    {
        TestDatabase t;
        db::Database& db = t.db();
        const QString account = QStringLiteral("17-10-001");
        // Before August, the 5000 debit and the 1500.5 credit open the period at 3499.5 DR. The
        // other account is dropped by the formula's code test, and the September posting by its
        // date bound.
        post(db, account, QDate(2025, 7, 1), "5000", "0", QStringLiteral("OPENING BALANCE"));
        post(db, account, QDate(2025, 7, 20), "0", "1500.5", QStringLiteral("CASH RECEIVED JULY"), "CR");
        post(db, QStringLiteral("17-10-002"), QDate(2025, 8, 2), "999", "0", QStringLiteral("ANOTHER ACCOUNT"));
        post(db, account, QDate(2025, 8, 1), "2500.25", "0", QStringLiteral("SALE 101"), "SV");
        post(db, account, QDate(2025, 8, 5), "0", "8000", QStringLiteral("BANK RECEIVED"), "BR");
        post(db, account, QDate(2025, 8, 9), "100", "0", QStringLiteral("SALE 102"), "SV");
        post(db, account, QDate(2025, 9, 1), "7", "0", QStringLiteral("AFTER THE PERIOD"));

        std::unique_ptr<Paginator> report =
            makeReport(db, ledgerJob(account, QDate(2025, 8, 1), QDate(2025, 8, 31)));
        report->layoutAll();
        QCOMPARE(report->pagesLaidOut(), 1);
        // Only the three August postings are counted; the July rows that went into the opening row
        // are not.
        QCOMPARE(report->rowCount(), 3);
        const Page& page = report->page(0);
        const QString all = dump(*report);
        const QStringList lines = pageLines(page);
        // pageLines joins a printed row's cells with " | " and leaves out blank cells, so the
        // opening row shows no voucher type. Headings come first, so the opening row must sit past
        // index 0.
        const int opening = int(lines.indexOf(QStringLiteral("01/08/2025 | OPENING BALANCE | 3499.5 DR")));
        QVERIFY2(opening > 0, qPrintable(all));
        // Traced: 3499.5 + 2500.25 = 5999.75 DR; 5999.75 - 8000 = -2000.25, shown as CR; -2000.25
        // + 100 = -1900.25 CR. Totals are 2500.25 + 100 = 2600.25 debit and 8000 credit.
        QCOMPARE(lines.mid(opening + 1, 4),
                 QStringList({QStringLiteral("01/08/2025 | SV | SALE 101 | 2500.25 | 5999.75 DR"),
                              QStringLiteral("05/08/2025 | BR | BANK RECEIVED | 8000 | 2000.25 CR"),
                              QStringLiteral("09/08/2025 | SV | SALE 102 | 100 | 1900.25 CR"),
                              QStringLiteral("GRAND TOTAL | 2600.25 | 8000 | 1900.25 CR")}));
        // The figures stand in their columns.
        QCOMPARE(cellAt(page, QStringLiteral("BANK RECEIVED"), QStringLiteral("CREDIT")), QStringLiteral("8000"));
        QCOMPARE(cellAt(page, QStringLiteral("BANK RECEIVED"), QStringLiteral("DEBIT")), QString());
        QCOMPARE(cellAt(page, QStringLiteral("OPENING BALANCE"), QStringLiteral("BALANCE")), QStringLiteral("3499.5 DR"));
        QCOMPARE(cellAt(page, QStringLiteral("GRAND TOTAL"), QStringLiteral("DEBIT")), QStringLiteral("2600.25"));
        // None of the excluded rows may show anywhere, not even inside the opening row's label.
        QVERIFY(!all.contains(QStringLiteral("ANOTHER ACCOUNT")));
        QVERIFY(!all.contains(QStringLiteral("AFTER THE PERIOD")));
        QVERIFY(!all.contains(QStringLiteral("CASH RECEIVED JULY")));

        // A period with no postings still prints the opening and closing balance.
        std::unique_ptr<Paginator> quiet =
            makeReport(db, ledgerJob(account, QDate(2025, 8, 10), QDate(2025, 8, 31)));
        quiet->layoutAll();
        QCOMPARE(cellAt(quiet->page(0), QStringLiteral("OPENING BALANCE"), QStringLiteral("BALANCE")),
                 QStringLiteral("1900.25 CR"));
        QCOMPARE(cellAt(quiet->page(0), QStringLiteral("GRAND TOTAL"), QStringLiteral("BALANCE")),
                 QStringLiteral("1900.25 CR"));
        QCOMPARE(cellAt(quiet->page(0), QStringLiteral("GRAND TOTAL"), QStringLiteral("DEBIT")), QStringLiteral("0"));
    }

    // Over many pages the balance carries on from page to page, and the
    // first page reads only the rows it needs beyond the opening ones.
    void runningBalanceAcrossPages()
    {
        std::vector<ReportRow> rows;
        // Row i falls on 1 July plus i / 3 days in integer division. It is before 11 July when i /
        // 3 < 10, that is i ≤ 29. Odd rows debit i and even rows credit 0.5. The values follow the
        // design's field order.
        for (int i = 1; i <= 300; ++i)
            rows.push_back({QVariant::fromValue(Decimal(i)), QDate(2025, 7, 1).addDays(i / 3), QStringLiteral("JV"),
                            QStringLiteral("17-10-001"), QStringLiteral("ROW %1").arg(i),
                            QVariant::fromValue(i % 2 ? Decimal(i) : Decimal()),
                            QVariant::fromValue(i % 2 ? Decimal() : dec("0.5"))});
        ReportJob job(ledgerDesign());
        job.setOpeningDate(QDate(2025, 7, 11));  // rows 1 to 29 open the ledger
        // The paginator reads rows straight from the vector, with no database and no selection
        // formula.
        Paginator report(job, std::make_unique<VectorRowSource>(rows));
        // Laying out only the first page must leave the report unfinished. It must also read fewer
        // than 60 rows, which shows the rows are read as pages need them.
        report.ensurePage(0);
        QVERIFY(!report.finished());
        QVERIFY2(report.rowCount() < 60, qPrintable(QString::number(report.rowCount())));
        report.layoutAll();
        QVERIFY(report.pagesLaidOut() >= 5);
        // Every row except the 29 opening rows is counted: 300 - 29 = 271.
        QCOMPARE(report.rowCount(), 271);
        // Odd rows debit i, even rows credit 0.5.
        auto balanceAfter = [](int n) {
            Decimal b;
            for (int i = 1; i <= n; ++i)
                b += i % 2 ? Decimal(i) : -dec("0.5");
            return ledger::formatBalance(b);
        };
        QCOMPARE(cellAt(report.page(0), QStringLiteral("OPENING BALANCE"), QStringLiteral("BALANCE")), balanceAfter(29));
        for (int p = 0; p < report.pagesLaidOut(); ++p) {
            // Checking the first and last row on each page shows the balance carried over each
            // page break. mid(4) strips "ROW " to get the row number back.
            const QStringList rowsOnPage = report.page(p).allText().filter(QRegularExpression(QStringLiteral("^ROW \\d+$")));
            for (const QString& r : {rowsOnPage.first(), rowsOnPage.last()})
                QCOMPARE(cellAt(report.page(p), r, QStringLiteral("BALANCE")), balanceAfter(r.mid(4).toInt()));
        }
        QCOMPARE(cellAt(report.page(report.pagesLaidOut() - 1), QStringLiteral("GRAND TOTAL"), QStringLiteral("BALANCE")),
                 balanceAfter(300));
    }

    // Income, then expense, each with its subtotal, then the net; a section
    // without rows still prints with its zero subtotal.
    void sectionedProfitAndLoss_data()
    {
        // Each row is written as "code=amount" and split apart in the test.
        QTest::addColumn<QStringList>("rows");  // code=amount
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("profit") << QStringList{"20-10-001=1000.50", "20-10-002=200", "21-10-001=300", "21-10-002=50.25"}
                                << QStringList{"PROFIT AND LOSS",
                                               "A/C CODE | A/C NAME | AMOUNT",
                                               "INCOME",
                                               "20-10-001 | ACCOUNT 20-10-001 | 1,000.50",
                                               "20-10-002 | ACCOUNT 20-10-002 | 200.00",
                                               "TOTAL INCOME | 1,200.50",
                                               "EXPENSE",
                                               "21-10-001 | ACCOUNT 21-10-001 | 300.00",
                                               "21-10-002 | ACCOUNT 21-10-002 | 50.25",
                                               "TOTAL EXPENSE | 350.25",
                                               "NET PROFIT | 850.25",
                                               "Page 1"};
        QTest::newRow("loss without income") << QStringList{"21-10-001=300"}
                                             << QStringList{"PROFIT AND LOSS",
                                                            "A/C CODE | A/C NAME | AMOUNT",
                                                            "INCOME",
                                                            "TOTAL INCOME | 0.00",
                                                            "EXPENSE",
                                                            "21-10-001 | ACCOUNT 21-10-001 | 300.00",
                                                            "TOTAL EXPENSE | 300.00",
                                                            "NET LOSS | 300.00",
                                                            "Page 1"};
        QTest::newRow("nothing at all") << QStringList{}
                                        << QStringList{"PROFIT AND LOSS", "A/C CODE | A/C NAME | AMOUNT", "INCOME",
                                                       "TOTAL INCOME | 0.00", "EXPENSE", "TOTAL EXPENSE | 0.00",
                                                       "NET PROFIT | 0.00", "Page 1"};
    }

    void sectionedProfitAndLoss()
    {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, expected);
        TestDatabase t;
        // The data list holds only const char* pointers into these byte arrays. All of them are
        // made before any pointer is taken, and they outlive the table's creation.
        QList<QByteArray> amounts;
        QList<QPair<QString, const char*>> data;
        for (const QString& r : rows)
            amounts << r.section(u'=', 1).toLatin1();
        for (int i = 0; i < rows.size(); ++i)
            data.append({rows[i].section(u'=', 0, 0), amounts[i].constData()});
        makeProfitAndLossTable(t.db(), data);
        Design design = profitAndLossDesign();
        // With headerObjects off, the page's lines are exactly the title, the column heads, the
        // sections, the net and the page number listed in the data.
        design.headerObjects = false;
        std::unique_ptr<Paginator> report = makeReport(t.db(), ReportJob(design));
        report->layoutAll();
        QCOMPARE(report->pagesLaidOut(), 1);
        QCOMPARE(pageLines(report->page(0)), expected);
    }

    // Twelve months and a row total do not fit a portrait line: the report
    // turns to landscape; each month, each row total and each column total
    // stands in its column. Three months fit portrait.
    void twelveMonthTable()
    {
        TestDatabase t;
        db::Database& db = t.db();
        addMonthlyRow(db, QStringLiteral("21-10-001"), QStringLiteral("RENT"), 1000);
        addMonthlyRow(db, QStringLiteral("21-10-002"), QStringLiteral("WAGES"), 25);
        // NOTHING has every month at zero: its month cells are blank, but its row total prints
        // "0.00".
        addMonthlyRow(db, QStringLiteral("21-10-003"), QStringLiteral("NOTHING"), 0);
        ReportJob job(monthlyDesign(12));
        job.setText(QStringLiteral("YearText"), QStringLiteral("2025"));
        std::unique_ptr<Paginator> report = makeReport(db, job);
        report->layoutAll();
        QVERIFY(report->landscape());
        const Page& page = report->page(0);
        QVERIFY(page.size.width() > page.size.height());
        QVERIFY2(page.allText().contains(QStringLiteral("YEAR: 2025")), qPrintable(dump(*report)));
        // RENT: 1000 x month, June empty: 78,000 - 6,000 = 72,000.
        QCOMPARE(cellAt(page, QStringLiteral("RENT"), QStringLiteral("JAN")), QStringLiteral("1,000.00"));
        QCOMPARE(cellAt(page, QStringLiteral("RENT"), QStringLiteral("JUN")), QString());
        QCOMPARE(cellAt(page, QStringLiteral("RENT"), QStringLiteral("DEC")), QStringLiteral("12,000.00"));
        QCOMPARE(cellAt(page, QStringLiteral("RENT"), QStringLiteral("TOTAL")), QStringLiteral("72,000.00"));
        // WAGES: 25 × 78 - 25 × 6 = 1,800. November's grand total is 11 × 1000 + 11 × 25 + 0 =
        // 11,275, and the whole year's is 72,000 + 1,800 = 73,800.
        QCOMPARE(cellAt(page, QStringLiteral("WAGES"), QStringLiteral("TOTAL")), QStringLiteral("1,800.00"));
        QCOMPARE(cellAt(page, QStringLiteral("NOTHING"), QStringLiteral("TOTAL")), QStringLiteral("0.00"));
        QCOMPARE(cellAt(page, QStringLiteral("GRAND TOTAL"), QStringLiteral("NOV")), QStringLiteral("11,275.00"));
        QCOMPARE(cellAt(page, QStringLiteral("GRAND TOTAL"), QStringLiteral("JUN")), QStringLiteral("0.00"));
        QCOMPARE(cellAt(page, QStringLiteral("GRAND TOTAL"), QStringLiteral("TOTAL")), QStringLiteral("73,800.00"));
        // Every month heading lies within the landscape sheet, left to right.
        double lastRight = 0;
        // Each three-letter heading must appear once and start no further left than the previous
        // one ends, so the headings run left to right without overlap. The last must end inside
        // the sheet.
        for (const QString& month : kMonths) {
            const std::vector<const TextItem*> heading = findTexts(page, month.left(3).toUpper());
            QCOMPARE(heading.size(), size_t(1));
            QVERIFY(heading.front()->rect.left() >= lastRight);
            lastRight = heading.front()->rect.right();
        }
        QVERIFY(lastRight < page.size.width());

        // This job sets no YearText. RENT's three months total 1000 + 2000 + 3000 = 6,000.
        std::unique_ptr<Paginator> narrow = makeReport(db, ReportJob(monthlyDesign(3)));
        narrow->layoutAll();
        QVERIFY(!narrow->landscape());
        QCOMPARE(cellAt(narrow->page(0), QStringLiteral("RENT"), QStringLiteral("TOTAL")), QStringLiteral("6,000.00"));
    }

    // Totals, subtotals, the net and the running balance are exact sums of
    // the stored amounts, written digit for digit: 0.1 + 0.2 is 0.3.
    void exactTotalsAndBalances()
    {
        TestDatabase t;
        db::Database& db = t.db();
        const QString account = QStringLiteral("14-10-001");
        // Opening on 2 July, only the 0.1 from 1 July opens the period. Traced: A 0.3; B
        // 1234568.19; C 1234568.09; D 0.2; E -0.1, shown as CR; F 0 DR; G 0.2 DR.
        post(db, account, QDate(2025, 7, 1), "0.1", "0", QStringLiteral("OPENING BALANCE"));
        post(db, account, QDate(2025, 7, 2), "0.2", "0", QStringLiteral("A"));
        post(db, account, QDate(2025, 7, 3), "1234567.89", "0", QStringLiteral("B"));
        post(db, account, QDate(2025, 7, 4), "0", "0.1", QStringLiteral("C"));
        post(db, account, QDate(2025, 7, 5), "0", "1234567.89", QStringLiteral("D"));
        post(db, account, QDate(2025, 7, 6), "0", "0.3", QStringLiteral("E"));
        post(db, account, QDate(2025, 7, 7), "0.1", "0", QStringLiteral("F"));
        post(db, account, QDate(2025, 7, 7), "0.2", "0", QStringLiteral("G"));
        std::unique_ptr<Paginator> ledger = makeReport(db, ledgerJob(account, QDate(2025, 7, 2), QDate(2025, 7, 31)));
        ledger->layoutAll();
        const Page& page = ledger->page(0);
        const QStringList expected = {QStringLiteral("OPENING BALANCE=0.1 DR"), QStringLiteral("A=0.3 DR"),
                                      QStringLiteral("B=1234568.19 DR"),     QStringLiteral("C=1234568.09 DR"),
                                      QStringLiteral("D=0.2 DR"),            QStringLiteral("E=0.1 CR"),
                                      QStringLiteral("F=0 DR"),              QStringLiteral("G=0.2 DR")};
        // QVERIFY2 prints the failing entry with every page, which a bare QCOMPARE would not.
        for (const QString& e : expected)
            QVERIFY2(cellAt(page, e.section(u'=', 0, 0), QStringLiteral("BALANCE")) == e.section(u'=', 1),
                     qPrintable(e + QStringLiteral("\n") + dump(*ledger)));
        // The totals leave out the opening row's 0.1. Debit is 0.2 + 1234567.89 + 0.1 + 0.2 =
        // 1234568.39, and credit is 0.1 + 1234567.89 + 0.3 = 1234568.29. The closing balance is
        // 0.1 + 1234568.39 - 1234568.29 = 0.2 DR.
        QCOMPARE(cellAt(page, QStringLiteral("GRAND TOTAL"), QStringLiteral("DEBIT")), QStringLiteral("1234568.39"));
        QCOMPARE(cellAt(page, QStringLiteral("GRAND TOTAL"), QStringLiteral("CREDIT")), QStringLiteral("1234568.29"));
        QCOMPARE(cellAt(page, QStringLiteral("GRAND TOTAL"), QStringLiteral("BALANCE")), QStringLiteral("0.2 DR"));

        // Income is 0.1 + 0.2 + 1234567.89 = 1234568.19 and expense is 0.1 + 0.2 = 0.3, so the net
        // profit is 1234567.89 exactly.
        makeProfitAndLossTable(db, {{QStringLiteral("20-10-001"), "0.1"},
                                    {QStringLiteral("20-10-002"), "0.2"},
                                    {QStringLiteral("20-10-003"), "1234567.89"},
                                    {QStringLiteral("21-10-001"), "0.1"},
                                    {QStringLiteral("21-10-002"), "0.2"}});
        // Plain format with plainNumber shows the sums with no grouping, so they can be compared
        // digit for digit.
        std::unique_ptr<Paginator> pl = makeReport(db, ReportJob(profitAndLossDesign(Format::Plain)));
        pl->layoutAll();
        const Page& plPage = pl->page(0);
        QCOMPARE(textRightOf(plPage, QStringLiteral("TOTAL INCOME")), QStringLiteral("1234568.19"));
        QCOMPARE(textRightOf(plPage, QStringLiteral("TOTAL EXPENSE")), QStringLiteral("0.3"));
        QCOMPARE(textRightOf(plPage, QStringLiteral("NET PROFIT")), QStringLiteral("1234567.89"));
    }
};

// QTEST_MAIN supplies main and runs every private slot of the class as a test.
QTEST_MAIN(TestReportLayouts)
#include "tst_reportlayouts.moc"
