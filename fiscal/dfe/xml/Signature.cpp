#include "fiscal/dfe/xml/Signature.h"

#include "fiscal/dfe/xml/Gerador.h"
#include "fiscal/dfe/xml/XmlDocument.h"

namespace vx::dfe {

using namespace Qt::StringLiterals;

TSignature::TSignature() : m_gerador(new TGerador) {}
TSignature::~TSignature() { delete m_gerador; }
TSignature::TSignature(const TSignature &o)
    : URI(o.URI), DigestValue(o.DigestValue), SignatureValue(o.SignatureValue), X509Certificate(o.X509Certificate),
      m_gerador(new TGerador)
{
}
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
    const TVIVoXmlNode *signedInfo = node->Childrens().FindAnyNs(u"SignedInfo"_s);
    const TVIVoXmlNode *reference = signedInfo ? signedInfo->Childrens().FindAnyNs(u"Reference"_s) : nullptr;
    const TVIVoXmlNode *keyInfo = node->Childrens().FindAnyNs(u"KeyInfo"_s);
    const TVIVoXmlNode *x509 = keyInfo ? keyInfo->Childrens().FindAnyNs(u"X509Data"_s) : nullptr;
    auto text = [](const TVIVoXmlNode *n) { return ObterConteudoDaTag(n, TVIVoTipoCampo::tcStr).toString(); };
    signature.URI = reference ? reference->Attribute(u"URI"_s).trimmed() : QString();
    signature.DigestValue = reference ? text(reference->Childrens().FindAnyNs(u"DigestValue"_s)) : QString();
    signature.SignatureValue = text(node->Childrens().FindAnyNs(u"SignatureValue"_s));
    signature.X509Certificate = x509 ? text(x509->Childrens().FindAnyNs(u"X509Certificate"_s)) : QString();
}

} // namespace vx::dfe
