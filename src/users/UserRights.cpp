/*
 * Converts between a user's denied-command list and the comma-joined Menu text of tblUserRights,
 * and reads or replaces that row.
 */
#include "users/UserRights.h"

namespace corvans::admin {

QStringList deniedNames(const QString& menu)
{
    // Without this, splitting empty text would give one empty name rather than none.
    if (menu.isEmpty())
        return {};
    return menu.split(u',');
}

QString menuText(const QStringList& denied)
{
    return denied.join(u',');
}

std::optional<QString> loadRights(db::Database& db, const QString& userName)
{
    const auto row =
        db.selectOne(QStringLiteral("SELECT Menu FROM tblUserRights WHERE UserName = ?"), {userName});
    if (!row)
        return std::nullopt;
    return row->text(QStringLiteral("Menu"));
}

void saveRights(db::Database& db, const QString& userName, const QStringList& denied)
{
    // Delete then insert rather than update, so a user who had no row gets one.
    db::Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM tblUserRights WHERE UserName = ?"), {userName});
    db.exec(QStringLiteral("INSERT INTO tblUserRights (UserName, Menu) VALUES (?, ?)"),
            {userName, menuText(denied)});
    tx.commit();
}

}  // namespace corvans::admin
