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

enum class ChequeState { Pending, Cleared };

struct Cheque {
    QString voucherType;
    int voucherNo = 0;
    QString partyCode;
    QDate vDate;
    QDate chequeDate;
    Decimal amount;
    ChequeState state = ChequeState::Pending;
};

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
                return c.state == ChequeState::Cleared ? QStringLiteral("CLEARED") : QStringLiteral("PENDING");
            },
            [](Cheque& c, const db::Row& row, const QString& column) {
                c.state = row.text(column) == QStringLiteral("CLEARED") ? ChequeState::Cleared
                                                                         : ChequeState::Pending;
            });
    return mapping;
}

const QStringList kExtra{QStringLiteral("UserName"), QStringLiteral("EntryDate")};

// A user's scratch line: rows of several users share the table, the state is
// an enum kept as text, and the balance is written but never read back.
enum class LineState { Insert, Update, Delete };

struct Line {
    long long srNo = 0;
    QString partyCode;
    Decimal debit;
    Decimal credit;
    LineState state = LineState::Insert;
};

const db::RecordMapping<Line>& lineMapping()
{
    static const auto mapping = db::RecordMapping<Line>(QStringLiteral("tblPartyBalanceEmpty"))
        .key(QStringLiteral("SrNo"), &Line::srNo)
        .column(QStringLiteral("PartyCode"), &Line::partyCode)
        .column(QStringLiteral("PartyDR"), &Line::debit)
        .column(QStringLiteral("PartyCR"), &Line::credit)
        .written(QStringLiteral("PartyBalance"), [](const Line& l) { return (l.debit - l.credit).toVariant(); })
        .column(QStringLiteral("DBCR"), &Line::state,
                {{LineState::Insert, QStringLiteral("INSERT")},
                 {LineState::Update, QStringLiteral("UPDATE")},
                 {LineState::Delete, QStringLiteral("DELETE")}});
    return mapping;
}

const QStringList kUser{QStringLiteral("UserName")};

}  // namespace

