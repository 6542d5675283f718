/*
 * Binds brokerage invoices to the shared numbered-store steps. A table built once maps the
 * tblBrokeryInvoice columns to BrokerageInvoice fields and pairs them with the brokerage posting
 * rules, the one voucher type and the refusal texts. The overrides supply the one-column key, the
 * naming and computing of a row read back, the computing before posting, and the checks that SAVE
 * and MODIFY run inside their transaction. NumberedDocumentStore drives load, save, modify and
 * remove through these overrides.
 */
#include "sale/BrokerageInvoiceStore.h"

#include "ledger/PostingEntry.h"

namespace corvans::sale {

namespace {

// Function-local statics are built on the first call and kept for the program's life. The table
// keeps a reference to the mapping, which is built first in the same function.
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
    // Every brokerage record gets the same ledger voucher type, and its writers lock only that
    // number space.
    static const DocumentTable<BrokerageInvoice> table{mapping,
                                                       &brokerageInvoicePostingRules(),
                                                       [](const BrokerageInvoice&) { return kBrokerageVoucherType; },
                                                       {kBrokerageVoucherType},
                                                       kBrokeryInvoiceExists,
                                                       kInvoiceNotFound,
                                                       ledger::kInvoiceChangedText};
    return table;
}

}  // namespace

BrokerageInvoiceStore::BrokerageInvoiceStore(db::Database& db, QString userName, QDate today)
    : NumberedDocumentStore(db, std::move(userName), today, brokerageTable())
{
}

int BrokerageInvoiceStore::nextInvoiceNo()
{
    // Reads only tblBrokeryInvoice. Ledger rows under the voucher type are not counted here,
    // although numberTaken counts them.
    return nextNumber(m_db, QStringLiteral("SELECT MAX(InvoiceNo) FROM tblBrokeryInvoice"));
}

bool BrokerageInvoiceStore::numberTaken(int invoiceNo)
{
    // Unlocked read. A number is taken when its row exists or when ledger rows already stand under
    // the brokerage type and that number, looked up with no date.
    return writer().row(keyOf(invoiceNo), false)
        || ledger::documentExists(m_db, {kBrokerageVoucherType, invoiceNo, QDate()});
}

QVariantList BrokerageInvoiceStore::keyOf(int invoiceNo) const
{
    return {invoiceNo};
}

BrokerageInvoice BrokerageInvoiceStore::completed(BrokerageInvoice stored)
{
    using B = BrokerageInvoice;
    // Each pair fills a name field from the account code beside it.
    nameAccountsAndItem(m_db, stored, {{&B::buyerCode, &B::buyerName}, {&B::sellerCode, &B::sellerName},
                                       {&B::incomeCode, &B::incomeName}});
    // After the names are filled, the loaded-invoice step derives the remaining values from the
    // stored ones.
    return brokerageInvoiceLoaded(stored);
}

BrokerageInvoice BrokerageInvoiceStore::prepared(const BrokerageInvoice& entered) const
{
    return calculateBrokerageInvoice(entered);
}

std::optional<Refusal> BrokerageInvoiceStore::checkEntry(const BrokerageInvoice& invoice, EntryAction)
{
    // The checks run in a fixed order and the first failure is returned: number range, the
    // invoice's own figures, buyer account, seller account, then the date.
    if (!numberInRange(invoice.invoiceNo))
        return numberRefusal(kInvoiceNumberRange);
    if (auto refusal = checkBrokerageInvoice(invoice))
        return refusal;
    if (!ledger::accountCodeExists(m_db, invoice.buyerCode))
        return Refusal{texts::invoices::kBuyerMissing, QStringLiteral("utBuyerName")};
    if (!ledger::accountCodeExists(m_db, invoice.sellerCode))
        return Refusal{texts::invoices::kSellerMissing, QStringLiteral("utSellerName")};
    // Last check: a missing date is refused with kDateMissing, and a date in the closed period
    // with the date refusal.
    return writer().checkDate(invoice.vDate);
}

}  // namespace corvans::sale
