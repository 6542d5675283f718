// The posting entry: the whole-document check (rows, sides, the closing
// date, the balance), post / replace / remove inside the caller's
// transaction, rows matched by their SrNo, and the single-row writers of
// opening balances, end-year and renames.

#include "ledger/PostingEntry.h"
#include "platform/db/Catalog.h"
#include "support/TestDatabase.h"

#include <QTest>
#include <atomic>
#include <chrono>
#include <thread>

using namespace corvans;
using ledger::PostingRefusal;

Q_DECLARE_METATYPE(corvans::ledger::PostingRefusal)
using StoredRows = std::vector<corvans::ledger::StoredLedgerRow>;
using RowsByLine = std::map<int, long long>;
Q_DECLARE_METATYPE(StoredRows)
Q_DECLARE_METATYPE(RowsByLine)

namespace {

const QDate kClosing(2030, 1, 5);
const QDate kDay(2030, 1, 10);

// A small invoice-like record and its rule table, as a document declares it.
struct Sale {
    QString buyer;
    Decimal amount;
    Decimal tax;
};

const ledger::PostingRuleTable<Sale>& saleRules()
{
    static const ledger::PostingRuleTable<Sale> rules = {
        {.line = 1, .name = "buyer", .account = [](const Sale& s) { return s.buyer; },
         .side = ledger::Side::Debit, .amount = [](const Sale& s) { return s.amount + s.tax; }},
        {.line = 2, .name = "sales", .account = [](const Sale&) { return QStringLiteral("20-10-003"); },
         .side = ledger::Side::Credit, .amount = [](const Sale& s) { return s.amount; },
         .descriptionUrdu = [](const Sale&) { return QStringLiteral("فروخت"); }},
        {.line = 3, .name = "tax", .account = [](const Sale&) { return ledger::kTax; },
         .side = ledger::Side::Credit, .amount = [](const Sale& s) { return s.tax; },
         .applies = [](const Sale& s) { return !s.tax.isZero(); }},
    };
    return rules;
}

// The same invoice with the buyer chosen in a box; `buyerText` is the
// form's own text for a missing buyer ("" for none).
ledger::PostingRuleTable<Sale> boxedSaleRules(const QString& buyerText)
{
    ledger::PostingRuleTable<Sale> rules = saleRules();
    rules[0].box = {QStringLiteral("utBuyerName"), buyerText};
    return rules;
}

// Ledger rows naming a code that tblPartyInfo does not hold.
int orphanRows(db::Database& db)
{
    return int(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance b WHERE NOT EXISTS "
                                        "(SELECT 1 FROM tblPartyInfo p WHERE p.PartyCode = b.PartyCode)"))
                   .toLongLong());
}

// The change of an account's code as the account modification makes it:
// the lock, the ledger rows, then the account row.
void changeCode(db::Database& db, const QString& from, const QString& to)
{
    ledger::lockAccountForChange(db, from);
    ledger::renameAccount(db, from, to, QStringLiteral("ACCOUNT ") + to);
    db.exec(QStringLiteral("UPDATE tblPartyInfo SET PartyCode = ?, PartyName = ? WHERE PartyCode = ?"),
            {to, QStringLiteral("ACCOUNT ") + to, from});
}

void addAccount(db::Database& db, const QString& code)
{
    db.exec(QStringLiteral("INSERT INTO tblPartyInfo (PartyCode, PartyName, UserName, EntryDate) "
                           "VALUES (?, ?, 'ALI', ?)"),
            {code, QStringLiteral("ACCOUNT ") + code, kDay});
}

}  // namespace

