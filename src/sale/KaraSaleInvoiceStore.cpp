#include "sale/KaraSaleInvoiceStore.h"

#include "ledger/PostingEntry.h"
#include "sale/DocumentWriter.h"

namespace corvans::sale {

namespace {

// The row of a kara invoice: its number and its kind (Type "KARA"). Every
// statement on the table finds it by both, and the ledger is touched only
// after it was found in the same transaction.
const DocumentTable<KaraSaleInvoice>& karaTable()
{
    static const auto mapping = [] {
        db::RecordMapping<KaraSaleInvoice> m(QStringLiteral("tblSaleInvoice"));
        m.key(QStringLiteral("InvoiceNo"), &KaraSaleInvoice::invoiceNo);
        mapFixedKey<KaraSaleInvoice>(m, QStringLiteral("Type"), [](const KaraSaleInvoice&) { return kKaraType; });
        m.column(QStringLiteral("VDate"), &KaraSaleInvoice::vDate)
            .column(QStringLiteral("VehicleNo"), &KaraSaleInvoice::vehicleNo)
            .column(QStringLiteral("BrokerCode"), &KaraSaleInvoice::brokerCode)
            .column(QStringLiteral("ItemCode"), &KaraSaleInvoice::itemCode)
            .column(QStringLiteral("Quantity"), &KaraSaleInvoice::quantity)
            .column(QStringLiteral("Rate"), &KaraSaleInvoice::rate)
            .column(QStringLiteral("Weight"), &KaraSaleInvoice::weight)
            .column(QStringLiteral("Bardana"), &KaraSaleInvoice::bardana);
        mapChargeTotal(m, QStringLiteral("Brokery"), &KaraSaleInvoice::brokery);
        mapChargeTotal(m, QStringLiteral("Loading"), &KaraSaleInvoice::loading);
        mapChargeTotal(m, QStringLiteral("Discount"), &KaraSaleInvoice::discount);
        m.column(QStringLiteral("BuyerCode"), &KaraSaleInvoice::buyerCode)
            .column(QStringLiteral("IncomeCode"), &KaraSaleInvoice::incomeCode)
            .column(QStringLiteral("Loader"), &KaraSaleInvoice::loaderName);
        return m;
    }();
    static const DocumentTable<KaraSaleInvoice> table{mapping,
                                                      &karaInvoicePostingRules(),
                                                      [](const KaraSaleInvoice&) { return kKaraVoucherType; },
                                                      {kSaleVoucherType, kSaleChanaVoucherType},
                                                      kInvoiceExists,
                                                      kInvoiceNotFound,
                                                      ledger::kInvoiceChangedText};
    return table;
}

DocumentWriter<KaraSaleInvoice> writer(db::Database& db, const QString& user, const QDate& today)
{
    return {db, karaTable(), user, today};
}

}  // namespace

KaraSaleInvoiceStore::KaraSaleInvoiceStore(db::Database& db, QString userName, QDate today)
    : m_db(db), m_user(std::move(userName)), m_today(today)
{
}

int KaraSaleInvoiceStore::nextInvoiceNo()
{
    return nextNumber(m_db, QStringLiteral("SELECT MAX(InvoiceNo) FROM tblSaleInvoice"));
}

bool KaraSaleInvoiceStore::numberTaken(int invoiceNo)
{
    if (m_db.selectOne(QStringLiteral("SELECT InvoiceNo FROM tblSaleInvoice WHERE InvoiceNo = ?"), {invoiceNo}))
        return true;
    return ledger::documentExists(m_db, {kKaraVoucherType, invoiceNo, QDate()});
}

std::optional<LoadedKaraInvoice> KaraSaleInvoiceStore::load(int invoiceNo)
{
    return writer(m_db, m_user, m_today)
        .load<LoadedKaraInvoice>({invoiceNo, kKaraType}, invoiceNo, [this](KaraSaleInvoice i) {
            using K = KaraSaleInvoice;
            nameAccountsAndItem(m_db, i, {{&K::buyerCode, &K::buyerName}, {&K::brokerCode, &K::brokerName},
                                          {&K::incomeCode, &K::incomeName}});
            return karaInvoiceLoaded(i);
        });
}

std::optional<Refusal> KaraSaleInvoiceStore::checkEntry(const KaraSaleInvoice& invoice, EntryAction action)
{
    if (!numberInRange(invoice.invoiceNo))
        return numberRefusal(kInvoiceNumberRange);
    if (auto refusal = checkKaraInvoice(invoice, action))
        return refusal;
    return writer(m_db, m_user, m_today).checkDate(invoice.vDate);
}

std::optional<Refusal> KaraSaleInvoiceStore::save(const KaraSaleInvoice& entered, KaraSaleInvoice* saved)
{
    const KaraSaleInvoice invoice = calculateKaraInvoice(entered);
    // Every sale and kara number counts (the writers of both types wait).
    return writer(m_db, m_user, m_today)
        .saveRecord(
            invoice, saved, [&] { return checkEntry(invoice, EntryAction::Save); },
            [&] { return numberTaken(invoice.invoiceNo); });
}

std::optional<Refusal> KaraSaleInvoiceStore::modify(const KaraSaleInvoice& entered, LoadedKaraInvoice& loaded)
{
    const KaraSaleInvoice invoice = calculateKaraInvoice(entered);
    return writer(m_db, m_user, m_today)
        .modifyRecord(
            invoice, invoice.invoiceNo == loaded.invoiceNo, {invoice.invoiceNo, kKaraType}, loaded.document,
            [&] { return checkEntry(invoice, EntryAction::Modify); },
            [&] { loaded = load(loaded.invoiceNo).value_or(loaded); });
}

std::optional<Refusal> KaraSaleInvoiceStore::remove(int invoiceNo, const QDate& typedDate,
                                                    const LoadedKaraInvoice& loaded)
{
    return writer(m_db, m_user, m_today)
        .remove(invoiceNo == loaded.invoiceNo, {invoiceNo, kKaraType}, typedDate, loaded.document);
}

}  // namespace corvans::sale
