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

bool accountExists(db::Database& db, const QString& code)
{
    return db.selectOne(QStringLiteral("SELECT PartyCode FROM tblPartyInfo WHERE PartyCode = ?"), {code}).has_value();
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
    return DocumentWriter<BrokerageInvoice>(m_db, brokerageTable(), m_user, m_today).row({invoiceNo}, false)
        || ledger::documentExists(m_db, {kBrokerageVoucherType, invoiceNo, QDate()});
}

std::optional<LoadedBrokerageInvoice> BrokerageInvoiceStore::load(int invoiceNo)
{
    DocumentWriter<BrokerageInvoice> writer(m_db, brokerageTable(), m_user, m_today);
    const auto r = writer.row({invoiceNo}, false);
    if (!r)
        return std::nullopt;
    BrokerageInvoice i;
    brokerageTable().mapping.read(*r, i);
    i.buyerName = partyNameUrdu(m_db, i.buyerCode);
    i.sellerName = partyNameUrdu(m_db, i.sellerCode);
    i.incomeName = partyNameUrdu(m_db, i.incomeCode);
    if (const auto item = saleItem(m_db, i.itemCode))
        i.itemName = item->nameUrdu;

    LoadedBrokerageInvoice loaded;
    loaded.invoiceNo = invoiceNo;
    loaded.invoice = brokerageInvoiceLoaded(i);
    loaded.document = writer.loaded(*r, loaded.invoice, invoiceNo, i.vDate);
    return loaded;
}

std::optional<Refusal> BrokerageInvoiceStore::checkEntry(const BrokerageInvoice& invoice)
{
    if (!numberInRange(invoice.invoiceNo))
        return numberRefusal(kInvoiceNumberRange);
    if (auto refusal = checkBrokerageInvoice(invoice))
        return refusal;
    if (!accountExists(m_db, invoice.buyerCode))
        return Refusal{QStringLiteral("Buyer A/C is missing, Please check buyer name."), QStringLiteral("utBuyerName")};
    if (!accountExists(m_db, invoice.sellerCode))
        return Refusal{QStringLiteral("Seller A/C is missing, Please check seller name."),
                       QStringLiteral("utSellerName")};
    return DocumentWriter<BrokerageInvoice>(m_db, brokerageTable(), m_user, m_today).checkDate(invoice.vDate);
}

std::optional<Refusal> BrokerageInvoiceStore::save(const BrokerageInvoice& entered, BrokerageInvoice* saved)
{
    const BrokerageInvoice invoice = calculateBrokerageInvoice(entered);
    if (auto refusal = DocumentWriter<BrokerageInvoice>(m_db, brokerageTable(), m_user, m_today)
                           .save(
                               invoice, invoice.invoiceNo, invoice.vDate, [&] { return checkEntry(invoice); },
                               [&] { return numberTaken(invoice.invoiceNo); }))
        return refusal;
    if (saved)
        *saved = invoice;
    return std::nullopt;
}

std::optional<Refusal> BrokerageInvoiceStore::modify(const BrokerageInvoice& entered, LoadedBrokerageInvoice& loaded)
{
    const BrokerageInvoice invoice = calculateBrokerageInvoice(entered);
    if (auto refusal = DocumentWriter<BrokerageInvoice>(m_db, brokerageTable(), m_user, m_today)
                           .modify(invoice, invoice.invoiceNo, invoice.vDate, invoice.invoiceNo == loaded.invoiceNo,
                                   {invoice.invoiceNo}, loaded.document, [&] { return checkEntry(invoice); }))
        return refusal;
    loaded = load(loaded.invoiceNo).value_or(loaded);
    return std::nullopt;
}

std::optional<Refusal> BrokerageInvoiceStore::remove(int invoiceNo, const QDate& typedDate,
                                                     const LoadedBrokerageInvoice& loaded)
{
    return DocumentWriter<BrokerageInvoice>(m_db, brokerageTable(), m_user, m_today)
        .remove(invoiceNo == loaded.invoiceNo, {invoiceNo}, typedDate, loaded.document);
}

}  // namespace corvans::sale
