#pragma once

#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DireitosDoUsuario.h"

#include <QString>
#include <QStringView>

#include <memory>
#include <utility>

namespace vx::shell {

// A screen that a menu entry owns, built outside the registry (a screen made
// with arguments of its own, or kept on the stack by the screen opening it):
// the right is asked first, as the registry asks it, so no way into a screen
// passes by its right. Throws AcessoNegado, building nothing; the opening
// screen shows its message as it shows any other error. As in the registry,
// nothing is asked before a session opens (the login's own first steps).
//
// Only the registry's factories and these two build such a class; a source
// check of the tests holds every other construction as an error.

// The right of the menu entry that owns `classe` (DonosDaTela), the class's
// own name as the menu catalogue spells it.
template<typename Tela, typename... Argumentos>
std::unique_ptr<Tela> CriarTela(const IContextoDoMenu &contexto, QStringView classe, Argumentos &&...argumentos)
{
    if (contexto.Direitos().logado())
        contexto.Direitos().exigirTela(classe);
    return std::make_unique<Tela>(std::forward<Argumentos>(argumentos)...);
}

// A screen that serves another's step under a right of that step (the
// receivables query's "Alterar" opens the title entry with its own right,
// not the entry's menu right); `oQue` completes "Usuário sem permissão para …".
template<typename Tela, typename... Argumentos>
std::unique_ptr<Tela> CriarTelaDoPasso(const IContextoDoMenu &contexto, QStringView direito, const QString &oQue,
                                       Argumentos &&...argumentos)
{
    if (contexto.Direitos().logado())
        contexto.Direitos().exigir(direito, oQue);
    return std::make_unique<Tela>(std::forward<Argumentos>(argumentos)...);
}

} // namespace vx::shell
