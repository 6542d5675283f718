/*
 * Creates and fills a new year database on SQLite or PostgreSQL. Each creator checks the name and
 * password, makes the empty database, then runs createYearSchema, seedYearDatabase and, for a
 * demo, openDemoBooks, each in its own transaction, and finally the optional filler. On any
 * failure the SQLite file, built under a .partial name, is removed, and the PostgreSQL database is
 * dropped. Demo accounts are written through the ledger's account record and their openings
 * through ledger::post.
 */
#include "admin/YearDatabase.h"

#include "ledger/Accounts.h"
#include "ledger/Ledger.h"
#include "platform/core/MessageTexts.h"
#include "platform/core/PasswordHash.h"
#include "platform/db/Catalog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace corvans {

namespace {

// Group headings carry serial 000. The fixed accounts the program posts to
// are all here.
const DemoAccount kDemoAccounts[] = {
    {"10-10-000", "SELLERS", "بیچنے والے", 0},
    {"10-10-001", "AHMAD TRADERS", "احمد ٹریڈرز", -150000},
    {"10-10-002", "BILAL BROTHERS", "بلال برادرز", 0},
    {"11-10-000", "BUYERS", "خریدار", 0},
    {"11-10-001", "KARACHI DAL MILLS", "کراچی دال ملز", 250000},
    {"11-10-002", "USMAN & SONS", "عثمان اینڈ سنز", 0},
    {"12-10-000", "BROKERS", "بروکر", 0},
    {"12-10-001", "RASHID BROKER", "رشید بروکر", 0},
    {"19-10-000", "CASH", "نقد", 0},
    {"19-10-001", "CASH IN HAND", "نقد رقم", 100000},
    {"19-20-000", "BANKS", "بینک", 0},
    {"19-20-001", "CITY BANK", "سٹی بینک", -200000},
    {"20-10-000", "INCOME", "آمدنی", 0},
    {"20-10-003", "KARA SALES", "کارا فروخت", 0},
    {"20-10-011", "MUNSHIANA", "منشیانہ", 0},
    {"20-10-013", "TAX", "ٹیکس", 0},
    {"20-10-014", "UNLOADING", "ان لوڈنگ", 0},
    {"20-10-015", "BARDANA PRICE", "باردانہ قیمت", 0},
    {"20-10-016", "LOADING", "لوڈنگ", 0},
    {"20-10-017", "KARAYA KANTA", "کرایہ کانٹا", 0},
    {"20-10-018", "BROKER DISCOUNT", "بروکر ڈسکاؤنٹ", 0},
    {"21-10-000", "EXPENSES", "اخراجات", 0},
    {"21-10-001", "BROKERAGE EXPENSE", "دلالی خرچ", 0},
    {"22-10-000", "STOCK", "اسٹاک", 0},
    {"22-10-001", "MOONG STOCK", "مونگ اسٹاک", 0},
    {"22-10-002", "CHANA STOCK", "چنا اسٹاک", 0},
};

struct DemoItem {
    const char* code;
    const char* name;
    const char* nameUrdu;
    int weightFormula;
    const char* accountCode;
};

// Each item's AccountCode is one of the stock accounts in kDemoAccounts; MASOOR shares MOONG's
// stock account.
const DemoItem kDemoItems[] = {
    {"01-01-001", "MOONG", "مونگ", 40, "22-10-001"},
    {"01-01-002", "CHANA", "چنا", 40, "22-10-002"},
    {"01-01-003", "MASOOR", "مسور", 40, "22-10-001"},
};

// Called only from inside seedYearDatabase's transaction, so the demo rows land together with the
// administrator or not at all.
void seedDemo(db::Database& db, const QDate& today)
{
    const QString user = kAdministrator;
    addDemoAccounts(db, std::begin(kDemoAccounts), std::end(kDemoAccounts), today);
    for (const DemoItem& i : kDemoItems) {
        db.exec(QStringLiteral("INSERT INTO tblItemCoding (ItemCode, ItemName, ItemNameUrdu, "
                               "WeightFormula, AccountCode, UserName, EntryDate) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {QString::fromUtf8(i.code), QString::fromUtf8(i.name),
                 QString::fromUtf8(i.nameUrdu), i.weightFormula, QString::fromUtf8(i.accountCode),
                 user, today});
    }
}

// A demo year made for trying the program: its books are open from the first
// day of its year, so dates can be typed at once.
void openDemoBooks(db::Database& db, const QDate& today)
{
    db::Transaction tx(db);
    // The closing date is the day before the demo year begins: a today in March of year Y gives a
    // year start of the first of July of Y-1, so the books are closed up to the thirtieth of June
    // of Y-1 and every date of the demo year stays open.
    db.exec(QStringLiteral("INSERT INTO tblClosingDate (ClosingDate) VALUES (?)"),
            {demoYearStart(today).addDays(-1)});
    tx.commit();
}

}  // namespace

