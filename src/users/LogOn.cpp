/*
 * Checks a typed name and password against the user's stored row and returns the user's type,
 * rewriting a password that verifyPassword reports as needing a new hash.
 */
#include "users/LogOn.h"

#include "platform/core/PasswordHash.h"
#include "users/UserStore.h"

namespace corvans::admin {

std::optional<QString> logOn(db::Database& db, const QString& userName, const QString& password)
{
    const std::optional<StoredUser> user = findUser(db, userName);
    // An unknown name and a wrong password both give nullopt.
    if (!user)
        return std::nullopt;
    const PasswordCheck check = verifyPassword(user->password, password);
    if (!check.matches)
        return std::nullopt;
    if (check.needsRehash) {
        // A failure here keeps nobody out: the old value still verifies.
        try {
            storePassword(db, userName, password);
        } catch (const std::exception&) {
        }
    }
    return user->userType;
}

}  // namespace corvans::admin
