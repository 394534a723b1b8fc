#include "fiscal/dfe/crypto/AssinadorXml.h"

#include "core/util/LibCrypto.h"
#include "fiscal/dfe/crypto/LibXmlSec.h"
#include "core/util/Error.h"

#include "fiscal/dfe/Errors.h"
#include "fiscal/dfe/crypto/Certificado.h"
#include "fiscal/dfe/crypto/FormaCanonica.h"
#include "fiscal/dfe/xml/Signature.h"
#include "fiscal/dfe/xml/XmlDocument.h"

#include <libxml/tree.h>
#include <libxml/valid.h>

#include <mutex>
#include <optional>
#include <vector>

namespace vx::dfe {

using namespace Qt::StringLiterals;

namespace {

const xmlChar *X(const char *s) { return reinterpret_cast<const xmlChar *>(s); }

constexpr const char *kXPathFilter = "http://www.w3.org/TR/1999/REC-xpath-19991116";
// here() is the XPath element; its nearest Signature ancestor's parent is the
// element the signature was made in.
constexpr const char *kDoElementoDaAssinatura =
    "count(ancestor-or-self::node()|here()/ancestor::*[local-name()='Signature'][1]/..)"
    "=count(ancestor-or-self::node())";

void silentErrors(const char *, int, const char *, const char *, const char *, int, const char *) {}
void printErrors(const char *file, int line, const char *func, const char *obj, const char *subj, int reason,
                 const char *msg)
{
    fprintf(stderr, "xmlsec: %s:%d %s obj=%s subj=%s reason=%d %s\n", file, line, func, obj ? obj : "",
            subj ? subj : "", reason, msg ? msg : "");
}

const LibXmlSec &ensureXmlSec()
{
    const LibXmlSec *carregada = nullptr;
    try {
        carregada = &libxmlsec();
    } catch (const vx::Error &e) {
        throw EVIVoDFeException(e.message());
    }
    const LibXmlSec &xs = *carregada;
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [&xs] {
        ensureLibXml();
        ok = xs.xmlSecInit() >= 0 && xs.xmlSecCheckVersion() == 1 && xs.xmlSecCryptoAppInit(nullptr) >= 0 &&
             xs.xmlSecCryptoInit() >= 0;
        // Base64 values on one line: the tax authorities refuse line breaks.
        xs.xmlSecBase64SetDefaultLineSize(1 << 24);
        xs.xmlSecErrorsSetCallback(qEnvironmentVariableIsEmpty("VX_XMLSEC_DEBUG") ? silentErrors : printErrors);
    });
    if (!ok)
        throw EVIVoDFeException(u"Não foi possível iniciar a biblioteca de assinatura digital (xmlsec)."_s);
    return xs;
}

void registerId(xmlDocPtr doc, xmlNodePtr element, const QByteArray &nome = QByteArrayLiteral("Id"))
{
    xmlAttrPtr attr = xmlHasProp(element, X(nome.constData()));
    if (!attr)
        throw EVIVoDFeException(u"Elemento a assinar sem atributo %1."_s.arg(QString::fromUtf8(nome)));
    xmlChar *value = xmlNodeListGetString(doc, attr->children, 1);
    if (!xmlGetID(doc, value))
        xmlAddID(nullptr, doc, value, attr);
    xmlFree(value);
}

// Only what the authorities' form needs reaches xmlsec: its references
// stay inside the document, its key comes from the X509 certificate alone
// (no KeyValue, no RetrievalMethod, no encrypted key), and only the
// transforms of the form may run.
bool configurarVerificacao(const LibXmlSec &xs, xmlSecDSigCtxPtr ctx)
{
    // The certificate comes from the document itself; whether it belongs to
    // the issuer and to a trusted chain is checked by the caller.
    ctx->keyInfoReadCtx.flags |= XMLSEC_KEYINFO_FLAGS_X509DATA_DONT_VERIFY_CERTS;
    ctx->enabledReferenceUris = xmlSecTransformUriTypeSameDocument;
    ctx->transformCtx.enabledUris = xmlSecTransformUriTypeSameDocument;
    ctx->keyInfoReadCtx.maxRetrievalMethodLevel = 0;
    ctx->keyInfoReadCtx.maxEncryptedKeyLevel = 0;
    ctx->keyInfoReadCtx.retrievalMethodCtx.enabledUris = xmlSecTransformUriTypeNone;
    return xs.xmlSecPtrListAdd(&ctx->keyInfoReadCtx.enabledKeyData, BAD_CAST xs.xmlSecOpenSSLKeyDataX509Id) >= 0 &&
           xs.xmlSecDSigCtxEnableReferenceTransform(ctx, xs.xmlSecTransformEnvelopedId) >= 0 &&
           xs.xmlSecDSigCtxEnableReferenceTransform(ctx, xs.xmlSecTransformInclC14NId) >= 0 &&
           xs.xmlSecDSigCtxEnableReferenceTransform(ctx, xs.xmlSecOpenSSLTransformSha1Id) >= 0 &&
           xs.xmlSecDSigCtxEnableSignatureTransform(ctx, xs.xmlSecTransformInclC14NId) >= 0 &&
           xs.xmlSecDSigCtxEnableSignatureTransform(ctx, xs.xmlSecOpenSSLTransformRsaSha1Id) >= 0;
}

// The signed element's subtree, the Signature's left out (the
// enveloped-signature transform): what the Reference to its Id selects.
struct Subarvore
{
    xmlNodePtr raiz;
    xmlNodePtr fora;
};

int resumirSaida(void *contexto, const char *bytes, int tamanho)
{
    const bool ok = libcrypto().EVP_DigestUpdate(static_cast<EVP_MD_CTX *>(contexto), bytes, size_t(tamanho)) == 1;
    return ok ? tamanho : -1;
}

// The Canonical XML 1.0 form (no comments) of the subtree fed into the
// digest: written straight from the tree when it has a fiscal document's
// plain form, else by libxml2 as it goes, without a copy of the text.
bool resumirCanonico(xmlDocPtr doc, const Subarvore &nos, EVP_MD_CTX *md)
{
    if (const std::optional<QByteArray> direta = FormaCanonicaDireta(nos.raiz, nos.fora))
        return libcrypto().EVP_DigestUpdate(md, direta->constData(), size_t(direta->size())) == 1;
    xmlOutputBufferPtr saida = xmlOutputBufferCreateIO(resumirSaida, nullptr, md, nullptr);
    if (!saida)
        return false;
    const bool ok = EscreverFormaCanonicaLibxml2(doc, nos.raiz, nos.fora, saida);
    return xmlOutputBufferClose(saida) >= 0 && ok;
}

struct LiberarMd
{
    void operator()(EVP_MD_CTX *c) const { libcrypto().EVP_MD_CTX_free(c); }
};

// The SHA-1 digest of the subtree's canonical form.
std::optional<QByteArray> sha1Canonico(xmlDocPtr doc, const Subarvore &nos)
{
    std::unique_ptr<EVP_MD_CTX, LiberarMd> md(libcrypto().EVP_MD_CTX_new());
    unsigned char resumo[EVP_MAX_MD_SIZE];
    unsigned int tamanho = 0;
    if (!md || libcrypto().EVP_DigestInit_ex(md.get(), libcrypto().EVP_sha1(), nullptr) != 1 ||
        !resumirCanonico(doc, nos, md.get()) || libcrypto().EVP_DigestFinal_ex(md.get(), resumo, &tamanho) != 1)
        return std::nullopt;
    return QByteArray(reinterpret_cast<const char *>(resumo), int(tamanho));
}

// RSA-SHA1 (PKCS #1 v1.5) over the canonical form of SignedInfo.
std::optional<QByteArray> assinarCanonico(xmlDocPtr doc, const Subarvore &nos, EVP_PKEY *chave)
{
    if (libcrypto().EVP_PKEY_get_base_id(chave) != EVP_PKEY_RSA)
        return std::nullopt;
    std::unique_ptr<EVP_MD_CTX, LiberarMd> md(libcrypto().EVP_MD_CTX_new());
    if (!md || libcrypto().EVP_DigestSignInit(md.get(), nullptr, libcrypto().EVP_sha1(), nullptr, chave) != 1 ||
        !resumirCanonico(doc, nos, md.get()))
        return std::nullopt;
    size_t tamanho = 0;
    if (libcrypto().EVP_DigestSignFinal(md.get(), nullptr, &tamanho) != 1)
        return std::nullopt;
    QByteArray assinatura(qsizetype(tamanho), Qt::Uninitialized);
    if (libcrypto().EVP_DigestSignFinal(md.get(), reinterpret_cast<unsigned char *>(assinatura.data()), &tamanho) != 1)
        return std::nullopt;
    assinatura.truncate(qsizetype(tamanho));
    return assinatura;
}

void preencher(xmlNodePtr no, const QByteArray &base64)
{
    xmlNodeSetContentLen(no, X(base64.constData()), int(base64.size()));
}

xmlNodePtr child(xmlNodePtr parent, xmlNsPtr ns, const char *name, const char *algorithm = nullptr)
{
    xmlNodePtr n = xmlNewChild(parent, ns, X(name), nullptr);
    if (algorithm)
        xmlSetProp(n, X("Algorithm"), X(algorithm));
    return n;
}

} // namespace

