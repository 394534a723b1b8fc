#include "fiscal/nfse/providers/MetropolisWeb/ProvedorMetropolisWeb.h"

#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/EscritorNFSe.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;

void TVIVoNFSeProviderMetropolisWeb::Registrar()
{
    FabricaDeProvedores::Registrar(u"TVIVoNFSeProviderMetropolisWeb"_s,
                                   [](TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &s, const vx::IniFile &d) {
                                       return std::make_unique<TVIVoNFSeProviderMetropolisWeb>(*c.Geral().Linha(), c, s, d);
                                   });
}

std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderMetropolisWeb::CriarEscritor(TNFSe &nfse)
{
    auto w = TVIVoNFSeProviderABRASFv1::CriarEscritor(nfse);
    w->DivAliq100 = !ConfigGeral().Params.TemParametro(u"NaoDividir100"_s);
    return w;
}

} // namespace vx::nfse
