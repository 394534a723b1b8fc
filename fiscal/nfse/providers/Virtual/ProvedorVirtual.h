#pragma once

#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

namespace vx::nfse {

// Virtual, ABRASF 2.02 without signatures: "nfse:<Operation>Request" with
// the escaped header and message, actions under the service's
// "awsnfsebarradogarcas." names, the answer at return/outputXML (the range
// query's under "ConsultarNfsePorFaixaResposta").
class TVIVoNFSeProviderVirtual202 : public TVIVoNFSeProviderABRASFv2
{
public:
    TVIVoNFSeProviderVirtual202(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();
    // The answer element of an operation and the action's name in capitals:
    // the range query is answered under "ConsultarNfsePorFaixaResposta" and
    // acts as "CONSULTARNFSEFAIXA".
    static QString RespostaDaOperacao(const QString &operacao);
    static QString AcaoDaOperacao(const QString &operacao);

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;

private:
    vx::dfe::TDFeSSL &m_ssl;
};

class TNFSeW_Virtual202 : public TNFSeW_ABRASFv2
{
public:
    TNFSeW_Virtual202(TVIVoNFSeXProvider &provedor, TNFSe &nfse);

protected:
    void Configuracao() override;
};

} // namespace vx::nfse
