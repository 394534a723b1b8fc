#pragma once

#include "fiscal/nfse/core/LeitorNFSe.h"
#include "fiscal/nfse/layouts/abrasf1/CamposABRASFv1.h"

namespace vx::dfe {
class TVIVoXmlNode;
}

namespace vx::nfse {

// Reads an ABRASF 1.0 RPS ("Rps"/"InfRps") or a returned NFS-e ("CompNfse",
// or "tcCompNfse", holding "Nfse"/"InfNfse" with its cancellation block)
// back into the note through the field table the writer uses, every element
// by its local name.
class TNFSeR_ABRASFv1 : public TNFSeRClass
{
public:
    TNFSeR_ABRASFv1(TVIVoNFSeXProvider &provedor, TNFSe &nfse);

    // Rates held as fractions, by the rule of the system's own writer.
    bool DivAliq100 = false;

    // False when the text holds neither an RPS nor an NFS-e; a text that is
    // no XML raises with the parser's reason.
    bool LerXml() override;

protected:
    // The rows of the field table under `inf` (an "InfRps" or an "InfNfse",
    // whose parties are "PrestadorServico" and "TomadorServico").
    void LerCamposDe(const vx::dfe::TVIVoXmlNode *inf);
    // "NfseCancelamento" (or "CancelamentoNfse") of a returned NFS-e.
    void LerNfseCancelamento(const vx::dfe::TVIVoXmlNode *container);

private:
    const vx::dfe::TVIVoXmlNode *grupo(const vx::dfe::TVIVoXmlNode *inf, const QString &caminho) const;
};

} // namespace vx::nfse
