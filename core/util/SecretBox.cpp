/*
 * Encrypts short texts with AES-256-GCM under a key kept in a file, and decrypts them again.
 * encrypt and decrypt both get the key from loadKey, which reads the file on each call and creates
 * it when there is none. The "enc1:" prefix tells the two kinds of value apart: decrypt returns a
 * text without it unchanged. encrypt does not look for the prefix, so a value that is already
 * encrypted would get a second layer. Failures raise Error.
 */
#include "core/util/SecretBox.h"

#include "core/util/Error.h"
#include "core/util/LibCrypto.h"
#include "core/util/VendrixHome.h"

#include <QFile>
#include <QFileInfo>

#include <memory>

namespace vx {

namespace {

constexpr auto Prefix = "enc1:";
constexpr int KeyBytes = 32;
// This is OpenSSL's default nonce length for GCM, which is why no call sets it. The length also
// marks where decrypt cuts the blob, so changing it would make stored values unreadable.
constexpr int NonceBytes = 12;
constexpr int TagBytes = 16;

struct CtxFree
{
    void operator()(EVP_CIPHER_CTX *c) const { libcrypto().EVP_CIPHER_CTX_free(c); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

QByteArray loadKey()
{
    const QString path = SecretBox::keyFilePath();
    QFile f(path);
    if (f.exists()) {
        // A key another account can read opens every secret of the shop:
        // refused until its owner alone may read it.
        constexpr QFileDevice::Permissions outros = QFileDevice::ReadGroup | QFileDevice::WriteGroup
                                                    | QFileDevice::ReadOther | QFileDevice::WriteOther;
        // Only the read and write bits of group and others count: mode 0600 or 0700 passes, 0640
        // is refused.
        if (f.permissions() & outros)
            throw Error(QStringLiteral("A chave de criptografia %1 pode ser lida por outros usuários deste computador. "
                                       "Deixe-a só para o dono (chmod 600 \"%1\") e tente de novo.")
                            .arg(path),
                        path);
        if (!f.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("Não foi possível ler a chave de criptografia."), path);
        const QByteArray key = f.readAll();
        // A key of another length is refused, not replaced, since a new key could not decrypt what
        // is already stored.
        if (key.size() != KeyBytes)
            throw Error(QStringLiteral("A chave de criptografia está corrompida."), path);
        return key;
    }
    QByteArray key(KeyBytes, Qt::Uninitialized);
    if (libcrypto().RAND_bytes(reinterpret_cast<unsigned char *>(key.data()), KeyBytes) != 1)
        throw Error(QStringLiteral("Não foi possível gerar a chave de criptografia."));
    // Written to a new file that only the owner can read, then moved in place,
    // so a crash never leaves half a key behind.
    const QString tmp = path + QStringLiteral(".tmp");
    QFile out(tmp);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Error(QStringLiteral("Não foi possível gravar a chave de criptografia."), tmp);
    // The order matters: narrowing the permissions after the write would leave the key under the
    // default ones in between.
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (out.write(key) != KeyBytes || !out.flush())
        throw Error(QStringLiteral("Não foi possível gravar a chave de criptografia."), tmp);
    out.close();
    // QFile::rename does not replace an existing file. A key that is in place by now is therefore
    // kept; overwriting it would make the values encrypted with it unreadable.
    if (!QFile::rename(tmp, path)) {
        QFile::remove(tmp);
        // Another process may have created it first: use that one.
        return loadKey();
    }
    return key;
}

} // namespace

QString SecretBox::keyFilePath()
{
    const QString fromEnv = qEnvironmentVariable("VENDRIX_KEY_FILE");
    return fromEnv.isEmpty() ? VendrixHome::file(QStringLiteral("chave.key")) : fromEnv;
}

bool SecretBox::isEncrypted(const QString &value)
{
    return value.startsWith(QLatin1String(Prefix));
}

QString SecretBox::encrypt(const QString &plain)
{
    if (plain.isEmpty())
        return plain;
    const QByteArray key = loadKey();
    const QByteArray data = plain.toUtf8();
    // GCM needs a fresh nonce for each encryption under the same key, as a repeated one gives away
    // relations between the texts and lets tags be forged. It also makes the same text encrypt
    // differently each time.
    QByteArray nonce(NonceBytes, Qt::Uninitialized);
    if (libcrypto().RAND_bytes(reinterpret_cast<unsigned char *>(nonce.data()), NonceBytes) != 1)
        throw Error(QStringLiteral("Não foi possível cifrar o dado sigiloso."));
    Ctx ctx(libcrypto().EVP_CIPHER_CTX_new());
    QByteArray out(int(data.size()) + 16, Qt::Uninitialized);
    int len = 0;
    int total = 0;
    QByteArray tag(TagBytes, Qt::Uninitialized);
    auto u = [](const QByteArray &b) { return reinterpret_cast<const unsigned char *>(b.constData()); };
    if (!ctx ||
        libcrypto().EVP_EncryptInit_ex(ctx.get(), libcrypto().EVP_aes_256_gcm(), nullptr, u(key), u(nonce)) != 1 ||
        libcrypto().EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char *>(out.data()), &len, u(data),
                                      int(data.size())) != 1)
        throw Error(QStringLiteral("Não foi possível cifrar o dado sigiloso."));
    total = len;
    // The tag exists only after the final step, so it is fetched here and not earlier.
    if (libcrypto().EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(out.data()) + total, &len) != 1 ||
        libcrypto().EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, TagBytes, tag.data()) != 1)
        throw Error(QStringLiteral("Não foi possível cifrar o dado sigiloso."));
    total += len;
    out.truncate(total);
    // The nonce goes in front and the tag at the end, both of fixed length, so no lengths need
    // storing. "abc" gives 12 + 3 + 16 = 31 bytes, which is 44 characters of base64 after the
    // prefix.
    return QString::fromLatin1(Prefix) + QString::fromLatin1((nonce + out + tag).toBase64());
}

