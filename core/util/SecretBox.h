#pragma once

#include <QString>

namespace vx {

// Secrets the program must send later (certificate and mail passwords, CSC,
// PIX, proxy, FTP, REST and broker credentials) are stored encrypted with
// AES-256-GCM, in the text form "enc1:<base64 of nonce | ciphertext | tag>".
// The key is 32 random bytes in a file outside the database and the settings
// file: $VENDRIX_KEY_FILE when set, else "chave.key" in the Vendrix home,
// created with mode 0600 on first use.
class SecretBox
{
public:
    // The empty text stays empty; anything else comes back encrypted.
    static QString encrypt(const QString &plain);
    // The plain text of a stored value. A value without the "enc1:" form is
    // returned as it is (a value typed before encryption was in place); one
    // that does not decrypt with the key raises vx::Error.
    static QString decrypt(const QString &stored);
    static bool isEncrypted(const QString &value);
    static QString keyFilePath();
};

} // namespace vx
