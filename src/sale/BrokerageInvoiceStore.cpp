#include "sale/BrokerageInvoiceStore.h"

#include "ledger/PostingEntry.h"
#include "sale/DocumentWriter.h"

namespace corvans::sale {

namespace {

const DocumentTable<BrokerageInvoice>& brokerageTable()
{
    static const auto mapping = db::RecordMapping<BrokerageInvoice>(QStringLiteral("tblBrokeryInvoice"))
        .key(QStringLiteral("InvoiceNo"), &BrokerageInvoice::invoiceNo)
        .column(QStringLiteral("VDate"), &BrokerageInvoice::vDate)
        .column(QStringLiteral("VehicleNo"), &BrokerageInvoice::vehicleNo)
        .column(QStringLiteral("BuyerCode"), &BrokerageInvoice::buyerCode)
        .column(QStringLiteral("ItemCode"), &BrokerageInvoice::itemCode)
        .column(QStringLiteral("Quantity"), &BrokerageInvoice::quantity)
        .column(QStringLiteral("Rate"), &BrokerageInvoice::rate)
        .column(QStringLiteral("BrokerySeller"), &BrokerageInvoice::brokerySellerTotal)
        .column(QStringLiteral("BrokeryBuyer"), &BrokerageInvoice::brokeryBuyerTotal)
        .column(QStringLiteral("Discount"), &BrokerageInvoice::discountTotal)
        .column(QStringLiteral("SellerCode"), &BrokerageInvoice::sellerCode)
        .column(QStringLiteral("IncomeCode"), &BrokerageInvoice::incomeCode);
    static const DocumentTable<BrokerageInvoice> table{mapping,
                                                       &brokerageInvoicePostingRules(),
                                                       [](const BrokerageInvoice&) { return kBrokerageVoucherType; },
                                                       {kBrokerageVoucherType},
                                                       kBrokeryInvoiceExists,
                                                       kInvoiceNotFound,
                                                       ledger::kInvoiceChangedText};
    return table;
}

DocumentWriter<BrokerageInvoice> writer(db::Database& db, const QString& user, const QDate& today)
{
    return {db, brokerageTable(), user, today};
}

}  // namespace

BrokerageInvoiceStore::BrokerageInvoiceStore(db::Database& db, QString userName, QDate today)
    : m_db(db), m_user(std::move(userName)), m_today(today)
{
}

int BrokerageInvoiceStore::nextInvoiceNo()
{
    return nextNumber(m_db, QStringLiteral("SELECT MAX(InvoiceNo) FROM tblBrokeryInvoice"));
}

bool BrokerageInvoiceStore::numberTaken(int invoiceNo)
{
    return writer(m_db, m_user, m_today).row({invoiceNo}, false)
        || ledger::documentExists(m_db, {kBrokerageVoucherType, invoiceNo, QDate()});
}

std::optional<LoadedBrokerageInvoice> BrokerageInvoiceStore::load(int invoiceNo)
{
    return writer(m_db, m_user, m_today)
        .load<LoadedBrokerageInvoice>({invoiceNo}, invoiceNo, [this](BrokerageInvoice i) {
            using B = BrokerageInvoice;
            nameAccountsAndItem(m_db, i, {{&B::buyerCode, &B::buyerName}, {&B::sellerCode, &B::sellerName},
                                          {&B::incomeCode, &B::incomeName}});
            return brokerageInvoiceLoaded(i);
        });
}

std::optional<Refusal> BrokerageInvoiceStore::checkEntry(const BrokerageInvoice& invoice)
{
    if (!numberInRange(invoice.invoiceNo))
        return numberRefusal(kInvoiceNumberRange);
    if (auto refusal = checkBrokerageInvoice(invoice))
        return refusal;
    if (!ledger::accountCodeExists(m_db, invoice.buyerCode))
        return Refusal{texts::invoices::kBuyerMissing, QStringLiteral("utBuyerName")};
    if (!ledger::accountCodeExists(m_db, invoice.sellerCode))
        return Refusal{texts::invoices::kSellerMissing, QStringLiteral("utSellerName")};
    return writer(m_db, m_user, m_today).checkDate(invoice.vDate);
}

std::optional<Refusal> BrokerageInvoiceStore::save(const BrokerageInvoice& entered, BrokerageInvoice* saved)
{
    const BrokerageInvoice invoice = calculateBrokerageInvoice(entered);
    return writer(m_db, m_user, m_today)
        .saveRecord(
            invoice, saved, [&] { return checkEntry(invoice); }, [&] { return numberTaken(invoice.invoiceNo); });
}

std::optional<Refusal> BrokerageInvoiceStore::modify(const BrokerageInvoice& entered, LoadedBrokerageInvoice& loaded)
{
    const BrokerageInvoice invoice = calculateBrokerageInvoice(entered);
    return writer(m_db, m_user, m_today)
        .modifyRecord(
            invoice, invoice.invoiceNo == loaded.invoiceNo, {invoice.invoiceNo}, loaded.document,
            [&] { return checkEntry(invoice); }, [&] { loaded = load(loaded.invoiceNo).value_or(loaded); });
}

std::optional<Refusal> BrokerageInvoiceStore::remove(int invoiceNo, const QDate& typedDate,
                                                     const LoadedBrokerageInvoice& loaded)
{
    return writer(m_db, m_user, m_today).remove(invoiceNo == loaded.invoiceNo, {invoiceNo}, typedDate, loaded.document);
}

}  // namespace corvans::sale
