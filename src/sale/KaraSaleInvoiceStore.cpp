/*
 * Binds the kara sale invoice to tblSaleInvoice rows keyed by number and the fixed Type kKaraType,
 * with the kara posting rules and voucher type. It fills the NumberedDocumentStore hooks: the row
 * key, the names looked up after a load, the computation before a write and the entry checks.
 * Numbers are proposed and tested over the whole table and the ledger, not over kara rows alone.
 */
#include "sale/KaraSaleInvoiceStore.h"

#include "ledger/PostingEntry.h"
#include "sale/SaleInvoiceTable.h"

namespace corvans::sale {

namespace {

// The row of a kara invoice: its number and its kind (Type "KARA"). Every
// statement on the table finds it by both, and the ledger is touched only
// after it was found in the same transaction.
const DocumentTable<KaraSaleInvoice>& karaTable()
{
    // The mapping and the table are built once, on the first call, and every store instance shares
    // them.
    static const auto mapping = [] {
        db::RecordMapping<KaraSaleInvoice> m(QStringLiteral("tblSaleInvoice"));
        m.key(QStringLiteral("InvoiceNo"), invoiceMember<KaraSaleInvoice>(&SaleInvoiceFields::invoiceNo));
        mapFixedKey<KaraSaleInvoice>(m, QStringLiteral("Type"), [](const KaraSaleInvoice&) { return kKaraType; });
        mapSaleInvoiceFields(m);
        return m;
    }();
    static const DocumentTable<KaraSaleInvoice> table =
        saleInvoiceTable<KaraSaleInvoice>(mapping, karaInvoicePostingRules(),
                                          [](const KaraSaleInvoice&) { return kKaraVoucherType; });
    return table;
}

}  // namespace

KaraSaleInvoiceStore::KaraSaleInvoiceStore(db::Database& db, QString userName, QDate today)
    : NumberedDocumentStore(db, std::move(userName), today, karaTable())
{
}

int KaraSaleInvoiceStore::nextInvoiceNo()
{
    return nextNumber(m_db, QStringLiteral("SELECT MAX(InvoiceNo) FROM tblSaleInvoice"));
}

bool KaraSaleInvoiceStore::numberTaken(int invoiceNo)
{
    // This query has no Type condition, so an invoice row of any kind with this number counts.
    // Failing that, the ledger is asked about the kara voucher type and the number, with an empty
    // date.
    if (m_db.selectOne(QStringLiteral("SELECT InvoiceNo FROM tblSaleInvoice WHERE InvoiceNo = ?"), {invoiceNo}))
        return true;
    return ledger::documentExists(m_db, {kKaraVoucherType, invoiceNo, QDate()});
}

QVariantList KaraSaleInvoiceStore::keyOf(int invoiceNo) const
{
    return {invoiceNo, kKaraType};
}

KaraSaleInvoice KaraSaleInvoiceStore::completed(KaraSaleInvoice stored)
{
    using K = KaraSaleInvoice;
    nameAccountsAndItem(m_db, stored, {{&K::buyerCode, &K::buyerName}, {&K::brokerCode, &K::brokerName},
                                       {&K::incomeCode, &K::incomeName}});
    return karaInvoiceLoaded(stored);
}

KaraSaleInvoice KaraSaleInvoiceStore::prepared(const KaraSaleInvoice& entered) const
{
    // The entered invoice is recomputed before it is written, so the stored amounts come from
    // calculateKaraInvoice rather than from the boxes.
    return calculateKaraInvoice(entered);
}

std::optional<Refusal> KaraSaleInvoiceStore::checkEntry(const KaraSaleInvoice& invoice, EntryAction action)
{
    // The checks run in order: the number range, then the invoice's own checks, and the date last.
    if (!numberInRange(invoice.invoiceNo))
        return numberRefusal(kInvoiceNumberRange);
    if (auto refusal = checkKaraInvoice(invoice, action))
        return refusal;
    return writer().checkDate(invoice.vDate);
}

}  // namespace corvans::sale