TVIVoXmlNode *AssinadorXml::assinar(TVIVoXmlDocument &doc, TVIVoXmlNode *assinado, TVIVoXmlNode *destino,
                                    const CertificadoA1 &certificado)
{
    return assinar(doc, assinado, destino, certificado, Opcoes{});
}

TVIVoXmlNode *AssinadorXml::assinar(TVIVoXmlDocument &doc, TVIVoXmlNode *assinado, TVIVoXmlNode *destino,
                                    const CertificadoA1 &certificado, const Opcoes &opcoes)
{
    const LibXmlSec &xs = ensureXmlSec();
    xmlDocPtr d = doc.handle();
    xmlNodePtr target = assinado->handle();
    const QByteArray atributo = opcoes.atributoId.toUtf8();
    const bool temId = xmlHasProp(target, X(atributo.constData())) != nullptr;
    const bool semId = opcoes.semIdAssinaODocumento || opcoes.semIdAssinaOProprioElemento;
    if (temId || !semId)
        registerId(d, target, atributo);
    const QByteArray id = temId ? assinado->Attribute(opcoes.atributoId).toUtf8() : QByteArray();

    xmlNodePtr sig = xmlNewDocNode(d, nullptr, X("Signature"), nullptr);
    xmlNsPtr ns = xmlNewNs(sig, X(XmlDSig::Namespace), nullptr);
    xmlSetNs(sig, ns);
    if (!opcoes.idDaAssinatura.isEmpty())
        xmlSetProp(sig, X("Id"), X(opcoes.idDaAssinatura.toUtf8().constData()));
    xmlNodePtr signedInfo = child(sig, ns, "SignedInfo");
    child(signedInfo, ns, "CanonicalizationMethod", XmlDSig::C14N);
    child(signedInfo, ns, "SignatureMethod", XmlDSig::RsaSha1);
    xmlNodePtr ref = child(signedInfo, ns, "Reference");
    xmlSetProp(ref, X("URI"), X(temId ? ("#" + id).constData() : ""));
    xmlNodePtr transforms = child(ref, ns, "Transforms");
    child(transforms, ns, "Transform", XmlDSig::Enveloped);
    if (!temId && opcoes.semIdAssinaOProprioElemento) {
        // Every node whose ancestors (or itself) include the Signature's parent.
        xmlNodePtr filtro = child(transforms, ns, "Transform", kXPathFilter);
        xmlNewTextChild(filtro, ns, X("XPath"), X(kDoElementoDaAssinatura));
    }
    child(transforms, ns, "Transform", XmlDSig::C14N);
    child(ref, ns, "DigestMethod", XmlDSig::Sha1);
    xmlNodePtr digestValue = child(ref, ns, "DigestValue");
    xmlNodePtr signatureValue = child(sig, ns, "SignatureValue");
    xmlNodePtr keyInfo = child(sig, ns, "KeyInfo");
    xmlNodePtr x509Data = child(keyInfo, ns, "X509Data");
    xmlNodePtr x509Certificate = child(x509Data, ns, "X509Certificate");
    xmlAddChild(destino->handle(), sig);
    // Nothing outside the Signature is touched before it is wrapped, so a
    // refusal takes it out and leaves the tree as it was.
    auto recusar = [&](const QString &etapa) {
        xmlUnlinkNode(sig);
        xmlFreeNode(sig);
        throw EVIVoDFeException(u"Erro ao assinar o documento."_s, etapa);
    };

    if (temId && !opcoes.semIdAssinaOProprioElemento) {
        // The authorities' form over an element of the tree in hand: its
        // canonical form goes straight into the digest, and SignedInfo's
        // into the signature, with no node set built to select them (what
        // xmlsec spends most of a large document on). The bytes are those
        // xmlsec writes: the same canonicalisation, a deterministic RSA.
        const std::optional<QByteArray> resumo = sha1Canonico(d, {target, sig});
        if (!resumo)
            recusar(u"assinatura"_s);
        preencher(digestValue, resumo->toBase64());
        const QByteArray certificado64 = certificado.certificadoBase64().toLatin1();
        if (certificado64.isEmpty())
            recusar(u"certificado"_s);
        const std::optional<QByteArray> valor =
            assinarCanonico(d, {signedInfo, nullptr}, static_cast<EVP_PKEY *>(certificado.chavePrivada()));
        if (!valor)
            recusar(u"chave"_s);
        preencher(signatureValue, valor->toBase64());
        preencher(x509Certificate, certificado64);
        return destino->wrapLinkedChild(sig);
    }

    EVP_PKEY *pkey = static_cast<EVP_PKEY *>(certificado.chavePrivada());
    X509 *cert = static_cast<X509 *>(certificado.certificado());
    libcrypto().EVP_PKEY_up_ref(pkey);
    xmlSecKeyDataPtr keyData = xs.xmlSecOpenSSLEvpKeyAdopt(pkey);
    xmlSecKeyPtr key = keyData ? xs.xmlSecKeyCreate() : nullptr;
    QString stage = u"chave"_s;
    bool ok = key && xs.xmlSecKeySetValue(key, keyData) >= 0;
    if (!ok && keyData && !key)
        xs.xmlSecKeyDataDestroy(keyData);
    if (ok) {
        stage = u"certificado"_s;
        xmlSecKeyDataPtr x509 = xs.xmlSecKeyEnsureData(key, xs.xmlSecOpenSSLKeyDataX509Id);
        ok = x509 && xs.xmlSecOpenSSLKeyDataX509AdoptCert(x509, libcrypto().X509_dup(cert)) >= 0 &&
             xs.xmlSecOpenSSLKeyDataX509AdoptKeyCert(x509, libcrypto().X509_dup(cert)) >= 0;
    }
    xmlSecDSigCtxPtr ctx = ok ? xs.xmlSecDSigCtxCreate(nullptr) : nullptr;
    if (ctx) {
        stage = u"assinatura"_s;
        ctx->signKey = key;
        key = nullptr;
        ok = xs.xmlSecDSigCtxSign(ctx, sig) >= 0;
        xs.xmlSecDSigCtxDestroy(ctx);
    } else {
        ok = false;
    }
    if (key)
        xs.xmlSecKeyDestroy(key);
    if (!ok)
        recusar(stage);
    // xmlsec frames the certificate with line breaks; the tax authorities
    // refuse whitespace inside the values, so the Base64 goes on one line.
    for (xmlNodePtr n : {xs.xmlSecFindNode(sig, X("X509Certificate"), X(XmlDSig::Namespace)),
                         xs.xmlSecFindNode(sig, X("SignatureValue"), X(XmlDSig::Namespace)),
                         xs.xmlSecFindNode(sig, X("DigestValue"), X(XmlDSig::Namespace))}) {
        if (!n)
            continue;
        xmlChar *c = xmlNodeGetContent(n);
        QByteArray text(reinterpret_cast<const char *>(c));
        xmlFree(c);
        text = text.simplified().replace(' ', "");
        xmlNodeSetContent(n, X(text.constData()));
    }
    // xmlsec changed nothing but the Signature it filled in.
    return destino->wrapLinkedChild(sig);
}

