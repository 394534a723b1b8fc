#pragma once

#include "fiscal/nfse/layouts/abrasf1/LeitorABRASFv1.h"
#include "fiscal/nfse/layouts/abrasf1/ProvedorABRASFv1.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"

namespace vx::nfse {

// BHISS: the ABRASF 1.0 messages with the header and data pair in CDATA
// (its row); a unit send that carries a small signed batch inside
// "GerarNfseEnvio", answered at once with its notes; NFS-e queries only by a
// range of numbers.
class TVIVoNFSeProviderBHISS : public TVIVoNFSeProviderABRASFv1
{
public:
    using TVIVoNFSeProviderABRASFv1::TVIVoNFSeProviderABRASFv1;
    static void Registrar();

    std::unique_ptr<TNFSeRClass> CriarLeitor(TNFSe &nfse) override;

protected:
    void GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &params) override;
    void TratarRetornoEmitir(TNFSeEmiteResponse &r) override;
    void DefinirMetodoDaConsultaNFSe(TNFSeConsultaNFSeResponse &r) override;
    void PrepararConsultaNFSe(TNFSeConsultaNFSeResponse &r) override;
};

// The BHISS NFS-e: the layout's, with the system's stray "&>" read as a blank.
class TNFSeR_BHISS : public TNFSeR_ABRASFv1
{
public:
    using TNFSeR_ABRASFv1::TNFSeR_ABRASFv1;
    QString NormatizarXml(const QString &xml) const override;
};

} // namespace vx::nfse
