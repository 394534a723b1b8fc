#pragma once

#include "tests/support/DialogosDeTeste.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <optional>

namespace vx::test {

// Opens the lookup of `caixa` by F2 typed in it or, given `botao`, by
// clicking that button, the lookup answering `resposta` ("" cancels): the
// request the screen made, or none when it made none.
inline std::optional<shell::PedidoDeConsulta> ConsultarPorF2(DialogosDeTeste &dialogos, QLineEdit *caixa,
                                                             QPushButton *botao, const QString &resposta)
{
    dialogos.resposta = resposta;
    const qsizetype antes = dialogos.pedidos.size();
    if (botao) {
        botao->setFocus();
        botao->click();
    } else {
        caixa->setFocus();
        QTest::keyClick(caixa, Qt::Key_F2);
    }
    if (dialogos.pedidos.size() != antes + 1)
        return std::nullopt;
    return dialogos.pedidos.last();
}

} // namespace vx::test
