/*
 * Opens a PKCS#12 file with its password and keeps the private key and certificate for signing.
 * carregarArquivo reads the file and hands it to carregar, which parses it into a Data object that
 * owns both OpenSSL handles; the accessors read from that object. Loading consumes the caller's
 * password: it is wiped and cleared whether loading succeeds or raises EVIVoDFeException.
 */
#include "fiscal/dfe/crypto/Certificado.h"

#include "core/util/LibCrypto.h"
#include "fiscal/dfe/Errors.h"
#include "fiscal/dfe/crypto/CadeiaICPBrasil.h"

#include <QFile>

#include <mutex>

namespace vx::dfe {

using namespace Qt::StringLiterals;

namespace {

// Many A1 certificates are still exported with RC2-40 or 3DES, which OpenSSL
// 3 keeps in its legacy provider. Loaded once, next to the default provider.
void loadProviders()
{
    static std::once_flag once;
    std::call_once(once, [] {
        libcrypto().OSSL_PROVIDER_load(nullptr, "legacy");
        // Loading any provider explicitly turns off OpenSSL's automatic loading of the default
        // one, so without this line the ordinary algorithms would be missing.
        libcrypto().OSSL_PROVIDER_load(nullptr, "default");
    });
}

// Returns the oldest queued error, or an empty text if there is none, and empties the queue so the
// rest is not blamed on a later call.
QString opensslError()
{
    const unsigned long e = libcrypto().ERR_get_error();
    char buf[256] = {};
    if (e)
        libcrypto().ERR_error_string_n(e, buf, sizeof buf);
    libcrypto().ERR_clear_error();
    return QString::fromLatin1(buf);
}

QDateTime fromAsn1(const ASN1_TIME *t)
{
    struct tm tm = {};
    if (!t || libcrypto().ASN1_TIME_to_tm(t, &tm) != 1)
        return {};
    // struct tm counts years from 1900 and months from 0: tm_year 125 and tm_mon 0 become January
    // 2025. The fields are in UTC.
    return QDateTime(QDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday), QTime(tm.tm_hour, tm.tm_min, tm.tm_sec),
                     Qt::UTC);
}

} // namespace

// Sole owner of the key and the certificate; a parse that fails halfway is cleaned up by its
// destructor when carregar throws.
struct CertificadoA1::Data
{
    EVP_PKEY *key = nullptr;
    X509 *cert = nullptr;
    // Made before libcrypto is opened: with nothing held, nothing to free.
    ~Data()
    {
        if (key)
            libcrypto().EVP_PKEY_free(key);
        if (cert)
            libcrypto().X509_free(cert);
    }
};

// Defaulted here, where Data is complete, because destroying the unique_ptr needs its definition.
// A moved-from object holds no Data, and the accessors must not be called on it.
CertificadoA1::~CertificadoA1() = default;
CertificadoA1::CertificadoA1(CertificadoA1 &&) noexcept = default;
CertificadoA1 &CertificadoA1::operator=(CertificadoA1 &&) noexcept = default;

CertificadoA1 CertificadoA1::carregar(const QByteArray &pkcs12, QByteArray &senha)
{
    loadProviders();
    CertificadoA1 out;
    out.d = std::make_unique<Data>();
    const unsigned char *p = reinterpret_cast<const unsigned char *>(pkcs12.constData());
    PKCS12 *p12 = libcrypto().d2i_PKCS12(nullptr, &p, long(pkcs12.size()));
    if (!p12) {
        libcrypto().OPENSSL_cleanse(senha.data(), size_t(senha.size()));
        senha.clear();
        throw EVIVoDFeException(u"Arquivo do certificado digital inválido (não é PKCS#12)."_s, opensslError());
    }
    STACK_OF(X509) *ca = nullptr;
    senha.append('\0');
    // Writes straight into Data, so both handles are owned from the start. The additional
    // certificates in `ca` are not kept and are freed below.
    const int ok = libcrypto().PKCS12_parse(p12, senha.constData(), &out.d->key, &out.d->cert, &ca);
    libcrypto().OPENSSL_cleanse(senha.data(), size_t(senha.size()));
    senha.clear();
    libcrypto().PKCS12_free(p12);
    liberarPilha(ca, libcrypto().X509_free);
    if (ok != 1 || !out.d->key || !out.d->cert)
        throw EVIVoDFeException(u"Não foi possível abrir o certificado digital: senha incorreta ou arquivo inválido."_s,
                                opensslError());
    return out;
}

CertificadoA1 CertificadoA1::carregarArquivo(const QString &arquivo, QByteArray &senha)
{
    // The password is wiped on this path too, so the caller finds it cleared even when the file
    // was never read.
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        libcrypto().OPENSSL_cleanse(senha.data(), size_t(senha.size()));
        senha.clear();
        throw EVIVoDFeException(u"Arquivo do certificado digital não encontrado: %1"_s.arg(arquivo));
    }
    return carregar(f.readAll(), senha);
}

QString CertificadoA1::titular() const
{
    char buf[512] = {};
    libcrypto().X509_NAME_oneline(libcrypto().X509_get_subject_name(d->cert), buf, sizeof buf);
    return QString::fromUtf8(buf);
}

// Gives the CPF when the certificate has no CNPJ, so the result may have 14 digits, 11 digits or
// be empty.
QString CertificadoA1::cnpj() const
{
    const TitularICPBrasil t = titularICPBrasil(d->cert);
    return t.cnpj.isEmpty() ? t.cpf : t.cnpj;
}

QDateTime CertificadoA1::validoAte() const { return fromAsn1(libcrypto().X509_get0_notAfter(d->cert)); }

// Compares instants in UTC but shows the date in local time. The exact second of expiry still
// passes.
void CertificadoA1::verificarValidade(const vx::Clock &clock) const
{
    const QDateTime until = validoAte();
    if (until < clock.now().toUTC())
        throw EVIVoDFeException(u"Data de Validade do Certificado já expirou: "_s +
                                until.toLocalTime().toString(u"dd/MM/yyyy"_s));
}

QString CertificadoA1::certificadoBase64() const
{
    unsigned char *der = nullptr;
    // Given a null pointer, i2d_X509 allocates the buffer itself; it is copied into the QByteArray
    // and then released.
    const int len = libcrypto().i2d_X509(d->cert, &der);
    if (len <= 0)
        return {};
    const QByteArray b(reinterpret_cast<const char *>(der), len);
    liberarDoOpenSsl(der);
    return QString::fromLatin1(b.toBase64());
}

// Both handles stay owned by this object: callers must not free them or use them after it is gone.
void *CertificadoA1::chavePrivada() const { return d->key; }
void *CertificadoA1::certificado() const { return d->cert; }

} // namespace vx::dfe
