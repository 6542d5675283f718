/*
 * Fills a new year with demo trade so that the party and trade reports have figures. addDemoTrade
 * first commits the supplier and customer accounts in a transaction of their own. It then saves a
 * purchase deal and invoices, a sale deal and sale invoices, five vouchers and a post-dated
 * cheque, each dated a fixed share of the way from the year's first day to today. TradeDocuments
 * fills each document as a clerk would, with names looked up from the codes, and returns the
 * store's refusal message. DemoTrade holds a TradeDocuments and adds the voucher and cheque
 * helpers. accepted turns any refusal into a std::runtime_error that names the document.
 */
#include "app/DemoYear.h"

#include "admin/YearDatabase.h"
#include "ledger/Accounts.h"
#include "ledger/Ledger.h"
#include "purchase/DocumentStore.h"
#include "purchase/InvoiceStore.h"
#include "purchase/PurchaseChana.h"
#include "purchase/PurchaseDealStore.h"
#include "purchase/PurchaseInvoice.h"
#include "sale/KaraSaleInvoiceStore.h"
#include "sale/SaleDealStore.h"
#include "sale/SaleInvoiceStore.h"
#include "vouchers/PostDatedChequeStore.h"
#include "vouchers/VoucherStore.h"

#include <stdexcept>

namespace corvans {

namespace {

// Suppliers (the purchasers' reports: 14-10-000 .. 14-99-999) and customers
// (the customers' reports and LAST RECEIVED PAYMENT: 17-10-000 ..
// 18-99-999). Their opening balances cancel out.
const DemoAccount kTradeAccounts[] = {
    {"14-10-000", "SUPPLIERS", "سپلائرز", 0},
    {"14-10-001", "HAJI GHULAM RASOOL & CO", "حاجی غلام رسول اینڈ کمپنی", -120000},
    {"14-10-002", "NOOR DAL TRADERS", "نور دال ٹریڈرز", -30000},
    {"17-10-000", "CUSTOMERS", "گاہک", 0},
    {"17-10-001", "LAHORE DAL BAZAR", "لاہور دال بازار", 90000},
    {"17-10-002", "FAISAL FOODS", "فیصل فوڈز", 40000},
    {"17-10-003", "MADINA STORE", "مدینہ اسٹور", 20000},
};

// Only the 14- and 17- codes come from kTradeAccounts. The broker, bank, expense and item codes
// are looked up as they stand, and a code with no account gets an empty Urdu name.
const QString kSupplier = QStringLiteral("14-10-001");
const QString kChanaSupplier = QStringLiteral("14-10-002");
const QString kCustomer = QStringLiteral("17-10-001");
const QString kChanaCustomer = QStringLiteral("17-10-002");
const QString kChequeCustomer = QStringLiteral("17-10-003");
const QString kBroker = QStringLiteral("12-10-001");
const QString kBank = QStringLiteral("19-20-001");
const QString kExpense = QStringLiteral("21-10-001");
const QString kMoong = QStringLiteral("01-01-001");
const QString kChana = QStringLiteral("01-01-002");

// A refusal keeps only its message; a save that went through gives nullopt.
std::optional<QString> refusalText(const std::optional<ledger::documents::Refusal>& refused)
{
    return refused ? std::optional<QString>(refused->message) : std::nullopt;
}

// For example, a refused first purchase deal throws "purchase deal 1: " followed by the store's
// message. Documents after it are then never attempted.
void accepted(const std::optional<QString>& refused, const char* what)
{
    if (refused)
        throw std::runtime_error(std::string(what) + ": " + refused->toStdString());
}

// The demo's vouchers and its post-dated cheque, dated between the year's
// first day and today.
class DemoTrade {
public:
    // Every document is saved as kAdministrator with `today` as its save date. m_start is fixed
    // once, so every day() call measures from the same first day.
    DemoTrade(db::Database& db, const QDate& today)
        : docs(db, kAdministrator, today), m_db(db), m_today(today), m_start(demoYearStart(today))
    {
    }

    // A day `share` of the way from the year's first day to today.
    QDate day(double share) const
    {
        // The day count is truncated toward zero. With 180 days between start and today, day(0.15)
        // is 27 days after the start and day(1.0) is today.
        return m_start.addDays(qint64(double(m_start.daysTo(m_today)) * share));
    }

