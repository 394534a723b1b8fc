#pragma once

#include "bench/support/Tamanho.h"
#include "fiscal/dfe/crypto/Certificado.h"
#include "tests/support/TestCertificate.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QElapsedTimer>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <xmlsec/crypto.h>
#include <xmlsec/keys.h>
#include <xmlsec/openssl/evp.h>
#include <xmlsec/openssl/x509.h>
#include <xmlsec/templates.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <algorithm>
#include <vector>

namespace vx::bench {

// The limit of a fiscal document's signing benches: xmlsec alone, the
// unsigned text parsed, an enveloped signature of the authorities' form
// (Canonical XML 1.0, RSA-SHA1, SHA-1, the certificate) made over infNFe and
// the document written back as text, with the key loaded once, as a program
// signing many documents would.
class XmlsecSozinho
{
public:
    XmlsecSozinho()
    {
        xmlSecInit();
        xmlSecCryptoAppInit(nullptr);
        xmlSecCryptoInit();
        const auto &cert = *vx::test::testSigningCertificate();
        auto *pkey = static_cast<EVP_PKEY *>(cert.chavePrivada());
        EVP_PKEY_up_ref(pkey);
        m_chave = xmlSecKeyCreate();
        xmlSecKeySetValue(m_chave, xmlSecOpenSSLEvpKeyAdopt(pkey));
        xmlSecKeyDataPtr x509 = xmlSecKeyEnsureData(m_chave, xmlSecOpenSSLKeyDataX509Id);
        xmlSecOpenSSLKeyDataX509AdoptCert(x509, X509_dup(static_cast<X509 *>(cert.certificado())));
    }
    ~XmlsecSozinho() { xmlSecKeyDestroy(m_chave); }
    XmlsecSozinho(const XmlsecSozinho &) = delete;
    XmlsecSozinho &operator=(const XmlsecSozinho &) = delete;

    // The signed text's size; 0 when xmlsec failed.
    int assinar(const QByteArray &texto) const
    {
        xmlDocPtr doc = xmlReadMemory(texto.constData(), int(texto.size()), nullptr, nullptr, XML_PARSE_NONET);
        if (!doc)
            return 0;
        xmlNodePtr raiz = xmlDocGetRootElement(doc);
        xmlNodePtr inf = xmlSecFindNode(raiz, BAD_CAST "infNFe", BAD_CAST "http://www.portalfiscal.inf.br/nfe");
        int tamanho = 0;
        if (inf) {
            xmlAttrPtr id = xmlHasProp(inf, BAD_CAST "Id");
            xmlChar *valor = xmlNodeListGetString(doc, id->children, 1);
            xmlAddID(nullptr, doc, valor, id);
            const QByteArray uri = "#" + QByteArray(reinterpret_cast<const char *>(valor));
            xmlFree(valor);
            xmlNodePtr sig = xmlSecTmplSignatureCreate(doc, xmlSecTransformInclC14NId, xmlSecTransformRsaSha1Id, nullptr);
            xmlAddChild(raiz, sig);
            xmlNodePtr ref = xmlSecTmplSignatureAddReference(sig, xmlSecTransformSha1Id, nullptr,
                                                             BAD_CAST uri.constData(), nullptr);
            xmlSecTmplReferenceAddTransform(ref, xmlSecTransformEnvelopedId);
            xmlSecTmplReferenceAddTransform(ref, xmlSecTransformInclC14NId);
            xmlNodePtr keyInfo = xmlSecTmplSignatureEnsureKeyInfo(sig, nullptr);
            xmlNodePtr x509 = xmlSecTmplKeyInfoAddX509Data(keyInfo);
            xmlSecTmplX509DataAddCertificate(x509);
            xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(nullptr);
            ctx->signKey = xmlSecKeyDuplicate(m_chave);
            if (xmlSecDSigCtxSign(ctx, sig) >= 0) {
                xmlChar *saida = nullptr;
                xmlDocDumpMemoryEnc(doc, &saida, &tamanho, "UTF-8");
                xmlFree(saida);
            }
            xmlSecDSigCtxDestroy(ctx);
        }
        xmlFreeDoc(doc);
        return tamanho;
    }

private:
    xmlSecKeyPtr m_chave = nullptr;
};

inline const XmlsecSozinho &xmlsec()
{
    static const XmlsecSozinho x;
    return x;
}

// xmlsec's time on the document, in ms: the median of a few passes.
inline double msDoXmlsec(const QByteArray &texto)
{
    const int vezes = Rapido() ? 1 : 15;
    std::vector<double> ms;
    for (int i = 0; i < vezes; ++i) {
        QElapsedTimer relogio;
        relogio.start();
        benchmark::DoNotOptimize(xmlsec().assinar(texto));
        ms.push_back(double(relogio.nsecsElapsed()) / 1e6);
    }
    std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
    return ms[ms.size() / 2];
}

// The figure of a signing bench beside xmlsec's on the same text, and its
// goal: at most 1.5 times.
inline void ContarContraXmlsec(benchmark::State &state, double ms, double limite)
{
    state.counters["xmlsec_ms"] = limite;
    state.counters["ratio"] = ms / limite;
    state.counters["goal_ratio"] = 1.5;
    state.counters["goal_ms"] = 1.5 * limite;
}

} // namespace vx::bench
