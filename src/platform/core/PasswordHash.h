#pragma once
// Password hashing (Argon2id through libsodium). Year databases made before
// hashing was introduced hold plain-text passwords; those still verify, and
// the caller replaces them with a hash after a successful log-on.

#include <QString>

namespace corvans {

// An Argon2id hash string of the password (about 100 ASCII characters).
// Throws std::runtime_error when the library cannot allocate its memory.
QString hashPassword(const QString& password);

// True when `stored` looks like a password hash (a modular-crypt string such
// as any Argon2 variant's), not legacy plain text.
bool isPasswordHash(const QString& stored);

struct PasswordCheck {
    bool matches = false;
    bool needsRehash = false;  // matched a plain-text or outdated value
};

// Compares a typed password with the stored value: a hash is verified (an
// Argon2id or Argon2i one; a hash of any other kind matches nothing); any
// other stored value is legacy plain text and is compared exactly
// (case-sensitive).
PasswordCheck verifyPassword(const QString& stored, const QString& typed);

}  // namespace corvans
