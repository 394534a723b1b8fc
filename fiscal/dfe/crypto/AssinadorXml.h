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

    struct Verificacao
    {
        bool valida = false;
        QString mensagem;
        QString referencia; // the Reference URI, without "#"
    };
    // Verifies the signature found under `assinaturaPai` against the element
    // whose Id attribute the Reference names; the certificate is taken from
    // KeyInfo (its chain is not checked here).
    static Verificacao verificar(_xmlDoc *doc, _xmlNode *assinatura, const QString &elementoComId);
};

} // namespace vx::dfe