namespace {

bool dsig(const xmlNode *n, const char *name)
{
    return n && n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, X(name)) && n->ns &&
           xmlStrEqual(n->ns->href, X(XmlDSig::Namespace));
}

bool blank(const xmlNode *n)
{
    if (n->type != XML_TEXT_NODE)
        return false;
    for (const xmlChar *c = n->content; c && *c; ++c)
        if (!strchr(" \t\r\n", *c))
            return false;
    return true;
}

// The element children, in order; null when anything but whitespace and
// elements sits between them (text, a comment, an instruction, CDATA).
std::optional<std::vector<const xmlNode *>> elementos(const xmlNode *parent)
{
    std::vector<const xmlNode *> out;
    for (const xmlNode *c = parent->children; c; c = c->next) {
        if (c->type == XML_ELEMENT_NODE)
            out.push_back(c);
        else if (!blank(c))
            return std::nullopt;
    }
    return out;
}

// Only the named attributes (no namespace) may be present.
bool soAtributos(const xmlNode *n, std::initializer_list<const char *> allowed)
{
    for (const xmlAttr *a = n->properties; a; a = a->next) {
        bool ok = !a->ns;
        if (ok) {
            ok = false;
            for (const char *name : allowed)
                ok = ok || xmlStrEqual(a->name, X(name));
        }
        if (!ok)
            return false;
    }
    return true;
}

