#pragma once

#include <QString>

struct _xmlDoc;
struct _xmlNode;

namespace vx::dfe {

class CertificadoA1;
class TVIVoXmlDocument;
class TVIVoXmlNode;

// Enveloped XML-DSig signatures over one element identified by its Id
// attribute: Canonical XML 1.0, RSA-SHA1, SHA-1, the signer's certificate in
// X509Certificate. The Signature element is built without whitespace between
// its elements, as the tax authorities require.
class AssinadorXml
{
public:
    // Signs `assinado` (its Id is registered as an ID) and appends the
    // Signature to `destino`; returns the Signature. Only the new element is
    // wrapped: the wrappers of the rest of the tree stay as they are, since
    // building them again costs more than the signature itself on a large
    // document. On failure the tree is left as it was and EVIVoDFeException
    // is raised.
    static TVIVoXmlNode *assinar(TVIVoXmlDocument &doc, TVIVoXmlNode *assinado, TVIVoXmlNode *destino,
                                 const CertificadoA1 &certificado);

    // What the city systems vary: the name of the identifier attribute
    // ("Id", "id", "ID"), an Id of the Signature element itself, and whether
    // an element without that attribute is signed as the whole document
    // (Reference URI "") instead of failing.
    //
    // A document signed whole that is then placed inside another (an RPS in
    // its batch) would have its reference take in the new document, and the
    // signature would never verify there. With `semIdAssinaOProprioElemento`
    // the Reference keeps URI "" but an XPath filter narrows it to the element
    // that holds the Signature, found from the Signature itself (here()): the
    // digest is the one of the document signed alone, and it stays right
    // wherever that element ends up.
    struct Opcoes
    {
        QString atributoId = QStringLiteral("Id");
        QString idDaAssinatura;
        bool semIdAssinaODocumento = false;
        bool semIdAssinaOProprioElemento = false;
    };
    static TVIVoXmlNode *assinar(TVIVoXmlDocument &doc, TVIVoXmlNode *assinado, TVIVoXmlNode *destino,
                                 const CertificadoA1 &certificado, const Opcoes &opcoes);

    struct Verificacao
    {
        bool valida = false;
        QString mensagem;
        QString referencia; // the Reference URI, without "#"
    };
    // Verifies the Signature element against the element whose Id attribute
    // the Reference names; the certificate is taken from KeyInfo (its chain is
    // not checked here: CadeiaICPBrasil does that). A signature in the
    // authorities' form (verificarForma) is verified straight from the tree as
    // xmlsec verifies it: the referenced element's canonical form, the
    // Signature left out, against DigestValue, SignedInfo's against
    // SignatureValue with the certificate's RSA key. Any other signature, or a
    // value that cannot be read that way, goes to xmlsec, which is given only
    // what the authorities' form needs: the enveloped-signature and Canonical
    // XML 1.0 transforms, SHA-1 and RSA-SHA1, X509 key data, references into
    // the same document, no retrieval method: whatever the file holds,
    // verifying it reaches nothing outside the document.
    static Verificacao verificar(_xmlDoc *doc, _xmlNode *assinatura, const QString &elementoComId);
    // The verdict of xmlsec alone, whatever the form (the tests hold the two
    // to agree).
    static Verificacao verificarComXmlsec(_xmlDoc *doc, _xmlNode *assinatura, const QString &elementoComId);

    // The authorities' signature form, and nothing else: Signature holding
    // exactly SignedInfo, SignatureValue and KeyInfo; Canonical XML 1.0 and
    // RSA-SHA1; one Reference to "#" + `id` with exactly the enveloped-signature
    // and Canonical XML 1.0 transforms and SHA-1; KeyInfo holding only
    // X509Data with one X509Certificate; no comment, instruction or other
    // element anywhere in it. Returns what breaks the form (Portuguese),
    // empty when the form is right. Meant to run before verificar, so that
    // nothing else ever reaches the crypto library.
    static QString verificarForma(const _xmlNode *assinatura, const QString &id);
};

} // namespace vx::dfe
