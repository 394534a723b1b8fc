#pragma once

// Small builders the NF-e issuing screens share for their named controls.

#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/LiberacaoDeSupervisor.h"
#include "core/ui/DialogService.h"
#include "core/util/Error.h"
#include "core/ui/ControlesNomeados.h"

#include <QLineEdit>
#include <QPushButton>

namespace vx::nfe::controles {

using ui::controles::botao;
using ui::controles::campo;

// What is typed shows in upper case, the cursor where it was.
inline void emMaiusculas(QLineEdit *e)
{
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
        const int pos = e->cursorPosition();
        e->setText(t.toUpper());
        e->setCursorPosition(pos);
    });
}

// The supervisor's release in its mode 4 (a code and password, no amount)
// under `titulo`; a check that cannot run is shown and counts as refused.
inline bool liberadoComSenha(shell::IContextoDoMenu &contexto, const QString &titulo)
{
    shell::PedidoDeLiberacao pedido;
    pedido.modo = 4;
    pedido.titulo = titulo;
    pedido.esconderInformado = true;
    try {
        return contexto.Dialogos().LiberaDesconto(pedido).ok;
    } catch (const Error &e) {
        MensagemDoErro(e);
        return false;
    }
}

// The edits lose the focus while a window goes: their exit handlers must
// not run on a half-destroyed screen.
inline void desligarDosFilhos(QObject *tela)
{
    for (QObject *filho : tela->findChildren<QObject *>())
        filho->disconnect(tela);
}

} // namespace vx::nfe::controles