QString atributo(const xmlNode *n, const char *name)
{
    xmlChar *v = xmlGetNoNsProp(n, X(name));
    const QString s = v ? QString::fromUtf8(reinterpret_cast<const char *>(v)) : QString();
    xmlFree(v);
    return s;
}

// An element with just text inside (a Base64 value).
bool soTexto(const xmlNode *n)
{
    for (const xmlNode *c = n->children; c; c = c->next)
        if (c->type != XML_TEXT_NODE)
            return false;
    return true;
}

// An empty method element with exactly the given algorithm.
bool metodo(const xmlNode *n, const char *name, const char *algorithm)
{
    return dsig(n, name) && soAtributos(n, {"Algorithm"}) && atributo(n, "Algorithm") == QLatin1String(algorithm) &&
           !n->children;
}

} // namespace

QString AssinadorXml::verificarForma(const _xmlNode *sig, const QString &id)
{
    const QString base = u"Assinatura fora da forma aceita pelas autoridades fiscais: "_s;
    if (!dsig(sig, "Signature") || !soAtributos(sig, {"Id"}))
        return base + u"o elemento Signature deve ser do namespace da assinatura digital XML"_s;
    const auto top = elementos(sig);
    if (!top || top->size() != 3 || !dsig((*top)[0], "SignedInfo") || !dsig((*top)[1], "SignatureValue") ||
        !dsig((*top)[2], "KeyInfo"))
        return base + u"Signature deve conter exatamente SignedInfo, SignatureValue e KeyInfo"_s;
    const xmlNode *signedInfo = (*top)[0], *value = (*top)[1], *keyInfo = (*top)[2];
    const auto si = elementos(signedInfo);
    if (!soAtributos(signedInfo, {"Id"}) || !si || si->size() != 3 || !dsig((*si)[2], "Reference"))
        return base + u"SignedInfo deve conter exatamente CanonicalizationMethod, SignatureMethod e uma Reference"_s;
    if (!metodo((*si)[0], "CanonicalizationMethod", XmlDSig::C14N))
        return base + u"a canonicalização deve ser a Canonical XML 1.0"_s;
    if (!metodo((*si)[1], "SignatureMethod", XmlDSig::RsaSha1))
        return base + u"o algoritmo de assinatura deve ser o RSA-SHA1"_s;
    const xmlNode *ref = (*si)[2];
    if (!soAtributos(ref, {"URI", "Id"}) || atributo(ref, "URI") != u'#' + id)
        return base + u"a Reference deve apontar para o Id do grupo assinado (#%1) e para nada mais"_s.arg(id);
    const auto re = elementos(ref);
    if (!re || re->size() != 3 || !dsig((*re)[0], "Transforms") || !dsig((*re)[2], "DigestValue") ||
        !soAtributos((*re)[2], {}) || !soTexto((*re)[2]))
        return base + u"a Reference deve conter exatamente Transforms, DigestMethod e DigestValue"_s;
    if (!metodo((*re)[1], "DigestMethod", XmlDSig::Sha1))
        return base + u"o resumo da Reference deve ser o SHA-1"_s;
    const auto tr = elementos((*re)[0]);
    if (!soAtributos((*re)[0], {}) || !tr || tr->size() != 2 || !metodo((*tr)[0], "Transform", XmlDSig::Enveloped) ||
        !metodo((*tr)[1], "Transform", XmlDSig::C14N))
        return base + u"as transformações devem ser exatamente enveloped-signature e Canonical XML 1.0"_s;
    if (!soAtributos(value, {"Id"}) || !soTexto(value))
        return base + u"SignatureValue deve conter apenas o valor da assinatura"_s;
    const auto ki = elementos(keyInfo);
    const auto xd = ki && ki->size() == 1 && dsig((*ki)[0], "X509Data") ? elementos((*ki)[0]) : std::nullopt;
    if (!soAtributos(keyInfo, {"Id"}) || !xd || !soAtributos((*ki)[0], {}) || xd->size() != 1 ||
        !dsig((*xd)[0], "X509Certificate") || !soAtributos((*xd)[0], {}) || !soTexto((*xd)[0]))
        return base + u"KeyInfo deve conter apenas X509Data com um X509Certificate"_s;
    return {};
}

