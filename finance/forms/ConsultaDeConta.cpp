#include "finance/forms/ConsultaDeConta.h"

#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/DialogService.h"
#include "core/util/Error.h"

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

QString PesquisarConta(shell::IContextoDoMenu &contexto, const QList<shell::FiltroDaConsulta> &filtros)
{
    shell::PedidoDeConsulta p;
    p.campos = {u"decta"_s, u"codred"_s};
    p.titulos = {u"Nome da Conta"_s, u"Código"_s};
    p.tabela = u"t_placon"_s;
    p.campoRetorno = u"codred"_s;
    p.filtros = filtros;
    try {
        return contexto.Dialogos().Consultar(p).valor;
    } catch (const Error &e) {
        MensagemDoErro(e);
        return {};
    }
}

} // namespace vx::finance::forms
