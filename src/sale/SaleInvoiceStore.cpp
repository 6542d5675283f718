#include "sale/SaleInvoiceStore.h"

#include "ledger/PostingEntry.h"
#include "sale/DocumentWriter.h"

namespace corvans::sale {

namespace {

// The number space of a voucher type: kara rows (no voucher type) are "SV".
const QString kNumberSpace = QStringLiteral("COALESCE(VoucherType, 'SV')");

const DocumentTable<SaleInvoice>& invoiceTable()
{
    static const auto mapping = [] {
        db::RecordMapping<SaleInvoice> m(QStringLiteral("tblSaleInvoice"));
        mapFixedKey<SaleInvoice>(m, QStringLiteral("VoucherType"), [](const SaleInvoice& i) { return i.voucherType(); });
        m.key(QStringLiteral("InvoiceNo"), &SaleInvoice::invoiceNo)
            .column(QStringLiteral("VDate"), &SaleInvoice::vDate)
            .column(QStringLiteral("VehicleNo"), &SaleInvoice::vehicleNo)
            .column(QStringLiteral("BrokerCode"), &SaleInvoice::brokerCode)
            .column(QStringLiteral("ItemCode"), &SaleInvoice::itemCode)
            .column(QStringLiteral("Quantity"), &SaleInvoice::quantity)
            .column(QStringLiteral("Rate"), &SaleInvoice::rate)
            .column(QStringLiteral("Weight"), &SaleInvoice::weight)
            .column(QStringLiteral("Bardana"), &SaleInvoice::bardana);
        mapChargeTotal(m, QStringLiteral("Watta"), &SaleInvoice::watta);
        mapChargeTotal(m, QStringLiteral("Brokery"), &SaleInvoice::brokery);
        mapChargeTotal(m, QStringLiteral("Loading"), &SaleInvoice::loading);
        mapChargeTotal(m, QStringLiteral("Discount"), &SaleInvoice::discount);
        mapChargeTotal(m, QStringLiteral("BardanaPrice"), &SaleInvoice::bardanaPrice);
        m.column(QStringLiteral("BuyerCode"), &SaleInvoice::buyerCode)
            .column(QStringLiteral("IncomeCode"), &SaleInvoice::incomeCode)
            .column(QStringLiteral("Loader"), &SaleInvoice::loaderName)
            .column(QStringLiteral("Type"), &SaleInvoice::saleType)
            .column(QStringLiteral("Marka"), &SaleInvoice::marka)
            .column(QStringLiteral("Munshiana"), &SaleInvoice::munshiana);
        return m;
    }();
    static const DocumentTable<SaleInvoice> table{mapping,
                                                  &saleInvoicePostingRules(),
                                                  [](const SaleInvoice& i) { return i.voucherType(); },
                                                  {kSaleVoucherType, kSaleChanaVoucherType},
                                                  kInvoiceExists,
                                                  kInvoiceNotFound,
                                                  ledger::kInvoiceChangedText};
    return table;
}

DocumentWriter<SaleInvoice> writer(db::Database& db, const QString& user, const QDate& today)
{
    return {db, invoiceTable(), user, today};
}

}  // namespace

SaleInvoiceStore::SaleInvoiceStore(db::Database& db, QString userName, QDate today)
    : m_db(db), m_user(std::move(userName)), m_today(today)
{
}

int SaleInvoiceStore::nextInvoiceNo(const QString& voucherType)
{
    return nextNumber(m_db, QStringLiteral("SELECT MAX(InvoiceNo) FROM tblSaleInvoice WHERE %1 = ?").arg(kNumberSpace),
                      {voucherType});
}

bool SaleInvoiceStore::numberTaken(const QString& voucherType, int invoiceNo)
{
    if (m_db.selectOne(QStringLiteral("SELECT InvoiceNo FROM tblSaleInvoice WHERE %1 = ? AND InvoiceNo = ?")
                           .arg(kNumberSpace),
                       {voucherType, invoiceNo}))
        return true;
    return ledger::documentExists(m_db, {voucherType, invoiceNo, QDate()});
}

QStringList SaleInvoiceStore::markas()
{
    QStringList out;
    for (const db::Row& r : m_db.select(QStringLiteral("SELECT DISTINCT Marka FROM tblSaleInvoice WHERE Marka IS NOT "
                                                       "NULL AND Marka <> '' ORDER BY Marka")))
        out << r.text(QStringLiteral("Marka"));
    return out;
}

std::optional<LoadedSaleInvoice> SaleInvoiceStore::load(const QString& voucherType, int invoiceNo)
{
    auto loaded = writer(m_db, m_user, m_today)
                      .load<LoadedSaleInvoice>({voucherType, invoiceNo}, invoiceNo, [&](SaleInvoice i) {
                          i.saleType = saleTypeOfVoucher(voucherType);
                          using S = SaleInvoice;
                          ledger::nameAccounts(m_db, i,
                                               {{&S::buyerCode, &S::buyerName},
                                                {&S::brokerCode, &S::brokerName},
                                                {&S::incomeCode, &S::incomeName}});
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
    i.weightFormula = item ? item->weightFormula : 0;
    i.itemAccountCode = item ? item->accountCode : QString();
    return calculateSaleInvoice(std::move(i));
}

std::optional<Refusal> SaleInvoiceStore::checkEntry(const SaleInvoice& invoice, EntryAction action)
{
    if (!numberInRange(invoice.invoiceNo))
        return numberRefusal(kInvoiceNumberRange);
    if (invoice.voucherType().isEmpty())
        return Refusal{kInvoiceNumberRange, QStringLiteral("cmbSaleType")};
    if (auto refusal = checkSaleInvoice(invoice, action))
        return refusal;
    return writer(m_db, m_user, m_today).checkDate(invoice.vDate);
}

std::optional<Refusal> SaleInvoiceStore::save(const SaleInvoice& entered, SaleInvoice* saved)
{
    const SaleInvoice invoice = prepared(entered);
    return writer(m_db, m_user, m_today)
        .saveRecord(
            invoice, saved, [&] { return checkEntry(invoice, EntryAction::Save); },
            [&] { return numberTaken(invoice.voucherType(), invoice.invoiceNo); });
}

std::optional<Refusal> SaleInvoiceStore::modify(const SaleInvoice& entered, LoadedSaleInvoice& loaded)
{
    const SaleInvoice invoice = prepared(entered);
    const QString type = invoice.voucherType();
    const bool same = type == loaded.voucherType && invoice.invoiceNo == loaded.invoiceNo;
    return writer(m_db, m_user, m_today)
        .modifyRecord(
            invoice, same, {type, invoice.invoiceNo}, loaded.document,
            [&] { return checkEntry(invoice, EntryAction::Modify); },
            [&] { loaded = load(loaded.voucherType, loaded.invoiceNo).value_or(loaded); });
}

std::optional<Refusal> SaleInvoiceStore::remove(const QString& voucherType, int invoiceNo, const QDate& typedDate,
                                                const LoadedSaleInvoice& loaded)
{
    const bool same = voucherType == loaded.voucherType && invoiceNo == loaded.invoiceNo;
    return writer(m_db, m_user, m_today).remove(same, {voucherType, invoiceNo}, typedDate, loaded.document);
}

}  // namespace corvans::sale
