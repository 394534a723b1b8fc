#pragma once

#include <QString>
#include <QStringList>

namespace vx::dfe {
class TVIVoXmlDocument;
}

namespace vx::nfe {

class TNFe;

// What was found when a received document was checked before it is trusted
// (goods receipt takes suppliers' invoices into stock only when Valido()).
struct TVerificacaoNFe
{
    bool SchemaValido = false;        // the document conforms to the published schema
    bool UmInfNFe = false;            // exactly one infNFe in the whole text
    bool FormaAssinaturaValida = false; // the signature is in the authorities' form, and only that
    bool ReferenciaCorreta = false;   // the signature's Reference names that infNFe and no other element has its Id
    bool AssinaturaValida = false;    // the XML signature verifies
    bool AssinanteConfiavel = false;  // the signer chains to a trusted ICP-Brasil root, valid at dhEmi, for signing
    bool AssinanteEhEmitente = false; // the signer's ICP-Brasil CNPJ (root) or CPF is the issuer's
    bool DigitoChaveValido = false;
    bool ChaveConfereDocumento = false; // the key's fields match ide and emit
    bool ProtocoloPresente = false;
    bool ProtocoloConfere = false;    // chNFe and digVal of the protocol match the document
    bool ProtocoloAssinado = false;   // the protocol carries the authority's signature
    bool AssinaturaProtocoloValida = false; // and it verifies, by a trusted certificate valid at dhRecbto
    QStringList Problemas;            // one Portuguese line per failed check

    // Every check passed; a document without protocol passes when
    // `exigirProtocolo` is false, a protocol without signature when its text
    // is this document's.
    bool Valido(bool exigirProtocolo = false) const
    {
        const bool protocolo = ProtocoloPresente
                                   ? ProtocoloConfere && (!ProtocoloAssinado || AssinaturaProtocoloValida)
                                   : !exigirProtocolo;
        return SchemaValido && UmInfNFe && FormaAssinaturaValida && ReferenciaCorreta && AssinaturaValida &&
               AssinanteConfiavel && AssinanteEhEmitente && DigitoChaveValido && ChaveConfereDocumento && protocolo;
    }
};

// Checks a received NF-e (NFe or nfeProc) against the model read from it,
// in an order that lets nothing untrusted reach the crypto library: the
// published schema first (nothing else runs when it fails), then the exact
// signature form, then the signature over the one infNFe it points at (so a
// signed document cannot be wrapped around a forged one), then who signed:
// an ICP-Brasil certificate of the issuer, trusted and valid at dhEmi. The
// protocol is bound to the document by chNFe and digVal and, when signed, by
// the authority's own signature. `pastaSchemas` holds nfe_v4.00.xsd,
// procNFe_v4.00.xsd and their includes; `arquivoRaizes` the trusted
// authorities (empty: the setting's file).
class VerificadorNFe
{
public:
    // The document as parsed at import: it is checked as it stands, not parsed again.
    static TVerificacaoNFe verificar(const vx::dfe::TVIVoXmlDocument &documento, const TNFe &nfe,
                                     const QString &pastaSchemas, const QString &arquivoRaizes = {});
    // Parses the text once (under the limits of a fiscal document) and checks it.
    static TVerificacaoNFe verificar(const QString &xml, const TNFe &nfe, const QString &pastaSchemas,
                                     const QString &arquivoRaizes = {});
};

} // namespace vx::nfe
