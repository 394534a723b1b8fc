#pragma once

#include <QString>

namespace vx {

// Secrets the program must send later (the mail account's password) are kept
// encrypted (AES-256-GCM) in the settings; the key lives in a file of its
// own outside the Vendrix home and the settings: $VENDRIX_SECRETS_KEY, else
// $XDG_CONFIG_HOME/vendrix/segredos.key (created with mode 0600 on first use).
class TCofreDeSegredos
{
public:
    static QString ArquivoDaChave();
    // "v1:" followed by base64 of nonce, tag and cipher text.
    static QString Cifrar(const QString &segredo);
    // Raises vx::Error when the text was not made with this key.
    static QString Decifrar(const QString &cifrado);
};

} // namespace vx
