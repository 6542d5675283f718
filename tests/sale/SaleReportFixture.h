#pragma once
// What the sale register and invoice search tests share: the main window
// with the program's commands over a year database with the small chart,
// a year of sale invoices and deals saved through their stores, and the
// report viewers those forms open.

#include "app/Commands.h"
#include "platform/report/frmViewReport.h"
#include "reports/ReportFormFixture.h"
#include "sale/KaraSaleInvoiceStore.h"
#include "sale/SaleDealStore.h"
#include "sale/SaleInvoiceStore.h"
#include "support/DocumentTestSupport.h"

#include <QApplication>

namespace corvans::test {

inline const QString kSaleUser = QStringLiteral("BILAL");
inline const QString kBuyerCode = QStringLiteral("11-10-001");       // KARACHI DAL MILLS
inline const QString kOtherBuyerCode = QStringLiteral("11-10-002");  // USMAN & SONS
inline const QString kBrokerCode = QStringLiteral("12-10-001");
inline const QString kExpenseCode = QStringLiteral("21-10-001");
inline const QString kMoong = QStringLiteral("01-01-001");
inline const QString kChana = QStringLiteral("01-01-002");
// An account whose Urdu name holds an apostrophe.
inline const QString kQuoteCode = QStringLiteral("11-10-003");
inline const QString kQuoteUrdu = QString::fromUtf8("او'نیل");

// One sale invoice of the fixture year.
struct FixtureInvoice {
    const char* saleType;  // "MOONG" (SV) or "CHANA" (SVC)
    int number;
    QDate date;
    QString buyer;
    QString item;
    int quantity;
    const char* weight;
    const char* rate;
};

class SaleReportFixture : public ReportFormFixture {
public:
    SaleReportFixture() : ReportFormFixture(TestDatabase::Options{.smallChart = true})
    {
        registerCommands(*window);
    }

    // The fixture year, 01/07/2025 to 30/06/2026, with its books closed on
    // 30/06/2025: sale invoices of both types and a kara invoice, on its
    // first and last days and a day either side, deals the same way.
    void saveFixtureYear()
    {
        db().exec(QStringLiteral("INSERT INTO tblPartyInfo (PartyCode, PartyName, PartyNameUrdu, UserName, "
                                 "EntryDate) VALUES (?, ?, ?, ?, ?)"),
                  {kQuoteCode, QStringLiteral("O'NEIL & CO"), kQuoteUrdu, kSaleUser, QDate::currentDate()});
        const FixtureInvoice invoices[] = {
            {"MOONG", 3, QDate(2025, 6, 30), kBuyerCode, kMoong, 4, "400", "200"},
            {"MOONG", 1, QDate(2025, 7, 1), kBuyerCode, kMoong, 10, "1000.5", "200"},
            {"CHANA", 1, QDate(2025, 8, 15), kOtherBuyerCode, kMoong, 7, "700", "300"},
            {"MOONG", 2, QDate(2025, 9, 30), kBuyerCode, kChana, 8, "800", "150"},
            {"MOONG", 4, QDate(2026, 6, 30), kQuoteCode, kMoong, 3, "300.25", "210"},
            {"MOONG", 5, QDate(2026, 7, 1), kBuyerCode, kMoong, 6, "600", "200"},
        };
        for (const FixtureInvoice& i : invoices)
            saveInvoice(i);
        saveKara(6, QDate(2025, 10, 10), kMoong, 15, "1500");
        verifyLedgerBalanced();
        const std::pair<int, QDate> deals[] = {{1, QDate(2025, 7, 1)}, {2, QDate(2026, 6, 30)},
                                               {3, QDate(2025, 6, 30)}, {4, QDate(2026, 7, 1)}};
        for (const auto& [number, date] : deals)
            saveDeal(number, date);
        db().exec(QStringLiteral("INSERT INTO tblClosingDate (ClosingDate) VALUES (?)"), {QDate(2025, 6, 30)});
    }

    // Deal `number` of 50 bags a number.
    void saveDeal(int number, const QDate& date)
    {
        sale::SaleDeal d;
        d.invoiceNo = number;
        d.vDate = date;
        d.buyerCode = kBuyerCode;
        d.brokerCode = kBrokerCode;
        d.itemCode = kMoong;
        d.quantity = 50 * number;
        d.rate = 200;
        d.remarks = QString::fromUtf8("نقد");
        verifyAccepted(sale::SaleDealStore(db(), kSaleUser, date).save(d));
    }

    static void verifyAccepted(const std::optional<sale::Refusal>& refused)
    {
        QVERIFY2(!refused, refused ? qPrintable(refused->message) : "");
    }

    // Saves the invoice; the test fails when the store refuses it.
    void saveInvoice(const FixtureInvoice& i)
    {
        sale::SaleInvoice s;
        s.saleType = QString::fromLatin1(i.saleType);
        s.invoiceNo = i.number;
        s.vDate = i.date;
        s.buyerCode = i.buyer;
        s.buyerName = QStringLiteral("BUYER");
        s.brokerCode = kBrokerCode;
        s.incomeCode = kExpenseCode;
        s.itemCode = i.item;
        s.quantity = i.quantity;
        s.weight = dec(QString::fromLatin1(i.weight));
        s.rate = dec(QString::fromLatin1(i.rate));
        s.brokery.perUnit = 10;
        s.loading.perUnit = dec("0.5");
        s.munshiana = 25;
        verifyAccepted(sale::SaleInvoiceStore(db(), kSaleUser, i.date).save(s));
    }

    void saveKara(int number, const QDate& date, const QString& item, int quantity, const char* weight)
    {
        sale::KaraSaleInvoice k;
        k.invoiceNo = number;
        k.vDate = date;
        k.buyerCode = kOtherBuyerCode;
        k.brokerCode = kBrokerCode;
        k.incomeCode = kExpenseCode;
        k.itemCode = item;
        k.quantity = quantity;
        k.rate = 2400;
        k.weight = dec(QString::fromLatin1(weight));
        k.brokery.total = 150;
        verifyAccepted(sale::KaraSaleInvoiceStore(db(), kSaleUser, date).save(k));
    }

    // The ledger's document rows balance, each row's balance being its
    // debit less its credit.
    void verifyLedgerBalanced()
    {
        Decimal debit, credit;
        for (const db::Row& r : db().select(QStringLiteral("SELECT PartyDR, PartyCR, PartyBalance "
                                                           "FROM tblPartyBalance WHERE VoucherNo <> 0"))) {
            const Decimal dr = r.decimal(QStringLiteral("PartyDR"));
            const Decimal cr = r.decimal(QStringLiteral("PartyCR"));
            QCOMPARE(r.decimal(QStringLiteral("PartyBalance")).toString(), (dr - cr).toString());
            debit += dr;
            credit += cr;
        }
        QVERIFY(!debit.isZero());
        QCOMPARE(debit.toString(), credit.toString());
    }

    // The report viewers open now, newest last.
    static QList<report::frmViewReport*> viewers()
    {
        QList<report::frmViewReport*> out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<report::frmViewReport*>(w); v && v->isVisible())
                out << v;
        return out;
    }
    static void closeViewers()
    {
        for (report::frmViewReport* v : viewers())
            v->close();
        QApplication::processEvents();
    }
};

}  // namespace corvans::test
