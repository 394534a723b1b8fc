/*
 * Turns a password into a salted PBKDF2 text and checks a password against such a text. hash and
 * verify both go through derive, so the same password, salt and iteration count give the same
 * bytes. verify takes the salt and the count from the stored text, not from Iterations. A
 * libcrypto failure raises Error, while a malformed stored text makes verify return false.
 */
#include "core/util/PasswordHash.h"

#include "core/util/Error.h"
#include "core/util/LibCrypto.h"

#include <QByteArray>
#include <QStringList>

namespace vx {

namespace {

constexpr auto Prefix = "$pbkdf2-sha256$";
constexpr int SaltBytes = 16;
constexpr int HashBytes = 32;

QByteArray derive(const QString &password, const QByteArray &salt, int iterations)
{
    const QByteArray pw = password.toUtf8();
    QByteArray out(HashBytes, Qt::Uninitialized);
    if (libcrypto().PKCS5_PBKDF2_HMAC(
            pw.constData(), int(pw.size()), reinterpret_cast<const unsigned char *>(salt.constData()), int(salt.size()),
            iterations, libcrypto().EVP_sha256(), HashBytes, reinterpret_cast<unsigned char *>(out.data())) != 1)
        throw Error(QStringLiteral("Não foi possível calcular o resumo da senha."));
    return out;
}

} // namespace

QString PasswordHash::hash(const QString &password)
{
    QByteArray salt(SaltBytes, Qt::Uninitialized);
    if (libcrypto().RAND_bytes(reinterpret_cast<unsigned char *>(salt.data()), SaltBytes) != 1)
        throw Error(QStringLiteral("Não foi possível gerar números aleatórios para a senha."));
    const QByteArray h = derive(password, salt, Iterations);
    // With Iterations at 210000 the text has 15 + 6 + 1 + 24 + 1 + 44 = 91 characters.
    return QString::fromLatin1(Prefix) + QString::number(Iterations) + u'$' + QString::fromLatin1(salt.toBase64()) +
           u'$' + QString::fromLatin1(h.toBase64());
}

bool PasswordHash::isHash(const QString &value)
{
    if (!value.startsWith(QLatin1String(Prefix)))
        return false;
    // Only the shape is checked: base64 has no '$', so a whole hash splits into exactly three
    // parts.
    return value.mid(int(qstrlen(Prefix))).split(u'$').size() == 3;
}

bool PasswordHash::verify(const QString &password, const QString &stored)
{
    if (!isHash(stored))
        return false;
    const QStringList parts = stored.mid(int(qstrlen(Prefix))).split(u'$');
    bool ok = false;
    const int iterations = parts.at(0).toInt(&ok);
    if (!ok || iterations < 1 || iterations > 10000000)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts.at(1).toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts.at(2).toLatin1());
    if (salt.isEmpty() || expected.size() != HashBytes)
        return false;
    const QByteArray actual = derive(password, salt, iterations);
    // Both sides hold HashBytes bytes by now, and CRYPTO_memcmp takes the same time wherever they
    // differ.
    return libcrypto().CRYPTO_memcmp(actual.constData(), expected.constData(), HashBytes) == 0;
}

} // namespace vx
