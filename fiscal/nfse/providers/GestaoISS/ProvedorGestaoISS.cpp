/*
 * Builds a provider on the ABRASF 2 layout that differs from its base in the writer alone, which
 * NovoEscritor hands out afresh for each note.
 */
#include "fiscal/nfse/providers/GestaoISS/ProvedorGestaoISS.h"

#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;

// The definition row is dereferenced before the base is built, so it must already be set in the
// general settings when the object is created.
TVIVoNFSeProviderGestaoISS202::TVIVoNFSeProviderGestaoISS202(TConfiguracoesNFSe &configuracoes,
                                                             vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao)
    : TVIVoNFSeProviderABRASFv2(*configuracoes.Geral().Linha(), configuracoes, ssl, definicao)
{
}

void TVIVoNFSeProviderGestaoISS202::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderGestaoISS202>(u"TVIVoNFSeProviderGestaoISS202"_s);
}

std::unique_ptr<TNFSeW_ABRASFv2> TVIVoNFSeProviderGestaoISS202::NovoEscritor(TNFSe &nfse)
{
    return std::make_unique<TNFSeW_GestaoISS202>(*this, nfse);
}

bool TNFSeW_GestaoISS202::GerarXml()
{
    // One writer per note: the switch never reaches another note.
    if (NFSe.OptanteSimplesNacional == TnfseSimNao::snSim)
        NrOcorrAliquota = 1;
    return TNFSeW_ABRASFv2::GerarXml();
}

} // namespace vx::nfse
