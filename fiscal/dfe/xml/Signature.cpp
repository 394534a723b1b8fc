/*
 * Holds the four values of an XML signature and moves them between objects and XML. GerarXML
 * writes a filled signature as text through the object's own TGerador, and LerSignature goes the
 * other way, from a parsed Signature element into the values. MontarModeloAssinatura builds an
 * empty block as plain text, with no TSignature involved. GerarXML's layout names RSA with SHA-1,
 * while the template lets the caller pick the digest.
 */
#include "fiscal/dfe/xml/Signature.h"

#include "fiscal/dfe/xml/Gerador.h"
#include "fiscal/dfe/xml/XmlDocument.h"

namespace vx::dfe {

using namespace Qt::StringLiterals;

// Each object owns its writer through a raw pointer freed in the destructor, so the copy
// operations must not share the pointer: it would be deleted twice.
TSignature::TSignature() : m_gerador(new TGerador) {}
TSignature::~TSignature() { delete m_gerador; }
TSignature::TSignature(const TSignature &o)
    : URI(o.URI), DigestValue(o.DigestValue), SignatureValue(o.SignatureValue), X509Certificate(o.X509Certificate),
      m_gerador(new TGerador)
{
}
// Copies the four values and leaves m_gerador alone: this object keeps its writer and the text
// already in it.
TSignature &TSignature::operator=(const TSignature &o)
{
    URI = o.URI;
    DigestValue = o.DigestValue;
    SignatureValue = o.SignatureValue;
    X509Certificate = o.X509Certificate;
    return *this;
}

void TSignature::Clear()
{
    URI.clear();
    DigestValue.clear();
    SignatureValue.clear();
    X509Certificate.clear();
}

// The groups are opened and closed by hand, in the order of the signature's layout, so a new
// wGrupo needs its "/" partner unless its own name ends in "/".
bool TSignature::GerarXML()
{
    TGerador &g = *m_gerador;
    g.ArquivoFormatoXML.clear();
    g.Opcoes.TagVaziaNoFormatoResumido = false;
    const QString c14n = QString::fromLatin1(XmlDSig::C14N);
    g.FIgnorarTagIdentacao = u"|Reference URI|SignatureMethod|Transform Algorithm=\""_s + c14n +
                             u"\"|/Transforms|/Reference|"_s;
    g.wGrupo(u"Signature xmlns=\""_s + QString::fromLatin1(XmlDSig::Namespace) + u'"', u"XS01"_s);
    g.wGrupo(u"SignedInfo"_s, u"XS02"_s);
    g.wGrupo(u"CanonicalizationMethod Algorithm=\""_s + c14n + u"\"/"_s, u"XS03"_s);
    g.wGrupo(u"SignatureMethod Algorithm=\""_s + QString::fromLatin1(XmlDSig::RsaSha1) + u"\"/"_s, u"XS05"_s);
    // URI ends up inside an attribute that is passed as part of the tag's name, so it is escaped
    // before it is joined in.
    g.wGrupo(u"Reference URI=\""_s + EscaparTextoXml(URI) + u'"', u"XS07"_s);
    g.wGrupo(u"Transforms"_s, u"XS10"_s);
    g.wGrupo(u"Transform Algorithm=\""_s + QString::fromLatin1(XmlDSig::Enveloped) + u"\"/"_s, u"SX12"_s);
    g.wGrupo(u"Transform Algorithm=\""_s + c14n + u"\"/"_s, u"SX12"_s);
    g.wGrupo(u"/Transforms"_s);
    g.wGrupo(u"DigestMethod Algorithm=\""_s + QString::fromLatin1(XmlDSig::Sha1) + u"\"/"_s, u"XS15"_s);
    g.wCampo(TVIVoTipoCampo::tcStr, u"XS17"_s, u"DigestValue"_s, 0, 999, 1, DigestValue, u"Digest Value"_s, false);
    g.wGrupo(u"/Reference"_s);
    g.wGrupo(u"/SignedInfo"_s);
    g.wCampo(TVIVoTipoCampo::tcStr, u"XS18"_s, u"SignatureValue"_s, 0, 999, 1, SignatureValue, u"Signature Value"_s,
             false);
    g.wGrupo(u"KeyInfo"_s, u"XS19"_s);
    g.wGrupo(u"X509Data"_s, u"XS20"_s);
    g.wCampo(TVIVoTipoCampo::tcStr, u"XS21"_s, u"X509Certificate"_s, 0, 999, 1, X509Certificate,
             u"X509 Certificate"_s, false);
    g.wGrupo(u"/X509Data"_s);
    g.wGrupo(u"/KeyInfo"_s);
    g.wGrupo(u"/Signature"_s);
    return g.ListaDeAlertas.isEmpty();
}

void LerSignature(const TVIVoXmlNode *node, TSignature &signature)
{
    if (!node)
        return;
    // The parts are taken in the Signature's own namespace, whatever prefix
    // it uses: an element of another namespace with the same name is not
    // part of the signature.
    const QString ns = node->NamespaceUri();
    // Gives null for a missing parent, so lookups can be chained: without SignedInfo there is no
    // Reference and no DigestValue, and both values read as empty.
    auto part = [&](const TVIVoXmlNode *parent, const char16_t *name) -> const TVIVoXmlNode * {
        return parent ? parent->Childrens().FindNs(QString::fromUtf16(name), ns) : nullptr;
    };
    const TVIVoXmlNode *reference = part(part(node, u"SignedInfo"), u"Reference");
    const TVIVoXmlNode *x509 = part(part(node, u"KeyInfo"), u"X509Data");
    auto text = [](const TVIVoXmlNode *n) { return ObterConteudoDaTag(n, TVIVoTipoCampo::tcStr).toString(); };
    signature.URI = reference ? reference->Attribute(u"URI"_s).trimmed() : QString();
    signature.DigestValue = text(part(reference, u"DigestValue"));
    signature.SignatureValue = text(part(node, u"SignatureValue"));
    signature.X509Certificate = text(part(x509, u"X509Certificate"));
}

QString MontarModeloAssinatura(const QString &uriReferencia, bool comCertificado, const QString &atributosSignature,
                               TSSLDgst digest, const QString &atributosSignatureValue)
{
    const char *assinatura = XmlDSig::RsaSha1;
    const char *resumo = XmlDSig::Sha1;
    if (digest == TSSLDgst::dgstSHA256) {
        assinatura = XmlDSig::RsaSha256;
        resumo = XmlDSig::Sha256;
    } else if (digest == TSSLDgst::dgstSHA512) {
        assinatura = XmlDSig::RsaSha512;
        resumo = XmlDSig::Sha512;
    }
    const QString algoritmo = u"<%1 Algorithm=\"%2\" />"_s;
    // "NFe1" becomes "#NFe1", a reference to the element with that identifier; an empty one leaves
    // URI="", which in XML-DSig means the document that holds the signature.
    const QString uri = uriReferencia.isEmpty() ? QString() : u"#"_s + uriReferencia;
    // Both attribute texts are joined in as they come, so they bring their own leading blank and
    // quotes; the URI alone is escaped. The enveloped transform is written before the canonical
    // form because transforms run in order, and the signature has to be taken out while the data
    // is still a node set.
    return u"<Signature xmlns=\""_s + QLatin1StringView(XmlDSig::Namespace) + u"\""_s + atributosSignature +
           u"><SignedInfo>"_s + algoritmo.arg(u"CanonicalizationMethod"_s, QLatin1StringView(XmlDSig::C14N)) +
           algoritmo.arg(u"SignatureMethod"_s, QLatin1StringView(assinatura)) + u"<Reference URI=\""_s +
           uri.toHtmlEscaped() + u"\"><Transforms>"_s +
           algoritmo.arg(u"Transform"_s, QLatin1StringView(XmlDSig::Enveloped)) +
           algoritmo.arg(u"Transform"_s, QLatin1StringView(XmlDSig::C14N)) + u"</Transforms>"_s +
           algoritmo.arg(u"DigestMethod"_s, QLatin1StringView(resumo)) +
           u"<DigestValue /></Reference></SignedInfo><SignatureValue"_s + atributosSignatureValue + u" />"_s +
           (comCertificado ? u"<KeyInfo><X509Data><X509Certificate /></X509Data></KeyInfo>"_s : u"<KeyInfo />"_s) +
           u"</Signature>"_s;
}

} // namespace vx::dfe
