/*
 * Reads and writes tblLogon rows through one column mapping. findUser loads a row by exact name
 * and storePassword writes a fresh hash; createUser, updateUserType, changePassword and
 * checkIdentity are built on them. Stored passwords are compared through verifyPassword, so hashed
 * and plain stored values both verify. Each write commits its own transaction, and results come
 * back as status values or booleans.
 */
#include "users/UserStore.h"

#include "platform/core/PasswordHash.h"


namespace corvans::admin {

// Built once on first use and shared. UserName is the key, so selectByKeySql looks a user up by
// name; createUser gives insertValues a StoredUser in the field order name, password, type.
const db::RecordMapping<StoredUser>& userRecord()
{
    static const auto record = db::RecordMapping<StoredUser>(QStringLiteral("tblLogon"))
        .key(QStringLiteral("UserName"), &StoredUser::name)
        .column(QStringLiteral("Password"), &StoredUser::password)
        .column(QStringLiteral("UserType"), &StoredUser::userType);
    return record;
}

std::optional<StoredUser> findUser(db::Database& db, const QString& name)
{
    const auto row = db.selectOne(userRecord().selectByKeySql(), {name});
    if (!row)
        return std::nullopt;
    return userRecord().fromRow(*row);
}

void storePassword(db::Database& db, const QString& name, const QString& password)
{
    db::Transaction tx(db);
    db.exec(QStringLiteral("UPDATE tblLogon SET Password = ? WHERE UserName = ?"), {hashPassword(password), name});
    tx.commit();
}

QString userTypeFor(bool administrator, bool commonUser)
{
    // Administrator wins when both are true; neither gives an empty type.
    if (administrator)
        return kAdministratorType;
    if (commonUser)
        return kCommonUserType;
    return QString();
}

CreateUser createUser(db::Database& db, const QString& name, const QString& password,
                      const QString& userType)
{
    const QString user = name.trimmed();
    // Every check and the stored row use the trimmed name, so " CLERK " is stored as "CLERK".
    if (user.isEmpty())
        return CreateUser::NameMissing;
    if (password.isEmpty())
        return CreateUser::PasswordMissing;
    if (findUser(db, user))
        return CreateUser::Duplicate;
    try {
        db::Transaction tx(db);
        db.exec(userRecord().insertSql(), userRecord().insertValues({user, hashPassword(password), userType}));
        tx.commit();
    } catch (const db::DbError& e) {
        // Another workstation saved the same name since the check.
        if (e.isUniqueViolation())
            return CreateUser::Duplicate;
        throw;
    }
    return CreateUser::Created;
}

bool updateUserType(db::Database& db, const QString& name, const QString& userType)
{
    db::Transaction tx(db);
    const int changed = db.exec(QStringLiteral("UPDATE tblLogon SET UserType = ? WHERE UserName = ?"),
                                {userType, name.trimmed()});
    tx.commit();
    // The changed-row count decides the result: 0 for an unknown name.
    return changed > 0;
}

ChangePassword changePassword(db::Database& db, const QString& currentUserName,
                              const QString& currentUserType, const PasswordChange& change)
{
    const QString name = change.name.trimmed();
    if (name.isEmpty())
        return ChangePassword::NameMissing;
    if (change.newPassword.isEmpty())
        return ChangePassword::PasswordMissing;
    if (change.newPassword != change.confirmation)
        return ChangePassword::Mismatch;
    // Permission follows the caller's type. An administrator needs only an existing target. A
    // common user must name the own account and give the right old password. Any other type is
    // refused.
    if (currentUserType == kAdministratorType) {
        if (!findUser(db, name))
            return ChangePassword::NoSuchUser;
    } else if (currentUserType == kCommonUserType) {
        // A common user changes the own password only, decided before any
        // database access.
        if (name != currentUserName)
            return ChangePassword::NoSuchUser;
        const auto user = findUser(db, name);
        // A missing row and a wrong old password give the same answer.
        if (!user || !verifyPassword(user->password, change.oldPassword).matches)
            return ChangePassword::WrongOldPassword;
    } else {
        return ChangePassword::NotPermitted;
    }
    storePassword(db, name, change.newPassword);
    return ChangePassword::Changed;
}

bool checkIdentity(db::Database& db, const QString& name, const QString& password,
                   bool administratorOnly)
{
    const auto user = findUser(db, name);
    if (!user || !verifyPassword(user->password, password).matches)
        return false;
    // With administratorOnly false any verified user passes; with it true, only type
    // ADMINISTRATOR.
    return !administratorOnly || user->userType == kAdministratorType;
}

}  // namespace corvans::admin
