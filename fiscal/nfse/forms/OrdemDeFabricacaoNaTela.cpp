/*
 * Describes the factory order search as table, columns and return field, and offers that search
 * when a typed number is not found.
 */
#include "fiscal/nfse/forms/OrdemDeFabricacaoNaTela.h"

#include "core/util/DialogService.h"
#include "core/util/Error.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;

shell::PedidoDeConsulta ConsultaDeOrdensDeFabricacao()
{
    shell::PedidoDeConsulta p;
    p.tabela = u"viewConsOFs"_s;
    p.campos = QStringList{u"decli"_s, u"numof"_s};
    p.titulos = QStringList{u"Nome"_s, u"Nº OF"_s};
    p.campoRetorno = u"numof"_s;
    return p;
}

bool PesquisarOrdemInexistente(const std::function<bool()> &existe)
{
    try {
        // False covers both an order that exists and a check that failed, so neither leads to a
        // search.
        if (existe())
            return false;
    } catch (const Error &e) {
        MensagemDoErro(e);
        return false;
    }
    return MensagemSimNao(u"Ordem de Fabricação Inválida, deseja pesquisar?"_s) == 1;
}

} // namespace vx::nfse
