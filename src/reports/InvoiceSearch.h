#pragma once
// What the sale-invoice search reads and prints: the invoices of a period,
// all of them or those whose buyer and item Urdu names match the typed
// patterns, and the print of one invoice, which the sale area gives.

#include "platform/report/ReportJob.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <functional>

namespace corvans::db {
class Database;
}

namespace corvans::reports {

// The grid's captions, in the order of a row's texts.
inline const QStringList kInvoiceSearchCaptions = {QStringLiteral("TYPE"), QStringLiteral("INVOICE #"),
                                                   QStringLiteral("DATE"), QStringLiteral("CODE")};

// Every row of tblSaleInvoice dated from `from` to `to` (both included),
// kara invoices too, in number order: type ("" for a kara invoice), number,
// date as dd/mm/yyyy, buyer code. Throws db::DbError.
QList<QStringList> searchAllSaleInvoices(db::Database& db, const QDate& from, const QDate& to);

// The same over the view SaleInvoice for the invoices whose buyer's Urdu
// name is like "%" + partyName + "%" and whose item's is like "%" +
// itemName + "%". The names are bound as values: an apostrophe is searched
// as typed; "%" and "_" are the wildcards they are in any LIKE pattern, and
// nothing else is (a backslash is itself on both engines). Throws db::DbError.
QList<QStringList> searchSaleInvoicesByNames(db::Database& db, const QDate& from, const QDate& to,
                                             const QString& partyName, const QString& itemName);

// The print of one invoice found here: a sale invoice by its voucher type
// and number, a kara invoice (no voucher type) by its number. The program
// gives the sale area's print; until then nothing can be reprinted.
using InvoicePrint = std::function<report::ReportJob(db::Database&, const QString& voucherType, int invoiceNo)>;
void setInvoicePrint(InvoicePrint print);
const InvoicePrint& invoicePrint();

}  // namespace corvans::reports
