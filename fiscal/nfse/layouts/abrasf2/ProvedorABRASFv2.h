#pragma once

#include "fiscal/nfse/core/ProvedorNFSe.h"

namespace vx::nfse {

// The base of the city systems that follow ABRASF 2.0x: its notes are
// written and read as the layout's RPS, with the city's settings copied in.
class TVIVoNFSeProviderABRASFv2 : public TVIVoNFSeXProvider
{
public:
    using TVIVoNFSeXProvider::TVIVoNFSeXProvider;

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;
    std::unique_ptr<TNFSeRClass> CriarLeitor(TNFSe &nfse) override;

    // The note's RPS signed over its declaration; raises on failure.
    QString AssinarRps(const QString &xml) const;
    // "EnviarLoteRpsEnvio" with the batch of RPS texts (each without its XML
    // declaration), the provider's identification in the form of the
    // version: CpfCnpj and InscricaoMunicipal straight under LoteRps up to
    // 2.03, inside "Prestador" in 2.04. A provider's tax id of another length
    // than a CPF's or a CNPJ's raises with the reason.
    QString GerarLoteRps(const QString &numeroLote, const QStringList &rps) const;
};

} // namespace vx::nfse
