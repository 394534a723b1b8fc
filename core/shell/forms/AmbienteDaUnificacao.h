#pragma once

#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/TelaDeUnificacao.h"
#include "core/util/Clock.h"

namespace vx::shell {

// What a merge screen takes of the main form: its connection and clock and,
// with `processamento`, its processing window.
inline ui::TelaDeUnificacao::Ambiente AmbienteDaUnificacao(IContextoDoMenu &c, bool processamento)
{
    ui::TelaDeUnificacao::Ambiente a;
    a.conexao = [&c]() -> Session & { return c.DM().Conexao(); };
    a.agora = [&c] { return c.Relogio().now(); };
    if (processamento) {
        a.mostrarProcessamento = [&c](const QString &mensagem) { c.DM().ExibirStatusProcessamento({}, mensagem); };
        a.ocultarProcessamento = [&c] { c.DM().OcultarStatusProcessamento(); };
    }
    return a;
}

// Before a merge of registers that cannot be undone the logged user types
// their own password again: the release dialog in its mode 1, captioned
// "Confirmar Senha", the typed user's group hidden. True when it matched.
inline bool ConfirmarSenhaDoUsuario(IContextoDoMenu &c)
{
    PedidoDeLiberacao pedido;
    pedido.modo = 1;
    pedido.titulo = QStringLiteral("Confirmar Senha");
    pedido.esconderInformado = true;
    return c.Dialogos().LiberaDesconto(pedido).ok;
}

} // namespace vx::shell
