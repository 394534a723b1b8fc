#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "fiscal/nfe/codes/DFe.h"

namespace vx::dfe {
class CertificadoA1;
}

namespace vx::nfe {

class TNFeXmlWriter;

// Signs what the NF-e writer produced, once: the document is generated once,
// refused while it carries alerts (unless the caller overrides), signed on
// the tree the writer built, and the signature values are read back into the
// model. The NFC-e QR-code group, which the signature does not cover, can then
// be put into the signed tree before Signature without generating the
// document again.
class TNFeAssinatura
{
public:
    // Generates the document without the signature the model may still hold
    // and signs it. Raises EVIVoNFeException listing the alerts when the
    // document has any and `ignorarAlertas` is false; EVIVoDFeException when
    // signing fails.
    static void Assinar(TNFeXmlWriter &writer, const CertificadoA1 &certificado, bool ignorarAlertas = false);
    // Signs the document of the writer's last generation as it stands. A
    // Signature element the writer put there (its options may ask for one)
    // gives way to the one signing makes. Raises as Assinar.
    static void AssinarGerado(TNFeXmlWriter &writer, const CertificadoA1 &certificado, bool ignorarAlertas = false);
    // The refusal of a document of `modelo` (55 or 65) the writer flagged:
    // the alerts one per line, each naming its field.
    static QString MensagemDosAlertas(int modelo, const QStringList &alertas);
    // Takes the signature out of the writer's document and of the model, so
    // that what remains is the document as generated.
    static void RemoverAssinatura(TNFeXmlWriter &writer);
    // Puts infNFeSupl (from the model's QR-code text and address) right
    // before Signature, replacing one already there.
    static void InserirInfNFeSupl(TNFeXmlWriter &writer);
    // The writer's document as the file is kept: UTF-8 with the declaration.
    static QByteArray Xml(TNFeXmlWriter &writer);
    // Validates the text against nfe_v4.00.xsd in `pastaSchemas`.
    static bool Validar(const QByteArray &xml, const QString &pastaSchemas, QString &mensagem);
};

} // namespace vx::nfe
