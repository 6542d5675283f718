#include "masterdata/AccountChangeStore.h"

#include "ledger/Ledger.h"
#include "ledger/PostingEntry.h"

namespace corvans::changes {

namespace {

const QString kAccountColumns = QStringLiteral(
    "SELECT PartyCode, PartyName, PartyNameUrdu, PartyAddress, PartyAddressUrdu, City, "
    "PartyPhone, PartyFax, PartyEmail, CareOf, SaleTaxNo FROM tblPartyInfo ");

QStringList firstColumn(db::Database& db, const QString& sql)
{
    QStringList list;
    for (const db::Row& row : db.select(sql))
        list << row.text(row.columnName(0));
    return list;
}

}  // namespace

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

QString containsPattern(const QString& text)
{
    QString pattern = QStringLiteral("%");
    for (const QChar c : text) {
        if (c == u'\\')
            pattern += u'\\';
        pattern += c;
    }
    pattern += u'%';
    return pattern;
}

QStringList AccountChangeStore::partyNames()
{
    return firstColumn(m_db, QStringLiteral("SELECT PartyName FROM tblPartyInfo ORDER BY PartyName"));
}

QStringList AccountChangeStore::careOfNames()
{
    return firstColumn(m_db, QStringLiteral("SELECT Name FROM tblCareOf ORDER BY Name"));
}

std::optional<LoadedAccount> AccountChangeStore::loadByName(const QString& name)
{
    return load(QStringLiteral("PartyName"), name);
}

std::optional<LoadedAccount> AccountChangeStore::loadByCode(const QString& code)
{
    return load(QStringLiteral("PartyCode"), code);
}

QString AccountChangeStore::nameForCode(const QString& code)
{
    return m_db.scalar(QStringLiteral("SELECT PartyName FROM tblPartyInfo WHERE PartyCode = ?"), {code})
        .toString();
}

QList<QStringList> AccountChangeStore::searchByName(const QString& text)
{
    QList<QStringList> rows;
    for (const db::Row& row :
         m_db.select(QStringLiteral("SELECT PartyCode, PartyName FROM tblPartyInfo "
                                    "WHERE PartyName LIKE ? ESCAPE '\\' ORDER BY PartyCode"),
                     {containsPattern(text)})) {
        rows << QStringList{row.text(QStringLiteral("PartyCode")), row.text(QStringLiteral("PartyName"))};
    }
    return rows;
}

std::optional<LoadedAccount> AccountChangeStore::load(const QString& column, const QString& value)
{
    // `column` is one of the two key columns named above, never user text.
    const auto row = m_db.selectOne(kAccountColumns + QStringLiteral("WHERE %1 = ?").arg(column), {value});
    if (!row)
        return std::nullopt;
    LoadedAccount account;
    AccountDetails& d = account.details;
    d.code = row->text(QStringLiteral("PartyCode"));
    d.name = row->text(QStringLiteral("PartyName"));
    d.nameUrdu = row->text(QStringLiteral("PartyNameUrdu"));
    d.address = row->text(QStringLiteral("PartyAddress"));
    d.addressUrdu = row->text(QStringLiteral("PartyAddressUrdu"));
    d.city = row->text(QStringLiteral("City"));
    d.phone = row->text(QStringLiteral("PartyPhone"));
    d.fax = row->text(QStringLiteral("PartyFax"));
    d.email = row->text(QStringLiteral("PartyEmail"));
    d.careOf = row->text(QStringLiteral("CareOf"));
    d.saleTaxNo = row->text(QStringLiteral("SaleTaxNo"));

    const auto opening = m_db.selectOne(
        QStringLiteral("SELECT VDate, PartyDR, PartyCR FROM tblPartyBalance "
                       "WHERE PartyCode = ? AND PartyDesc = ? ORDER BY SrNo"),
        {d.code, ledger::kOpeningBalance});
    if (opening) {
        account.opening = OpeningRow{opening->date(QStringLiteral("VDate")),
                                     opening->decimal(QStringLiteral("PartyDR")),
                                     opening->decimal(QStringLiteral("PartyCR"))};
    }
    return account;
}

std::optional<Refusal> AccountChangeStore::modify(const AccountChange& change, const QString& userName,
                                                  const QDate& today)
{
    if (auto refusal = change.checkEntry())
        return refusal;
    try {
        db::Transaction tx(m_db);
        std::vector<std::pair<QString, QString>> accounts;
        for (const db::Row& row :
             m_db.select(QStringLiteral("SELECT PartyCode, PartyName FROM tblPartyInfo ORDER BY PartyCode"))) {
            accounts.emplace_back(row.text(QStringLiteral("PartyCode")), row.text(QStringLiteral("PartyName")));
        }
        if (auto refusal = change.checkDuplicates(accounts))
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
        return codeTaken ? Refusal{accountmsg::kCodeExists, AccountField::Code}
                         : Refusal{accountmsg::kNameExists, AccountField::Name};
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
    const int rows = m_db.exec(
        QStringLiteral("UPDATE tblPartyInfo SET PartyCode = ?, PartyName = ?, PartyNameUrdu = ?, "
                       "PartyAddress = ?, PartyAddressUrdu = ?, City = ?, PartyPhone = ?, PartyFax = ?, "
                       "PartyEmail = ?, CareOf = ?, UserName = ?, EntryDate = ?, SaleTaxNo = ? "
                       "WHERE PartyCode = ?"),
        {d.code, d.name, d.nameUrdu, d.address, d.addressUrdu, d.city, d.phone, d.fax, d.email, d.careOf,
         userName, today, d.saleTaxNo, oldCode});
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