namespace {

struct LiberarX509
{
    void operator()(X509 *c) const { libcrypto().X509_free(c); }
};

int acrescentar(void *contexto, const char *bytes, int tamanho)
{
    static_cast<QByteArray *>(contexto)->append(bytes, tamanho);
    return tamanho;
}

// The canonical form of the subtree as bytes (SignedInfo: a few hundred).
std::optional<QByteArray> canonico(xmlDocPtr doc, const Subarvore &nos)
{
    if (std::optional<QByteArray> direta = FormaCanonicaDireta(nos.raiz, nos.fora))
        return direta;
    QByteArray bytes;
    xmlOutputBufferPtr saida = xmlOutputBufferCreateIO(acrescentar, nullptr, &bytes, nullptr);
    if (!saida)
        return std::nullopt;
    const bool ok = EscreverFormaCanonicaLibxml2(doc, nos.raiz, nos.fora, saida);
    if (xmlOutputBufferClose(saida) < 0 || !ok)
        return std::nullopt;
    return bytes;
}

// The Base64 value of an element of the signature, blanks between its
// characters allowed (as xmlsec reads it); nothing when it is not Base64.
std::optional<QByteArray> base64DoElemento(const xmlNode *n)
{
    xmlChar *c = xmlNodeGetContent(n);
    QByteArray texto(reinterpret_cast<const char *>(c));
    xmlFree(c);
    texto.replace(' ', "").replace('\t', "").replace('\n', "").replace('\r', "");
    auto r = QByteArray::fromBase64Encoding(texto, QByteArray::AbortOnBase64DecodingErrors);
    if (!r || r.decoded.isEmpty())
        return std::nullopt;
    return std::move(r.decoded);
}

const xmlNode *filhoDsig(const xmlNode *pai, const char *nome)
{
    for (const xmlNode *c = pai ? pai->children : nullptr; c; c = c->next)
        if (dsig(c, nome))
            return c;
    return nullptr;
}

// A signature already known to be in the authorities' form, verified as
// xmlsec verifies it there, on the element its reference resolves to (the
// document's ID). The canonical forms are written straight from the tree,
// where xmlsec would build a node set of the whole document and test every
// node against it, and no key manager is made (xmlsec's loads the system's
// whole trust store, which the caller's chain check does not use): on a
// large invoice nearly all of the verification. Nothing when a value cannot
// be read this way (no such ID, a Base64 or certificate that does not
// decode, a key that is not RSA): xmlsec then judges the signature itself.
std::optional<bool> verificarNaForma(xmlDocPtr doc, xmlNodePtr sig, const QString &id)
{
    const QByteArray idUtf8 = id.toUtf8();
    xmlAttrPtr atributoId = xmlGetID(doc, X(idUtf8.constData()));
    xmlNodePtr alvo = atributoId ? atributoId->parent : nullptr;
    if (!alvo || alvo->type != XML_ELEMENT_NODE)
        return std::nullopt;
    const xmlNode *signedInfo = filhoDsig(sig, "SignedInfo");
    const xmlNode *ref = filhoDsig(signedInfo, "Reference");
    const xmlNode *digestValue = filhoDsig(ref, "DigestValue");
    const xmlNode *x509 = filhoDsig(filhoDsig(filhoDsig(sig, "KeyInfo"), "X509Data"), "X509Certificate");
    const xmlNode *valor = filhoDsig(sig, "SignatureValue");
    if (!signedInfo || !digestValue || !x509 || !valor)
        return std::nullopt;
    const std::optional<QByteArray> esperado = base64DoElemento(digestValue);
    const std::optional<QByteArray> assinatura = base64DoElemento(valor);
    const std::optional<QByteArray> der = base64DoElemento(x509);
    if (!esperado || !assinatura || !der)
        return std::nullopt;
    const auto *p = reinterpret_cast<const unsigned char *>(der->constData());
    std::unique_ptr<X509, LiberarX509> certificado(libcrypto().d2i_X509(nullptr, &p, long(der->size())));
    EVP_PKEY *chave = certificado ? libcrypto().X509_get0_pubkey(certificado.get()) : nullptr;
    if (!chave || libcrypto().EVP_PKEY_get_base_id(chave) != EVP_PKEY_RSA)
        return std::nullopt;

    const std::optional<QByteArray> resumo = sha1Canonico(doc, {alvo, sig});
    const std::optional<QByteArray> info = canonico(doc, {const_cast<xmlNodePtr>(signedInfo), nullptr});
    if (!resumo || !info)
        return std::nullopt;
    if (*resumo != *esperado)
        return false;
    std::unique_ptr<EVP_MD_CTX, LiberarMd> md(libcrypto().EVP_MD_CTX_new());
    if (!md || libcrypto().EVP_DigestVerifyInit(md.get(), nullptr, libcrypto().EVP_sha1(), nullptr, chave) != 1)
        return std::nullopt;
    const auto *valorAssinado = reinterpret_cast<const unsigned char *>(assinatura->constData());
    const auto *assinado = reinterpret_cast<const unsigned char *>(info->constData());
    const int rc = libcrypto().EVP_DigestVerify(md.get(), valorAssinado, size_t(assinatura->size()), assinado,
                                                size_t(info->size()));
    libcrypto().ERR_clear_error();
    return rc == 1;
}

} // namespace

