/*
 * Runs the search command's three queries and returns their rows as ready-to-show text. runSearch
 * picks the table, filter and order by kind, binds one upper-cased pattern wrapped in '%' so it
 * matches anywhere, and turns each row into five strings under five captions. ByName and ByAmount
 * read ledger balances; ItemName and the remaining kind read closing stock.
 */
#include "reports/SearchCommand.h"

#include "platform/db/Database.h"
#include "platform/db/Dialect.h"

namespace corvans::reports {

namespace {

// A null column shows as an empty cell instead of a number.
QString amountText(const db::Row& row, const QString& column)
{
    return row.isNull(column) ? QString() : row.decimal(column).toString();
}

}  // namespace

SearchResult runSearch(db::Database& db, SearchKind kind, const QString& text)
{
    const db::Dialect dialect(db.engine());
    // Text "ab" becomes "%AB%"; the filtered name columns are upper-cased too, so name matches
    // ignore case.
    const QString pattern = QStringLiteral("%") + text.toUpper() + QStringLiteral("%");
    SearchResult result;
    if (kind == SearchKind::ByName || kind == SearchKind::ByAmount) {
        const bool byName = kind == SearchKind::ByName;
        result.captions = {QStringLiteral("A/C CODE"), QStringLiteral("A/C NAME"), QStringLiteral("DATE"),
                           QStringLiteral("AMOUNT"), QStringLiteral("DESC")};
        // The amount matches as the text of the signed balance.
        const QString where = byName ? QStringLiteral("UPPER(PartyDesc) LIKE ?")
                                     : QStringLiteral("CAST(PartyBalance AS TEXT) LIKE ?");
        // Names sort through the engine's byteOrder expression and amounts numerically; SrNo
        // breaks ties so rows with equal keys keep a fixed order.
        const QString order = byName ? dialect.byteOrder(QStringLiteral("PartyDesc")) + QStringLiteral(", SrNo")
                                     : QStringLiteral("PartyBalance, SrNo");
        // Dates show as dd/MM/yyyy, and the balance goes through amountText so a null stays blank.
        for (const db::Row& r : db.select(QStringLiteral("SELECT PartyCode, PartyName, VDate, PartyBalance, PartyDesc "
                                                         "FROM tblPartyBalance WHERE %1 ORDER BY %2")
                                              .arg(where, order),
                                          {pattern}))
            result.rows << QStringList{r.text(QStringLiteral("PartyCode")), r.text(QStringLiteral("PartyName")),
                                       r.date(QStringLiteral("VDate")).toString(QStringLiteral("dd/MM/yyyy")),
                                       amountText(r, QStringLiteral("PartyBalance")),
                                       r.text(QStringLiteral("PartyDesc"))};
        return result;
    }
    // Lists each company's closing quantity of the matching items, ordered by company code, then
    // item code.
    if (kind == SearchKind::ItemName) {
        result.captions = {QStringLiteral("A/C CODE"), QStringLiteral("COMPANY NAME"), QStringLiteral("QUANTITY"),
                           QStringLiteral("ITEM A/C"), QStringLiteral("ITEM NAME")};
        for (const db::Row& r : db.select(QStringLiteral("SELECT CompanyCode, CompanyName, Balance, ItemCode, ItemName "
                                                         "FROM ClosingStockDetail WHERE UPPER(ItemName) LIKE ? "
                                                         "ORDER BY %1, %2")
                                              .arg(dialect.byteOrder(QStringLiteral("CompanyCode")),
                                                   dialect.byteOrder(QStringLiteral("ItemCode"))),
                                          {pattern}))
            result.rows << QStringList{r.text(QStringLiteral("CompanyCode")), r.text(QStringLiteral("CompanyName")),
                                       amountText(r, QStringLiteral("Balance")), r.text(QStringLiteral("ItemCode")),
                                       r.text(QStringLiteral("ItemName"))};
        return result;
    }
    // Any other kind, SelectiveStock here, lists quantity, cost price and their product for each
    // matching item, ordered by item code.
    result.captions = {QStringLiteral("QUANTITY"), QStringLiteral("COST PRICE"), QStringLiteral("TOTAL"),
                       QStringLiteral("ITEM A/C"), QStringLiteral("ITEM NAME")};
    for (const db::Row& r : db.select(QStringLiteral("SELECT Balance, CostPrice, "
                                                     "ItemCode, ItemName FROM ClosingStockDetail "
                                                     "WHERE UPPER(ItemName) LIKE ? ORDER BY %1")
                                          .arg(dialect.byteOrder(QStringLiteral("ItemCode"))),
                                      {pattern})) {
        // Quantity times cost price, exactly.
        const Decimal total = r.decimal(QStringLiteral("Balance")) * r.decimal(QStringLiteral("CostPrice"));
        // Quantity and cost keep the null-as-blank rule, while the total is always printed from
        // the computed product.
        result.rows << QStringList{amountText(r, QStringLiteral("Balance")), amountText(r, QStringLiteral("CostPrice")),
                                   total.toString(), r.text(QStringLiteral("ItemCode")),
                                   r.text(QStringLiteral("ItemName"))};
    }
    return result;
}

}  // namespace corvans::reports
