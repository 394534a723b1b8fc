/*
 * Derives a host address for each city from its configured alias and the member row, and hands it
 * to the ABRASF 1 base provider by way of the row's service namespaces. EnderecoDaCidade is the
 * shared source: ValidarSchema refuses the message when it is empty, and CriarTransporte writes it
 * into a copy of the row.
 */
#include "fiscal/nfse/providers/Horus/ProvedorHorus.h"

#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;

void TVIVoNFSeProviderHorus::Registrar()
{
    RegistrarClasseDaLinha<TVIVoNFSeProviderHorus>(u"TVIVoNFSeProviderHorus"_s);
}

QString TVIVoNFSeProviderHorus::EnderecoDaCidade() const
{
    const bool producao =
        const_cast<TVIVoNFSeProviderHorus *>(this)->Configuracoes().WebServices().Ambiente ==
        vx::dfe::TVIVoTipoAmbiente::taProducao;
    // Outside production the parameter is not read, so a missing alias only matters in production.
    const QString alias = producao ? ConfigGeral().Params.ValorParametro(u"AliasCidade"_s).trimmed() : u"teste"_s;
    if (alias.isEmpty() || !Membro())
        return {};
    const QString esquema = Membro()->Extras.value(u"Esquema"_s, u"https"_s);
    return esquema + u"://"_s + alias + u'.' + Membro()->Extras.value(u"Dominio"_s);
}

void TVIVoNFSeProviderHorus::ValidarSchema(TNFSeWebserviceResponse &r, const QString &mensagem)
{
    if (EnderecoDaCidade().isEmpty()) {
        r.Erro(u"X140"_s, u"A cidade %1 não tem o parâmetro AliasCidade do Horus na tabela de cidades: sem ele não há "
                          u"endereço do serviço; confira a configuração do município."_s.arg(ConfigGeral().CodIBGE));
        return;
    }
    TVIVoNFSeProviderABRASFv1::ValidarSchema(r, mensagem);
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderHorus::CriarTransporte()
{
    if (!Membro())
        return TVIVoNFSeProviderABRASFv1::CriarTransporte();
    // Made anew for every operation: the alias follows the environment.
    m_linhaDaCidade = *Membro();
    // Both namespaces take the same address because EnderecoDaCidade has already chosen by
    // environment.
    m_linhaDaCidade.NamespaceServicoProducao = m_linhaDaCidade.NamespaceServicoHomologacao = EnderecoDaCidade();
    return TransporteDaLinha(m_linhaDaCidade);
}

} // namespace vx::nfse
