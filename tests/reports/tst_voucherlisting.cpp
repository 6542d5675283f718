// The voucher listings and their formulas, the crash report that finds the
// one unbalanced voucher (written straight into the ledger) and nothing
// else, the print of one voucher, the list of posted voucher types, and the
// searches of the search command.

#include "AccountReportsFixture.h"
#include "reports/SearchCommand.h"
#include "reports/VoucherListing.h"

using namespace corvans;
using namespace corvans::reports;
using namespace corvans::test;

namespace {

// The account codes shared by the fixture and the expected rows, which name accounts by code as
// the ledger stores them.
const QString kCash = QStringLiteral("19-10-001");
const QString kBank = QStringLiteral("19-20-001");
const QString kCustomer = QStringLiteral("17-10-001");
const QString kSupplier = QStringLiteral("14-10-001");

// Fills a year database with four accounts, two one-sided opening rows, five two-line vouchers and
// one three-line purchase invoice, which together make fifteen ledger rows.
void fixtureYear(db::Database& db)
{
    addAccount(db, kCash, QStringLiteral("CASH IN HAND"));
    addAccount(db, kBank, QStringLiteral("CITY BANK"));
    addAccount(db, kCustomer, QStringLiteral("AHMAD TRADERS"), QStringLiteral("احمد ٹریڈرز"));
    // The customer alone carries an Urdu name as well.
    addAccount(db, kSupplier, QStringLiteral("KARIM"));
    // Opening rows stand on one side each.
    postLine(db, {QStringLiteral("JV"), 0, QDate(2025, 1, 1), kCustomer, dec("5000"), 0, QStringLiteral("OPENING BALANCE")});
    // The credit of 7000 here against the debit of 5000 above leaves the ledger 2000 short on the
    // debit side by design.
    postLine(db, {QStringLiteral("JV"), 0, QDate(2025, 1, 1), kSupplier, 0, dec("7000"), QStringLiteral("OPENING BALANCE")});
    // Entered late: dated in January, stamped in February.
    postVoucher(db, QStringLiteral("CR"), 1, QDate(2025, 1, 20), kCash, kCustomer, dec("1000"),
                QStringLiteral("JANUARY RECEIPT"), QDate(2025, 2, 3));
    // The first account is debited and the second credited, as the single voucher print shows for
    // CR 2.
    postVoucher(db, QStringLiteral("CR"), 2, QDate(2025, 2, 5), kCash, kCustomer, dec("250.75"), QStringLiteral("FEBRUARY RECEIPT"));
    postVoucher(db, QStringLiteral("CP"), 1, QDate(2025, 2, 6), kSupplier, kCash, dec("300"), QStringLiteral("FEBRUARY PAYMENT"));
    postVoucher(db, QStringLiteral("BC"), 1, QDate(2025, 3, 1), kCustomer, kBank, dec("250.75"), QStringLiteral("CHEQUE BOUNCED"));
    // Dated in April but entered on 30 March, so only the record tracking listing puts it in the
    // February–March range.
    postVoucher(db, QStringLiteral("BC"), 2, QDate(2025, 4, 2), kCustomer, kBank, dec("90"), QStringLiteral("APRIL BOUNCE"),
                QDate(2025, 3, 30));
    // A purchase invoice of three rows, balanced.
    postLine(db, {QStringLiteral("PVC"), 3, QDate(2025, 3, 10), QStringLiteral("11-10-001"), dec("1000"), 0, QStringLiteral("GOODS")});
    postLine(db, {QStringLiteral("PVC"), 3, QDate(2025, 3, 10), kSupplier, 0, dec("950"), QStringLiteral("GOODS")});
    // Debits of 1000 against credits of 950 + 50: the invoice balances over three rows.
    postLine(db, {QStringLiteral("PVC"), 3, QDate(2025, 3, 10), QStringLiteral("20-10-011"), 0, dec("50"), QStringLiteral("MUNSHIANA")});
}

// The fixture's own vouchers balance, opening rows aside.
Decimal vouchersDifference(db::Database& db)
{
    // The opening rows give 5000 − 7000 = −2000; taking that away leaves zero when every voucher
    // balances.
    return ledgerDifference(db) - dec("-2000");
}

// Reads every row the job selects and turns the named fields into one line joined by spaces, so a
// whole listing compares as a list of strings.
QStringList rowsOf(db::Database& db, const report::ReportJob& job, const QStringList& fields)
{
    QStringList out;
    std::unique_ptr<report::RowSource> rows = report::openRows(job, db);
    while (std::optional<report::ReportRow> row = rows->next()) {
        QStringList parts;
        for (const QString& f : fields) {
            const QVariant v = row->value(job.design().fieldIndex(f));
            // Decimals print through their own toString, so 1000.10 reads "1000.1", and dates
            // shrink to day and month.
            parts << (v.typeId() == qMetaTypeId<Decimal>() ? v.value<Decimal>().toString()
                      : v.typeId() == QMetaType::QDate      ? v.toDate().toString(QStringLiteral("dd/MM"))
                                                            : v.toString());
        }
        out << parts.join(u' ');
    }
    return out;
}

// A request from 1 February to 31 March with its printed date texts; the type stays empty unless a
// listing of one type asks for one.
ListingRequest february(const QString& type = {})
{
    return {QDate(2025, 2, 1), QDate(2025, 3, 31), QStringLiteral("01/02/2025"), QStringLiteral("31/03/2025"), type};
}

}  // namespace

