/*
 * Builds a two-level test hierarchy with OpenSSL and issues PKCS#12 bundles under it. The first
 * instance() takes a lock file, then loads the keys and authorities already written there or
 * generates and saves them, so processes sharing that file sign with the same keys. After
 * construction only the certificate cache and the serial counter change, both under the mutex in
 * Data. certificado() goes from request to cache key to signed X.509 to PKCS#12 bytes. Steps
 * wrapped in check() report failure by exception.
 */
#include "tests/support/TestIcpBrasil.h"
#include "tests/support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSaveFile>
#include <QFileInfo>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <map>
#include <mutex>
#include <stdexcept>

namespace vx::test {

namespace {

// Unlike assert, the condition is evaluated in every build, so callers can put the work itself in
// it, as the constructor does with lock() and commit().
void check(bool ok, const char *what)
{
    if (!ok)
        throw std::runtime_error(std::string("test ICP-Brasil: ") + what);
}

// The caller owns the key; gerar() hands the three it makes to Data, which keeps them.
EVP_PKEY *newKey()
{
    EVP_PKEY *k = EVP_RSA_gen(2048);
    check(k, "RSA key");
    return k;
}

// The value is in OpenSSL's configuration syntax: "critical,CA:TRUE" with NID_basic_constraints
// gives a critical CA extension. Call it after makeCert() has set the public key, which "hash"
// digests, and before sign(), whose signature covers the extensions. "keyid:always" reads the
// issuer's subject key identifier, so the issuer must already carry one.
void addExt(X509 *cert, X509 *issuer, int nid, const QByteArray &value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION *ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.constData());
    // The value doubles as the error text, so a refused extension names itself.
    check(ext, value.constData());
    // -1 appends at the end. X509_add_ext stores a copy, hence the free that follows.
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

void setTime(ASN1_TIME *t, const QDateTime &when)
{
    check(ASN1_TIME_set(t, time_t(when.toSecsSinceEpoch())), "validity");
}

// Returns a certificate without extensions or signature; the caller adds them in that order and
// owns the result. A null issuer means self-issued.
X509 *makeCert(EVP_PKEY *key, const QString &cn, X509 *issuer, EVP_PKEY *issuerKey, const QDateTime &from,
               const QDateTime &to, long serial)
{
    X509 *c = X509_new();
    // Version numbers count from zero: 2 is X.509 v3, the one that allows extensions.
    X509_set_version(c, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(c), serial);
    setTime(X509_getm_notBefore(c), from);
    setTime(X509_getm_notAfter(c), to);
    X509_set_pubkey(c, key);
    X509_NAME *name = X509_get_subject_name(c);
    X509_NAME_add_entry_by_txt(name, "C", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("BR"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("ICP-Brasil"), -1,
                               -1, 0);
    const QByteArray cnUtf8 = cn.toUtf8();
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char *>(cnUtf8.constData()),
                               -1, -1, 0);
    // A self-issued certificate repeats its own subject as issuer. The name is copied, and `name`
    // itself belongs to the certificate, so it is not freed here.
    X509_set_issuer_name(c, issuer ? X509_get_subject_name(issuer) : name);
    return c;
}

// Must be the last change to a certificate: whatever is altered afterwards no longer matches the
// signature. X509_sign returns the signature's size, hence the comparison with zero.
void sign(X509 *c, EVP_PKEY *issuerKey) { check(X509_sign(c, issuerKey, EVP_sha256()) > 0, "sign"); }

QString pem(X509 *c)
{
    BIO *b = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(b, c);
    char *data = nullptr;
    // The data belongs to the BIO and has no terminating null, so it is copied by length before
    // BIO_free.
    const long n = BIO_get_mem_data(b, &data);
    const QString out = QString::fromLatin1(data, int(n));
    BIO_free(b);
    return out;
}

// The authorities and keys of a run, kept beside the artifacts: every test
// process signs under the same root, so an outside checker confirms every
// signed artifact of the run against the one root written there.
QString arquivoDasAutoridades()
{
    return artifactDir(QStringLiteral("icp-brasil")) + QStringLiteral("/autoridades-de-teste.pem");
}

} // namespace

struct TestIcpBrasil::Data
{
    // One leaf key serves every end-entity certificate, so issuing another costs no RSA
    // generation.
    EVP_PKEY *rootKey = nullptr, *interKey = nullptr, *leafKey = nullptr;
    X509 *root = nullptr, *inter = nullptr;
    mutable std::mutex mutex;
    // Mutable because certificado() is const on the shared instance. Map nodes do not move when
    // others are inserted, so references handed out stay valid.
    mutable std::map<QString, TestCertificate> made;
    // Incremented before use: the first certificate gets 101, apart from the authorities' 1 and 2.
    mutable long serial = 100;
};

const TestIcpBrasil &TestIcpBrasil::instance()
{
    // Initialised once even when threads race here; if the constructor throws, the next call tries
    // again.
    static const TestIcpBrasil pki;
    return pki;
}

TestIcpBrasil::TestIcpBrasil() : d(new Data)
{
    // Legacy PKCS#12 files need RC2 and 3DES from the legacy provider.
    OSSL_PROVIDER_load(nullptr, "legacy");
    // Loading any provider explicitly turns off the automatic loading of the default one, so
    // without this line the ordinary algorithms would be gone.
    OSSL_PROVIDER_load(nullptr, "default");
    // Several processes of a run start at once: one makes the authorities,
    // the others wait for it and read them.
    const QString guardado = arquivoDasAutoridades();
    // Held from before the first read to the end of the constructor, and released by the
    // destructor if a check throws in between.
    QLockFile trava(guardado + QStringLiteral(".lock"));
    check(trava.lock(), "lock of the authorities");
    if (!carregar(readFile(guardado))) {
        gerar();
        // QSaveFile replaces the target only on commit(), so a process that dies midway leaves no
        // partial file for the next one.
        QSaveFile f(guardado);
        check(f.open(QIODevice::WriteOnly) && f.write(gravar()) >= 0 && f.commit(), "authorities file");
    }
    m_rootPem = pem(d->root);
    m_interPem = pem(d->inter);
    // The trust file is the same for every process of the run: it lies beside
    // the authorities, replaced whole under their lock, so no process reads it
    // half written and none leaves a folder of its own behind in /tmp.
    m_caFile = QFileInfo(guardado).absolutePath() + QStringLiteral("/icp-brasil-teste.pem");
    QSaveFile ca(m_caFile);
    const QByteArray cadeia = (m_rootPem + m_interPem).toLatin1();
    check(ca.open(QIODevice::WriteOnly) && ca.write(cadeia) == cadeia.size() && ca.commit(), "CA file");
    trava.unlock();
}

// Reads in the order gravar() writes: root, intermediate and leaf key, then the two certificates.
// The order must change in both together, since swapped keys would still parse.
bool TestIcpBrasil::carregar(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return false;
    BIO *b = BIO_new_mem_buf(bytes.constData(), int(bytes.size()));
    d->rootKey = PEM_read_bio_PrivateKey(b, nullptr, nullptr, nullptr);
    d->interKey = PEM_read_bio_PrivateKey(b, nullptr, nullptr, nullptr);
    d->leafKey = PEM_read_bio_PrivateKey(b, nullptr, nullptr, nullptr);
    d->root = PEM_read_bio_X509(b, nullptr, nullptr, nullptr);
    d->inter = PEM_read_bio_X509(b, nullptr, nullptr, nullptr);
    BIO_free(b);
    if (d->rootKey && d->interKey && d->leafKey && d->root && d->inter)
        return true;
    // An incomplete file counts as none: whatever was read is released and the pointers return to
    // null before gerar() fills them. The free functions accept null.
    EVP_PKEY_free(d->rootKey);
    EVP_PKEY_free(d->interKey);
    EVP_PKEY_free(d->leafKey);
    X509_free(d->root);
    X509_free(d->inter);
    d->rootKey = d->interKey = d->leafKey = nullptr;
    d->root = d->inter = nullptr;
    return false;
}

QByteArray TestIcpBrasil::gravar() const
{
    BIO *b = BIO_new(BIO_s_mem());
    // The null cipher writes the keys without a passphrase, which is why carregar() supplies none.
    for (EVP_PKEY *k : {d->rootKey, d->interKey, d->leafKey})
        check(PEM_write_bio_PrivateKey(b, k, nullptr, nullptr, 0, nullptr, nullptr) == 1, "key");
    for (X509 *c : {d->root, d->inter})
        check(PEM_write_bio_X509(b, c) == 1, "certificate");
    char *data = nullptr;
    const long n = BIO_get_mem_data(b, &data);
    const QByteArray out(data, int(n));
    BIO_free(b);
    return out;
}

void TestIcpBrasil::gerar()
{
    // Nothing compares a request's dates with this range: a certificate outside 2010 to 2045 is
    // still issued, but its authorities are not valid at that time.
    const QDateTime from(QDate(2010, 1, 1), QTime(0, 0), Qt::UTC), to(QDate(2045, 1, 1), QTime(0, 0), Qt::UTC);
    d->rootKey = newKey();
    d->interKey = newKey();
    d->leafKey = newKey();
    d->root = makeCert(d->rootKey, QStringLiteral("Autoridade Certificadora Raiz de Teste"), nullptr, d->rootKey,
                       from, to, 1);
    addExt(d->root, d->root, NID_basic_constraints, "critical,CA:TRUE");
    addExt(d->root, d->root, NID_key_usage, "critical,keyCertSign,cRLSign");
    addExt(d->root, d->root, NID_subject_key_identifier, "hash");
    sign(d->root, d->rootKey);
    d->inter = makeCert(d->interKey, QStringLiteral("AC Intermediaria de Teste"), d->root, d->rootKey, from, to, 2);
    // pathlen:0 lets the intermediate issue end-entity certificates but no working authority below
    // it: a certificate requested with `autoridade` fits the chain itself, while anything signed
    // under it would not.
    addExt(d->inter, d->root, NID_basic_constraints, "critical,CA:TRUE,pathlen:0");
    addExt(d->inter, d->root, NID_key_usage, "critical,keyCertSign,cRLSign");
    addExt(d->inter, d->root, NID_subject_key_identifier, "hash");
    addExt(d->inter, d->root, NID_authority_key_identifier, "keyid:always");
    sign(d->inter, d->rootKey);
}

void TestIcpBrasil::writeAuthorities(const QString &area) const
{
    writeArtifact(area, QStringLiteral("icp-raiz.pem"), m_rootPem.toLatin1());
    writeArtifact(area, QStringLiteral("icp-intermediaria.pem"), m_interPem.toLatin1());
}

QString TestIcpBrasil::writeSignedArtifact(const QString &area, const QString &name, const QByteArray &bytes) const
{
    writeAuthorities(area);
    return writeArtifact(area, name, bytes);
}

const TestCertificate &TestIcpBrasil::certificado(const Pedido &p) const
{
    const QDateTime fim = p.fim.isValid() ? p.fim : QDateTime(QDate::currentDate().addYears(1), QTime(0, 0), Qt::UTC);
    // The default request gives "11222333000181||LOJA TESTE LTDA|2015-01-01T00:00:00Z||0|0|1|0". A
    // default end stays empty in the key, so the same request still hits the cache after midnight.
    // A new field in Pedido must be added here, or differing requests would share one certificate.
    const QString key = QStringList{p.cnpj,
                                    p.cpf,
                                    p.nome,
                                    p.inicio.toString(Qt::ISODate),
                                    p.fim.isValid() ? fim.toString(Qt::ISODate) : QString(),
                                    QString::number(p.autoassinado),
                                    QString::number(p.autoridade),
                                    QString::number(p.assinaturaDigital),
                                    QString::number(p.legado)}
                            .join(u'|');
    // Held through the whole issue, so two threads with the same request get one certificate, and
    // the serial is advanced under it.
    std::lock_guard lock(d->mutex);
    if (auto it = d->made.find(key); it != d->made.end())
        return it->second;
    const QString id = p.cpf.isEmpty() ? p.cnpj : p.cpf;
    X509 *issuer = p.autoassinado ? nullptr : d->inter;
    // The certificate carries the leaf key, so signing itself means signing with that key.
    EVP_PKEY *issuerKey = p.autoassinado ? d->leafKey : d->interKey;
    X509 *c = makeCert(d->leafKey, p.nome + u':' + id, issuer, issuerKey, p.inicio, fim, ++d->serial);
    X509 *ctxIssuer = issuer ? issuer : c;
    addExt(c, ctxIssuer, NID_basic_constraints, p.autoridade ? "critical,CA:TRUE" : "critical,CA:FALSE");
    addExt(c, ctxIssuer, NID_key_usage,
           p.assinaturaDigital ? "critical,digitalSignature,nonRepudiation,keyEncipherment" : "critical,keyEncipherment");
    addExt(c, ctxIssuer, NID_ext_key_usage, "clientAuth,emailProtection");
    addExt(c, ctxIssuer, NID_subject_key_identifier, "hash");
    if (issuer)
        addExt(c, ctxIssuer, NID_authority_key_identifier, "keyid:always");
    // As the ICP-Brasil writes them: the responsible person's data and the
    // company's CNPJ for an e-CNPJ, the holder's data for an e-CPF.
    const QByteArray person = "01011980" + (p.cpf.isEmpty() ? QByteArray("12345678909") : p.cpf.toLatin1()) +
                              QByteArray(11, '0') + QByteArray(15, '0') + QByteArray(6, '0');
    // The person text has 8 + 11 + 11 + 15 + 6 = 51 characters. A comma separates entries in
    // OpenSSL's syntax, so the numbers put in here must contain none.
    QByteArray san = p.cpf.isEmpty()
                         ? "otherName:2.16.76.1.3.4;OCTETSTRING:" + person + ",otherName:2.16.76.1.3.3;OCTETSTRING:" +
                               p.cnpj.toLatin1()
                         : "otherName:2.16.76.1.3.1;OCTETSTRING:" + person;
    addExt(c, ctxIssuer, NID_subject_alt_name, san);
    sign(c, issuerKey);

    const QByteArray password = "senha-de-teste";
    // Zero leaves the choice of encryption to OpenSSL's defaults.
    const int keyPbe = p.legado ? NID_pbe_WithSHA1And3_Key_TripleDES_CBC : 0;
    const int certPbe = p.legado ? NID_pbe_WithSHA1And40BitRC2_CBC : 0;
    STACK_OF(X509) *chain = sk_X509_new_null();
    if (issuer)
        sk_X509_push(chain, issuer);
    PKCS12 *p12 = PKCS12_create(password.constData(), "certificado de teste", d->leafKey, c, chain, keyPbe, certPbe, 0,
                                0, 0);
    // Frees the stack alone; the intermediate in it still belongs to Data. The root is not in the
    // bundle, so a reader must get it elsewhere, as from caFile().
    sk_X509_free(chain);
    check(p12, "PKCS#12");
    unsigned char *der = nullptr;
    // With a null pointer, i2d allocates the buffer itself, to be released with OPENSSL_free.
    const int len = i2d_PKCS12(p12, &der);
    PKCS12_free(p12);
    TestCertificate out;
    out.pkcs12 = QByteArray(reinterpret_cast<const char *>(der), len);
    OPENSSL_free(der);
    out.password = password;
    // For an e-CPF this field carries the CPF.
    out.cnpj = id;
    X509_free(c);
    return d->made.emplace(key, out).first->second;
}

} // namespace vx::test
