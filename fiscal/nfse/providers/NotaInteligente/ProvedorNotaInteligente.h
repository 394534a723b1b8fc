#pragma once

#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

namespace vx::nfse {

// NotaInteligente: ABRASF 2.00 over SOAP 1.1, the operation element bare
// under the envelope's default namespace of the environment, the escaped
// message in "Body", bare operation names as actions and the whole
// cleaned reply as the result.
class TVIVoNFSeProviderNotaInteligente200 : public TVIVoNFSeProviderABRASFv2
{
public:
    TVIVoNFSeProviderNotaInteligente200(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;

private:
    vx::dfe::TDFeSSL &m_ssl;
};

class TNFSeW_NotaInteligente200 : public TNFSeW_ABRASFv2
{
public:
    TNFSeW_NotaInteligente200(TVIVoNFSeXProvider &provedor, TNFSe &nfse);

protected:
    void Configuracao() override;
};

} // namespace vx::nfse
