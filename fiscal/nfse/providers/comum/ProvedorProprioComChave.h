#pragma once

#include "fiscal/nfse/providers/comum/MomentoDaMensagem.h"
#include "fiscal/nfse/providers/comum/ProvedorProprioDaLinha.h"

namespace vx::nfse {

// A system that knows the shop by a key of its own instead of a client
// certificate, stamps each message with its moment, takes every service
// detailed and answers no batch or note query; `modo` is how its notes go.
class TProvedorProprioComChave : public TProvedorProprioDaLinha, public MomentoDaMensagem
{
public:
    TProvedorProprioComChave(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao,
                             const QString &padrao, TmodoEnvio modo)
        : TProvedorProprioDaLinha(configuracoes, ssl, definicao, padrao)
    {
        ConfigGeral().UseCertificateHTTP = false;
        ConfigGeral().ModoEnvio = modo;
        ConfigGeral().DetalharServico = true;
        ConfigGeral().ConsultaLote = false;
        ConfigGeral().ConsultaNFSe = false;
    }
};

} // namespace vx::nfse
