#pragma once

#include "fiscal/nfse/providers/comum/ProvedorABRASFv2DoMembro.h"

namespace vx::nfse {

class TNFSeW_NotaInteligente200 : public TNFSeW_ABRASFv2
{
public:
    TNFSeW_NotaInteligente200(TVIVoNFSeXProvider &provedor, TNFSe &nfse);

protected:
    void Configuracao() override;
};

// NotaInteligente: ABRASF 2.00 over SOAP 1.1, the operation element bare
// under the envelope's default namespace of the environment, the escaped
// message in "Body", bare operation names as actions and the whole
// cleaned reply as the result.
class TVIVoNFSeProviderNotaInteligente200
    : public TProvedorABRASFv2DoMembro<TVIVoNFSeProviderNotaInteligente200, TNFSeW_NotaInteligente200>
{
public:
    TVIVoNFSeProviderNotaInteligente200(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
};

} // namespace vx::nfse
