#include "platform/core/PasswordHash.h"

#include <sodium.h>

#include <QByteArray>
#include <QRegularExpression>
#include <stdexcept>

namespace corvans {

namespace {

void ensureSodium()
{
    static const int initialised = sodium_init();
    if (initialised < 0)
        throw std::runtime_error("the password library could not start");
}

// Interactive limits: a log-on takes a fraction of a second.
constexpr unsigned long long kOpsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr size_t kMemLimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;

}  // namespace

QString hashPassword(const QString& password)
{
    ensureSodium();
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          kOpsLimit, kMemLimit)
        != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return QString::fromLatin1(out);
}

bool isPasswordHash(const QString& stored)
{
    // Any modular-crypt string ("$id$...": every Argon2 variant, bcrypt,
    // the crypt(3) family) is a hash, whether or not we can verify it; it
    // is never compared as the password itself.
    static const QRegularExpression modularCrypt(QStringLiteral("^\\$[A-Za-z0-9-]+\\$\\S*$"));
    return modularCrypt.match(stored).hasMatch();
}

PasswordCheck verifyPassword(const QString& stored, const QString& typed)
{
    ensureSodium();
    PasswordCheck check;
    if (!isPasswordHash(stored)) {
        const QByteArray a = stored.toUtf8();
        const QByteArray b = typed.toUtf8();
        check.matches = a.size() == b.size() && sodium_memcmp(a.constData(), b.constData(), a.size()) == 0;
        check.needsRehash = check.matches;
        return check;
    }
    // libsodium verifies Argon2id and Argon2i; any other hash never matches.
    const QByteArray hash = stored.toUtf8();
    const QByteArray utf8 = typed.toUtf8();
    check.matches = crypto_pwhash_str_verify(hash.constData(), utf8.constData(),
                                             static_cast<unsigned long long>(utf8.size()))
                    == 0;
    if (check.matches)
        check.needsRehash = crypto_pwhash_str_needs_rehash(hash.constData(), kOpsLimit, kMemLimit) != 0;
    return check;
}

}  // namespace corvans
