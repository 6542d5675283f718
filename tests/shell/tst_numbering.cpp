// Document numbering: the largest number used plus one, per voucher type,
// opening-balance rows and gaps as the ledger holds them.

#include "ShellFixture.h"
#include "shell/VoucherNumbering.h"

#include <QLineEdit>
#include <QTest>
#include <stdexcept>

using namespace corvans;
using namespace corvans::test;

namespace {

using Postings = QList<QPair<QString, int>>;

// Writes one zero-amount ledger line for account 19-10-001; numbering depends only on the type and
// the number.
void post(db::Database& db, const QString& type, int number)
{
    db.exec(QStringLiteral("INSERT INTO tblPartyBalance (VoucherType, VoucherNo, VDate, PartyCode, "
                           "PartyDR, PartyCR, PartyBalance, UserName, EntryDate) "
                           "VALUES (?, ?, ?, '19-10-001', 0, 0, 0, 'ADMINISTRATOR', ?)"),
            {type, number, QDate(2024, 8, 1), QDate(2024, 8, 1)});
}

void saleInvoice(db::Database& db, const QVariant& type, int number)
{
    // A null type marks a kara invoice, and the Type column is chosen from it, so kara rows can be
    // told apart.
    db.exec(QStringLiteral("INSERT INTO tblSaleInvoice (VoucherType, InvoiceNo, VDate, UserName, "
                           "EntryDate, Type) VALUES (?, ?, ?, 'ADMINISTRATOR', ?, ?)"),
            {type, number, QDate(2024, 8, 1), QDate(2024, 8, 1),
             type.isNull() ? QStringLiteral("KARA") : QStringLiteral("MOONG")});
}

}  // namespace

class TestNumbering : public QObject {
    Q_OBJECT
private slots:
    // The demo chart brings opening-balance rows: "JV" with number 0.
    void nextVoucherNo_data()
    {
        // Each row's postings go into the ledger on top of the demo chart before the next number
        // is asked for.
        QTest::addColumn<Postings>("posted");
        QTest::addColumn<QString>("type");
        QTest::addColumn<long long>("next");
        using Rows = Postings;
        QTest::newRow("no row of the type") << Rows{{"CP", 3}} << "BP" << 1LL;
        // The demo chart's JV rows carry number 0, so the first JV number is still 1.
        QTest::newRow("only opening rows") << Rows{} << "JV" << 1LL;
        QTest::newRow("after opening rows") << Rows{{"JV", 1}, {"JV", 2}} << "JV" << 3LL;
        QTest::newRow("gaps are not filled") << Rows{{"CP", 1}, {"CP", 2}, {"CP", 5}} << "CP" << 6LL;
        // Several lines with one number count once: the result is the maximum plus one (57 + 1 =
        // 58), not the count plus one.
        QTest::newRow("one line or several")
            << Rows{{"CP", 57}, {"CP", 57}, {"CR", 12}, {"CR", 12}} << "CP" << 58LL;
        QTest::newRow("types apart") << Rows{{"CP", 57}, {"CR", 12}} << "CR" << 13LL;
        // The type is matched case-sensitively: "cp" finds none of the CP rows and starts at 1.
        QTest::newRow("type is exact") << Rows{{"CP", 9}} << "cp" << 1LL;
    }

    void nextVoucherNo()
    {
        QFETCH(Postings, posted);
        QFETCH(QString, type);
        QFETCH(long long, next);
        ConnectedDatabase database;
        for (const auto& [postedType, number] : posted)
            post(database.db(), postedType, number);
        QCOMPARE(NextVoucherNo(type), next);
    }

    // The number box gets the next number of the type; the date of the
    // voucher is the form's own and nothing shared is written.
    void setNextVoucherNoFillsTheBox()
    {
        ConnectedDatabase database;
        post(database.db(), QStringLiteral("BR"), 41);
        // The box starts at 7 to show that its text is replaced by 41 + 1 = 42.
        QLineEdit txtVoucherNo(QStringLiteral("7"));

        SetNextVoucherNo(&txtVoucherNo, QStringLiteral("BR"));

        QCOMPARE(txtVoucherNo.text(), QStringLiteral("42"));
    }

    // Sale invoices number per voucher type; kara invoices (no type) over
    // the whole table.
    void documentTables()
    {
        ConnectedDatabase database;
        QCOMPARE(NextDocumentNo(QStringLiteral("tblSaleInvoice"), QStringLiteral("SV")), 1LL);
        // A table without a type argument numbers over all its rows; on an empty table it starts
        // at 1.
        QCOMPARE(NextDocumentNo(QStringLiteral("tblPurchaseChana")), 1LL);
        saleInvoice(database.db(), QStringLiteral("SV"), 4);
        saleInvoice(database.db(), QStringLiteral("SVC"), 9);
        saleInvoice(database.db(), QVariant(QMetaType(QMetaType::QString)), 6);
        QCOMPARE(NextDocumentNo(QStringLiteral("tblSaleInvoice"), QStringLiteral("SV")), 5LL);
        QCOMPARE(NextDocumentNo(QStringLiteral("tblSaleInvoice"), QStringLiteral("SVC")), 10LL);
        // Without a type, the maximum is taken over the whole table, counting SV, SVC and kara
        // rows: 9 + 1 = 10.
        QCOMPARE(NextDocumentNo(QStringLiteral("tblSaleInvoice")), 10LL);
    }

    void onlyDocumentTables()
    {
        ConnectedDatabase database;
        // Only the listed document tables are accepted. Any other name throws
        // std::invalid_argument, including one with a statement appended, and so does
        // tblPurchaseInvoice when a type is given.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, NextDocumentNo(QStringLiteral("tblLogon")));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 NextDocumentNo(QStringLiteral("tblPartyInfo; DROP TABLE tblLogon")));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 NextDocumentNo(QStringLiteral("tblPurchaseInvoice"), QStringLiteral("PV")));
    }
};

QTEST_MAIN(TestNumbering)
#include "tst_numbering.moc"
