#include "fiscal/nfse/providers/SimplISS/ProvedorSimplISS203.h"

#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/providers/SimplISS/RegimesSimplISS.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;

void TVIVoNFSeProviderSimplISS203::Registrar()
{
    FabricaDeProvedores::Registrar(u"TVIVoNFSeProviderSimplISS203"_s,
                                   [](TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &s, const vx::IniFile &d) {
                                       return std::make_unique<TVIVoNFSeProviderSimplISS203>(*c.Geral().Linha(), c, s, d);
                                   });
}

QString TVIVoNFSeProviderSimplISS203::RegimeEspecialTributacaoToStr(TnfseRegimeEspecialTributacao t) const
{
    return simpliss::RegimeParaCodigo(t);
}

TnfseRegimeEspecialTributacao TVIVoNFSeProviderSimplISS203::StrToRegimeEspecialTributacao(bool &ok,
                                                                                       QStringView s) const
{
    return simpliss::CodigoParaRegime(ok, s);
}

QString TVIVoNFSeProviderSimplISS203::RegimeEspecialTributacaoDescricao(TnfseRegimeEspecialTributacao t) const
{
    return simpliss::DescricaoDoRegime(t);
}

} // namespace vx::nfse
