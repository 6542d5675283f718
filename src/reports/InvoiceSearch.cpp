#include "reports/InvoiceSearch.h"

#include "platform/db/Database.h"

namespace corvans::reports {

namespace {

// Kara invoices have no voucher type; in number order they come first among
// invoices of one number on both engines.
const QString kOrder = QStringLiteral(" ORDER BY InvoiceNo, COALESCE(VoucherType, '')");

QList<QStringList> rowsOf(db::Database& db, const QString& sql, const QVariantList& values)
{
    QList<QStringList> rows;
    for (const db::Row& r : db.select(sql, values))
        rows << QStringList{r.text(QStringLiteral("VoucherType")), QString::number(r.integer(QStringLiteral("InvoiceNo"))),
                            r.date(QStringLiteral("VDate")).toString(QStringLiteral("dd/MM/yyyy")),
                            r.text(QStringLiteral("BuyerCode"))};
    return rows;
}

}  // namespace

QList<QStringList> searchAllSaleInvoices(db::Database& db, const QDate& from, const QDate& to)
{
    return rowsOf(db,
                  QStringLiteral("SELECT VoucherType, InvoiceNo, VDate, BuyerCode FROM tblSaleInvoice "
                                 "WHERE VDate BETWEEN ? AND ?")
                      + kOrder,
                  {from, to});
}

QList<QStringList> searchSaleInvoicesByNames(db::Database& db, const QDate& from, const QDate& to,
                                             const QString& partyName, const QString& itemName)
{
    // PostgreSQL reads a backslash in a pattern as an escape unless told
    // otherwise; SQLite has no escape character unless one is named.
    const QString like = db.engine() == db::Engine::PostgreSQL ? QStringLiteral(" LIKE ? ESCAPE ''")
                                                                : QStringLiteral(" LIKE ?");
    const auto pattern = [](const QString& name) { return QStringLiteral("%") + name + QStringLiteral("%"); };
    return rowsOf(db,
                  QStringLiteral("SELECT VoucherType, InvoiceNo, VDate, BuyerCode FROM SaleInvoice "
                                 "WHERE BuyerNameUrdu") + like + QStringLiteral(" AND VDate BETWEEN ? AND ? "
                                 "AND ItemNameUrdu") + like + kOrder,
                  {pattern(partyName), from, to, pattern(itemName)});
}

namespace {
InvoicePrint& printSlot()
{
    static InvoicePrint print;
    return print;
}
}  // namespace

void setInvoicePrint(InvoicePrint print)
{
    printSlot() = std::move(print);
}

const InvoicePrint& invoicePrint()
{
    return printSlot();
}

}  // namespace corvans::reports