    QString partyUrdu(const QString& code) const { return docs.partyUrdu(code); }

    // A voucher of one line on `party` (a cash voucher gets its cash line
    // from the store), or of two lines, the second on `other`.
    void voucher(const QString& type, const QDate& date, const QString& party, const QString& side, int amount,
                 const QString& other = QString())
    {
        // The demo is saved by no log-on: its lines go under session 0.
        vouchers::VoucherStore store(m_db, kAdministrator, 0);
        store.clear();
        // The number is the next free one for this voucher type, and both lines share this key.
        const ledger::VoucherKey key{type, ledger::nextVoucherNo(m_db, type), date};
        const auto line = [&](long long srNo, const QString& code, const QString& lineSide) {
            vouchers::VoucherLine l;
            l.srNo = srNo;
            l.partyCode = code;
            l.partyName = partyUrdu(code);
            // CR and BR lines read RECEIVED; CP, BP and JV lines read PAID.
            l.partyDesc = type == QLatin1String("CR") || type == QLatin1String("BR") ? QStringLiteral("RECEIVED")
                                                                                      : QStringLiteral("PAID");
            vouchers::setSide(l, Decimal(amount), lineSide);
            return l;
        };
        store.addLine(line(1, party, side), key, vouchers::EntryMode::New);
        // The second line takes the opposite side for the same amount, so a two-line voucher
        // balances. For example, a BR of 30000 credits the customer and debits the bank.
        if (!other.isEmpty())
            store.addLine(line(2, other, side == QLatin1String("DR") ? QStringLiteral("CR") : QStringLiteral("DR")),
                          key, vouchers::EntryMode::New);
        // The serial number after the last line added: 2 after one line, 3 after two.
        long long next = other.isEmpty() ? 2 : 3;
        // Any refusal other than None stops the demo with the voucher type in the message.
        if (store.saveNew(key, m_today, next) != vouchers::Refusal::None)
            throw std::runtime_error("demo voucher " + type.toStdString() + " refused");
    }

    // Cheque voucher 1 on the cheque customer, entered at 0.9 of the span and due 30 days after
    // today: 15000 drawn on the demo bank account.
    void postDatedCheque()
    {
        vouchers::PostDatedCheque c;
        c.voucherNo = 1;
        c.partyCode = kChequeCustomer;
        c.partyName = partyUrdu(kChequeCustomer);
        c.vDate = day(0.9);
        c.chequeDate = m_today.addDays(30);
        c.description = QStringLiteral("CHEQUE FOR BALANCE");
        c.amount = 15000;
        c.bankName = QStringLiteral("CITY BANK");
        c.bankCode = kBank;
        vouchers::PostDatedChequeStore(m_db).save(c, kAdministrator, m_today);
    }

