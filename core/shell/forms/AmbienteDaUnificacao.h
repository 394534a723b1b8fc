#pragma once

#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/ui/TelaDeUnificacao.h"
#include "core/util/Clock.h"

namespace vx::shell {

// What a merge screen takes of the main form: its connection and clock and,
// with `processamento`, its processing window.
inline ui::TelaDeUnificacao::Ambiente AmbienteDaUnificacao(IContextoDoMenu &c, bool processamento)
{
    ui::TelaDeUnificacao::Ambiente a;
    a.conexao = [&c]() -> Session & { return c.DM().Conectar(); };
    a.agora = [&c] { return c.Relogio().now(); };
    if (processamento) {
        a.mostrarProcessamento = [&c](const QString &mensagem) { c.DM().ExibirStatusProcessamento({}, mensagem); };
        a.ocultarProcessamento = [&c] { c.DM().OcultarStatusProcessamento(); };
    }
    return a;
}

} // namespace vx::shell
