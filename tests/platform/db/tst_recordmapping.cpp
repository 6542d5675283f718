// A record mapping writes, reads, changes and deletes a row on both engines
// with the statements it generates, keeps the values in the order of its
// placeholders, and turns a program-side enum into its stored text only at
// the store.

#include "platform/db/RecordMapping.h"
#include "support/TestDatabase.h"

#include <QTest>

using namespace corvans;
using corvans::test::TestDatabase;

namespace {

// Reaches the table only as the Status column's text, through the two lambdas in chequeMapping;
// its numeric value is never stored.
enum class ChequeState { Pending, Cleared };

// voucherNo is the mapping's key, so an UPDATE or DELETE finds the row by it alone; a default
// Cheque has key 0 and state Pending.
struct Cheque {
    QString voucherType;
    int voucherNo = 0;
    QString partyCode;
    QDate vDate;
    QDate chequeDate;
    Decimal amount;
    ChequeState state = ChequeState::Pending;
};

// Built once on first call as a function-local static and shared by every slot. The call order
// fixes the column order: the key comes first, then each column in the order it is added, as the
// select list checked in statementsNameEachColumnOnce shows.
const db::RecordMapping<Cheque>& chequeMapping()
{
    static const auto mapping = db::RecordMapping<Cheque>(QStringLiteral("tblPostDatedCheque"))
        .key(QStringLiteral("VoucherNo"), &Cheque::voucherNo)
        .column(QStringLiteral("VoucherType"), &Cheque::voucherType)
        .column(QStringLiteral("PartyCode"), &Cheque::partyCode)
        .column(QStringLiteral("VDate"), &Cheque::vDate)
        .column(QStringLiteral("ChequeDate"), &Cheque::chequeDate)
        .column(QStringLiteral("Amount"), &Cheque::amount)
        .column(
            QStringLiteral("Status"),
            [](const Cheque& c) -> QVariant {
                // Every state other than Cleared is written as PENDING.
                return c.state == ChequeState::Cleared ? QStringLiteral("CLEARED") : QStringLiteral("PENDING");
            },
            [](Cheque& c, const db::Row& row, const QString& column) {
                // Only the exact text CLEARED reads back as Cleared; any other stored text becomes
                // Pending.
                c.state = row.text(column) == QStringLiteral("CLEARED") ? ChequeState::Cleared
                                                                         : ChequeState::Pending;
            });
    return mapping;
}

// Columns the mapping does not own: the caller supplies their values, ahead of the mapped ones on
// insert and after them on update.
const QStringList kExtra{QStringLiteral("UserName"), QStringLiteral("EntryDate")};

}  // namespace

class TestRecordMapping : public QObject {
    Q_OBJECT
private slots:
    void statementsNameEachColumnOnce()
    {
        const auto& m = chequeMapping();
        QCOMPARE(m.selectList(), QStringLiteral("VoucherNo, VoucherType, PartyCode, VDate, ChequeDate, Amount, Status"));
        // The extra columns lead the column list, so the values must be the extras followed by
        // insertValues, as roundTripOnTheEngine builds them.
        QCOMPARE(m.insertSql(kExtra),
                 QStringLiteral("INSERT INTO tblPostDatedCheque (UserName, EntryDate, VoucherNo, VoucherType, "
                                "PartyCode, VDate, ChequeDate, Amount, Status) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        // The key leaves the SET list and moves to the WHERE clause, so the values run as non-key
        // columns, then the extras, then the key last.
        QCOMPARE(m.updateSql(kExtra),
                 QStringLiteral("UPDATE tblPostDatedCheque SET VoucherType = ?, PartyCode = ?, VDate = ?, "
                                "ChequeDate = ?, Amount = ?, Status = ?, UserName = ?, EntryDate = ? "
                                "WHERE VoucherNo = ?"));
        QCOMPARE(m.deleteSql(), QStringLiteral("DELETE FROM tblPostDatedCheque WHERE VoucherNo = ?"));
    }

    void roundTripOnTheEngine()
    {
        TestDatabase t;
        db::Database& db = t.db();
        const auto& m = chequeMapping();

        Cheque c{QStringLiteral("PDC"), 7, QStringLiteral("14-01-001"), QDate(2025, 7, 1), QDate(2025, 8, 15),
                 *Decimal::parse(QStringLiteral("1234567.89")), ChequeState::Cleared};
        db.exec(m.insertSql(kExtra),
                QVariantList{QStringLiteral("ADMINISTRATOR"), QDate(2025, 7, 1)} + m.insertValues(c));

        auto row = db.selectOne(m.selectByKeySql(), m.keyValues(c));
        QVERIFY(row);
        Cheque back = m.fromRow(*row);
        QCOMPARE(back.voucherNo, 7);
        QCOMPARE(back.partyCode, c.partyCode);
        QCOMPARE(back.vDate, c.vDate);
        QCOMPARE(back.chequeDate, c.chequeDate);
        QVERIFY(back.amount == *Decimal::parse(QStringLiteral("1234567.89")));
        QVERIFY(back.state == ChequeState::Cleared);
        // Reading the raw column shows the enum was stored as its text, not as a number.
        QCOMPARE(db.scalar(QStringLiteral("SELECT Status FROM tblPostDatedCheque")).toString(),
                 QStringLiteral("CLEARED"));

        // UPDATE changes the non-key columns of this row only.
        Cheque other = c;
        // A second row with key 8 shows that the update below touches row 7 only.
        other.voucherNo = 8;
        db.exec(m.insertSql(kExtra),
                QVariantList{QStringLiteral("ADMINISTRATOR"), QDate(2025, 7, 1)} + m.insertValues(other));
        back.amount = *Decimal::parse(QStringLiteral("0.1"));
        back.state = ChequeState::Pending;
        // exec returns the number of rows changed; 1 means the WHERE on the key matched exactly
        // row 7.
        QCOMPARE(db.exec(m.updateSql(kExtra),
                         m.updateValues(back, {QStringLiteral("USER2"), QDate(2025, 7, 2)})),
                 1);
        row = db.selectOne(m.selectByKeySql(), m.keyValues(back));
        QVERIFY(m.fromRow(*row).amount == *Decimal::parse(QStringLiteral("0.1")));
        QVERIFY(m.fromRow(*row).state == ChequeState::Pending);
        QCOMPARE(db.scalar(QStringLiteral("SELECT UserName FROM tblPostDatedCheque WHERE VoucherNo = 7")).toString(),
                 QStringLiteral("USER2"));
        // Row 8 keeps the amount it was inserted with.
        row = db.selectOne(m.selectByKeySql(), m.keyValues(other));
        QVERIFY(m.fromRow(*row).amount == *Decimal::parse(QStringLiteral("1234567.89")));

        // Deleting by key 7 leaves only row 8, so the count is 1.
        QCOMPARE(db.exec(m.deleteSql(), m.keyValues(back)), 1);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tblPostDatedCheque")).toInt(), 1);
    }
};

QTEST_GUILESS_MAIN(TestRecordMapping)
#include "tst_recordmapping.moc"
