#pragma once

#include "core/shell/PesquisaDaConsulta.h"

#include <QString>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::finance::forms {

// The F2 lookup of an account of the chart (t_placon: "Nome da Conta",
// "Código"), with the screen's filters; the chosen code, empty when the user
// cancelled or the lookup could not run (its message shown).
QString PesquisarConta(shell::IContextoDoMenu &contexto, const QList<shell::FiltroDaConsulta> &filtros);
// The same with heads of the screen's own for the name and the code.
QString PesquisarConta(shell::IContextoDoMenu &contexto, const QList<shell::FiltroDaConsulta> &filtros,
                       const QStringList &titulos);

// The analytic expense accounts ("debcre='D' and tipo = 'A'").
QList<shell::FiltroDaConsulta> ContasAnaliticasDeDespesa();

// The F2 lookup of the payables' expense account: the analytic expense
// accounts under "Descrição" and "Código".
QString PesquisarContaDeDespesa(shell::IContextoDoMenu &contexto);

// The F2 lookup of a supplier (t_for) with the screen's columns and their
// titles; the chosen code, empty when cancelled or failed (message shown).
QString PesquisarFornecedor(shell::IContextoDoMenu &contexto, const QStringList &campos, const QStringList &titulos);

} // namespace vx::finance::forms
