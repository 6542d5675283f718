#pragma once
// The trade of a demo year: suppliers and customers in the code ranges the
// party reports select, and a few months of deals, invoices, vouchers and a
// post-dated cheque, saved through the program's own stores, so that every
// report of the menu prints figures on a new demo year.

#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <optional>

namespace corvans {

// Saves trade documents through the program's stores, the way a clerk fills
// the forms: names looked up from the codes, the broker 12-10-001 and the
// expense account 21-10-001 of the demo chart. Each returns the store's
// refusal message, or nullopt when saved.
class TradeDocuments {
public:
    TradeDocuments(db::Database& db, QString userName, QDate today);

    std::optional<QString> purchaseDeal(int number, const QDate& date, const QString& seller, const QString& item,
                                        int quantity, int rate);
    // With a karaya kanta, munshiana, unloading and a brokerage with its
    // discount, in proportion to the bags.
    std::optional<QString> purchaseInvoice(int number, const QDate& date, const QString& seller,
                                           const QString& item, int quantity, int weight, int rate);
    std::optional<QString> chanaInvoice(int number, const QDate& date, const QString& seller, const QString& item,
                                        int quantity, int weight, int rate);
    std::optional<QString> saleDeal(int number, const QDate& date, const QString& buyer, const QString& item,
                                    int quantity, int rate);
    // `saleType` "MOONG" or "CHANA"; brokerage 10 and loading 0.5 a bag.
    std::optional<QString> saleInvoice(const QString& saleType, int number, const QDate& date,
                                       const QString& buyer, const QString& item, int quantity, int weight,
                                       int rate);
    std::optional<QString> karaInvoice(int number, const QDate& date, const QString& buyer, const QString& item,
                                       int quantity, int weight, int rate);

    // The Urdu name of an account or item, "" when there is none.
    QString partyUrdu(const QString& code) const;
    QString itemUrdu(const QString& code) const;

private:
    template <class Invoice>
    void setPurchaseParties(Invoice& r, const QString& seller, const QString& item) const;
    // A purchase or chana invoice with its number, date, parties, item,
    // bags (as the quantity box computes them), weight and rate.
    template <class Invoice, class Box>
    Invoice purchaseHead(int number, const QDate& date, const QString& seller, const QString& item, int quantity,
                         int weight, int rate, Box quantityBox) const;
    template <class Invoice>
    void setSaleParties(Invoice& r, const QString& buyer, const QString& item) const;

    db::Database& m_db;
    QString m_user;
    QDate m_today;
};

// Adds the demo's suppliers and customers with their opening balances and
// saves its documents, dated from the first day of the demo's year to
// `today`. Throws std::runtime_error naming the document a store refused;
// a database failure comes as db::DbError.
void addDemoTrade(db::Database& db, const QDate& today);

}  // namespace corvans
