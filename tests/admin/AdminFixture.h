#pragma once
// What the administration tests share: a fresh year database that
// DbConnection points at, the logged-on user, recorded message boxes, and
// ledger rows written the way the posting forms write them.

#include "ledger/Ledger.h"
#include "shell/SharedState.h"
#include "support/RecordingMessages.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <memory>
#include <optional>

namespace corvans::test {

class AdminFixture {
public:
    explicit AdminFixture(TestDatabase::Options options = {})
        : database(options)
    {
        DbConnection = &database.db();
        CurrentUserName = QStringLiteral("ADMINISTRATOR");
        CurrentUserType = QStringLiteral("ADMINISTRATOR");
        TodayDate = QDate(2025, 7, 1);
        DatabaseName = database.name();
    }
    ~AdminFixture() { DbConnection = nullptr; }

    db::Database& db() { return database.db(); }

    void addUser(const QString& name, const QString& password, const QString& type)
    {
        db().exec(QStringLiteral("INSERT INTO tblLogon (UserName, Password, UserType) VALUES (?, ?, ?)"),
                  {name, password, type});
    }

    // One ledger row; a positive amount is a debit, a negative one a credit.
    long long post(const QString& code, const QDate& date, const Decimal& amount,
                   const std::optional<QString>& desc, const QString& type = QStringLiteral("JV"),
                   std::optional<long long> voucherNo = 1, const std::optional<QString>& name = {})
    {
        ledger::PostingRow row;
        row.voucherType = type;
        row.voucherNo = voucherNo;
        row.vDate = date;
        row.partyCode = code;
        row.partyName = name;
        row.debit = amount.isNegative() ? Decimal() : amount;
        row.credit = amount.isNegative() ? -amount : Decimal();
        row.partyDesc = desc;
        row.userName = QStringLiteral("CLERK");
        row.entryDate = QDate(2024, 1, 2);
        return ledger::post(db(), row);
    }
    long long opening(const QString& code, const QDate& date, const Decimal& amount,
                      const QString& name = QStringLiteral("SOME NAME"))
    {
        return post(code, date, amount, ledger::kOpeningBalance, QStringLiteral("JV"), 0, name);
    }

    TestDatabase database;
    RecordingMessages shown;
};

}  // namespace corvans::test
