#pragma once
// The sale invoice's storage: its tblSaleInvoice row and its ledger rows
// under (voucher type, number). SAVE, MODIFY and DELETE are each one
// transaction; a refusal writes nothing and a database failure throws
// db::DbError after the rollback.
//
// "SV" numbers are shared with the kara invoices (whose ledger rows are
// "SV" too): the proposal and the duplicate check count kara rows, and the
// schema's unique key on (COALESCE(VoucherType, 'SV'), InvoiceNo) backs it.

#include "platform/db/Database.h"
#include "sale/DocumentStore.h"
#include "sale/SaleInvoice.h"
#include "sale/SaleStoreSupport.h"

#include <QStringList>
#include <optional>

namespace corvans::sale {

// A sale invoice as loaded, with what MODIFY and DELETE need.
// The invoice is as stored, computed, its totals kept.
struct LoadedSaleInvoice : LoadedRecord<SaleInvoice> {
    QString voucherType;
};

class SaleInvoiceStore : public DocumentStore<SaleInvoice> {
public:
    SaleInvoiceStore(db::Database& db, QString userName, QDate today);

    // The largest number of the voucher type plus one ("SV" counts kara
    // invoices too); 1 when there is none.
    int nextInvoiceNo(const QString& voucherType);
    // The number is taken for the voucher type (by an invoice, a kara
    // invoice for "SV", or ledger rows under the key).
    bool numberTaken(const QString& voucherType, int invoiceNo);
    // The marks used so far, without empty ones, sorted.
    QStringList markas();
    // The invoice of that type and number: every stored field, the names of
    // its accounts and item, its item's weight formula and account, the
    // per-unit values derived from the stored totals, computed.
    std::optional<LoadedSaleInvoice> load(const QString& voucherType, int invoiceNo);

    // Resolves the record's own item, computes it once more and checks it
    // (the entry checks, the number, the date, the goods account), then
    // writes the invoice and its rows. `saved` (when given) gets the invoice
    // as posted.
    std::optional<Refusal> save(const SaleInvoice& invoice, SaleInvoice* saved = nullptr);
    // The same checks; only the invoice that was loaded (same type and
    // number, still stored, unchanged since): its row is rewritten and its
    // ledger rows updated, moved, inserted or deleted by their SrNo. On
    // success `loaded` holds the invoice as now stored.
    std::optional<Refusal> modify(const SaleInvoice& invoice, LoadedSaleInvoice& loaded);
    // Only the invoice that was loaded, as for modify; `typedDate` (the date
    // on the form) must be open too.
    std::optional<Refusal> remove(const QString& voucherType, int invoiceNo, const QDate& typedDate,
                                  const LoadedSaleInvoice& loaded);

    // The invoice with its item resolved from its own code and computed:
    // what SAVE and MODIFY post.
    SaleInvoice prepared(const SaleInvoice& invoice);

private:
    std::optional<Refusal> checkEntry(const SaleInvoice& invoice, EntryAction action);
};

}  // namespace corvans::sale