class TestPostingEntry : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_t;
    db::Database& db() { return m_t->db(); }

    int count(const ledger::DocumentKey& key) { return int(ledger::storedDocument(db(), key).srNos.size()); }
    // Debits and credits of the rows under a key, as text.
    QPair<QString, QString> sides(const ledger::DocumentKey& key)
    {
        const auto r = db().selectOne(QStringLiteral("SELECT SUM(PartyDR) AS D, SUM(PartyCR) AS C, "
                                                     "SUM(PartyBalance) AS B FROM tblPartyBalance "
                                                     "WHERE VoucherType = ? AND VoucherNo = ?"),
                                      {key.voucherType, key.voucherNo});
        [&] { QVERIFY(r->decimal("B").isZero()); }();
        return {r->decimal("D").toString(), r->decimal("C").toString()};
    }
    ledger::PostingEntry sale(const Sale& s, const QDate& date = kDay, long long no = 7)
    {
        ledger::PostingEntry entry({"SV", no, date}, "ALI", kDay);
        entry.setMustBalance(true);
        entry.setInvoiceNo(QString::number(no));
        for (const ledger::PlannedRow& row : ledger::planRows(saleRules(), s))
            entry.add(row, {.partyDesc = QStringLiteral("SALE")});
        return entry;
    }

