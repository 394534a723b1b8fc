#pragma once

#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"

namespace vx::nfse {

// The service namespace the city table gives for the environment of the
// settings, read at every call; it may be empty.
inline QString NameSpaceDoAmbiente(const TConfigWebServices &ws, TConfiguracoesNFSe &configuracoes)
{
    const bool homologacao = configuracoes.WebServices().Ambiente != vx::dfe::TVIVoTipoAmbiente::taProducao;
    return (homologacao ? ws.Homologacao : ws.Producao).NameSpace.trimmed();
}

} // namespace vx::nfse