QDate demoYearStart(const QDate& today)
{
    // July or later belongs to the year that started this July; January to June belongs to the one
    // that started last July.
    return QDate(today.month() >= 7 ? today.year() : today.year() - 1, 7, 1);
}

void addDemoAccounts(db::Database& db, const DemoAccount* first, const DemoAccount* last, const QDate& today)
{
    const QString user = kAdministrator;
    const QDate yearStart = demoYearStart(today);
    for (const DemoAccount* a = first; a != last; ++a) {
        ledger::AccountDetails account;
        account.code = QString::fromUtf8(a->code);
        account.name = QString::fromUtf8(a->name);
        account.nameUrdu = QString::fromUtf8(a->nameUrdu);
        // The optional text fields are set to an empty literal rather than left as
        // default-constructed QStrings.
        for (QString* blank : {&account.address, &account.addressUrdu, &account.city, &account.phone,
                               &account.fax, &account.email, &account.careOf, &account.saleTaxNo})
            *blank = QStringLiteral("");
        const auto& record = ledger::accountRecord();
        // The user and date stamps are passed ahead of the account's own values, matching the
        // insertSql built with kAccountStamps.
        db.exec(record.insertSql(ledger::kAccountStamps), QVariantList{user, today} + record.insertValues(account));
        if (a->opening == 0)
            continue;
        // A positive opening is a debit and a negative one a credit made positive: -150000 gives
        // debit 0, credit 150000; 100000 gives debit 100000, credit 0.
        const Decimal dr = a->opening > 0 ? Decimal(a->opening) : Decimal(0);
        const Decimal cr = a->opening < 0 ? Decimal(-a->opening) : Decimal(0);
        // Each opening is one JV row dated the demo year's first day, with the opening-balance
        // description and no invoice number.
        ledger::post(db, {.voucherType = QStringLiteral("JV"),
                          .invoiceNo = QString(),
                          .vDate = yearStart,
                          .partyCode = account.code,
                          .partyName = account.name,
                          .debit = dr,
                          .credit = cr,
                          .partyDesc = ledger::kOpeningBalance,
                          .partyDescUrdu = QString(),
                          .careOf = QString(),
                          .userName = user,
                          .entryDate = today});
    }
}

void createYearSchema(db::Database& db)
{
    db::Transaction tx(db);
    // The script is chosen by the connection's engine, so one call serves both SQLite and
    // PostgreSQL.
    db.execScript(db::schemaScript(db.engine()));
    tx.commit();
}

void seedYearDatabase(db::Database& db, const QString& adminPassword, const QDate& today, bool demo)
{
    // Refused before the transaction opens, so an empty password writes nothing.
    if (adminPassword.isEmpty())
        throw YearDatabaseError(texts::yeardb::kPasswordEmpty);
    const QString hash = hashPassword(adminPassword);
    db::Transaction tx(db);
    // Both report-period dates start at today.
    db.exec(QStringLiteral("INSERT INTO tblCVClientInfo (SDate, EDate, PartyName) VALUES (?, ?, '')"),
            {today, today});
    // The administrator's user type is the same text as its user name.
    db.exec(QStringLiteral("INSERT INTO tblLogon (UserName, Password, UserType) VALUES (?, ?, ?)"),
            {kAdministrator, hash, kAdministrator});
    if (demo)
        seedDemo(db, today);
    tx.commit();
}

