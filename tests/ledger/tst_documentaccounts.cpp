// Every ledger row a document or a voucher posts names an account of the
// chart: a document naming an unknown code is refused with the text of the
// box that holds it and leaves nothing behind (no document row, no ledger
// row, its number still free), and a change of an account's code made by
// another user at the same time never leaves a row on a code that is gone,
// so the trial balance keeps every amount of the ledger.

#include "ledger/Ledger.h"
#include "ledger/PostingEntry.h"
#include "masterdata/AccountChange.h"
#include "masterdata/AccountChangeStore.h"
#include "masterdata/ItemCodingStore.h"
#include "purchase/InvoiceStore.h"
#include "purchase/PurchaseDealStore.h"
#include "purchase/PurchaseTestHelpers.h"
#include "sale/BrokerageInvoiceStore.h"
#include "sale/KaraSaleInvoiceStore.h"
#include "sale/SaleInvoiceStore.h"
#include "support/TestDatabase.h"
#include "vouchers/VoucherStore.h"

#include <QTest>
#include <atomic>
#include <chrono>
#include <thread>

using namespace corvans;

namespace {

const QString kUnknown = QStringLiteral("99-99-998");
const QString kUser = QStringLiteral("BILAL");

QDate today()
{
    return QDate::currentDate();
}

// 10 bags of moong to the small chart's buyer at 100 on 400, with a
// brokerage of 5 a bag through its broker.
sale::SaleInvoice saleInvoice(int number, const QString& saleType = sale::kMoong)
{
    sale::SaleInvoice i;
    i.saleType = saleType;
    i.invoiceNo = number;
    i.vDate = today();
    i.buyerCode = QStringLiteral("11-10-001");
    i.buyerName = QStringLiteral("Buyer");
    i.brokerCode = QStringLiteral("12-10-001");
    i.brokerName = QStringLiteral("Broker");
    i.incomeCode = QStringLiteral("21-10-001");
    i.itemCode = QStringLiteral("01-01-001");
    i.quantity = 10;
    i.rate = 100;
    i.weight = 400;
    i.brokery.perUnit = 5;
    return sale::saleInvoiceBoxLeft(i, sale::SaleBox::Brokery);
}

sale::KaraSaleInvoice karaInvoice(int number)
{
    sale::KaraSaleInvoice k;
    k.invoiceNo = number;
    k.vDate = today();
    k.buyerCode = QStringLiteral("11-10-001");
    k.buyerName = QStringLiteral("Buyer");
    k.brokerCode = QStringLiteral("12-10-001");
    k.brokerName = QStringLiteral("Broker");
    k.incomeCode = QStringLiteral("21-10-001");
    k.itemCode = QStringLiteral("01-01-001");
    k.quantity = 15;
    k.rate = 2400;
    k.weight = 1000;
    k.bardana = 5;
    k.brokery.perUnit = 10;
    return sale::karaInvoiceBoxLeft(k, sale::KaraBox::Brokery);
}

sale::BrokerageInvoice brokerageInvoice(int number)
{
    sale::BrokerageInvoice b;
    b.invoiceNo = number;
    b.vDate = today();
    b.buyerCode = QStringLiteral("11-10-001");
    b.buyerName = QStringLiteral("Buyer");
    b.sellerCode = QStringLiteral("10-10-001");
    b.sellerName = QStringLiteral("Seller");
    b.itemCode = QStringLiteral("01-01-001");
    b.incomeCode = QStringLiteral("21-10-001");
    b.quantity = 100;
    b.rate = 5000;
    b.brokeryBuyer = 5;
    b = sale::brokerageInvoiceBoxLeft(b, sale::BrokerageBox::BrokeryBuyer);
    b.brokerySeller = 3;
    return sale::brokerageInvoiceBoxLeft(b, sale::BrokerageBox::BrokerySeller);
}

vouchers::VoucherLine voucherLine(long long srNo, const QString& code, int amount, const char* side)
{
    vouchers::VoucherLine l;
    l.srNo = srNo;
    l.partyCode = code;
    l.partyDesc = QStringLiteral("LINE");
    vouchers::setSide(l, Decimal(amount), QString::fromLatin1(side));
    return l;
}

// The account with this code in the chart's rows, ready for a change.
changes::AccountChange loadedAccount(db::Database& db, const QString& code)
{
    const auto account = changes::AccountChangeStore(db).loadByCode(code);
    if (!account)
        return {};
    const ledger::AccountDetails& d = account->details;
    changes::AccountChange c;
    static_cast<ledger::AccountDetails&>(c) = d;  // every detail as stored
    c.loadedCode = d.code;
    c.loadedName = d.name;
    c.nameBox = d.name;
    c.saleTaxNo = d.saleTaxNo.isEmpty() ? QStringLiteral("__-__-____-___-__") : d.saleTaxNo;
    const changes::OpeningShown shown = changes::showOpening(account->opening.value_or(changes::OpeningRow{}));
    c.dateText = (account->opening ? account->opening->date : today()).toString(QStringLiteral("dd/MM/yyyy"));
    c.balanceText = shown.net.toString();
    c.side = shown.side;
    return c;
}

// Changes the account's code as MODIFY ACCOUNT does.
std::optional<changes::Refusal> changeCode(db::Database& db, const QString& from, const QString& to)
{
    changes::AccountChange c = loadedAccount(db, from);
    c.code = to;
    return changes::AccountChangeStore(db).modify(c, QStringLiteral("ADMINISTRATOR"), today());
}

// Changes the item's code as MODIFY ITEM CODING does; the refusal's text, if any.
std::optional<QString> renameItem(db::Database& db, const QString& from, const QString& to)
{
    const auto item = changes::ItemCodingStore(db).loadByName(
        changes::ItemCodingStore(db).nameForCode(from));
    if (!item)
        return QStringLiteral("no item %1").arg(from);
    changes::ItemChange c;
    c.loadedCode = c.entry.code = item->code;
    c.loadedName = c.nameBox = c.entry.name = item->name;
    c.entry.nameUrdu = item->nameUrdu;
    c.entry.weightText = QString::number(item->weightFormula);
    c.entry.accountCode = item->accountCode;
    c.entry.code = to;
    if (const auto refusal = changes::ItemCodingStore(db).modify(c, QStringLiteral("ADMINISTRATOR"), today()))
        return refusal->message;
    return std::nullopt;
}

// A purchase deal of 100 bags of the item from the small chart's seller
// through its broker.
purchase::PurchaseDeal purchaseDeal(int number, const QString& itemCode)
{
    purchase::PurchaseDeal d;
    d.invoiceNo = number;
    d.vDate = today();
    d.brokerCode = QStringLiteral("12-10-001");
    d.sellerCode = QStringLiteral("10-10-001");
    d.itemCode = itemCode;
    d.quantity = 100;
    d.rate = 2500;
    d.pRate = 2450;
    return d;
}

}  // namespace

