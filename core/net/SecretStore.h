#pragma once

#include <QString>

namespace vx {

// Secrets the program must send later (the platform account's password,
// and the like) are kept encrypted (AES-256-GCM) with a key that lives in a
// file of its own, apart from the database and the settings file: the
// setting VENDRIX_SECRET_KEY_FILE, else "Seguranca/vendrix.key" under the
// Vendrix home, created on first use with owner-only permissions. Nothing
// here logs or shows a secret.
class SecretStore
{
public:
    static QString keyFile();
    // "v1:" followed by base64 of nonce, cipher text and tag.
    static QString encrypt(const QString &plain);
    // Throws vx::Error when the text was not made with this key or was altered.
    static QString decrypt(const QString &stored);

    // Encrypted values in the program's settings (QSettings, "Vendrix").
    static void store(const QString &settingsKey, const QString &plain);
    // Empty when the key is not set.
    static QString load(const QString &settingsKey);
};

} // namespace vx