private slots:
    void init()
    {
        m_t = std::make_unique<test::TestDatabase>();
        db().exec(QStringLiteral("INSERT INTO tblClosingDate (ClosingDate) VALUES (?)"), {kClosing});
        // The accounts the entries below post to; every other code is unknown.
        for (const char* code : {"10-10-001", "10-10-002", "10-10-003", "20-10-003", "20-10-013"})
            addAccount(db(), QString::fromLatin1(code));
    }
    void cleanup() { m_t.reset(); }

    void readsTheClosingDate()
    {
        QCOMPARE(ledger::closingDate(db()), kClosing);
        QVERIFY(ledger::inClosedPeriod(kClosing, kClosing));
        QVERIFY(!ledger::inClosedPeriod(kClosing.addDays(1), kClosing));
        QVERIFY(ledger::inClosedPeriod(QDate(), kClosing));
        QVERIFY(!ledger::inClosedPeriod(QDate(), QDate()));
        db().exec(QStringLiteral("DELETE FROM tblClosingDate"));
        QVERIFY(!ledger::closingDate(db()).isValid());
    }

    // Every rule a posted document meets, one failing at a time; a refused
    // entry writes nothing.
    void finalizeHoldsEveryRule_data()
    {
        QTest::addColumn<QString>("debits");   // one row per amount, "-" for none
        QTest::addColumn<QString>("credits");
        QTest::addColumn<bool>("mustBalance");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QDate>("storedDate");
        QTest::addColumn<PostingRefusal>("refusal");
        const QDate none;
        QTest::newRow("balanced") << "100" << "100" << true << kDay << none << PostingRefusal::None;
        QTest::newRow("no rows") << "" << "" << true << kDay << none << PostingRefusal::NoRows;
        QTest::newRow("both sides on a row") << "100|5" << "100|5" << false << kDay << none
                                             << PostingRefusal::BothSides;
        QTest::newRow("negative side") << "-5" << "" << false << kDay << none << PostingRefusal::NegativeSide;
        QTest::newRow("on the closing date") << "100" << "100" << true << kClosing << none
                                             << PostingRefusal::DateClosed;
        QTest::newRow("no date") << "100" << "100" << true << none << none << PostingRefusal::DateClosed;
        QTest::newRow("stored in the closed period") << "100" << "100" << true << kDay << kClosing.addDays(-1)
                                                     << PostingRefusal::DateClosed;
        QTest::newRow("stored after it") << "100" << "100" << true << kDay << kClosing.addDays(1)
                                         << PostingRefusal::None;
        QTest::newRow("unbalanced") << "100" << "99.99" << true << kDay << none << PostingRefusal::Unbalanced;
        QTest::newRow("need not balance") << "100" << "" << false << kDay << none << PostingRefusal::None;
    }
    void finalizeHoldsEveryRule()
    {
        QFETCH(QString, debits);
        QFETCH(QString, credits);
        QFETCH(bool, mustBalance);
        QFETCH(QDate, date);
        QFETCH(QDate, storedDate);
        QFETCH(PostingRefusal, refusal);
        ledger::PostingEntry entry({"JV", 3, date}, "ALI", kDay);
        entry.setMustBalance(mustBalance);
        // "a|b" in both columns puts a debit and a credit on one row.
        const QStringList d = debits.isEmpty() ? QStringList() : debits.split(u',');
        const QStringList c = credits.isEmpty() ? QStringList() : credits.split(u',');
        for (const QString& amount : d) {
            ledger::EntryRow row{.line = 1, .account = "10-10-001"};
            row.debit = Decimal::val(amount.section(u'|', 0, 0));
            if (amount.contains(u'|'))
                row.credit = Decimal::val(amount.section(u'|', 1, 1));
            entry.add(row);
        }
        for (const QString& amount : c) {
            if (amount.contains(u'|'))
                continue;  // already on the debit row
            entry.add(ledger::EntryRow{.line = 2, .account = "10-10-002", .credit = Decimal::val(amount)});
        }
        const std::optional<QDate> stored = storedDate.isValid() ? std::optional(storedDate) : std::nullopt;
        QCOMPARE(entry.finalize(db(), stored), refusal);

        db::Transaction tx(db());
        const ledger::Posted posted = stored ? entry.replace(db(), {{"JV", 3, *stored}, {}}) : entry.post(db());
        QCOMPARE(posted.refusal, refusal);
        tx.commit();
        QCOMPARE(count({"JV", 3, {}}), posted.ok() ? int(entry.rows().size()) : 0);
    }

    // A document's rule table gives the entry its rows; the entry posts
    // them under the key with the texts and stamps.
    void postsARuleTable()
    {
        db::Transaction tx(db());
        const ledger::PostingEntry entry = sale({"10-10-001", Decimal(1000), Decimal(50)});
        QVERIFY(!ledger::documentExists(db(), entry.key()));
        const ledger::Posted posted = entry.post(db());
        QVERIFY(posted.ok());
        QCOMPARE(posted.srNos.size(), size_t(3));
        QVERIFY(ledger::documentExists(db(), entry.key()));
        QVERIFY(ledger::documentExists(db(), {"SV", 7, {}}));  // any date
        QVERIFY(!ledger::documentExists(db(), {"SV", 7, kDay.addDays(1)}));
        tx.commit();
        QCOMPARE(sides({"SV", 7, {}}), qMakePair(QStringLiteral("1050"), QStringLiteral("1050")));
        const auto rows = db().select(QStringLiteral("SELECT * FROM tblPartyBalance ORDER BY SrNo"));
        QCOMPARE(rows[0].text("InvoiceNo"), QStringLiteral("7"));
        QCOMPARE(rows[0].integer("VoucherNo"), 7LL);
        QCOMPARE(rows[0].date("VDate"), kDay);
        QCOMPARE(rows[0].text("PartyDesc"), QStringLiteral("SALE"));
        QCOMPARE(rows[0].text("UserName"), QStringLiteral("ALI"));
        QCOMPARE(rows[1].text("PartyDescUrdu"), QStringLiteral("فروخت"));
        QCOMPARE(rows[2].text("PartyCode"), ledger::kTax);
    }

    // An invoice's entry: every row takes the invoice's number as its
    // reference and the entry must balance; the rows read back for a later
    // MODIFY are each given to the line that posted them.
    void invoiceEntryAndItsStoredRows()
    {
        const Sale s{"10-10-001", Decimal(1000), Decimal(50)};
        const std::vector<ledger::PlannedRow> planned = ledger::planRows(saleRules(), s);
        const ledger::PostingEntry entry = ledger::invoiceEntry({"SV", 9, kDay}, planned, "ALI", kDay);
        QVERIFY(entry.mustBalance());
        {
            db::Transaction tx(db());
            QVERIFY(entry.post(db()).ok());
            tx.commit();
        }
        QCOMPARE(sides({"SV", 9, {}}), qMakePair(QStringLiteral("1050"), QStringLiteral("1050")));
        const auto rows = db().select(QStringLiteral("SELECT InvoiceNo FROM tblPartyBalance"));
        QCOMPARE(int(rows.size()), 3);
        for (const db::Row& r : rows)
            QCOMPARE(r.text("InvoiceNo"), QStringLiteral("9"));

        const std::vector<ledger::StoredLedgerRow> stored = ledger::storedLedgerRows(db(), {"SV", 9, {}});
        QCOMPARE(int(stored.size()), 3);
        QVERIFY(stored[0].srNo < stored[1].srNo && stored[1].srNo < stored[2].srNo);
        QCOMPARE(stored[0].account, QStringLiteral("10-10-001"));
        QCOMPARE(stored[0].debit, Decimal(1050));
        QCOMPARE(stored[2].credit, Decimal(50));
        const std::map<int, long long> byLine = ledger::matchStoredRows(planned, stored);
        const std::map<int, long long> expected = {{1, stored[0].srNo}, {2, stored[1].srNo}, {3, stored[2].srNo}};
        QVERIFY(byLine == expected);
        // Another number's rows are not the invoice's.
        QVERIFY(ledger::storedLedgerRows(db(), {"SV", 10, {}}).empty());
    }

    // Which stored row a planned line keeps: the same account, side and
    // amount first, then the same account and side, then the side alone;
    // no row is given twice, and a line with no row left gets none.
    void matchesStoredRowsByLine_data()
    {
        using Stored = StoredRows;
        using Lines = RowsByLine;
        QTest::addColumn<Stored>("stored");
        QTest::addColumn<Lines>("expected");
        const QString buyer = QStringLiteral("10-10-001"), sales = QStringLiteral("20-10-003");
        QTest::newRow("as posted") << Stored{{11, buyer, Decimal(1050), {}}, {12, sales, {}, Decimal(1000)},
                                             {13, ledger::kTax, {}, Decimal(50)}}
                                   << Lines{{1, 11}, {2, 12}, {3, 13}};
        // The amounts changed since: account and side still tell the rows apart.
        QTest::newRow("new amounts") << Stored{{11, buyer, Decimal(900), {}}, {12, sales, {}, Decimal(850)},
                                               {13, ledger::kTax, {}, Decimal(50)}}
                                     << Lines{{1, 11}, {2, 12}, {3, 13}};
        // The goods account was changed: its row is found by its side, once
        // the tax row has gone to its own line.
        QTest::newRow("other goods account")
            << Stored{{11, buyer, Decimal(1050), {}}, {13, ledger::kTax, {}, Decimal(50)},
                      {14, QStringLiteral("20-10-099"), {}, Decimal(1000)}}
            << Lines{{1, 11}, {2, 14}, {3, 13}};
        // An exact match wins over an earlier row of the same side.
        QTest::newRow("exact first") << Stored{{20, sales, {}, Decimal(50)}, {21, ledger::kTax, {}, Decimal(50)},
                                               {22, sales, {}, Decimal(1000)}, {23, buyer, Decimal(1050), {}}}
                                     << Lines{{1, 23}, {2, 22}, {3, 21}};
        QTest::newRow("a row short") << Stored{{11, buyer, Decimal(1050), {}}, {12, sales, {}, Decimal(1000)}}
                                     << Lines{{1, 11}, {2, 12}};
        QTest::newRow("nothing stored") << Stored{} << Lines{};
    }
    void matchesStoredRowsByLine()
    {
        QFETCH(StoredRows, stored);
        QFETCH(RowsByLine, expected);
        const std::vector<ledger::PlannedRow> planned =
            ledger::planRows(saleRules(), Sale{"10-10-001", Decimal(1000), Decimal(50)});
        QVERIFY(ledger::matchStoredRows(planned, stored) == expected);
    }

    // The entry writes only inside the caller's transaction, and never
    // commits it: the caller's rollback takes the rows away.
    void runsInsideTheCallersTransaction()
    {
        const ledger::PostingEntry entry = sale({"10-10-001", Decimal(10), Decimal(0)});
        QVERIFY_THROWS_EXCEPTION(std::logic_error, entry.post(db()));
        QVERIFY_THROWS_EXCEPTION(std::logic_error, ledger::PostingEntry::remove(db(), {{"SV", 7, {}}, {}}));
        {
            db::Transaction tx(db());
            QVERIFY(entry.post(db()).ok());
            QCOMPARE(count({"SV", 7, {}}), 2);
        }  // not committed
        QCOMPARE(count({"SV", 7, {}}), 0);
    }

    // MODIFY: rows keep their SrNo by line; a row whose rule no longer
    // applies is deleted, a new one inserted; the document moves to its new
    // date; another document's rows are never touched, even by a SrNo that
    // is not the document's.
    void replacesByTheStoredSrNo()
    {
        {
            db::Transaction tx(db());
            QVERIFY(sale({"10-10-001", Decimal(1000), Decimal(50)}).post(db()).ok());
            QVERIFY(sale({"10-10-002", Decimal(300), Decimal(0)}, kDay, 8).post(db()).ok());
            tx.commit();
        }
        // What a store remembers at load: the SrNo of each line.
        const ledger::StoredDocument stored = ledger::storedDocument(db(), {"SV", 7, {}});
        QCOMPARE(stored.srNos.size(), size_t(3));
        const std::map<int, long long> byLine = {{1, stored.srNos[0]}, {2, stored.srNos[1]}, {3, stored.srNos[2]}};
        const ledger::StoredDocument other = ledger::storedDocument(db(), {"SV", 8, {}});

        // No tax any more, another buyer, a later date.
        ledger::PostingEntry entry = sale({"10-10-002", Decimal(1200), Decimal(0)}, kDay.addDays(2));
        entry.matchStored(byLine);
        // A foreign SrNo is not rewritten: the row is inserted instead.
        entry.add(ledger::EntryRow{.line = 4, .account = "10-10-003", .debit = Decimal(5), .srNo = other.srNos[0]});
        entry.add(ledger::EntryRow{.line = 5, .account = "10-10-001", .credit = Decimal(5)});
        db::Transaction tx(db());
        const ledger::Posted posted = entry.replace(db(), stored);
        QVERIFY(posted.ok());
        tx.commit();
        QCOMPARE(posted.srNos[0], stored.srNos[0]);
        QCOMPARE(posted.srNos[1], stored.srNos[1]);
        QVERIFY(posted.srNos[2] > other.srNos.back());
        const auto rows =
            db().select(QStringLiteral("SELECT * FROM tblPartyBalance WHERE VoucherNo = 7 ORDER BY SrNo"));
        QCOMPARE(rows.size(), size_t(4));
        QCOMPARE(rows[0].text("PartyCode"), QStringLiteral("10-10-002"));
        QCOMPARE(rows[0].decimal("PartyDR").toString(), QStringLiteral("1200"));
        for (const db::Row& r : rows)
            QCOMPARE(r.date("VDate"), kDay.addDays(2));
        QCOMPARE(sides({"SV", 7, {}}), qMakePair(QStringLiteral("1205"), QStringLiteral("1205")));
        // The other invoice is as it was.
        QCOMPARE(ledger::storedDocument(db(), {"SV", 8, {}}).srNos, other.srNos);
        QCOMPARE(sides({"SV", 8, {}}), qMakePair(QStringLiteral("300"), QStringLiteral("300")));
    }

    // A refused replacement or removal changes nothing.
    void closedPeriodProtectsStoredDocuments()
    {
        db().exec(QStringLiteral("DELETE FROM tblClosingDate"));
        {
            db::Transaction tx(db());
            QVERIFY(sale({"10-10-001", Decimal(100), Decimal(0)}, kClosing).post(db()).ok());
            tx.commit();
        }
        db().exec(QStringLiteral("INSERT INTO tblClosingDate (ClosingDate) VALUES (?)"), {kClosing});
        const ledger::StoredDocument stored = ledger::storedDocument(db(), {"SV", 7, kClosing});
        db::Transaction tx(db());
        ledger::PostingEntry moved = sale({"10-10-001", Decimal(90), Decimal(0)}, kDay);
        moved.matchStored({{1, stored.srNos[0]}, {2, stored.srNos[1]}});
        QCOMPARE(moved.replace(db(), stored).refusal, PostingRefusal::DateClosed);
        QCOMPARE(ledger::PostingEntry::remove(db(), stored), PostingRefusal::DateClosed);
        QCOMPARE(ledger::PostingEntry::remove(db(), {{"SV", 7, kDay}, stored.srNos}, kClosing),
                 PostingRefusal::DateClosed);
        tx.commit();
        QCOMPARE(sides({"SV", 7, {}}), qMakePair(QStringLiteral("100"), QStringLiteral("100")));

        db().exec(QStringLiteral("UPDATE tblClosingDate SET ClosingDate = ?"), {kClosing.addDays(-1)});
        db::Transaction again(db());
        QCOMPARE(ledger::PostingEntry::remove(db(), stored), PostingRefusal::None);
        again.commit();
        QCOMPARE(count({"SV", 7, {}}), 0);
    }

    // Two connections post under one number: the number check inside each
    // transaction lets one in, and the other sees it.
    void twoConnectionsOneNumber()
    {
        const std::unique_ptr<db::Database> second =
            m_t->openAnother();
        auto claim = [&](db::Database& conn, const QString& buyer) {
            db::Transaction tx(conn);
            ledger::PostingEntry entry({"SV", 9, kDay}, "ALI", kDay);
            entry.setMustBalance(true);
            for (const ledger::PlannedRow& row : ledger::planRows(saleRules(), Sale{buyer, Decimal(10), Decimal(0)}))
                entry.add(row);
            if (ledger::documentExists(conn, entry.key()))
                return false;
            if (!entry.post(conn).ok())
                return false;
            tx.commit();
            return true;
        };
        QVERIFY(claim(db(), "10-10-001"));
        QVERIFY(!claim(*second, "10-10-002"));
        QCOMPARE(count({"SV", 9, {}}), 2);
        QCOMPARE(sides({"SV", 9, {}}), qMakePair(QStringLiteral("10"), QStringLiteral("10")));
    }

    // A row whose account is not in tblPartyInfo refuses the whole entry
    // with nothing written: the box's own text where it has one, else the
    // code named; the first such row in row order speaks.
    void unknownAccountIsRefused_data()
    {
        QTest::addColumn<QString>("buyer");
        QTest::addColumn<QString>("buyerText");  // the box's own text
        QTest::addColumn<bool>("taxAccountGone");
        QTest::addColumn<QString>("message");    // "" when posted
        QTest::addColumn<QString>("field");
        const QString partyText = QStringLiteral("Party A/C is missing, Please check party name.");
        QTest::newRow("known") << "10-10-001" << partyText << false << "" << "";
        QTest::newRow("unknown, the box's text") << "99-99-998" << partyText << false << partyText << "utBuyerName";
        QTest::newRow("unknown, no text of its own")
            << "99-99-998" << "" << false << "Account 99-99-998 does not exist, nothing was saved." << "utBuyerName";
        QTest::newRow("empty code") << "__-__-___" << partyText << false << partyText << "utBuyerName";
        QTest::newRow("same code but a blank") << "10-10-001 " << "" << false
                                               << "Account 10-10-001  does not exist, nothing was saved."
                                               << "utBuyerName";
        QTest::newRow("fixed account gone")
            << "10-10-001" << partyText << true << "Account 20-10-013 does not exist, nothing was saved." << "";
        QTest::newRow("both: the first row speaks") << "99-99-998" << "" << true
                                                    << "Account 99-99-998 does not exist, nothing was saved."
                                                    << "utBuyerName";
    }
    void unknownAccountIsRefused()
    {
        QFETCH(QString, buyer);
        QFETCH(QString, buyerText);
        QFETCH(bool, taxAccountGone);
        QFETCH(QString, message);
        QFETCH(QString, field);
        const auto rules = boxedSaleRules(buyerText);
        const auto entryOf = [&](const QString& account, long long no) {
            ledger::PostingEntry entry({"SV", no, kDay}, "ALI", kDay);
            entry.setMustBalance(true);
            for (const ledger::PlannedRow& row : ledger::planRows(rules, Sale{account, Decimal(100), Decimal(5)}))
                entry.add(row);
            return entry;
        };
        // A document stored while every account was there.
        {
            db::Transaction tx(db());
            QVERIFY(entryOf("10-10-002", 8).post(db()).ok());
            tx.commit();
        }
        const ledger::StoredDocument stored = ledger::storedDocument(db(), {"SV", 8, {}});
        if (taxAccountGone)
            db().exec(QStringLiteral("DELETE FROM tblPartyInfo WHERE PartyCode = '20-10-013'"));
        const ledger::AccountRefusal expected = message.isEmpty() ? ledger::AccountRefusal{}
                                                                  : ledger::AccountRefusal{message, field};
        const PostingRefusal refusal = message.isEmpty() ? PostingRefusal::None : PostingRefusal::UnknownAccount;

        // A new document.
        {
            db::Transaction tx(db());
            const ledger::PostingEntry entry = entryOf(buyer, 7);
            QCOMPARE(entry.missingAccount(db()).value_or(ledger::AccountRefusal{}), expected);
            const ledger::Posted posted = entry.post(db());
            QCOMPARE(posted.refusal, refusal);
            QCOMPARE(posted.account, expected);
            tx.commit();
        }
        QCOMPARE(count({"SV", 7, {}}), message.isEmpty() ? 3 : 0);
        if (message.isEmpty())
            QCOMPARE(sides({"SV", 7, {}}), qMakePair(QStringLiteral("105"), QStringLiteral("105")));

        // The stored document moved to the account: refused the same way,
        // its rows left as they were.
        {
            db::Transaction tx(db());
            ledger::PostingEntry entry = entryOf(buyer, 8);
            entry.matchStored(ledger::matchStoredRows(ledger::planRows(rules, Sale{buyer, Decimal(100), Decimal(5)}),
                                                      ledger::storedLedgerRows(db(), {"SV", 8, {}})));
            const ledger::Posted posted = entry.replace(db(), stored);
            QCOMPARE(posted.refusal, refusal);
            QCOMPARE(posted.account, expected);
            tx.commit();
        }
        if (!message.isEmpty())
            QCOMPARE(ledger::storedDocument(db(), {"SV", 8, {}}).fingerprint, stored.fingerprint);
        QCOMPARE(sides({"SV", 8, {}}), qMakePair(QStringLiteral("105"), QStringLiteral("105")));
        if (!taxAccountGone)
            QCOMPARE(orphanRows(db()), 0);
    }

    // A posting and a change of an account's code on two connections at
    // once: whichever holds its transaction open first, the other waits,
    // and no ledger row is left on a code tblPartyInfo does not hold.
    void postingAndChangeOfCodeWaitForEachOther_data()
    {
        QTest::addColumn<bool>("postingFirst");
        QTest::newRow("posting first") << true;
        QTest::newRow("change first") << false;
    }
    void postingAndChangeOfCodeWaitForEachOther()
    {
        QFETCH(bool, postingFirst);
        const auto connect = [&] {
            return m_t->openAnother();
        };
        const auto post = [](db::Database& conn) {
            ledger::PostingEntry entry({"SV", 4, kDay}, "ALI", kDay);
            entry.setMustBalance(true);
            const Sale sale{"10-10-001", Decimal(70), Decimal(0)};
            for (const ledger::PlannedRow& row : ledger::planRows(saleRules(), sale))
                entry.add(row);
            return entry.post(conn);
        };
        std::atomic<bool> secondDone = false;
        std::atomic<int> secondRefusal = -1;
        std::string secondError;
        {
            db::Transaction first(db());
            if (postingFirst)
                QVERIFY(post(db()).ok());
            else
                changeCode(db(), "10-10-001", "10-10-099");
            std::thread second([&] {
                try {
                    const auto conn = connect();
                    db::Transaction tx(*conn);
                    if (postingFirst)
                        changeCode(*conn, "10-10-001", "10-10-099");
                    else
                        secondRefusal = int(post(*conn).refusal);
                    tx.commit();
                } catch (const std::exception& e) {
                    secondError = e.what();
                }
                secondDone = true;
            });
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            const bool waited = !secondDone;
            first.commit();
            second.join();
            QVERIFY2(secondError.empty(), secondError.c_str());
            QVERIFY(waited);
        }
        QCOMPARE(orphanRows(db()), 0);
        if (postingFirst) {
            // The posting's rows moved with the code.
            QCOMPARE(ledger::accountBalance(db(), "10-10-099").toString(), QStringLiteral("70"));
            QCOMPARE(count({"SV", 4, {}}), 2);
            QCOMPARE(sides({"SV", 4, {}}), qMakePair(QStringLiteral("70"), QStringLiteral("70")));
        } else {
            QCOMPARE(secondRefusal.load(), int(PostingRefusal::UnknownAccount));
            QCOMPARE(count({"SV", 4, {}}), 0);
        }
    }

    // The single-row writers keep PartyBalance = PartyDR - PartyCR and one
    // side per row.
    void openingEndYearAndRenameRows()
    {
        const long long sr = ledger::postOpeningBalance(db(), "10-10-001", "AHMAD", kDay, Decimal(0), Decimal(250),
                                                        "ALI", kDay);
        QCOMPARE(ledger::updateOpeningBalance(db(), "10-10-001", kDay.addDays(1), Decimal(75), Decimal(0), "BILAL",
                                              kDay.addDays(1)),
                 1);
        QCOMPARE(ledger::updateOpeningBalance(db(), "10-10-009", kDay, Decimal(1), Decimal(0), "B", kDay), 0);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ledger::updateOpeningBalance(db(), "10-10-001", kDay,
                                                                                     Decimal(1), Decimal(1), "B",
                                                                                     kDay));
        auto row = db().selectOne(QStringLiteral("SELECT * FROM tblPartyBalance WHERE SrNo = ?"), {sr});
        QCOMPARE(row->text("VoucherType"), QStringLiteral("JV"));
        QCOMPARE(row->integer("VoucherNo"), 0LL);
        QCOMPARE(row->text("PartyDesc"), ledger::kOpeningBalance);
        QCOMPARE(row->decimal("PartyBalance").toString(), QStringLiteral("75"));
        QCOMPARE(row->text("UserName"), QStringLiteral("BILAL"));

        QCOMPARE(ledger::carryOpeningRow(db(), sr, kDay.addDays(9), Decimal(0), Decimal(40)), 1);
        row = db().selectOne(QStringLiteral("SELECT * FROM tblPartyBalance WHERE SrNo = ?"), {sr});
        QCOMPARE(row->decimal("PartyBalance").toString(), QStringLiteral("-40"));
        QCOMPARE(row->text("UserName"), QStringLiteral("BILAL"));  // stamps kept

        QCOMPARE(ledger::renameAccount(db(), "10-10-001", "10-10-005", "AHMAD SONS"), 1);
        QCOMPARE(ledger::accountBalance(db(), "10-10-005").toString(), QStringLiteral("-40"));
        ledger::post(db(), {.voucherType = "CP", .voucherNo = 1, .vDate = kDay.addDays(20), .partyCode = "10-10-005",
                            .debit = Decimal(40), .userName = "A", .entryDate = kDay});
        QCOMPARE(ledger::removeAfter(db(), kDay.addDays(10)), 1);
        QCOMPARE(ledger::removeUpTo(db(), kDay.addDays(10)), 0);  // the opening row stays
        QCOMPARE(ledger::deleteRowBySrNo(db(), sr), 1);
    }
};

QTEST_MAIN(TestPostingEntry)
#include "tst_postingentry.moc"
