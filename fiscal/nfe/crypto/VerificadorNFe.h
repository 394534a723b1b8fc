#pragma once

#include <QString>
#include <QStringList>

namespace vx::nfe {

class TNFe;

// What was found when a received document was checked before it is trusted
// (goods receipt takes suppliers' invoices into stock only when Valido()).
struct TVerificacaoNFe
{
    bool SchemaValido = false;     // the NFe element conforms to the published schema
    bool UmInfNFe = false;         // exactly one infNFe in the whole text
    bool ReferenciaCorreta = false; // the signature's Reference names that infNFe and no other element has its Id
    bool AssinaturaValida = false; // the XML signature verifies
    bool DigitoChaveValido = false;
    bool ChaveConfereDocumento = false; // the key's fields match ide and emit
    bool ProtocoloPresente = false;
    bool ProtocoloConfere = false; // chNFe and digVal of the protocol match the document
    QStringList Problemas;         // one Portuguese line per failed check

    // Every check passed; a document without protocol passes when
    // `exigirProtocolo` is false.
    bool Valido(bool exigirProtocolo = false) const
    {
        return SchemaValido && UmInfNFe && ReferenciaCorreta && AssinaturaValida && DigitoChaveValido &&
               ChaveConfereDocumento && (ProtocoloPresente ? ProtocoloConfere : !exigirProtocolo);
    }
};

// Checks a received NF-e text (NFe or nfeProc) against the model read from
// it. The schema check comes first and the signature is only trusted for the
// one infNFe it points at, so a signed document cannot be wrapped around a
// forged one. `pastaSchemas` holds nfe_v4.00.xsd and its includes.
class VerificadorNFe
{
public:
    static TVerificacaoNFe verificar(const QString &xml, const TNFe &nfe, const QString &pastaSchemas);
};

} // namespace vx::nfe
