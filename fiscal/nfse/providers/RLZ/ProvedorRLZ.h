#pragma once

#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

namespace vx::nfse {

// RLZ in its ABRASF 2.03 form: the escaped header and message in
// "nfse:<operation>Request" of the ABRASF service namespace, RPS and batch
// signed, no client certificate on the connection; rates with two places,
// four where the city says "Aliquota4Casas".
class TVIVoNFSeProviderRLZ203 : public TVIVoNFSeProviderABRASFv2
{
public:
    TVIVoNFSeProviderRLZ203(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;

private:
    vx::dfe::TDFeSSL &m_ssl;
};

class TNFSeW_RLZ203 : public TNFSeW_ABRASFv2
{
public:
    TNFSeW_RLZ203(TVIVoNFSeXProvider &provedor, TNFSe &nfse);

protected:
    void Configuracao() override;
};

} // namespace vx::nfse
