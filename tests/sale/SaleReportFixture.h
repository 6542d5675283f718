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
        const auto refused = sale::SaleInvoiceStore(db(), kSaleUser, i.date).save(s);
        QVERIFY2(!refused, refused ? qPrintable(refused->message) : "");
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
        const auto refused = sale::KaraSaleInvoiceStore(db(), kSaleUser, date).save(k);
        QVERIFY2(!refused, refused ? qPrintable(refused->message) : "");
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
