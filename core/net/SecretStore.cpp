#include "core/net/SecretStore.h"

#include "core/util/Error.h"
#include "core/util/VendrixHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace vx {

namespace {

constexpr int KeySize = 32;
constexpr int NonceSize = 12;
constexpr int TagSize = 16;
const QString Prefix = QStringLiteral("v1:");

struct CtxFree
{
    void operator()(EVP_CIPHER_CTX *c) const { EVP_CIPHER_CTX_free(c); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

QByteArray loadOrCreateKey()
{
    const QString path = SecretStore::keyFile();
    QFile f(path);
    if (f.exists()) {
        if (!f.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("Não foi possível ler a chave de segurança do programa."), path);
        const QByteArray key = f.readAll();
        if (key.size() != KeySize)
            throw Error(QStringLiteral("A chave de segurança do programa está danificada."), path);
        return key;
    }
    QByteArray key(KeySize, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(key.data()), KeySize) != 1)
        throw Error(QStringLiteral("Não foi possível gerar a chave de segurança do programa."));
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("Não foi possível gravar a chave de segurança do programa."), path);
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    out.write(key);
    if (!out.commit())
        throw Error(QStringLiteral("Não foi possível gravar a chave de segurança do programa."), path);
    return key;
}

} // namespace

QString SecretStore::keyFile()
{
    const QString env = qEnvironmentVariable("VENDRIX_SECRET_KEY_FILE");
    return env.isEmpty() ? VendrixHome::file(QStringLiteral("Seguranca/vendrix.key")) : env;
}

QString SecretStore::encrypt(const QString &plain)
{
    const QByteArray key = loadOrCreateKey();
    const QByteArray data = plain.toUtf8();
    QByteArray out(NonceSize + data.size() + TagSize, '\0');
    auto *nonce = reinterpret_cast<unsigned char *>(out.data());
    if (RAND_bytes(nonce, NonceSize) != 1)
        throw Error(QStringLiteral("Não foi possível cifrar a senha."));
    Ctx ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    int total = 0;
    auto *cipher = nonce + NonceSize;
    if (!ctx ||
        EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr,
                           reinterpret_cast<const unsigned char *>(key.constData()), nonce) != 1 ||
        EVP_EncryptUpdate(ctx.get(), cipher, &len, reinterpret_cast<const unsigned char *>(data.constData()),
                          int(data.size())) != 1)
        throw Error(QStringLiteral("Não foi possível cifrar a senha."));
    total = len;
    if (EVP_EncryptFinal_ex(ctx.get(), cipher + total, &len) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, TagSize, cipher + data.size()) != 1)
        throw Error(QStringLiteral("Não foi possível cifrar a senha."));
    return Prefix + QString::fromLatin1(out.toBase64());
}

QString SecretStore::decrypt(const QString &stored)
{
    const QString bad = QStringLiteral("A senha gravada não pode ser lida: grave-a novamente.");
    if (!stored.startsWith(Prefix))
        throw Error(bad);
    const QByteArray raw = QByteArray::fromBase64(stored.mid(Prefix.size()).toLatin1());
    if (raw.size() < NonceSize + TagSize)
        throw Error(bad);
    const QByteArray key = loadOrCreateKey();
    const auto *nonce = reinterpret_cast<const unsigned char *>(raw.constData());
    const int cipherLen = int(raw.size()) - NonceSize - TagSize;
    QByteArray plain(cipherLen, '\0');
    Ctx ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    if (!ctx ||
        EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr,
                           reinterpret_cast<const unsigned char *>(key.constData()), nonce) != 1 ||
        EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char *>(plain.data()), &len, nonce + NonceSize,
                          cipherLen) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, TagSize,
                            const_cast<unsigned char *>(nonce + NonceSize + cipherLen)) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(plain.data()) + len, &len) != 1)
        throw Error(bad);
    return QString::fromUtf8(plain);
}

void SecretStore::store(const QString &settingsKey, const QString &plain)
{
    QSettings s(QStringLiteral("Vendrix"), QStringLiteral("Vendrix"));
    if (plain.isEmpty())
        s.remove(settingsKey);
    else
        s.setValue(settingsKey, encrypt(plain));
}

QString SecretStore::load(const QString &settingsKey)
{
    QSettings s(QStringLiteral("Vendrix"), QStringLiteral("Vendrix"));
    const QString stored = s.value(settingsKey).toString();
    return stored.isEmpty() ? QString() : decrypt(stored);
}

} // namespace vx
