#pragma once

#include <QString>

#include <cstdint>

namespace vx::dfe {

class TVIVoXmlNode;
class TGerador;

// Algorithm identifiers of W3C XML Signature 1.0 and Canonical XML 1.0.
namespace XmlDSig {
constexpr const char *Namespace = "http://www.w3.org/2000/09/xmldsig#";
constexpr const char *C14N = "http://www.w3.org/TR/2001/REC-xml-c14n-20010315";
constexpr const char *RsaSha1 = "http://www.w3.org/2000/09/xmldsig#rsa-sha1";
constexpr const char *RsaSha256 = "http://www.w3.org/2001/04/xmldsig-more#rsa-sha256";
constexpr const char *RsaSha512 = "http://www.w3.org/2001/04/xmldsig-more#rsa-sha512";
constexpr const char *Enveloped = "http://www.w3.org/2000/09/xmldsig#enveloped-signature";
constexpr const char *Sha1 = "http://www.w3.org/2000/09/xmldsig#sha1";
constexpr const char *Sha256 = "http://www.w3.org/2001/04/xmlenc#sha256";
constexpr const char *Sha512 = "http://www.w3.org/2001/04/xmlenc#sha512";
} // namespace XmlDSig

// The four values of an enveloped signature and the layout of its element.
class TSignature
{
public:
    TSignature();
    ~TSignature();
    TSignature(const TSignature &other);
    TSignature &operator=(const TSignature &other);

    QString URI;
    QString DigestValue;
    QString SignatureValue;
    QString X509Certificate;

    void Clear();
    bool IsEmpty() const { return URI.isEmpty() && DigestValue.isEmpty() && SignatureValue.isEmpty() && X509Certificate.isEmpty(); }
    // Writes the element as text into Gerador(); true when no alert was raised.
    bool GerarXML();
    TGerador &Gerador() { return *m_gerador; }

private:
    TGerador *m_gerador;
};

// Fills the signature from a Signature element, its parts taken in its own
// namespace; prefixed elements ("ds:") read the same. Nothing happens for a
// missing node.
void LerSignature(const TVIVoXmlNode *node, TSignature &signature);

// The digest of an XML signature; any other than SHA-256 and SHA-512 signs with SHA-1.
enum class TSSLDgst : std::uint8_t { dgstSHA1, dgstSHA256, dgstSHA512 };

// The empty enveloped-signature block that the signer fills (digest, value,
// certificate), on one line: the Signature element in the XML-DSig namespace
// followed directly by `atributosSignature`, Canonical XML 1.0, RSA and the
// digest of `digest`, the reference "#" + `uriReferencia` (empty URI when
// none), `atributosSignatureValue` directly after SignatureValue's name, and
// an X509Certificate inside KeyInfo when `comCertificado`. Empty elements are
// written "<Name />".
QString MontarModeloAssinatura(const QString &uriReferencia, bool comCertificado = true,
                               const QString &atributosSignature = {}, TSSLDgst digest = TSSLDgst::dgstSHA1,
                               const QString &atributosSignatureValue = {});

} // namespace vx::dfe
