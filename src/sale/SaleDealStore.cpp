/*
 * Stores sale deals in tblSaleSodaBook through a DocumentWriter built on a table description that
 * has its own lock name and the soda book's messages. Each write first runs the plain checks
 * outside the database. It then hands the writer a callback that checks the date and the codes
 * inside its transaction. A load keeps the row's print (rowPrint), which MODIFY and DELETE hand
 * back to the writer along with the loaded date and number.
 */
#include "sale/SaleDealStore.h"

#include "ledger/DealCodes.h"
#include "ledger/PostingEntry.h"

namespace corvans::sale {

namespace {

// Serialises the writers of the book on PostgreSQL (SQLite's write
// transaction already does).
const QString kDealLock = QStringLiteral("SaleSodaBook");

const DocumentTable<SaleDeal>& dealTable()
{
    static const auto mapping = db::RecordMapping<SaleDeal>(QStringLiteral("tblSaleSodaBook"))
        .key(QStringLiteral("InvoiceNo"), &SaleDeal::invoiceNo)
        .column(QStringLiteral("VDate"), &SaleDeal::vDate)
        .column(QStringLiteral("BrokerCode"), &SaleDeal::brokerCode)
        .column(QStringLiteral("ItemCode"), &SaleDeal::itemCode)
        .column(QStringLiteral("Quantity"), &SaleDeal::quantity)
        .column(QStringLiteral("Rate"), &SaleDeal::rate)
        .column(QStringLiteral("PRate"), &SaleDeal::pRate)
        .column(QStringLiteral("BuyerCode"), &SaleDeal::buyerCode)
        .column(QStringLiteral("Loading"), &SaleDeal::loading)
        .column(QStringLiteral("Remarks"), &SaleDeal::remarks);
    // The deal table carries the book's lock name and its exists, not-found and changed messages.
    static const DocumentTable<SaleDeal> table{mapping,           nullptr,           {},
                                               {kDealLock},       kSodaBookExists,   kSodaBookNotFound,
                                               kSodaBookChanged};
    return table;
}

// The entry checks inside the write's transaction: the date is open, and
// the deal's codes name an account or an item each.
std::optional<Refusal> checkStored(DocumentWriter<SaleDeal>& writer, db::Database& db, const SaleDeal& deal)
{
    // The date is checked before the codes, so a closed date is reported even when a code is also
    // wrong.
    if (auto refusal = writer.checkDate(deal.vDate))
        return refusal;
    return ledger::checkDealCodes(db, {.broker = deal.brokerCode,
                                       .party = deal.buyerCode,
                                       .item = deal.itemCode,
                                       .partyField = QStringLiteral("utBuyerName"),
                                       .partyMissing = texts::invoices::kPartyMissing});
}

}  // namespace

SaleDealStore::SaleDealStore(db::Database& db, QString userName, QDate today)
    : DocumentStore(db, std::move(userName), today, dealTable())
{
}

int SaleDealStore::nextDealNo()
{
    return nextNumber(m_db, QStringLiteral("SELECT MAX(InvoiceNo) FROM tblSaleSodaBook"));
}

std::optional<LoadedSaleDeal> SaleDealStore::load(int dealNo)
{
    DocumentWriter<SaleDeal> writer = this->writer();
    // A missing row gives nullopt rather than an empty deal.
    const auto r = writer.row({dealNo}, false);
    if (!r)
        return std::nullopt;
    LoadedSaleDeal loaded;
    SaleDeal& d = loaded.deal;
    dealTable().mapping.read(*r, d);
    // Only the broker and buyer names are looked up here; itemName is not mapped, so it stays
    // empty.
    nameAccountsAndItem(m_db, d, {{&SaleDeal::brokerCode, &SaleDeal::brokerName},
                                  {&SaleDeal::buyerCode, &SaleDeal::buyerName}});
    // Only the row print from the writer's loaded result is kept, for MODIFY and DELETE to hand
    // back.
    loaded.rowPrint = writer.loaded(*r, d, dealNo, d.vDate).rowPrint;
    return loaded;
}

std::optional<Refusal> SaleDealStore::save(const SaleDeal& deal)
{
    if (!numberInRange(deal.invoiceNo))
        return numberRefusal(kSodaBookNumberRange);
    if (auto refusal = checkSaleDeal(deal, EntryAction::Save))
        return refusal;
    DocumentWriter<SaleDeal> writer = this->writer();
    // The first callback runs the in-transaction checks. The second tells the writer whether the
    // number is already in the book, and an existing number refuses the SAVE.
    return writer.save(
        deal, deal.invoiceNo, deal.vDate, [&] { return checkStored(writer, m_db, deal); },
        [&] { return writer.row({deal.invoiceNo}, false).has_value(); });
}

std::optional<Refusal> SaleDealStore::modify(const SaleDeal& deal, LoadedSaleDeal& loaded)
{
    if (auto refusal = checkSaleDeal(deal, EntryAction::Modify))
        return refusal;
    DocumentWriter<SaleDeal> writer = this->writer();
    const LoadedDocument document{{}, {}, loaded.rowPrint, loaded.deal.vDate};
    // The flag tells the writer whether the box still holds the loaded number. The loaded row
    // print and date describe the deal as it was read.
    if (auto refusal = writer.modify(deal, deal.invoiceNo, deal.vDate, deal.invoiceNo == loaded.deal.invoiceNo,
                                     {deal.invoiceNo}, document, [&] { return checkStored(writer, m_db, deal); }))
        return refusal;
    // After a successful modify the deal is reloaded to refresh `loaded`, including its rowPrint.
    // If the reload finds nothing, the old loaded value is kept.
    loaded = load(deal.invoiceNo).value_or(loaded);
    return std::nullopt;
}

std::optional<Refusal> SaleDealStore::remove(int dealNo, const LoadedSaleDeal& loaded)
{
    const LoadedDocument document{{}, {}, loaded.rowPrint, loaded.deal.vDate};
    // DELETE runs no entry checks here. The writer gets the number match, the key, an empty date
    // and the loaded row print and date.
    return writer().remove(dealNo == loaded.deal.invoiceNo, {dealNo}, QDate(), document);
}

}  // namespace corvans::sale