namespace {

const char *const kAlterada = "Assinatura digital inválida: o documento foi alterado depois de assinado.";

// The Reference's URI without "#" into `v`, and the Id of every element
// named `elementoComId` registered, so that the reference resolves. False
// (with the message) when the signature has no Reference.
bool prepararVerificacao(const LibXmlSec &xs, xmlDocPtr doc, xmlNodePtr assinatura, const QString &elementoComId,
                         AssinadorXml::Verificacao &v)
{
    xmlNodePtr ref = xs.xmlSecFindNode(assinatura, X("Reference"), X(XmlDSig::Namespace));
    if (!ref) {
        v.mensagem = u"Assinatura sem Reference."_s;
        return false;
    }
    xmlChar *uri = xmlGetProp(ref, X("URI"));
    v.referencia = uri ? QString::fromUtf8(reinterpret_cast<const char *>(uri)) : QString();
    xmlFree(uri);
    if (v.referencia.startsWith(u'#'))
        v.referencia.remove(0, 1);
    const QByteArray name = elementoComId.toUtf8();
    std::function<void(xmlNodePtr)> walk = [&](xmlNodePtr n) {
        for (; n; n = n->next) {
            if (n->type == XML_ELEMENT_NODE) {
                if (xmlStrEqual(n->name, X(name.constData())) && xmlHasProp(n, X("Id")))
                    registerId(doc, n);
                walk(n->children);
            }
        }
    };
    walk(xmlDocGetRootElement(doc));
    return true;
}

void verificarPeloXmlsec(const LibXmlSec &xs, xmlNodePtr assinatura, AssinadorXml::Verificacao &v)
{
    xmlSecKeysMngrPtr mngr = xs.xmlSecKeysMngrCreate();
    if (!mngr || xs.xmlSecCryptoAppDefaultKeysMngrInit(mngr) < 0) {
        if (mngr)
            xs.xmlSecKeysMngrDestroy(mngr);
        v.mensagem = u"Não foi possível iniciar a verificação da assinatura."_s;
        return;
    }
    xmlSecDSigCtxPtr ctx = xs.xmlSecDSigCtxCreate(mngr);
    const bool configured = ctx && configurarVerificacao(xs, ctx);
    if (!configured) {
        if (ctx)
            xs.xmlSecDSigCtxDestroy(ctx);
        xs.xmlSecKeysMngrDestroy(mngr);
        v.mensagem = u"Não foi possível iniciar a verificação da assinatura."_s;
        return;
    }
    const int rc = xs.xmlSecDSigCtxVerify(ctx, assinatura);
    v.valida = rc >= 0 && ctx->status == xmlSecDSigStatusSucceeded;
    if (!v.valida)
        v.mensagem = QString::fromUtf8(kAlterada);
    xs.xmlSecDSigCtxDestroy(ctx);
    xs.xmlSecKeysMngrDestroy(mngr);
}

} // namespace

AssinadorXml::Verificacao AssinadorXml::verificar(_xmlDoc *doc, _xmlNode *assinatura, const QString &elementoComId)
{
    const LibXmlSec &xs = ensureXmlSec();
    Verificacao v;
    if (!prepararVerificacao(xs, doc, assinatura, elementoComId, v))
        return v;
    if (verificarForma(assinatura, v.referencia).isEmpty())
        if (const std::optional<bool> valida = verificarNaForma(doc, assinatura, v.referencia)) {
            v.valida = *valida;
            if (!v.valida)
                v.mensagem = QString::fromUtf8(kAlterada);
            return v;
        }
    verificarPeloXmlsec(xs, assinatura, v);
    return v;
}

AssinadorXml::Verificacao AssinadorXml::verificarComXmlsec(_xmlDoc *doc, _xmlNode *assinatura,
                                                          const QString &elementoComId)
{
    const LibXmlSec &xs = ensureXmlSec();
    Verificacao v;
    if (prepararVerificacao(xs, doc, assinatura, elementoComId, v))
        verificarPeloXmlsec(xs, assinatura, v);
    return v;
}

} // namespace vx::dfe