QString SecretBox::decrypt(const QString &stored)
{
    if (!isEncrypted(stored))
        return stored;
    const QByteArray blob = QByteArray::fromBase64(stored.mid(int(qstrlen(Prefix))).toLatin1());
    // Without 28 bytes there is no whole nonce and tag to cut out. The bare prefix "enc1:" ends
    // here too.
    if (blob.size() < NonceBytes + TagBytes)
        throw Error(QStringLiteral("O dado sigiloso gravado está corrompido."));
    const QByteArray key = loadKey();
    const QByteArray nonce = blob.left(NonceBytes);
    QByteArray tag = blob.right(TagBytes);
    // What lies between nonce and tag: of 31 bytes, 31 - 12 - 16 = 3.
    const QByteArray ct = blob.mid(NonceBytes, blob.size() - NonceBytes - TagBytes);
    Ctx ctx(libcrypto().EVP_CIPHER_CTX_new());
    QByteArray out(int(ct.size()) + 16, Qt::Uninitialized);
    int len = 0;
    auto u = [](const QByteArray &b) { return reinterpret_cast<const unsigned char *>(b.constData()); };
    if (!ctx ||
        libcrypto().EVP_DecryptInit_ex(ctx.get(), libcrypto().EVP_aes_256_gcm(), nullptr, u(key), u(nonce)) != 1 ||
        libcrypto().EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char *>(out.data()), &len, u(ct),
                                      int(ct.size())) != 1)
        throw Error(QStringLiteral("Não foi possível decifrar o dado sigiloso."));
    int total = len;
    // The tag must be set before the final step, which compares it with the data. Until that
    // succeeds the bytes in out are unverified, so nothing is returned earlier. A wrong key and an
    // altered value both fail here.
    if (libcrypto().EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, TagBytes, tag.data()) != 1 ||
        libcrypto().EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(out.data()) + total, &len) != 1)
        throw Error(QStringLiteral("O dado sigiloso não confere com a chave de criptografia desta instalação."));
    total += len;
    out.truncate(total);
    return QString::fromUtf8(out);
}

} // namespace vx
