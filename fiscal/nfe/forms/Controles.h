#pragma once

// Small builders the NF-e issuing screens share for their named controls.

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

// The edits lose the focus while a window goes: their exit handlers must
// not run on a half-destroyed screen.
inline void desligarDosFilhos(QObject *tela)
{
    for (QObject *filho : tela->findChildren<QObject *>())
        filho->disconnect(tela);
}

} // namespace vx::nfe::controles