class TestVoucherListing : public QObject {
    Q_OBJECT
private slots:
    void listingsSelectTheirRows_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("rows");
        // Only rows dated in the range: CR 1 of January, BC 2 of April and the opening rows fall
        // outside it.
        const QStringList febToMarch = {"05/02 CR 2 19-10-001", "05/02 CR 2 17-10-001", "06/02 CP 1 14-10-001",
                                        "06/02 CP 1 19-10-001", "01/03 BC 1 17-10-001", "01/03 BC 1 19-20-001",
                                        "10/03 PVC 3 11-10-001", "10/03 PVC 3 14-10-001", "10/03 PVC 3 20-10-011"};
        QTest::newRow("all") << int(VoucherListingKind::AllVouchers) << "" << "VOUCHER LISTING" << febToMarch;
        QTest::newRow("one type") << int(VoucherListingKind::SingleType) << "CR" << "VOUCHER LISTING"
                                  << QStringList{"05/02 CR 2 19-10-001", "05/02 CR 2 17-10-001"};
        // A single-type listing with no type chosen selects nothing rather than every type.
        QTest::newRow("no type chosen") << int(VoucherListingKind::SingleType) << "" << "VOUCHER LISTING"
                                        << QStringList{};
        // The quote is matched as part of the type, so no voucher type equals it and nothing is
        // listed.
        QTest::newRow("a quote in the type") << int(VoucherListingKind::SingleType) << "CR' or 'x'='x"
                                             << "VOUCHER LISTING" << QStringList{};
        QTest::newRow("bounce") << int(VoucherListingKind::BounceVouchers) << "" << "BOUNCE VOUCHERS"
                                << QStringList{"01/03 BC 1 17-10-001", "01/03 BC 1 19-20-001"};
        // By the day the rows were entered, whatever their date.
        QTest::newRow("record tracking")
            << int(VoucherListingKind::RecordTracking) << "" << "RECORD TRACKING"
            << QStringList{"20/01 CR 1 19-10-001", "20/01 CR 1 17-10-001"} + febToMarch
                   + QStringList{"02/04 BC 2 17-10-001", "02/04 BC 2 19-20-001"};
    }
    void listingsSelectTheirRows()
    {
        QFETCH(int, kind);
        QFETCH(QString, type);
        QFETCH(QString, caption);
        QFETCH(QStringList, rows);
        TestDatabase t;
        db::Database& db = t.db();
        fixtureYear(db);
        // Proves the fixture's own vouchers balance before any listing relies on it.
        QCOMPARE(vouchersDifference(db), Decimal());
        const report::ReportJob job = voucherListingJob(contextFor(db), VoucherListingKind(kind), february(type));
        // A design whose formulas fail to build would report it here, before any row is read.
        QVERIFY2(job.formulaError().isEmpty(), qPrintable(job.formulaError()));
        QCOMPARE(voucherListingCaption(VoucherListingKind(kind)), caption);
        QCOMPARE(rowsOf(db, job, {"VDate", "VoucherType", "VoucherNo", "PartyCode"}), rows);
        // The date text of the request reaches the job unchanged, whatever the kind.
        QCOMPARE(job.text(QStringLiteral("DateFromText")), QStringLiteral("01/02/2025"));
    }

    // The crash report finds the one voucher whose lines do not balance, on
    // whatever day, and nothing else: not the balanced vouchers and
    // invoices, not the one-sided opening rows.
    void crashReportFindsTheUnbalancedVoucher()
    {
        TestDatabase t;
        db::Database& db = t.db();
        fixtureYear(db);
        // With the fixture alone nothing is unbalanced, so the crash report has no rows.
        const report::ReportJob clean = voucherListingJob(contextFor(db), VoucherListingKind::CrashReport, february());
        QCOMPARE(rowsOf(db, clean, {"VoucherType"}), QStringList());
        // Debit 1000.10 against credit 900, dated in December, outside the requested range.
        postLine(db, {QStringLiteral("JV"), 7, QDate(2024, 12, 5), kCustomer, dec("1000.10"), 0, QStringLiteral("BROKEN")});
        postLine(db, {QStringLiteral("JV"), 7, QDate(2024, 12, 5), kCash, 0, dec("900"), QStringLiteral("BROKEN")});
        // The same number on another day is another voucher, and balances.
        postVoucher(db, QStringLiteral("JV"), 7, QDate(2025, 2, 5), kCustomer, kCash, dec("10"), QStringLiteral("FINE"));
        const report::ReportJob job = voucherListingJob(contextFor(db), VoucherListingKind::CrashReport, february());
        // One row for the broken voucher: 1000.10 − 900 = 100.10 over its two lines.
        QCOMPARE(rowsOf(db, job, {"VoucherType", "VoucherNo", "VDate", "Debit", "Credit", "Difference", "Lines"}),
                 QStringList({"JV 7 05/12 1000.1 900 100.1 2"}));
        const QStringList lines = printedLines(db, job);
        QVERIFY2(lines.join(u'\n').contains(QStringLiteral("VOUCHER CRASH REPORT")), qPrintable(lines.join(u'\n')));
        // The printed report carries the broken voucher's date on exactly one line.
        QCOMPARE(linesStarting(lines, QStringLiteral("05/12/2024")).size(), qsizetype(1));
    }

    void singleVoucherPrintsItsLines()
    {
        TestDatabase t;
        db::Database& db = t.db();
        fixtureYear(db);
        const report::ReportJob job = singleVoucherJob(contextFor(db), QStringLiteral("CR"), 2, QDate(2025, 2, 5));
        QCOMPARE(rowsOf(db, job, {"PartyCode", "PartyDR", "PartyCR"}),
                 QStringList({"19-10-001 250.75 0", "17-10-001 0 250.75"}));
        // Laid out as printed, so each amount can be looked up by account name and column heading.
        std::unique_ptr<report::Paginator> report = report::makeReport(db, job);
        report->layoutAll();
        const report::Page& page = report->page(0);
        QCOMPARE(report::cellAt(page, QStringLiteral("AHMAD TRADERS"), QStringLiteral("CREDIT")), QStringLiteral("250.75"));
        QCOMPARE(report::cellAt(page, QStringLiteral("CASH IN HAND"), QStringLiteral("DEBIT")), QStringLiteral("250.75"));
        // Another date or number: nothing.
        QCOMPARE(rowsOf(db, singleVoucherJob(contextFor(db), QStringLiteral("CR"), 2, QDate(2025, 2, 6)), {"SrNo"}),
                 QStringList());
        QCOMPARE(rowsOf(db, singleVoucherJob(contextFor(db), QStringLiteral("CP"), 2, QDate(2025, 2, 5)), {"SrNo"}),
                 QStringList());
    }

    void voucherTypesAreListedOnce()
    {
        TestDatabase t;
        fixtureYear(t.db());
        // Each type once and in order, though CR, CP, BC and PVC have several rows and JV stands
        // only for the opening rows.
        QCOMPARE(postedVoucherTypes(t.db()), QStringList({"BC", "CP", "CR", "JV", "PVC"}));
    }

    void searchesTheLedgerAndTheStock_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("rows");
        // The description matches regardless of case; debits show as positive amounts and credits
        // as negative ones.
        QTest::newRow("description") << int(SearchKind::ByName) << "receipt"
                                      << QStringList{"19-10-001||05/02/2025|250.75|FEBRUARY RECEIPT",
                                                     "17-10-001||05/02/2025|-250.75|FEBRUARY RECEIPT",
                                                     "19-10-001||20/01/2025|1000|JANUARY RECEIPT",
                                                     "17-10-001||20/01/2025|-1000|JANUARY RECEIPT"};
        // The underscore matches any one letter, so "APR_L" finds APRIL.
        QTest::newRow("wildcard") << int(SearchKind::ByName) << "APR_L" << QStringList{
            "17-10-001||02/04/2025|90|APRIL BOUNCE", "19-20-001||02/04/2025|-90|APRIL BOUNCE"};
        // Only the credit lines of 250.75 match the negative figure; the debit lines of +250.75 do
        // not.
        QTest::newRow("amount") << int(SearchKind::ByAmount) << "-250.7"
                                << QStringList{"17-10-001||05/02/2025|-250.75|FEBRUARY RECEIPT",
                                               "19-20-001||01/03/2025|-250.75|CHEQUE BOUNCED"};
        // The quoted text is searched as text and matches no description.
        QTest::newRow("quote") << int(SearchKind::ByName) << "' OR '1'='1" << QStringList{};
        // The item search finds MOONG from "moo" and reports its stock account name beside it.
        QTest::newRow("item with company") << int(SearchKind::ItemName) << "moo"
                                           << QStringList{"11-10-001|MOONG STOCK|0|01-01-001|MOONG"};
        // With empty text every coded item is listed, its three figures at zero.
        QTest::newRow("selective stock") << int(SearchKind::SelectiveStock) << ""
                                         << QStringList{"0|0|0|01-01-001|MOONG", "0|0|0|01-01-002|CHANA"};
    }
    void searchesTheLedgerAndTheStock()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QStringList, rows);
        TestDatabase t;
        db::Database& db = t.db();
        fixtureYear(db);
        // Gives the items' stock account a name for the item search to show.
        addAccount(db, QStringLiteral("11-10-001"), QStringLiteral("MOONG STOCK"));
        for (const auto& [code, name] : {std::pair{"01-01-001", "MOONG"}, std::pair{"01-01-002", "CHANA"}})
            db.exec(QStringLiteral("INSERT INTO tblItemCoding (ItemCode, ItemName, ItemNameUrdu, WeightFormula, "
                                   "AccountCode, UserName, EntryDate) VALUES (?, ?, '', 40, '11-10-001', 'A', ?)"),
                    {QString::fromLatin1(code), QString::fromLatin1(name), QDate(2025, 1, 1)});
        const SearchResult result = runSearch(db, SearchKind(kind), text);
        // Every kind of search reports five captions, whatever its rows.
        QCOMPARE(result.captions.size(), qsizetype(5));
        QStringList got;
        for (const QStringList& r : result.rows)
            got << r.join(u'|');
        QCOMPARE(got, rows);
    }

    void emptySearchListsEveryLedgerRow()
    {
        TestDatabase t;
        fixtureYear(t.db());
        const SearchResult result = runSearch(t.db(), SearchKind::ByName, QString());
        // Fifteen rows: 2 opening, 5 vouchers × 2, and 3 for the invoice.
        QCOMPARE(result.rows.size(), qsizetype(15));
        QCOMPARE(result.captions, QStringList({"A/C CODE", "A/C NAME", "DATE", "AMOUNT", "DESC"}));
    }
};

// Runs the test slots in order of declaration when the binary starts.
QTEST_MAIN(TestVoucherListing)
#include "tst_voucherlisting.moc"