std::unique_ptr<db::Database> createSqliteYearDatabase(const QString& folder, const QString& name,
                                                       const QString& adminPassword, bool demo,
                                                       const YearFiller& fill)
{
    // Checks run before anything is touched on disk: the name, the password, an existing file,
    // then the folder.
    if (const QString problem = checkYearDatabaseName(name); !problem.isEmpty())
        throw YearDatabaseError(problem);
    if (adminPassword.isEmpty())
        throw YearDatabaseError(texts::yeardb::kPasswordEmpty);
    const QString path = db::sqliteFilePath(folder, name);
    if (QFileInfo::exists(path))
        throw YearDatabaseError(texts::yeardb::kExists.arg(name));
    if (!QDir().mkpath(folder))
        throw YearDatabaseError(texts::yeardb::kFolderNotMade.arg(folder));

    // Build under a temporary name and rename at the end, so that a failure
    // or an interruption never leaves a half-made year in the list.
    const QString partial = path + QStringLiteral(".partial");
    // A .partial left by an earlier interrupted attempt is cleared, since the open below requires
    // the file not to exist.
    QFile::remove(partial);
    try {
        {
            // The file holds the books and the password hashes: readable by
            // its owner only. SQLite gives its write-ahead log and the log's
            // index the same mode.
            QFile file(partial);
            // NewOnly fails if the file has appeared meanwhile; the file is closed at the end of
            // this block, before SQLite opens it.
            if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                           QFileDevice::ReadOwner | QFileDevice::WriteOwner))
                throw YearDatabaseError(
                    texts::yeardb::kNotWritable.arg(name));
        }
        {
            // The connection is closed at the end of this block, so the file is no longer in use
            // when it is renamed.
            auto db = db::Database::openSqlite(partial, true);
            createYearSchema(*db);
            seedYearDatabase(*db, adminPassword, QDate::currentDate(), demo);
            if (demo)
                openDemoBooks(*db, QDate::currentDate());
            if (fill)
                fill(*db);
        }
        // A log left beside the name by a year of that name that was removed
        // while its program was stopped belongs to that year, not this one.
        for (const char* suffix : {"-wal", "-shm"})
            QFile::remove(path + QLatin1String(suffix));
        if (!QFile::rename(partial, path))
            throw YearDatabaseError(texts::yeardb::kNotWritable.arg(name));
    } catch (...) {
        // Any failure, the filler's included, removes the partial file and rethrows the same
        // exception.
        QFile::remove(partial);
        throw;
    }
    // Reopened at the final path once the rename has succeeded.
    return db::Database::openSqlite(path);
}

std::unique_ptr<db::Database> createPostgresYearDatabase(const db::PgServer& server,
                                                         const QString& name,
                                                         const QString& adminPassword, bool demo,
                                                       const YearFiller& fill)
{
    if (const QString problem = checkYearDatabaseName(name); !problem.isEmpty())
        throw YearDatabaseError(problem);
    if (adminPassword.isEmpty())
        throw YearDatabaseError(texts::yeardb::kPasswordEmpty);
    if (db::postgresDatabaseExists(server, name))
        throw YearDatabaseError(texts::yeardb::kExists.arg(name));
    // Creation sits outside the try: if it fails, nothing is dropped.
    db::createPostgresDatabase(server, name);
    try {
        auto db = db::Database::openPostgres(server, name);
        createYearSchema(*db);
        seedYearDatabase(*db, adminPassword, QDate::currentDate(), demo);
        if (demo)
            openDemoBooks(*db, QDate::currentDate());
        if (fill)
            fill(*db);
        return db;
    } catch (...) {
        // Only the database we just made is dropped.
        try {
            // A failed drop is swallowed so that the original exception, not the drop's, reaches
            // the caller.
            db::dropPostgresDatabase(server, name);
        } catch (...) {
        }
        throw;
    }
}

}  // namespace corvans