class TestDocumentAccounts : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_t;
    db::Database& db() { return m_t->db(); }

    int count(const QString& sql, const QVariantList& values = {})
    {
        return int(db().scalar(sql, values).toLongLong());
    }
    // Ledger rows besides the opening rows.
    int postedRows() { return count(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance WHERE VoucherNo <> 0")); }
    int documentRows()
    {
        int rows = 0;
        for (const char* table : {"tblPurchaseInvoice", "tblPurchaseChana", "tblSaleInvoice", "tblBrokeryInvoice"})
            rows += count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table)));
        return rows;
    }

    // No ledger row names a code that is not in the chart; the ledger's
    // debits equal its credits; and the trial balance shows the ledger's
    // debits and credits, its two balance columns agreeing.
    void verifyBooks()
    {
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance b WHERE NOT EXISTS "
                                      "(SELECT 1 FROM tblPartyInfo p WHERE p.PartyCode = b.PartyCode)")),
                 0);
        const auto ledgerSums =
            db().selectOne(QStringLiteral("SELECT SUM(PartyDR) AS D, SUM(PartyCR) AS C FROM tblPartyBalance"));
        const auto trialSums = db().selectOne(QStringLiteral("SELECT SUM(PartyDR) AS D, SUM(PartyCR) AS C, "
                                                             "SUM(Debit) AS TD, SUM(Credit) AS TC "
                                                             "FROM TrialBalanceUptoDate"));
        QCOMPARE(ledgerSums->decimal("D").toString(), ledgerSums->decimal("C").toString());
        QCOMPARE(trialSums->decimal("D").toString(), ledgerSums->decimal("D").toString());
        QCOMPARE(trialSums->decimal("C").toString(), ledgerSums->decimal("C").toString());
        QCOMPARE(trialSums->decimal("TD").toString(), trialSums->decimal("TC").toString());
    }

    void moveAccount(const QString& from, const QString& to)
    {
        db().exec(QStringLiteral("UPDATE tblPartyInfo SET PartyCode = ? WHERE PartyCode = ?"), {to, from});
        db().exec(QStringLiteral("UPDATE tblPartyBalance SET PartyCode = ? WHERE PartyCode = ?"), {to, from});
    }

    std::unique_ptr<db::Database> connect()
    {
        return test::connectAgain(*m_t);
    }

    // Saves document `doc` under `number` with `code` in the box of `role`
    // ("seller", "broker", "expense", "buyer", "income", "line"; "item" puts
    // the code on the item's goods account), on `conn`.
    std::optional<Refusal> save(db::Database& conn, const QString& doc, const QString& role, const QString& code,
                                int number)
    {
        if (role == "item")
            conn.exec(QStringLiteral("UPDATE tblItemCoding SET AccountCode = ? WHERE ItemCode IN ('01-01-001', "
                                     "'01-01-002')"),
                      {code});
        const auto put = [&](auto& r) {
            if constexpr (requires { r.sellerCode; })
                if (role == "seller")
                    r.sellerCode = code;
            if constexpr (requires { r.brokerCode; })
                if (role == "broker")
                    r.brokerCode = code;
            if constexpr (requires { r.buyerCode; })
                if (role == "buyer")
                    r.buyerCode = code;
            if (role == "expense" || role == "income")
                r.incomeCode = code;
        };
        if (doc == "purchase") {
            purchase::PurchaseInvoice r = test::workedPurchaseInvoice(conn, number, today());
            put(r);
            return purchase::PurchaseInvoiceStore(conn).save(r, kUser, today());
        }
        if (doc == "chana") {
            purchase::PurchaseChana r = test::workedChana(conn, number, today());
            put(r);
            return purchase::PurchaseChanaStore(conn).save(r, kUser, today());
        }
        if (doc == "sale" || doc == "sale chana") {
            sale::SaleInvoice r = saleInvoice(number, doc == "sale" ? sale::kMoong : sale::kChana);
            put(r);
            return sale::SaleInvoiceStore(conn, kUser, today()).save(r);
        }
        if (doc == "kara") {
            sale::KaraSaleInvoice r = karaInvoice(number);
            put(r);
            return sale::KaraSaleInvoiceStore(conn, kUser, today()).save(r);
        }
        if (doc == "brokerage") {
            sale::BrokerageInvoice r = brokerageInvoice(number);
            put(r);
            return sale::BrokerageInvoiceStore(conn, kUser, today()).save(r);
        }
        // A voucher: one line on the code; a bank or journal voucher is
        // balanced on the bank account.
        vouchers::VoucherStore store(conn, kUser, /*session*/ 1);
        store.clear();
        const ledger::VoucherKey key{doc, number, today()};
        const char* side = doc == "CR" || doc == "BR" ? "CR" : "DR";
        store.addLine(voucherLine(1, role == "line" ? code : QStringLiteral("10-10-002"), 300, side), key,
                      vouchers::EntryMode::New);
        if (!vouchers::isCashVoucher(doc))
            store.addLine(voucherLine(2, QStringLiteral("19-20-001"), 300, side[0] == 'C' ? "DR" : "CR"), key,
                          vouchers::EntryMode::New);
        long long counter = 2;
        const vouchers::Refusal refusal = store.saveNew(key, today(), counter);
        if (refusal == vouchers::Refusal::None)
            return std::nullopt;
        if (refusal == vouchers::Refusal::UnknownAccount)
            return Refusal{store.unknownAccount().message, store.unknownAccount().field};
        return Refusal{QStringLiteral("voucher refusal %1").arg(int(refusal)), {}};
    }

    // The number the document's next save would take.
    int nextNumber(const QString& doc)
    {
        if (doc == "purchase")
            return purchase::PurchaseInvoiceStore(db()).nextNumber();
        if (doc == "chana")
            return purchase::PurchaseChanaStore(db()).nextNumber();
        if (doc == "sale")
            return sale::SaleInvoiceStore(db(), kUser, today()).nextInvoiceNo(sale::kSaleVoucherType);
        if (doc == "sale chana")
            return sale::SaleInvoiceStore(db(), kUser, today()).nextInvoiceNo(sale::kSaleChanaVoucherType);
        if (doc == "kara")
            return sale::KaraSaleInvoiceStore(db(), kUser, today()).nextInvoiceNo();
        if (doc == "brokerage")
            return sale::BrokerageInvoiceStore(db(), kUser, today()).nextInvoiceNo();
        return int(ledger::nextVoucherNo(db(), doc));
    }

