/*
 * Judges a signer's certificate against a PEM file of authorities and reads the holder's CNPJ or
 * CPF from it. verificar decodes the DER, fills in the holder, picks the authorities file, gets an
 * OpenSSL store for it from storeFor and has OpenSSL build the chain as of the signing time, then
 * checks that the certificate is an end-entity one for digital signature. Stores live in a
 * process-wide cache guarded by a mutex and keyed by absolute path. Failures come back as
 * Portuguese text in the result, not as exceptions, and OpenSSL's error queue is cleared along the
 * way so that old errors do not surface in later calls.
 */
#include "fiscal/dfe/crypto/CadeiaICPBrasil.h"

#include "core/util/LibCrypto.h"
#include "core/util/Setting.h"

#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include <memory>

namespace vx::dfe {

using namespace Qt::StringLiterals;

const vx::Setting &SettingRaizesICPBrasil()
{
    static const vx::Setting s{.group = u"DFe"_s,
                               .key = u"RaizesICPBrasil"_s,
                               .label = u"Certificados das autoridades da ICP-Brasil (arquivo PEM)"_s,
                               .environment = "VENDRIX_ICPBRASIL_CA"};
    return s;
}

namespace {

// Keeps ASCII digits only, so punctuation, padding and zero bytes drop out: "12.345.678/0001-95"
// gives "12345678000195". Callers then judge the result by its length.
QString digitos(const QByteArray &b)
{
    QString out;
    for (char c : b)
        if (c >= '0' && c <= '9')
            out += QLatin1Char(c);
    return out;
}

// The value of an otherName may be encoded as any of several string types; those listed share the
// asn1_string member of the union. The bytes are copied, so the result outlives the certificate. A
// null value or another type gives an empty array, which the caller reads as no number.
QByteArray textoDoOtherName(const ASN1_TYPE *value)
{
    if (!value)
        return {};
    switch (value->type) {
    case V_ASN1_OCTET_STRING:
    case V_ASN1_PRINTABLESTRING:
    case V_ASN1_UTF8STRING:
    case V_ASN1_IA5STRING: {
        const ASN1_STRING *s = value->value.asn1_string;
        return QByteArray(reinterpret_cast<const char *>(libcrypto().ASN1_STRING_get0_data(s)),
                          libcrypto().ASN1_STRING_length(s));
    }
    default: return {};
    }
}

// The mutex guards the map and its entries. An entry with a null store has not been loaded
// successfully yet, so its date and size are not relied on.
struct StoreCache
{
    QMutex mutex;
    struct Entry
    {
        QDateTime modified;
        qint64 size = -1;
        X509_STORE *store = nullptr;
    };
    QHash<QString, Entry> stores;
};

StoreCache &storeCache()
{
    static StoreCache *c = new StoreCache; // lives as long as the process
    return *c;
}

// The trusted file, loaded once and again whenever it changes on disk.
X509_STORE *storeFor(const QString &file, QString &problem)
{
    const QFileInfo fi(file);
    if (!fi.isFile()) {
        problem = u"o arquivo das autoridades da ICP-Brasil não foi encontrado: %1"_s.arg(file);
        return nullptr;
    }
    StoreCache &c = storeCache();
    QMutexLocker lock(&c.mutex);
    const QString key = fi.absoluteFilePath();
    // Creates an empty entry on first use. The reference stays good because the lock is held and
    // nothing else is inserted before the function returns.
    auto &e = c.stores[key];
    // Date and size together stand for the file's content, so the usual call costs a file lookup
    // and no parsing.
    if (e.store && e.modified == fi.lastModified() && e.size == fi.size())
        return e.store;
    X509_STORE *store = libcrypto().X509_STORE_new();
    const QByteArray path = QFile::encodeName(key);
    // Loading must also leave at least one object in the store; an empty store would otherwise be
    // cached and reject every signer with a misleading reason.
    const bool loaded = store && libcrypto().X509_STORE_load_file(store, path.constData()) == 1 &&
                        tamanhoDaPilha(libcrypto().X509_STORE_get0_objects(store)) > 0;
    libcrypto().ERR_clear_error();
    // The cache entry is left untouched here, so the next call tries the file again. An older
    // store is not used in its place: the caller gets null and the problem text.
    if (!loaded) {
        libcrypto().X509_STORE_free(store);
        problem = u"o arquivo das autoridades da ICP-Brasil não contém certificados legíveis: %1"_s.arg(file);
        return nullptr;
    }
    // A store stays valid for whoever still holds it; the old one is kept.
    e = {fi.lastModified(), fi.size(), store};
    return store;
}

QString dataDe(const QDateTime &t) { return t.toString(u"dd/MM/yyyy HH:mm:ss"_s); }

// Turns OpenSSL's verification code into the user's message. `momento` must be the time given to
// the verification, since the expiry messages quote it as the signing date.
QString motivoDaCadeia(int error, const QDateTime &momento)
{
    switch (error) {
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
        return u"o certificado é autoassinado, não foi emitido por uma autoridade da ICP-Brasil"_s;
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
        return u"o certificado não foi emitido por uma autoridade confiável da ICP-Brasil"_s;
    case X509_V_ERR_CERT_HAS_EXPIRED:
        return u"o certificado (ou o de sua autoridade) estava vencido em %1, data da assinatura"_s.arg(dataDe(momento));
    case X509_V_ERR_CERT_NOT_YET_VALID:
        return u"o certificado (ou o de sua autoridade) ainda não era válido em %1, data da assinatura"_s.arg(
            dataDe(momento));
    case X509_V_ERR_CERT_SIGNATURE_FAILURE:
        return u"a assinatura da autoridade sobre o certificado é inválida"_s;
    case X509_V_ERR_INVALID_CA:
        return u"uma autoridade da cadeia não tem certificado de autoridade"_s;
    default: return u"o certificado não foi reconhecido pela cadeia da ICP-Brasil"_s;
    }
}

} // namespace

TitularICPBrasil titularICPBrasil(const void *x509)
{
    const X509 *cert = static_cast<const X509 *>(x509);
    TitularICPBrasil t;
    X509_NAME *name = libcrypto().X509_get_subject_name(cert);
    // -1 starts the search at the first entry; with several common names, the first one is taken.
    const int idx = libcrypto().X509_NAME_get_index_by_NID(name, NID_commonName, -1);
    if (idx >= 0) {
        const ASN1_STRING *s = libcrypto().X509_NAME_ENTRY_get_data(libcrypto().X509_NAME_get_entry(name, idx));
        t.nome = QString::fromUtf8(reinterpret_cast<const char *>(libcrypto().ASN1_STRING_get0_data(s)),
                                   libcrypto().ASN1_STRING_length(s));
    }
    // The decoded list is a new object owned here and freed after the loop. It is null when the
    // certificate has no such extension, hence the test in the loop condition.
    auto *names =
        static_cast<GENERAL_NAMES *>(libcrypto().X509_get_ext_d2i(cert, NID_subject_alt_name, nullptr, nullptr));
    for (int i = 0; names && i < tamanhoDaPilha(names); ++i) {
        const GENERAL_NAME *g = itemDaPilha<const GENERAL_NAME>(names, i);
        if (g->type != GEN_OTHERNAME)
            continue;
        char oid[64] = {};
        // The last argument asks for the dotted number instead of a name, which the comparisons
        // below depend on.
        libcrypto().OBJ_obj2txt(oid, sizeof oid, g->d.otherName->type_id, 1);
        const QByteArray value = textoDoOtherName(g->d.otherName->value);
        if (qstrcmp(oid, "2.16.76.1.3.3") == 0) {
            const QString d = digitos(value);
            if (d.size() == 14)
                t.cnpj = d;
        } else if (qstrcmp(oid, "2.16.76.1.3.1") == 0 && value.size() >= 19) {
            // Skips the first 8 bytes and takes the next 11, indexes 8 to 18, hence the minimum
            // size of 19. A field filled with zeros counts as no CPF, which leaves the common name
            // fallback open.
            const QString d = digitos(value.mid(8, 11));
            if (d.size() == 11 && d != QString(11, u'0'))
                t.cpf = d;
        }
    }
    libcrypto().GENERAL_NAMES_free(names);
    // Used only when subjectAltName gave neither number. "EMPRESA:12345678000195" gives 14 digits
    // and so a CNPJ; 11 digits give a CPF; any other length leaves both empty.
    if (t.cnpj.isEmpty() && t.cpf.isEmpty()) {
        const qsizetype colon = t.nome.lastIndexOf(u':');
        const QString d = colon < 0 ? QString() : digitos(t.nome.mid(colon + 1).toLatin1());
        if (d.size() == 14)
            t.cnpj = d;
        else if (d.size() == 11)
            t.cpf = d;
    }
    return t;
}

const QString CadeiaICPBrasil::OndeConfigurar =
    u"Informe o arquivo em Cadastros › Empresas - Filiais, aba Dados Fiscais, campo \"Autoridades ICP-Brasil\"."_s;

// An empty `arquivo` is reported as not configured; the setting is not consulted for a
// replacement, so callers wanting that pass the result of arquivoEfetivo. A good file is loaded
// into the cache as a side effect.
QString CadeiaICPBrasil::problemaDoArquivo(const QString &arquivo)
{
    if (arquivo.trimmed().isEmpty())
        return u"o arquivo das autoridades da ICP-Brasil não está configurado (%1). %2"_s.arg(
            SettingRaizesICPBrasil().name(), OndeConfigurar);
    QString problema;
    if (!storeFor(arquivo.trimmed(), problema))
        return problema + u". "_s + OndeConfigurar;
    return {};
}

QString CadeiaICPBrasil::arquivoEfetivo(const QString &arquivoRaizes)
{
    return arquivoRaizes.trimmed().isEmpty() ? SettingRaizesICPBrasil().text().trimmed() : arquivoRaizes.trimmed();
}

CadeiaICPBrasil::Resultado CadeiaICPBrasil::verificar(const QByteArray &certificadoDer, const QDateTime &momento,
                                                      const QString &arquivoRaizes)
{
    Resultado r;
    const unsigned char *p = reinterpret_cast<const unsigned char *>(certificadoDer.constData());
    std::unique_ptr<X509, decltype(&X509_free)> cert(libcrypto().d2i_X509(nullptr, &p, long(certificadoDer.size())),
                                                     libcrypto().X509_free);
    libcrypto().ERR_clear_error();
    // d2i_X509 moves p past what it read, so p must end exactly at the end of the input; bytes
    // after the certificate make it unreadable.
    if (!cert || p != reinterpret_cast<const unsigned char *>(certificadoDer.constData()) + certificadoDer.size()) {
        r.mensagem = u"o certificado da assinatura não pôde ser lido"_s;
        return r;
    }
    // Filled before the checks, so a rejected result still tells whose certificate it was.
    r.titular = titularICPBrasil(cert.get());
    if (!momento.isValid()) {
        r.mensagem = u"sem a data da assinatura não é possível saber se o certificado era válido"_s;
        return r;
    }
    const QString file = arquivoEfetivo(arquivoRaizes);
    if (file.isEmpty()) {
        r.mensagem = problemaDoArquivo(file);
        return r;
    }
    QString problem;
    X509_STORE *store = storeFor(file, problem);
    if (!store) {
        r.mensagem = problem + u". "_s + OndeConfigurar;
        return r;
    }
    // Declared after cert, so it is destroyed first: the context refers to the certificate. The
    // store belongs to the cache and is not freed here.
    std::unique_ptr<X509_STORE_CTX, decltype(&X509_STORE_CTX_free)> ctx(libcrypto().X509_STORE_CTX_new(),
                                                                        libcrypto().X509_STORE_CTX_free);
    // The null last argument means no extra certificates are offered, so intermediate authorities
    // have to be in the store as well.
    if (!ctx || libcrypto().X509_STORE_CTX_init(ctx.get(), store, cert.get(), nullptr) != 1) {
        r.mensagem = u"não foi possível verificar a cadeia do certificado"_s;
        libcrypto().ERR_clear_error();
        return r;
    }
    // Validity is judged at the signing time, not now: a document signed in 2020 still verifies
    // after its certificate expired in 2021. Must come before X509_verify_cert.
    libcrypto().X509_STORE_CTX_set_time(ctx.get(), 0, time_t(momento.toSecsSinceEpoch()));
    const int ok = libcrypto().X509_verify_cert(ctx.get());
    const int error = libcrypto().X509_STORE_CTX_get_error(ctx.get());
    libcrypto().ERR_clear_error();
    if (ok != 1) {
        r.mensagem = motivoDaCadeia(error, momento);
        r.detalhe = QString::fromLatin1(libcrypto().X509_verify_cert_error_string(error));
        return r;
    }
    // basicConstraints itself: X509_check_ca also weighs the key usage.
    if (libcrypto().X509_get_extension_flags(cert.get()) & EXFLAG_CA) {
        r.mensagem = u"o certificado é de uma autoridade certificadora, não de quem assina documentos"_s;
        return r;
    }
    const uint32_t usage = libcrypto().X509_get_key_usage(cert.get());
    // UINT32_MAX is OpenSSL's answer when the certificate has no key usage extension. It has every
    // bit set, so without the first test such a certificate would pass the mask.
    if (usage == UINT32_MAX || !(usage & KU_DIGITAL_SIGNATURE)) {
        r.mensagem = u"o certificado não é de assinatura digital"_s;
        return r;
    }
    r.valido = true;
    return r;
}

} // namespace vx::dfe