    // Public, so addDemoTrade calls the document methods on it directly.
    TradeDocuments docs;

private:
    db::Database& m_db;
    QDate m_today;
    QDate m_start;
};

}  // namespace

TradeDocuments::TradeDocuments(db::Database& db, QString userName, QDate today)
    : m_db(db), m_user(std::move(userName)), m_today(today)
{
}

QString TradeDocuments::partyUrdu(const QString& code) const
{
    return ledger::accountUrduName(m_db, code);
}

QString TradeDocuments::itemUrdu(const QString& code) const
{
    return purchase::detail::itemUrduName(m_db, code);
}

// Purchase invoices and chana invoices share these fields: the fixed broker, the expense account
// as the income code, and a fixed loader and vehicle.
template <class Invoice>
void TradeDocuments::setPurchaseParties(Invoice& r, const QString& seller, const QString& item) const
{
    r.sellerCode = seller;
    r.sellerName = partyUrdu(seller);
    r.brokerCode = kBroker;
    r.brokerName = partyUrdu(kBroker);
    r.incomeCode = kExpense;
    r.incomeName = partyUrdu(kExpense);
    r.itemCode = item;
    r.itemName = itemUrdu(item);
    r.loaderName = QString::fromUtf8("اکرم");
    r.vehicleNo = QStringLiteral("LHR-1234");
}

template <class Invoice, class Box>
Invoice TradeDocuments::purchaseHead(int number, const QDate& date, const QString& seller, const QString& item,
                                     int quantity, int weight, int rate, Box quantityBox) const
{
    Invoice r;
    r.invoiceNo = number;
    r.vDate = date;
    setPurchaseParties(r, seller, item);
    r.quantity = quantity;
    // afterLeaving runs right after the quantity is set, as on leaving the quantity box, so the
    // figures it works out come from the bags. Rate and weight are set only after it, so its
    // result cannot overwrite them.
    r = afterLeaving(r, quantityBox);
    r.rate = rate;
    r.weight = weight;
    return r;
}

template <class Invoice>
void TradeDocuments::setSaleParties(Invoice& s, const QString& buyer, const QString& item) const
{
    s.buyerCode = buyer;
    s.buyerName = partyUrdu(buyer);
    s.brokerCode = kBroker;
    s.brokerName = partyUrdu(kBroker);
    s.incomeCode = kExpense;
    s.incomeName = partyUrdu(kExpense);
    s.itemCode = item;
    s.itemName = itemUrdu(item);
}

// Unlike the invoices, a deal carries no charges, only a fixed loading text.
std::optional<QString> TradeDocuments::purchaseDeal(int number, const QDate& date, const QString& seller,
                                                    const QString& item, int quantity, int rate)
{
    purchase::PurchaseDeal d;
    d.invoiceNo = number;
    d.vDate = date;
    d.sellerCode = seller;
    d.sellerName = partyUrdu(seller);
    d.brokerCode = kBroker;
    d.brokerName = partyUrdu(kBroker);
    d.itemCode = item;
    d.itemName = itemUrdu(item);
    d.quantity = quantity;
    d.rate = rate;
    d.loading = QString::fromUtf8("گودام تک");
    return refusalText(purchase::PurchaseDealStore(m_db).save(d, m_user, m_today));
}

std::optional<QString> TradeDocuments::purchaseInvoice(int number, const QDate& date, const QString& seller,
                                                       const QString& item, int quantity, int weight, int rate)
{
    using namespace purchase;
    PurchaseInvoice r = purchaseHead<PurchaseInvoice>(number, date, seller, item, quantity, weight, rate,
                                                      PurchaseInvoiceBox::Quantity);
    r.karayaKanta = 500;
    r.munshiana = 200;
    // Integer arithmetic truncates the result. For 22 bags, unloading is 6600/22 = 300, brokerage
    // is 220 and discount is 22; for 23 bags, unloading is 6900/22 = 313.
    r.unloadingTotal = Decimal(300 * quantity / 22);
    r.brokerySellerTotal = 10 * quantity;
    r.discountTotal = quantity;
    // Only totals are set above; withPerUnitValuesFromTotals works out the per-unit values from
    // them before the store sees the invoice.
    return refusalText(PurchaseInvoiceStore(m_db).save(withPerUnitValuesFromTotals(r), m_user, m_today));
}

std::optional<QString> TradeDocuments::chanaInvoice(int number, const QDate& date, const QString& seller,
                                                    const QString& item, int quantity, int weight, int rate)
{
    using namespace purchase;
    PurchaseChana r = purchaseHead<PurchaseChana>(number, date, seller, item, quantity, weight, rate,
                                                  PurchaseChanaBox::Quantity);
    r.nami = 1;
    r.kacher = 1;
    r.watta = 1;
    r.karayaKanta = 400;
    r.brokerySellerTotal = 2 * quantity;
    // For 40 bags: discount 40/5 = 8 (truncated), brokerage 80 and unloading 120.
    r.discountTotal = quantity / 5;
    r.munshiana = 100;
    r.unloadingTotal = 3 * quantity;
    return refusalText(PurchaseChanaStore(m_db).save(withPerUnitValuesFromTotals(r), m_user, m_today));
}

std::optional<QString> TradeDocuments::saleDeal(int number, const QDate& date, const QString& buyer,
                                                const QString& item, int quantity, int rate)
{
    sale::SaleDeal d;
    d.invoiceNo = number;
    d.vDate = date;
    d.buyerCode = buyer;
    d.brokerCode = kBroker;
    d.itemCode = item;
    d.quantity = quantity;
    d.rate = rate;
    d.remarks = QString::fromUtf8("نقد");
    return refusalText(sale::SaleDealStore(m_db, m_user, m_today).save(d));
}

std::optional<QString> TradeDocuments::saleInvoice(const QString& saleType, int number, const QDate& date,
                                                   const QString& buyer, const QString& item, int quantity,
                                                   int weight, int rate)
{
    sale::SaleInvoice s;
    s.saleType = saleType;
    s.invoiceNo = number;
    s.vDate = date;
    setSaleParties(s, buyer, item);
    s.quantity = quantity;
    s.weight = weight;
    s.rate = rate;
    // A sale invoice gives brokerage and loading per bag, while the kara invoice below gives its
    // brokerage as a total of 10 a bag.
    s.brokery.perUnit = 10;
    s.loading.perUnit = Decimal::val(QStringLiteral("0.5"));
    s.munshiana = 50;
    return refusalText(sale::SaleInvoiceStore(m_db, m_user, m_today).save(s));
}

std::optional<QString> TradeDocuments::karaInvoice(int number, const QDate& date, const QString& buyer,
                                                   const QString& item, int quantity, int weight, int rate)
{
    sale::KaraSaleInvoice k;
    k.invoiceNo = number;
    k.vDate = date;
    setSaleParties(k, buyer, item);
    k.quantity = quantity;
    k.weight = weight;
    k.rate = rate;
    k.brokery.total = 10 * quantity;
    return refusalText(sale::KaraSaleInvoiceStore(m_db, m_user, m_today).save(k));
}

// The accounts are committed before any document, because every document looks up party names from
// them.
void addDemoTrade(db::Database& db, const QDate& today)
{
    {
        db::Transaction tx(db);
        addDemoAccounts(db, std::begin(kTradeAccounts), std::end(kTradeAccounts), today);
        tx.commit();
    }
    DemoTrade t(db, today);
    // Shares rise from 0.05 to 1.0 in call order, so the documents are saved in date order; the JV
    // and the cheque share 0.9.
    accepted(t.docs.purchaseDeal(1, t.day(0.05), kSupplier, kMoong, 100, 2500), "purchase deal 1");
    // The deal's first lot: 22 bags, 1104 on the scale at 2500.
    accepted(t.docs.purchaseInvoice(1, t.day(0.15), kSupplier, kMoong, 22, 1104, 2500), "purchase invoice 1");
    accepted(t.docs.chanaInvoice(1, t.day(0.25), kChanaSupplier, kChana, 40, 2000, 2100), "chana invoice 1");
    accepted(t.docs.saleDeal(1, t.day(0.3), kCustomer, kMoong, 50, 2700), "sale deal 1");
    // Of the 50-bag sale deal at 2700, this invoice sells 20 bags weighing 1000.
    accepted(t.docs.saleInvoice(sale::kMoong, 1, t.day(0.4), kCustomer, kMoong, 20, 1000, 2700), "sale invoice 1");
    accepted(t.docs.saleInvoice(sale::kChana, 1, t.day(0.55), kChanaCustomer, kChana, 30, 1500, 2200),
             "chana sale invoice 1");
    // The cash vouchers have one line each, with the cash line coming from the store. The CR
    // credits the customer 25000, and the CP debits the supplier 40000.
    t.voucher(QStringLiteral("CR"), t.day(0.6), kCustomer, QStringLiteral("CR"), 25000);
    t.voucher(QStringLiteral("CP"), t.day(0.65), kSupplier, QStringLiteral("DR"), 40000);
    t.voucher(QStringLiteral("BR"), t.day(0.75), kChanaCustomer, QStringLiteral("CR"), 30000, kBank);
    t.voucher(QStringLiteral("BP"), t.day(0.85), kChanaSupplier, QStringLiteral("DR"), 20000, kBank);
    // Debits the expense account 1500 and credits the broker the same amount.
    t.voucher(QStringLiteral("JV"), t.day(0.9), kExpense, QStringLiteral("DR"), 1500, kBroker);
    t.postDatedCheque();
    // Dated today, the last voucher takes 5000 from the customer who gave the post-dated cheque.
    t.voucher(QStringLiteral("CR"), t.day(1.0), kChequeCustomer, QStringLiteral("CR"), 5000);
}

}  // namespace corvans
