#pragma once
// Making a new year database: the schema, the one report-period row, the
// first administrator and, on request, a small demo chart of accounts.
// The program itself creates no table; this is used by the year tool and by
// the tests' fixtures.

#include "platform/db/Database.h"
#include "platform/db/YearName.h"

#include <QDate>
#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>

namespace corvans {

// The name rule lives with the database layer.
using db::kYearDatabasePrefix;
using db::checkYearDatabaseName;
inline const QString kAdministrator = QStringLiteral("ADMINISTRATOR");

// Refusals with a message for the user (bad name, existing database, empty
// password); database failures come as db::DbError.
class YearDatabaseError : public std::runtime_error {
public:
    explicit YearDatabaseError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// Creates every table, in one transaction.
void createYearSchema(db::Database& db);
// The report-period row, the first administrator (password stored hashed),
// and with `demo` a few accounts, items and opening balances.
void seedYearDatabase(db::Database& db, const QString& adminPassword, const QDate& today, bool demo);

// An account of a demo year: its opening balance is a debit when positive,
// a credit when negative, none when 0.
struct DemoAccount {
    const char* code;
    const char* name;
    const char* nameUrdu;
    int opening;
};
// The demo's account year begins on the first of July.
QDate demoYearStart(const QDate& today);
// Inserts the accounts, each opening balance dated the first day of the
// demo's year, stamped with the administrator and `today`.
void addDemoAccounts(db::Database& db, const DemoAccount* first, const DemoAccount* last, const QDate& today);

// More for a new year database, run once it is seeded (the demo's
// documents, saved through the program's stores).
using YearFiller = std::function<void(db::Database&)>;

// Create a year database that must not exist yet; on any failure (of
// `fill` too) nothing is left behind.
std::unique_ptr<db::Database> createSqliteYearDatabase(const QString& folder, const QString& name,
                                                       const QString& adminPassword, bool demo,
                                                       const YearFiller& fill = {});
std::unique_ptr<db::Database> createPostgresYearDatabase(const db::PgServer& server,
                                                         const QString& name,
                                                         const QString& adminPassword, bool demo,
                                                         const YearFiller& fill = {});

}  // namespace corvans
