#include "fiscal/dfe/crypto/AssinadorXml.h"

#include "fiscal/dfe/Errors.h"
#include "fiscal/dfe/crypto/Certificado.h"
#include "fiscal/dfe/xml/Signature.h"
#include "fiscal/dfe/xml/XmlDocument.h"

#include <libxml/tree.h>
#include <libxml/valid.h>

#include <xmlsec/base64.h>
#include <xmlsec/crypto.h>
#include <xmlsec/errors.h>
#include <xmlsec/keys.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>
#include <xmlsec/openssl/evp.h>
#include <xmlsec/openssl/x509.h>

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <mutex>

namespace vx::dfe {

using namespace Qt::StringLiterals;

namespace {

const xmlChar *X(const char *s) { return reinterpret_cast<const xmlChar *>(s); }

void silentErrors(const char *, int, const char *, const char *, const char *, int, const char *) {}
void printErrors(const char *file, int line, const char *func, const char *obj, const char *subj, int reason,
                 const char *msg)
{
    fprintf(stderr, "xmlsec: %s:%d %s obj=%s subj=%s reason=%d %s\n", file, line, func, obj ? obj : "",
            subj ? subj : "", reason, msg ? msg : "");
}

void ensureXmlSec()
{
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [] {
        ensureLibXml();
        ok = xmlSecInit() >= 0 && xmlSecCheckVersion() == 1 && xmlSecCryptoAppInit(nullptr) >= 0 &&
             xmlSecCryptoInit() >= 0;
        // Base64 values on one line: the tax authorities refuse line breaks.
        xmlSecBase64SetDefaultLineSize(1 << 24);
        xmlSecErrorsSetCallback(qEnvironmentVariableIsEmpty("VX_XMLSEC_DEBUG") ? silentErrors : printErrors);
    });
    if (!ok)
        throw EVIVoDFeException(u"Não foi possível iniciar a biblioteca de assinatura digital (xmlsec)."_s);
}

void registerId(xmlDocPtr doc, xmlNodePtr element)
{
    xmlAttrPtr attr = xmlHasProp(element, X("Id"));
    if (!attr)
        throw EVIVoDFeException(u"Elemento a assinar sem atributo Id."_s);
    xmlChar *value = xmlNodeListGetString(doc, attr->children, 1);
    if (!xmlGetID(doc, value))
        xmlAddID(nullptr, doc, value, attr);
    xmlFree(value);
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
    ensureXmlSec();
    xmlDocPtr d = doc.handle();
    xmlNodePtr target = assinado->handle();
    registerId(d, target);
    const QByteArray id = assinado->Attribute(u"Id"_s).toUtf8();

    xmlNodePtr sig = xmlNewDocNode(d, nullptr, X("Signature"), nullptr);
    xmlNsPtr ns = xmlNewNs(sig, X(XmlDSig::Namespace), nullptr);
    xmlSetNs(sig, ns);
    xmlNodePtr signedInfo = child(sig, ns, "SignedInfo");
    child(signedInfo, ns, "CanonicalizationMethod", XmlDSig::C14N);
    child(signedInfo, ns, "SignatureMethod", XmlDSig::RsaSha1);
    xmlNodePtr ref = child(signedInfo, ns, "Reference");
    xmlSetProp(ref, X("URI"), X(("#" + id).constData()));
    xmlNodePtr transforms = child(ref, ns, "Transforms");
    child(transforms, ns, "Transform", XmlDSig::Enveloped);
    child(transforms, ns, "Transform", XmlDSig::C14N);
    child(ref, ns, "DigestMethod", XmlDSig::Sha1);
    child(ref, ns, "DigestValue");
    child(sig, ns, "SignatureValue");
    xmlNodePtr keyInfo = child(sig, ns, "KeyInfo");
    xmlNodePtr x509Data = child(keyInfo, ns, "X509Data");
    child(x509Data, ns, "X509Certificate");
    xmlAddChild(destino->handle(), sig);

    EVP_PKEY *pkey = static_cast<EVP_PKEY *>(certificado.chavePrivada());
    X509 *cert = static_cast<X509 *>(certificado.certificado());
    EVP_PKEY_up_ref(pkey);
    xmlSecKeyDataPtr keyData = xmlSecOpenSSLEvpKeyAdopt(pkey);
    xmlSecKeyPtr key = keyData ? xmlSecKeyCreate() : nullptr;
    QString stage = u"chave"_s;
    bool ok = key && xmlSecKeySetValue(key, keyData) >= 0;
    if (!ok && keyData && !key)
        xmlSecKeyDataDestroy(keyData);
    if (ok) {
        stage = u"certificado"_s;
        xmlSecKeyDataPtr x509 = xmlSecKeyEnsureData(key, xmlSecOpenSSLKeyDataX509Id);
        ok = x509 && xmlSecOpenSSLKeyDataX509AdoptCert(x509, X509_dup(cert)) >= 0 &&
             xmlSecOpenSSLKeyDataX509AdoptKeyCert(x509, X509_dup(cert)) >= 0;
    }
    xmlSecDSigCtxPtr ctx = ok ? xmlSecDSigCtxCreate(nullptr) : nullptr;
    if (ctx) {
        stage = u"assinatura"_s;
        ctx->signKey = key;
        key = nullptr;
        ok = xmlSecDSigCtxSign(ctx, sig) >= 0;
        xmlSecDSigCtxDestroy(ctx);
    } else {
        ok = false;
    }
    if (key)
        xmlSecKeyDestroy(key);
    if (!ok) {
        // Nothing outside the Signature was touched and it was never wrapped.
        xmlUnlinkNode(sig);
        xmlFreeNode(sig);
        throw EVIVoDFeException(u"Erro ao assinar o documento."_s, stage);
    }
    // xmlsec frames the certificate with line breaks; the tax authorities
    // refuse whitespace inside the values, so the Base64 goes on one line.
    for (xmlNodePtr n : {xmlSecFindNode(sig, X("X509Certificate"), X(XmlDSig::Namespace)),
                         xmlSecFindNode(sig, X("SignatureValue"), X(XmlDSig::Namespace)),
                         xmlSecFindNode(sig, X("DigestValue"), X(XmlDSig::Namespace))}) {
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

AssinadorXml::Verificacao AssinadorXml::verificar(_xmlDoc *doc, _xmlNode *assinatura, const QString &elementoComId)
{
    ensureXmlSec();
    Verificacao v;
    xmlNodePtr ref = xmlSecFindNode(assinatura, X("Reference"), X(XmlDSig::Namespace));
    if (!ref) {
        v.mensagem = u"Assinatura sem Reference."_s;
        return v;
    }
    xmlChar *uri = xmlGetProp(ref, X("URI"));
    v.referencia = uri ? QString::fromUtf8(reinterpret_cast<const char *>(uri)) : QString();
    xmlFree(uri);
    if (v.referencia.startsWith(u'#'))
        v.referencia.remove(0, 1);
    // Register the Id of every element of that name, so the reference resolves.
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

    xmlSecKeysMngrPtr mngr = xmlSecKeysMngrCreate();
    if (!mngr || xmlSecCryptoAppDefaultKeysMngrInit(mngr) < 0) {
        if (mngr)
            xmlSecKeysMngrDestroy(mngr);
        v.mensagem = u"Não foi possível iniciar a verificação da assinatura."_s;
        return v;
    }
    xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(mngr);
    // The certificate comes from the document itself; whether it belongs to
    // the issuer and to a trusted chain is checked by the caller.
    ctx->keyInfoReadCtx.flags |= XMLSEC_KEYINFO_FLAGS_X509DATA_DONT_VERIFY_CERTS;
    ctx->enabledReferenceUris = xmlSecTransformUriTypeSameDocument;
    const int rc = xmlSecDSigCtxVerify(ctx, assinatura);
    v.valida = rc >= 0 && ctx->status == xmlSecDSigStatusSucceeded;
    if (!v.valida)
        v.mensagem = u"Assinatura digital inválida: o documento foi alterado depois de assinado."_s;
    xmlSecDSigCtxDestroy(ctx);
    xmlSecKeysMngrDestroy(mngr);
    return v;
}

} // namespace vx::dfe
