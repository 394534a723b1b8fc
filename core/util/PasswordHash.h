#pragma once

#include <QString>

namespace vx {

// Passwords are kept only as salted slow hashes (PBKDF2-HMAC-SHA256 with a
// random 16-byte salt), in the text form
//   $pbkdf2-sha256$<iterations>$<salt, base64>$<hash, base64>
// so the work factor can grow without breaking stored hashes.
class PasswordHash
{
public:
    static constexpr int Iterations = 210000;

    static QString hash(const QString &password);
    // True when `password` matches `stored`. A stored value that is not a hash
    // never matches.
    static bool verify(const QString &password, const QString &stored);
    // True when `value` already has the hash form (and must not be hashed again).
    static bool isHash(const QString &value);
};

} // namespace vx
