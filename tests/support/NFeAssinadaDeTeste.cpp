/*
 * Signs fixture XML with test certificates. The general step signs one named element and puts the
 * signature in its parent; the nfeProc step uses it on the invoice, copies the new digest into the
 * protocol and, when asked, uses it again on the protocol.
 */
#include "tests/support/NFeAssinadaDeTeste.h"

#include "fiscal/dfe/crypto/AssinadorXml.h"
#include "fiscal/dfe/crypto/Certificado.h"
#include "fiscal/dfe/xml/XmlDocument.h"

#include <functional>

namespace vx::test {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoXmlDocument;
using vx::dfe::TVIVoXmlNode;

namespace {
const QString kDigestProvisorio = u"<digVal>AAAAAAAAAAAAAAAAAAAAAAAAAAA=</digVal>"_s;
}

QString AssinarElemento(const QString &xml, const QString &assinado, const TestCertificate &cert)
{
    TVIVoXmlDocument doc;
    doc.SaveOptions = vx::dfe::TSaveOption::AsXML;
    doc.LoadFromXml(xml);
    std::function<TVIVoXmlNode *(TVIVoXmlNode *)> find = [&](TVIVoXmlNode *n) -> TVIVoXmlNode * {
        if (n->LocalName() == assinado)
            return n;
        for (TVIVoXmlNode *c : n->Elements())
            if (TVIVoXmlNode *f = find(c))
                return f;
        return nullptr;
    };
    // The text must hold the element somewhere below the root, since its parent receives the
    // signature.
    TVIVoXmlNode *target = find(doc.Root());
    TVIVoXmlNode *parent = target->Parent();
    // Without this, signing a text again would leave two signatures in the parent.
    if (TVIVoXmlNode *old = parent->Childrens().FindAnyNs(u"Signature"_s))
        parent->Childrens().Remove(old);
    QByteArray senha = cert.password;
    vx::dfe::AssinadorXml::assinar(doc, target, parent, vx::dfe::CertificadoA1::carregar(cert.pkcs12, senha));
    return doc.Xml().trimmed();
}

QString DigestDoTexto(const QString &xml)
{
    // 13 is the length of the opening tag, which must appear exactly so, with no prefix or
    // attribute.
    const qsizetype a = xml.indexOf(u"<DigestValue>"_s) + 13;
    return xml.mid(a, xml.indexOf(u"</DigestValue>"_s, a) - a);
}

QString NFeProcAssinada(const QString &xml, const TestCertificate &cert, const TestCertificate *autoridade)
{
    QString assinado = AssinarElemento(xml, u"infNFe"_s, cert);
    // Comes after the signature that yields the digest and before the protocol's own, which a
    // later change to digVal would break.
    assinado.replace(kDigestProvisorio, u"<digVal>"_s + DigestDoTexto(assinado) + u"</digVal>"_s);
    if (autoridade)
        assinado = AssinarElemento(assinado, u"infProt"_s, *autoridade);
    return assinado;
}

} // namespace vx::test
