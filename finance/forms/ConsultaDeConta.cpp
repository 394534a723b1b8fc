/*
 * Builds the F2 lookups of accounts and suppliers as requests (table, columns, heads, field to
 * return, filters) and runs them through the menu's dialogs. The account variants narrow down to
 * one function that fills the request, and both kinds end in consultar, which turns an error into
 * its message and an empty code.
 */
#include "finance/forms/ConsultaDeConta.h"

#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

namespace {

QString consultar(shell::IContextoDoMenu &contexto, const shell::PedidoDeConsulta &p)
{
    try {
        return contexto.Dialogos().Consultar(p).valor;
    } catch (const Error &e) {
        MensagemDoErro(e);
        return {};
    }
}

} // namespace

QString PesquisarConta(shell::IContextoDoMenu &contexto, const QList<shell::FiltroDaConsulta> &filtros)
{
    return PesquisarConta(contexto, filtros, {u"Nome da Conta"_s, u"Código"_s});
}

QString PesquisarConta(shell::IContextoDoMenu &contexto, const QList<shell::FiltroDaConsulta> &filtros,
                       const QStringList &titulos)
{
    shell::PedidoDeConsulta p;
    // Fields and heads pair by position, the name first and the code second, so the heads passed
    // in must keep that order.
    p.campos = {u"decta"_s, u"codred"_s};
    p.titulos = titulos;
    p.tabela = u"t_placon"_s;
    p.campoRetorno = u"codred"_s;
    p.filtros = filtros;
    return consultar(contexto, p);
}

QString PesquisarContaDeDespesa(shell::IContextoDoMenu &contexto)
{
    return PesquisarConta(contexto, ContasAnaliticasDeDespesa(), {u"Descrição"_s, u"Código"_s});
}

QList<shell::FiltroDaConsulta> ContasAnaliticasDeDespesa()
{
    return {{u"debcre"_s, shell::FiltroDaConsulta::Operador::Igual, u"D"_s},
            {u"tipo"_s, shell::FiltroDaConsulta::Operador::Igual, u"A"_s}};
}

QString PesquisarFornecedor(shell::IContextoDoMenu &contexto, const QStringList &campos, const QStringList &titulos)
{
    shell::PedidoDeConsulta p;
    p.campos = campos;
    p.titulos = titulos;
    p.tabela = u"t_for"_s;
    p.campoRetorno = u"cdfor"_s;
    // Trimmed here, unlike the account lookups, which hand the code back as the dialog gave it.
    return consultar(contexto, p).trimmed();
}

} // namespace vx::finance::forms
