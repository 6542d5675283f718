/*
 * Reads and writes sale invoices in tblSaleInvoice through a DocumentStore built on one shared
 * table description. Numbering and the duplicate check look at the voucher type's number space,
 * where rows without a voucher type count as "SV". SAVE and MODIFY first pass the entered invoice
 * through prepared, so the checks and the writer see it recomputed from its stored item. load
 * rebuilds names, item and derived values so the form gets the same shape back.
 */
#include "sale/SaleInvoiceStore.h"

#include "ledger/PostingEntry.h"
#include "sale/SaleInvoiceTable.h"

namespace corvans::sale {

namespace {

// The number space of a voucher type: kara rows (no voucher type) are "SV".
const QString kNumberSpace = QStringLiteral("COALESCE(VoucherType, 'SV')");

const DocumentTable<SaleInvoice>& invoiceTable()
{
    // This is built once on first call and shared by every store. The keys come first (the fixed
    // voucher type, then the number), then the shared columns, then this invoice's own columns.
    static const auto mapping = [] {
        db::RecordMapping<SaleInvoice> m(QStringLiteral("tblSaleInvoice"));
        // The voucher type is not a plain member, so its key value is taken from voucherType().
        mapFixedKey<SaleInvoice>(m, QStringLiteral("VoucherType"), [](const SaleInvoice& i) { return i.voucherType(); });
        m.key(QStringLiteral("InvoiceNo"), invoiceMember<SaleInvoice>(&SaleInvoiceFields::invoiceNo));
        mapSaleInvoiceFields(m);
        mapChargeTotal(m, QStringLiteral("Watta"), &SaleInvoice::watta);
        mapChargeTotal(m, QStringLiteral("BardanaPrice"), &SaleInvoice::bardanaPrice);
        m.column(QStringLiteral("Type"), &SaleInvoice::saleType)
            .column(QStringLiteral("Marka"), &SaleInvoice::marka)
            .column(QStringLiteral("Munshiana"), &SaleInvoice::munshiana);
        return m;
    }();
    static const DocumentTable<SaleInvoice> table =
        saleInvoiceTable<SaleInvoice>(mapping, saleInvoicePostingRules(),
                                      [](const SaleInvoice& i) { return i.voucherType(); });
    return table;
}

}  // namespace

SaleInvoiceStore::SaleInvoiceStore(db::Database& db, QString userName, QDate today)
    : DocumentStore(db, std::move(userName), today, invoiceTable())
{
}

int SaleInvoiceStore::nextInvoiceNo(const QString& voucherType)
{
    // This uses the same COALESCE expression as numberTaken, so kara rows stored without a voucher
    // type raise the "SV" maximum.
    return nextNumber(m_db, QStringLiteral("SELECT MAX(InvoiceNo) FROM tblSaleInvoice WHERE %1 = ?").arg(kNumberSpace),
                      {voucherType});
}

bool SaleInvoiceStore::numberTaken(const QString& voucherType, int invoiceNo)
{
    // An invoice row under the number settles the question without asking the ledger.
    if (m_db.selectOne(QStringLiteral("SELECT InvoiceNo FROM tblSaleInvoice WHERE %1 = ? AND InvoiceNo = ?")
                           .arg(kNumberSpace),
                       {voucherType, invoiceNo}))
        return true;
    // Otherwise, ledger rows alone under the key also count as taken; the date is left null in the
    // key.
    return ledger::documentExists(m_db, {voucherType, invoiceNo, QDate()});
}

QStringList SaleInvoiceStore::markas()
{
    QStringList out;
    // Rows with a null or empty mark are left out, and DISTINCT keeps each mark only once.
    for (const db::Row& r : m_db.select(QStringLiteral("SELECT DISTINCT Marka FROM tblSaleInvoice WHERE Marka IS NOT "
                                                       "NULL AND Marka <> '' ORDER BY Marka")))
        out << r.text(QStringLiteral("Marka"));
    return out;
}

std::optional<LoadedSaleInvoice> SaleInvoiceStore::load(const QString& voucherType, int invoiceNo)
{
    auto loaded = writer()
                      .load<LoadedSaleInvoice>({voucherType, invoiceNo}, invoiceNo, [&](SaleInvoice i) {
                          // The sale type comes from the voucher type asked for, not from the
                          // stored row.
                          i.saleType = saleTypeOfVoucher(voucherType);
                          using S = SaleInvoice;
                          ledger::nameAccounts(m_db, i,
                                               {{&S::buyerCode, &S::buyerName},
                                                {&S::brokerCode, &S::brokerName},
                                                {&S::incomeCode, &S::incomeName}});
                          // An item code with no matching item leaves the divisor and account as
                          // stored.
                          if (const auto item = saleItem(m_db, i.itemCode))
                              i.setItem(*item);
                          return saleInvoiceLoaded(i);
                      });
    if (loaded)
        loaded->voucherType = voucherType;
    return loaded;
}

SaleInvoice SaleInvoiceStore::prepared(const SaleInvoice& invoice)
{
    SaleInvoice i = invoice;
    // The goods account and the divisor are those of the record's own item.
    const auto item = saleItem(m_db, i.itemCode);
    // A missing item gives formula 0 and an empty account code before the record is computed.
    i.weightFormula = item ? item->weightFormula : 0;
    i.itemAccountCode = item ? item->accountCode : QString();
    return calculateSaleInvoice(std::move(i));
}

std::optional<Refusal> SaleInvoiceStore::checkEntry(const SaleInvoice& invoice, EntryAction action)
{
    if (!numberInRange(invoice.invoiceNo))
        return numberRefusal(kInvoiceNumberRange);
    // An empty voucher type is refused with the number-range message, pointed at the sale type
    // box.
    if (invoice.voucherType().isEmpty())
        return Refusal{kInvoiceNumberRange, QStringLiteral("cmbSaleType")};
    if (auto refusal = checkSaleInvoice(invoice, action))
        return refusal;
    return writer().checkDate(invoice.vDate);
}

std::optional<Refusal> SaleInvoiceStore::save(const SaleInvoice& entered, SaleInvoice* saved)
{
    // The checks and the duplicate test both run on the prepared invoice, not on what was typed.
    const SaleInvoice invoice = prepared(entered);
    return writer()
        .saveRecord(
            invoice, saved, [&] { return checkEntry(invoice, EntryAction::Save); },
            [&] { return numberTaken(invoice.voucherType(), invoice.invoiceNo); });
}

std::optional<Refusal> SaleInvoiceStore::modify(const SaleInvoice& entered, LoadedSaleInvoice& loaded)
{
    const SaleInvoice invoice = prepared(entered);
    const QString type = invoice.voucherType();
    // same tells the writer whether the key is unchanged from the one loaded; for example, loaded
    // number 12 now typed as 13 gives false.
    const bool same = type == loaded.voucherType && invoice.invoiceNo == loaded.invoiceNo;
    return writer()
        .modifyRecord(
            invoice, same, {type, invoice.invoiceNo}, loaded.document,
            [&] { return checkEntry(invoice, EntryAction::Modify); },
            [&] { loaded = load(loaded.voucherType, loaded.invoiceNo).value_or(loaded); });
}

std::optional<Refusal> SaleInvoiceStore::remove(const QString& voucherType, int invoiceNo, const QDate& typedDate,
                                                const LoadedSaleInvoice& loaded)
{
    // same compares the key the form now holds with the loaded one, just as modify does.
    const bool same = voucherType == loaded.voucherType && invoiceNo == loaded.invoiceNo;
    return writer().remove(same, {voucherType, invoiceNo}, typedDate, loaded.document);
}

}  // namespace corvans::sale
