/*
 * Sets the PriMax provider up with its built-in service address and picks the SOAPAction base by
 * environment: the city's own entry wins, and the definition's base serves when that entry is
 * blank.
 */
#include "fiscal/nfse/providers/PriMax/ProvedorPriMax.h"

#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/TabelaDeCidadesNFSe.h"

using namespace Qt::StringLiterals;

namespace vx::nfse {

void TVIVoNFSeProviderPriMax::Registrar()
{
    RegistrarMembro<TVIVoNFSeProviderPriMax>(u"TVIVoNFSeProviderPriMax"_s, u"https://www.primaxonline.com.br/issqn/wservice/"_s);
}

QString TVIVoNFSeProviderPriMax::SoapActionURL() const
{
    // The accessors are reached through const_cast because this override is const.
    auto &c = const_cast<TVIVoNFSeProviderPriMax *>(this)->Configuracoes();
    const QString cidade = c.Cidades().Valor(const_cast<TVIVoNFSeProviderPriMax *>(this)->ConfigGeral().CodIBGE,
                                             Producao() ? u"ProSoapAction"_s : u"HomSoapAction"_s);
    return cidade.trimmed().isEmpty() ? BaseDaDefinicao() : cidade.trimmed();
}

} // namespace vx::nfse
