#pragma once

#include <QString>

namespace vx {

// Secrets the program keeps in its own settings (QSettings, "Vendrix"), such
// as the platform account's password: only the cipher text of SecretBox is
// stored, under the same key file as the secrets in the database.
class SecretStore
{
public:
    static void store(const QString &settingsKey, const QString &plain);
    // Empty when the key is not set; a value that is not our cipher text
    // raises vx::Error (the settings never hold a secret in the clear).
    static QString load(const QString &settingsKey);
};

} // namespace vx