private slots:
    void init()
    {
        m_t = std::make_unique<test::TestDatabase>(test::TestDatabase::Options{.smallChart = true});
        // The books closed up to the day before the year's opening rows: a
        // change of account needs a closing date.
        const QDate opening =
            db().scalar(QStringLiteral("SELECT MIN(VDate) FROM tblPartyBalance")).toDate();
        db().exec(QStringLiteral("INSERT INTO tblClosingDate (ClosingDate) VALUES (?)"), {opening.addDays(-1)});
    }
    void cleanup() { m_t.reset(); }

    // One unknown code per document: refused with the box's own text (or
    // the code named), nothing written, the number still free; with the
    // code made good the same number saves and the books balance.
    void unknownCodeIsRefused_data()
    {
        QTest::addColumn<QString>("doc");
        QTest::addColumn<QString>("role");  // the box holding the code; "gone": `code` leaves the chart
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("field");
        const QString ours = QStringLiteral("Account 99-99-998 does not exist, nothing was saved.");
        const QString seller = QStringLiteral("Seller A/C is missing, Please check seller name.");
        const QString party = QStringLiteral("Party A/C is missing, Please check party name.");
        const auto add = [](const char* name, const char* doc, const char* role, const QString& code,
                            const QString& message, const char* field) {
            QTest::newRow(name) << QString::fromLatin1(doc) << QString::fromLatin1(role) << code << message
                                << QString::fromLatin1(field);
        };
        add("purchase seller", "purchase", "seller", kUnknown, seller, "utSellerName");
        add("purchase broker", "purchase", "broker", kUnknown, ours, "utBrokerName");
        add("purchase expense", "purchase", "expense", kUnknown, ours, "utIncomeName");
        add("purchase goods account", "purchase", "item", kUnknown,
            QStringLiteral("Debit A/C is missing, Please check item coding."), "utItemName");
        add("purchase munshiana account gone", "purchase", "gone", QStringLiteral("20-10-011"),
            QStringLiteral("Account 20-10-011 does not exist, nothing was saved."), "");
        add("chana seller", "chana", "seller", kUnknown, seller, "utSellerName");
        add("chana broker", "chana", "broker", kUnknown, ours, "utBrokerName");
        add("chana karaya kanta account gone", "chana", "gone", QStringLiteral("20-10-017"),
            QStringLiteral("Account 20-10-017 does not exist, nothing was saved."), "");
        add("sale buyer", "sale", "buyer", kUnknown, party, "utBuyerName");
        add("sale broker", "sale", "broker", kUnknown, ours, "utBrokerName");
        add("sale expense", "sale", "expense", kUnknown, ours, "utIncomeName");
        add("sale goods account", "sale", "item", kUnknown,
            QStringLiteral("Credit A/C is missing, Please check item coding."), "utItemName");
        add("sale chana buyer", "sale chana", "buyer", kUnknown, party, "utBuyerName");
        add("kara buyer", "kara", "buyer", kUnknown, ours, "utBuyerName");
        add("kara broker", "kara", "broker", kUnknown, ours, "utBrokerName");
        add("kara sales account gone", "kara", "gone", QStringLiteral("20-10-003"),
            QStringLiteral("Account 20-10-003 does not exist, nothing was saved."), "");
        add("brokerage buyer", "brokerage", "buyer", kUnknown,
            QStringLiteral("Buyer A/C is missing, Please check buyer name."), "utBuyerName");
        add("brokerage seller", "brokerage", "seller", kUnknown, seller, "utSellerName");
        add("brokerage income", "brokerage", "income", kUnknown, ours, "utIncomeName");
        for (const char* type : {"CP", "CR", "BP", "BR", "BC", "JV"})
            add(qPrintable(QStringLiteral("%1 voucher line").arg(QString::fromLatin1(type))), type, "line", kUnknown,
                ours, "utPartyName");
        add("CR voucher, cash in hand gone", "CR", "gone", QStringLiteral("19-10-001"),
            QStringLiteral("Account 19-10-001 does not exist, nothing was saved."), "");
    }
    void unknownCodeIsRefused()
    {
        QFETCH(QString, doc);
        QFETCH(QString, role);
        QFETCH(QString, code);
        QFETCH(QString, message);
        QFETCH(QString, field);
        // A fixed account gone: the account and its rows moved to another code.
        const QString elsewhere = code.left(6) + QStringLiteral("9") + code.right(2);
        if (role == "gone")
            moveAccount(code, elsewhere);
        const int number = nextNumber(doc);
        const int ledgerBefore = count(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance"));

        const auto refusal = save(db(), doc, role, code, number);
        QVERIFY(refusal);
        QCOMPARE(refusal->message, message);
        QCOMPARE(refusal->field, field);
        QCOMPARE(documentRows(), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance")), ledgerBefore);
        QCOMPARE(nextNumber(doc), number);
        verifyBooks();

        // The code made good: the same number saves and balances.
        if (role == "gone")
            moveAccount(elsewhere, code);
        else
            db().exec(QStringLiteral("INSERT INTO tblPartyInfo (PartyCode, PartyName, UserName, EntryDate) "
                                     "VALUES (?, 'NEW ACCOUNT', 'ADMINISTRATOR', ?)"),
                      {code, today()});
        const auto saved = save(db(), doc, role, code, number);
        QVERIFY2(!saved, qPrintable(saved ? saved->message : QString()));
        QVERIFY(postedRows() >= 2);
        QCOMPARE(nextNumber(doc), number + 1);
        verifyBooks();
    }

    // A sale and a purchase invoice saved by one user while another changes
    // the seller's and the buyer's codes, in every order that can be
    // driven: the save of what was typed before the change is refused with
    // nothing written, and no row is ever left on a code that is gone.
    void saveTypedBeforeTheChangeIsRefused()
    {
        const auto other = connect();
        // The first user's invoices as typed (the form holds the old codes).
        const purchase::PurchaseInvoice bought = test::workedPurchaseInvoice(db(), 1, today());
        const sale::SaleInvoice sold = saleInvoice(1);
        QVERIFY(!changeCode(*other, QStringLiteral("10-10-001"), QStringLiteral("10-10-099")));
        QVERIFY(!changeCode(*other, QStringLiteral("11-10-001"), QStringLiteral("11-10-099")));

        QCOMPARE(purchase::PurchaseInvoiceStore(db()).save(bought, kUser, today()),
                 (Refusal{QStringLiteral("Seller A/C is missing, Please check seller name."),
                          QStringLiteral("utSellerName")}));
        QCOMPARE(sale::SaleInvoiceStore(db(), kUser, today()).save(sold),
                 (Refusal{QStringLiteral("Party A/C is missing, Please check party name."),
                          QStringLiteral("utBuyerName")}));
        QCOMPARE(documentRows(), 0);
        QCOMPARE(postedRows(), 0);
        verifyBooks();
    }

    // Saved first, then the codes change: the invoices' rows move with them.
    void saveThenChangeMovesTheRows()
    {
        const auto other = connect();
        QVERIFY(!purchase::PurchaseInvoiceStore(db()).save(test::workedPurchaseInvoice(db(), 1, today()), kUser,
                                                           today()));
        QVERIFY(!sale::SaleInvoiceStore(db(), kUser, today()).save(saleInvoice(1)));
        QVERIFY(!changeCode(*other, QStringLiteral("10-10-001"), QStringLiteral("10-10-099")));
        QVERIFY(!changeCode(*other, QStringLiteral("11-10-001"), QStringLiteral("11-10-099")));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance WHERE PartyCode IN "
                                      "('10-10-001', '11-10-001')")),
                 0);
        QCOMPARE(ledger::accountBalance(db(), QStringLiteral("10-10-099")).toString(),
                 QStringLiteral("-217625"));  // the opening 150000 CR and the payable 67625
        verifyBooks();
    }

    // Loaded, then the seller's code changes, then modified: the invoice
    // loaded is no longer as stored; loaded again, it posts to the new code.
    void changeBetweenLoadAndModify()
    {
        purchase::PurchaseInvoiceStore mine(db());
        QVERIFY(!mine.save(test::workedPurchaseInvoice(db(), 1, today()), kUser, today()));
        const auto loaded = mine.load(1);
        QVERIFY(loaded);
        const auto other = connect();
        QVERIFY(!changeCode(*other, QStringLiteral("10-10-001"), QStringLiteral("10-10-099")));

        purchase::PurchaseInvoice edited = loaded->record;
        edited.rate = 2600;
        QVERIFY(mine.modify(*loaded, edited, kUser, today()));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance WHERE PartyCode = '10-10-001'")), 0);
        verifyBooks();

        const auto again = mine.load(1);
        QCOMPARE(again->record.sellerCode, QStringLiteral("10-10-099"));
        edited = again->record;
        edited.rate = 2600;
        QVERIFY(!mine.modify(*again, edited, kUser, today()));
        verifyBooks();
    }

    // The save and the change of code at the same moment on two
    // connections: the one that began first holds the other until it
    // commits. Posting first: its rows move with the code. Change first:
    // the posting is refused with nothing written. A deal posts nothing but
    // keeps its item's code: its check holds the item against a change of
    // code until the deal is saved, and the deal moves with the item.
    void saveAndChangeAtOnce_data()
    {
        QTest::addColumn<QString>("doc");
        QTest::addColumn<bool>("postingFirst");
        for (const char* doc : {"purchase", "sale", "CP"}) {
            QTest::addRow("%s saved first", doc) << QString::fromLatin1(doc) << true;
            QTest::addRow("%s after the change", doc) << QString::fromLatin1(doc) << false;
        }
        QTest::newRow("purchase deal saved first, its item renamed") << QStringLiteral("deal item") << true;
    }
    void saveAndChangeAtOnce()
    {
        QFETCH(QString, doc);
        QFETCH(bool, postingFirst);
        // The purchase's seller, the sale's buyer, the voucher's line.
        const QString from = doc == "sale" ? QStringLiteral("11-10-001") : QStringLiteral("10-10-001");
        const QString to = doc == "sale" ? QStringLiteral("11-10-099") : QStringLiteral("10-10-099");
        const QString role = doc == "purchase" ? QStringLiteral("seller")
                             : doc == "sale"   ? QStringLiteral("buyer")
                                               : QStringLiteral("line");

        const bool deal = doc == "deal item";
        std::optional<Refusal> saved;
        std::optional<changes::Refusal> changed;
        std::optional<QString> itemRefused;
        const auto saveDocument = [&](db::Database& conn) {
            saved = deal ? purchase::PurchaseDealStore(conn).save(purchaseDeal(1, QStringLiteral("01-01-001")), kUser,
                                                                  today())
                         : save(conn, doc, role, from, 1);
        };
        const auto changeIt = [&](db::Database& conn) {
            if (deal)
                itemRefused = renameItem(conn, QStringLiteral("01-01-001"), QStringLiteral("01-01-009"));
            else
                changed = changeCode(conn, from, to);
        };
        std::atomic<bool> secondDone = false;
        std::string secondError;
        bool waited = false;
        {
            // The first one's work stays open in an outer transaction while
            // the second starts on a thread of its own.
            db::Transaction first(db());
            if (postingFirst)
                saveDocument(db());
            else
                changeIt(db());
            std::thread second([&] {
                try {
                    const auto conn = connect();
                    if (postingFirst)
                        changeIt(*conn);
                    else
                        saveDocument(*conn);
                } catch (const std::exception& e) {
                    secondError = e.what();
                }
                secondDone = true;
            });
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            waited = !secondDone;
            first.commit();
            second.join();
        }
        QVERIFY2(secondError.empty(), secondError.c_str());
        QVERIFY(waited);
        QVERIFY2(!changed, qPrintable(changed ? changed->message : QString()));
        QVERIFY2(!itemRefused, qPrintable(itemRefused.value_or(QString())));
        if (deal) {
            // The deal waited for by the rename moved with it: none keeps a
            // code no item has.
            QVERIFY2(!saved, qPrintable(saved ? saved->message : QString()));
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tblPurchaseSodaBook WHERE ItemCode = '01-01-009'")), 1);
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tblPurchaseSodaBook s WHERE NOT EXISTS "
                                          "(SELECT 1 FROM tblItemCoding i WHERE i.ItemCode = s.ItemCode)")),
                     0);
        } else if (postingFirst) {
            QVERIFY2(!saved, qPrintable(saved ? saved->message : QString()));
            QVERIFY(postedRows() >= 2);
        } else {
            QVERIFY(saved);
            QVERIFY(saved->message.contains(doc == "CP" ? QStringLiteral("10-10-001 does not exist")
                                                        : QStringLiteral("A/C is missing")));
            QCOMPARE(postedRows(), 0);
            QCOMPARE(documentRows(), 0);
        }
        if (!deal)
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance WHERE PartyCode = ?"), {from}), 0);
        verifyBooks();
    }
};

QTEST_MAIN(TestDocumentAccounts)
#include "tst_documentaccounts.moc"
