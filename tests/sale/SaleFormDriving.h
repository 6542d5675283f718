#pragma once
// Driving a sale document form the way a user types: the Urdu names of the
// small chart's accounts and items as typed into the name lists, a box
// given the focus, filled and left for the next one, and what the worked
// invoices the form tests store share.

#include "sale/KaraSaleInvoice.h"
#include "sale/SaleInvoice.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QString>
#include <QWidget>

namespace corvans::test {

inline const QString kBuyerUrdu = QStringLiteral("کراچی دال ملز");       // 11-10-001
inline const QString kOtherBuyerUrdu = QStringLiteral("عثمان اینڈ سنز");  // 11-10-002
inline const QString kSellerUrdu = QStringLiteral("احمد ٹریڈرز");         // 10-10-001
inline const QString kBrokerUrdu = QStringLiteral("رشید بروکر");          // 12-10-001
inline const QString kExpenseUrdu = QStringLiteral("دلالی خرچ");          // 21-10-001
inline const QString kMoongUrdu = QStringLiteral("مونگ");                 // item 01-01-001
inline const QString kLoaderUrdu = QStringLiteral("اکرم");

// What the worked sale and kara invoices of the form tests share: number 1
// on `day`, loaded by Akram for the small chart's buyer through its broker,
// the brokerage charged to its expense account, 50 bags of moong on 1000
// less 5 of bags.
inline void fillWorkedInvoice(sale::SaleInvoiceFields& r, const QDate& day)
{
    r.invoiceNo = 1;
    r.vDate = day;
    r.loaderName = kLoaderUrdu;
    r.buyerCode = QStringLiteral("11-10-001");
    r.buyerName = kBuyerUrdu;
    r.brokerCode = QStringLiteral("12-10-001");
    r.brokerName = kBrokerUrdu;
    r.incomeCode = QStringLiteral("21-10-001");
    r.incomeName = kExpenseUrdu;
    r.itemCode = QStringLiteral("01-01-001");
    r.itemName = kMoongUrdu;
    r.quantity = 50;
    r.weight = 1000;
    r.bardana = 5;
}

// The worked kara invoice: those 50 bags at 2400 (995 net, 59700);
// brokerage 500, discount 12, loading 15; receivable 59715.
inline sale::KaraSaleInvoice workedKaraInvoice(const QDate& day)
{
    sale::KaraSaleInvoice k;
    fillWorkedInvoice(k, day);
    k.vehicleNo = QStringLiteral("LES-9");
    k.rate = 2400;
    k.brokery.total = 500;
    k.discount.total = 12;
    k.loading.total = 15;
    return k;
}

// Gives the box the focus, puts the text in and leaves it for `next`, as a
// user's Tab would.
inline void type(QWidget* box, const QString& text, QWidget* next)
{
    box->setFocus();
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->setText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(box))
        combo->setCurrentText(text);
    next->setFocus();
}

}  // namespace corvans::test
