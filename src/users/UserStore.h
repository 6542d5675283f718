#pragma once
// Users and passwords in tblLogon: creating a user, changing a user's type,
// changing a password, and checking a name and password again before a
// risky command. Passwords are stored only as hashes and compared only
// through verifyPassword; a stored plain-text password (an older year
// database) still verifies.
//
// The decisions come back as values so the form can show the right message
// and move the focus; nothing here shows a window. Each write is one
// statement in one transaction; a database failure throws db::DbError.

#include "platform/db/Database.h"
#include "platform/db/RecordMapping.h"

#include <QString>
#include <optional>

namespace corvans::admin {

// A user's row.
struct StoredUser {
    QString name;
    QString password;  // the hash (or, in an older year database, the plain text)
    QString userType;
};
const db::RecordMapping<StoredUser>& userRecord();
// The user of exactly this name (untrimmed, case-sensitive), if any.
std::optional<StoredUser> findUser(db::Database& db, const QString& name);
// Stores the hash of `password` as the user's password, in one transaction.
void storePassword(db::Database& db, const QString& name, const QString& password);

inline const QString kAdministratorType = QStringLiteral("ADMINISTRATOR");
inline const QString kCommonUserType = QStringLiteral("COMMON USER");

// The type chosen by the two option buttons; empty when neither is chosen.
QString userTypeFor(bool administrator, bool commonUser);

enum class CreateUser { Created, NameMissing, PasswordMissing, Duplicate };
// `name` is trimmed here; the password is stored (hashed) exactly as typed.
CreateUser createUser(db::Database& db, const QString& name, const QString& password,
                      const QString& userType);

// False when no user of that name exists (nothing is written then).
bool updateUserType(db::Database& db, const QString& name, const QString& userType);

enum class ChangePassword {
    Changed,
    NameMissing,       // focus to the user name
    PasswordMissing,   // an empty new password, refused as CREATE NEW USER refuses it
    Mismatch,          // new and confirmation differ
    NoSuchUser,        // "User name or old password is incorrect", focus to the name
    WrongOldPassword,  // the same message, focus to the old password
    NotPermitted,      // a user of neither type: nothing happens
};
struct PasswordChange {
    QString name;  // trimmed here
    QString oldPassword;
    QString newPassword;
    QString confirmation;
};
// An administrator changes any user's password without the old one; a
// common user only the own, with the old one.
ChangePassword changePassword(db::Database& db, const QString& currentUserName,
                              const QString& currentUserType, const PasswordChange& change);

// Re-authentication: a user of tblLogon with that exact name and password
// (and, when asked, of type ADMINISTRATOR).
bool checkIdentity(db::Database& db, const QString& name, const QString& password,
                   bool administratorOnly);

}  // namespace corvans::admin