class TestRecordMapping : public QObject {
    Q_OBJECT
private slots:
    void statementsNameEachColumnOnce()
    {
        const auto& m = chequeMapping();
        QCOMPARE(m.selectList(), QStringLiteral("VoucherNo, VoucherType, PartyCode, VDate, ChequeDate, Amount, Status"));
        QCOMPARE(m.insertSql(kExtra),
                 QStringLiteral("INSERT INTO tblPostDatedCheque (UserName, EntryDate, VoucherNo, VoucherType, "
                                "PartyCode, VDate, ChequeDate, Amount, Status) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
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
        QCOMPARE(db.scalar(QStringLiteral("SELECT Status FROM tblPostDatedCheque")).toString(),
                 QStringLiteral("CLEARED"));

        // UPDATE changes the non-key columns of this row only.
        Cheque other = c;
        other.voucherNo = 8;
        db.exec(m.insertSql(kExtra),
                QVariantList{QStringLiteral("ADMINISTRATOR"), QDate(2025, 7, 1)} + m.insertValues(other));
        back.amount = *Decimal::parse(QStringLiteral("0.1"));
        back.state = ChequeState::Pending;
        QCOMPARE(db.exec(m.updateSql(kExtra),
                         m.updateValues(back, {QStringLiteral("USER2"), QDate(2025, 7, 2)})),
                 1);
        row = db.selectOne(m.selectByKeySql(), m.keyValues(back));
        QVERIFY(m.fromRow(*row).amount == *Decimal::parse(QStringLiteral("0.1")));
        QVERIFY(m.fromRow(*row).state == ChequeState::Pending);
        QCOMPARE(db.scalar(QStringLiteral("SELECT UserName FROM tblPostDatedCheque WHERE VoucherNo = 7")).toString(),
                 QStringLiteral("USER2"));
        row = db.selectOne(m.selectByKeySql(), m.keyValues(other));
        QVERIFY(m.fromRow(*row).amount == *Decimal::parse(QStringLiteral("1234567.89")));

        QCOMPARE(db.exec(m.deleteSql(), m.keyValues(back)), 1);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tblPostDatedCheque")).toInt(), 1);
    }

    // The user's column joins the key in every statement on one row: one
    // user's statements never reach another user's line of the same SrNo.
    void whereColumnsKeepOwnersApart()
    {
        TestDatabase t;
        db::Database& db = t.db();
        const auto& m = lineMapping();
        QCOMPARE(m.updateSql({}, kUser),
                 QStringLiteral("UPDATE tblPartyBalanceEmpty SET PartyCode = ?, PartyDR = ?, PartyCR = ?, "
                                "PartyBalance = ?, DBCR = ? WHERE SrNo = ? AND UserName = ?"));

        const Line typed{1, QStringLiteral("10-10-001"), Decimal(100), Decimal(0), LineState::Insert};
        for (const char* user : {"ALI", "BILAL"})
            db.exec(m.insertSql(kUser), QVariantList{QString::fromLatin1(user)} + m.insertValues(typed));

        Line changed = typed;
        changed.debit = Decimal(0);
        changed.credit = *Decimal::parse(QStringLiteral("40.25"));
        changed.state = LineState::Update;
        QCOMPARE(db.exec(m.updateSql({}, kUser), m.updateValues(changed, {}, {QStringLiteral("ALI")})), 1);

        const auto ali = db.selectOne(m.selectByKeySql(kUser), m.keyValues(typed) + QVariantList{QStringLiteral("ALI")});
        const auto bilal =
            db.selectOne(m.selectByKeySql(kUser), m.keyValues(typed) + QVariantList{QStringLiteral("BILAL")});
        QVERIFY(ali && bilal);
        QVERIFY(m.fromRow(*ali).state == LineState::Update);
        QVERIFY(m.fromRow(*ali).credit == *Decimal::parse(QStringLiteral("40.25")));
        QVERIFY(m.fromRow(*bilal).state == LineState::Insert);
        QVERIFY(m.fromRow(*bilal).debit == Decimal(100));
        const auto balance =
            db.selectOne(QStringLiteral("SELECT PartyBalance FROM tblPartyBalanceEmpty WHERE UserName = 'ALI'"));
        QVERIFY(balance->decimal(QStringLiteral("PartyBalance")) == *Decimal::parse(QStringLiteral("-40.25")));

        QCOMPARE(db.exec(m.deleteSql(kUser), m.keyValues(typed) + QVariantList{QStringLiteral("BILAL")}), 1);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalanceEmpty")).toInt(), 1);
    }

    // Each stored text reads back as its value; a text the table does not
    // name (a row written by hand, NULL) reads as the first value.
    void enumTextsReadBack_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("state");
        QTest::newRow("INSERT") << QVariant(QStringLiteral("INSERT")) << int(LineState::Insert);
        QTest::newRow("UPDATE") << QVariant(QStringLiteral("UPDATE")) << int(LineState::Update);
        QTest::newRow("DELETE") << QVariant(QStringLiteral("DELETE")) << int(LineState::Delete);
        QTest::newRow("lower case") << QVariant(QStringLiteral("update")) << int(LineState::Insert);
        QTest::newRow("null") << QVariant() << int(LineState::Insert);
    }
    void enumTextsReadBack()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, state);
        TestDatabase t;
        db::Database& db = t.db();
        db.exec(QStringLiteral("INSERT INTO tblPartyBalanceEmpty (UserName, SrNo, PartyCode, DBCR) "
                               "VALUES ('ALI', 3, '10-10-001', ?)"),
                {stored});
        const auto row = db.selectOne(lineMapping().selectSql() + QStringLiteral(" WHERE UserName = 'ALI'"));
        QVERIFY(row);
        QCOMPARE(int(lineMapping().fromRow(*row).state), state);
    }

    // A statement on one row with no condition would reach every row.
    void statementWithoutConditionIsRefused()
    {
        struct Bare {
            QString name;
        };
        const auto m = db::RecordMapping<Bare>(QStringLiteral("tblCareOf")).column(QStringLiteral("Name"), &Bare::name);
        QVERIFY_THROWS_EXCEPTION(std::logic_error, m.updateSql());
        QVERIFY_THROWS_EXCEPTION(std::logic_error, m.deleteSql());
        QCOMPARE(m.updateSql({}, {QStringLiteral("Name")}), QStringLiteral("UPDATE tblCareOf SET Name = ? WHERE Name = ?"));
    }
};

QTEST_GUILESS_MAIN(TestRecordMapping)
#include "tst_recordmapping.moc"
