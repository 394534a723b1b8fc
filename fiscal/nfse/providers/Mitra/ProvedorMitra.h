#pragma once

#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

namespace vx::nfse {

// Mitra: ABRASF 2.00 under its own schema namespace, over SOAP 1.1 with an
// empty action, the escaped header and message in "ns2:<operation>Request"
// and the reply under "return" and "outputXML".
class TVIVoNFSeProviderMitra200 : public TVIVoNFSeProviderABRASFv2
{
public:
    TVIVoNFSeProviderMitra200(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;

private:
    vx::dfe::TDFeSSL &m_ssl;
    QString m_nsServico;
};

class TNFSeW_Mitra200 : public TNFSeW_ABRASFv2
{
public:
    TNFSeW_Mitra200(TVIVoNFSeXProvider &provedor, TNFSe &nfse);

protected:
    void Configuracao() override;
};

} // namespace vx::nfse
