/*
 * Writes secrets to the program's settings as cipher text and reads them back; both methods open
 * the same settings, so a key written by one is found by the other.
 */
#include "core/net/SecretStore.h"

#include "core/orm/SecretBox.h"
#include "core/util/Error.h"

#include <QSettings>

namespace vx {

void SecretStore::store(const QString &settingsKey, const QString &plain)
{
    QSettings s(QStringLiteral("Vendrix"), QStringLiteral("Vendrix"));
    // An empty text deletes the key, so an empty result from load covers both a key never set and
    // one cleared.
    if (plain.isEmpty())
        s.remove(settingsKey);
    else
        s.setValue(settingsKey, SecretBox::encrypt(plain));
}

QString SecretStore::load(const QString &settingsKey)
{
    QSettings s(QStringLiteral("Vendrix"), QStringLiteral("Vendrix"));
    const QString stored = s.value(settingsKey).toString();
    if (stored.isEmpty())
        return {};
    if (!SecretBox::isEncrypted(stored))
        throw Error(QStringLiteral("A senha gravada não pode ser lida: grave-a novamente."));
    return SecretBox::decrypt(stored);
}

} // namespace vx
