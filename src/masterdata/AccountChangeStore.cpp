#include "masterdata/AccountChangeStore.h"

#include "ledger/Accounts.h"
#include "ledger/Ledger.h"
#include "ledger/PostingEntry.h"

namespace corvans::changes {

const std::vector<CodeColumn>& accountCodeColumns()
{
    // The ledger comes first (with the name on every row); the account row
    // is rewritten right after it. The deals, brokerage invoices, items'
    // goods accounts and the scratch and report tables are carried too, so
    // that no row is left on a code that no longer exists.
    static const std::vector<CodeColumn> columns = {
        {"tblPartyBalance", "PartyCode", "PartyName"},
        {"tblDBCR", "PartyCode"},
        {"tblPostDatedCheque", "PartyCode", "PartyName"},
        {"tblPostDatedCheque", "BankCode", "BankName"},
        {"tblPurchaseSodaBook", "BrokerCode"},
        {"tblPurchaseSodaBook", "SellerCode"},
        {"tblPurchaseInvoice", "BrokerCode"},
        {"tblPurchaseInvoice", "SellerCode"},
        {"tblPurchaseInvoice", "IncomeCode"},
        {"tblPurchaseChana", "BrokerCode"},
        {"tblPurchaseChana", "SellerCode"},
        {"tblPurchaseChana", "IncomeCode"},
        {"tblSaleInvoice", "BrokerCode"},
        {"tblSaleInvoice", "BuyerCode"},
        {"tblSaleInvoice", "IncomeCode"},
        {"tblSaleSodaBook", "BrokerCode"},
        {"tblSaleSodaBook", "BuyerCode"},
        {"tblBrokeryInvoice", "BuyerCode"},
        {"tblBrokeryInvoice", "SellerCode"},
        {"tblBrokeryInvoice", "IncomeCode"},
        {"tblItemCoding", "AccountCode"},
        {"tblLedgerInfo", "PartyCode"},
        {"tblPartyBalanceEmpty", "PartyCode"},
        {"tblMonthlyComparisonReportEmpty", "PartyCode"},
    };
    return columns;
}

QStringList AccountChangeStore::partyNames()
{
    return ledger::accountNames(m_db, ledger::AccountList::All);
}

QStringList AccountChangeStore::careOfNames()
{
    return ledger::careOfNames(m_db);
}

std::optional<LoadedAccount> AccountChangeStore::loadByName(const QString& name)
{
    return withOpening(ledger::accountByName(m_db, name));
}

std::optional<LoadedAccount> AccountChangeStore::loadByCode(const QString& code)
{
    return withOpening(ledger::accountByCode(m_db, code));
}

QString AccountChangeStore::nameForCode(const QString& code)
{
    return ledger::accountName(m_db, code).value_or(QString());
}

QList<QStringList> AccountChangeStore::searchByName(const QString& text)
{
    return ledger::searchAccountsByName(m_db, text);
}

std::optional<LoadedAccount> AccountChangeStore::withOpening(std::optional<AccountDetails> details)
{
    if (!details)
        return std::nullopt;
    return LoadedAccount{*details, ledger::openingRow(m_db, details->code)};
}

std::optional<Refusal> AccountChangeStore::modify(const AccountChange& change, const QString& userName,
                                                  const QDate& today)
{
    if (auto refusal = change.checkEntry())
        return refusal;
    try {
        db::Transaction tx(m_db);
        // No posting may name the old code once its rows have moved: wait
        // for those in progress and hold off new ones until this commits.
        ledger::lockAccountForChange(m_db, change.loadedCode);
        if (auto refusal = change.checkDuplicates(ledger::accountCodesAndNames(m_db)))
            return refusal;
        if (auto refusal = change.checkClosingDate(ledger::closingDate(m_db)))
            return refusal;
        write(change, userName, today);
        tx.commit();
        return std::nullopt;
    } catch (const db::DbError& e) {
        if (!e.isUniqueViolation())
            throw;
        // Another user took the code or the name since the check above.
        const bool codeTaken = change.code != change.loadedCode && !nameForCode(change.code).isEmpty();
        return codeTaken ? Refusal{texts::accounts::kModifyCodeExists, AccountField::Code}
                         : Refusal{texts::accounts::kModifyNameExists, AccountField::Name};
    }
}

void AccountChangeStore::write(const AccountChange& change, const QString& userName, const QDate& today)
{
    const AccountDetails d = change.details();
    const QString& oldCode = change.loadedCode;

    auto carry = [&](const CodeColumn& c) {
        // Table and column names come from the fixed list above.
        const QString table = QString::fromLatin1(c.table);
        const QString column = QString::fromLatin1(c.codeColumn);
        if (c.nameColumn) {
            m_db.exec(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE %2 = ?")
                          .arg(table, column, QString::fromLatin1(c.nameColumn)),
                      {d.code, d.name, oldCode});
        } else {
            m_db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(table, column), {d.code, oldCode});
        }
    };

    const auto& columns = accountCodeColumns();
    ledger::renameAccount(m_db, oldCode, d.code, d.name);  // the ledger (columns.front())
    // The row is found under its stored code: the code itself may change.
    const auto& record = ledger::accountRecord();
    const int rows = m_db.exec(record.updateSql(ledger::kAccountStamps, {QStringLiteral("PartyCode")}),
                               record.updateValues(d, {userName, today}, {oldCode}));
    if (rows != 1)
        throw db::DbError(QStringLiteral("The account %1 no longer exists.").arg(oldCode));
    for (std::size_t i = 1; i < columns.size(); ++i)
        carry(columns[i]);

    // The opening row is found under the code it has just been given.
    const AccountChange::Amounts amounts = change.openingAmounts();
    ledger::updateOpeningBalance(m_db, d.code, change.openingDate(), amounts.debit, amounts.credit, userName,
                                 today);
}

}  // namespace corvans::changes
