/*
 * Encrypts and decrypts short texts with AES-256-GCM through OpenSSL's EVP interface. Both
 * directions ask chave() for the key at each call, which reads it from its file or creates that
 * file, so no key stays in memory between calls. Cifrar joins nonce, tag and cipher text into one
 * base64 text, and Decifrar cuts it at the same offsets: the layout and the sizes below must
 * change together, or stored texts become unreadable.
 */
#include "core/dm/CofreDeSegredos.h"

#include "core/util/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace vx {

namespace {

namespace Constants {
constexpr int TamanhoDaChave = 32;
// This is OpenSSL's default nonce length for GCM, which is why no call below sets it; another size
// would need EVP_CTRL_GCM_SET_IVLEN first.
constexpr int TamanhoDoNonce = 12;
constexpr int TamanhoDaEtiqueta = 16;
} // namespace Constants

using Ctx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// A file of the wrong size raises instead of being replaced, because a new key would make every
// text stored under the old one unreadable.
QByteArray chave()
{
    const QString path = TCofreDeSegredos::ArquivoDaChave();
    QFile f(path);
    if (f.exists()) {
        if (!f.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("Nao foi possivel ler a chave dos segredos em %1.").arg(path));
        const QByteArray k = f.readAll();
        if (k.size() != Constants::TamanhoDaChave)
            throw Error(QStringLiteral("A chave dos segredos em %1 esta danificada.").arg(path));
        return k;
    }
    QByteArray k(Constants::TamanhoDaChave, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(k.data()), int(k.size())) != 1)
        throw Error(QStringLiteral("Nao foi possivel gerar a chave dos segredos."));
    QDir().mkpath(QFileInfo(path).absolutePath());
    // NewOnly makes the open fail if another process has created the file since the exists() test,
    // so its key is not overwritten.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw Error(QStringLiteral("Nao foi possivel gravar a chave dos segredos em %1.").arg(path));
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    f.write(k);
    return k;
}

// The pointer aims into the array's own buffer: it holds only while that array lives and is not
// changed.
const unsigned char *bytes(const QByteArray &b)
{
    return reinterpret_cast<const unsigned char *>(b.constData());
}

} // namespace

QString TCofreDeSegredos::ArquivoDaChave()
{
    const QString set = qEnvironmentVariable("VENDRIX_SECRETS_KEY");
    if (!set.isEmpty())
        return set;
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty())
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/vendrix/segredos.key");
}

QString TCofreDeSegredos::Cifrar(const QString &segredo)
{
    const QByteArray k = chave();
    const QByteArray plain = segredo.toUtf8();
    QByteArray nonce(Constants::TamanhoDoNonce, Qt::Uninitialized);
    RAND_bytes(reinterpret_cast<unsigned char *>(nonce.data()), int(nonce.size()));
    Ctx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    // GCM output is as long as its input; the spare block is cut off by the resize below.
    QByteArray out(plain.size() + 16, Qt::Uninitialized);
    QByteArray tag(Constants::TamanhoDaEtiqueta, Qt::Uninitialized);
    int len = 0, total = 0;
    // The chain stops at the first failing call. The final call overwrites len, so the first
    // length is saved in total, and the tag can be read only after that call. A 10-byte secret
    // gives total 10 and a last len of 0.
    const bool ok = ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, bytes(k), bytes(nonce)) == 1
                    && EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char *>(out.data()), &len, bytes(plain),
                                         int(plain.size())) == 1
                    && ((total = len), EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(out.data()) + total, &len) == 1)
                    && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, int(tag.size()), tag.data()) == 1;
    if (!ok)
        throw Error(QStringLiteral("Nao foi possivel cifrar o segredo."));
    out.resize(total + len);
    // For that 10-byte secret, 12 + 16 + 10 = 38 bytes become 52 base64 characters, 55 with the
    // prefix.
    return QStringLiteral("v1:") + QString::fromLatin1((nonce + tag + out).toBase64());
}

QString TCofreDeSegredos::Decifrar(const QString &cifrado)
{
    const QString erro = QStringLiteral("A senha guardada nao pode ser lida neste computador. Informe-a novamente.");
    if (!cifrado.startsWith(QStringLiteral("v1:")))
        throw Error(erro);
    const QByteArray raw = QByteArray::fromBase64(cifrado.mid(3).toLatin1());
    // Exactly 28 bytes is valid: it is what an empty secret encrypts to.
    if (raw.size() < Constants::TamanhoDoNonce + Constants::TamanhoDaEtiqueta)
        throw Error(erro);
    const QByteArray k = chave();
    const QByteArray nonce = raw.left(Constants::TamanhoDoNonce);
    QByteArray tag = raw.mid(Constants::TamanhoDoNonce, Constants::TamanhoDaEtiqueta);
    const QByteArray body = raw.mid(Constants::TamanhoDoNonce + Constants::TamanhoDaEtiqueta);
    Ctx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    QByteArray out(body.size() + 16, Qt::Uninitialized);
    int len = 0, total = 0;
    // The tag must be set before the final call, which compares it. Until that returns 1 the bytes
    // in out are unverified, and a failure throws them away.
    const bool ok = ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, bytes(k), bytes(nonce)) == 1
                    && EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char *>(out.data()), &len, bytes(body),
                                         int(body.size())) == 1
                    && ((total = len), EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, int(tag.size()), tag.data()) == 1)
                    && EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(out.data()) + total, &len) == 1;
    if (!ok)
        throw Error(erro);
    out.resize(total + len);
    return QString::fromUtf8(out);
}

} // namespace vx
