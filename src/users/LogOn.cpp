#include "users/LogOn.h"

#include "platform/core/PasswordHash.h"

namespace corvans::admin {

namespace {

void upgradeStoredPassword(db::Database& db, const QString& userName, const QString& typed)
{
    try {
        db::Transaction tx(db);
        db.exec(QStringLiteral("UPDATE tblLogon SET Password = ? WHERE UserName = ?"),
                {hashPassword(typed), userName});
        tx.commit();
    } catch (const std::exception&) {
    }
}

}  // namespace

std::optional<QString> logOn(db::Database& db, const QString& userName, const QString& password)
{
    const auto row = db.selectOne(
        QStringLiteral("SELECT Password, UserType FROM tblLogon WHERE UserName = ?"), {userName});
    if (!row)
        return std::nullopt;
    const PasswordCheck check = verifyPassword(row->text(QStringLiteral("Password")), password);
    if (!check.matches)
        return std::nullopt;
    if (check.needsRehash)
        upgradeStoredPassword(db, userName, password);
    return row->text(QStringLiteral("UserType"));
}

}  // namespace corvans::admin
