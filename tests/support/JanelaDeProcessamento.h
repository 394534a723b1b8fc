#pragma once

#include "core/dm/Servicos.h"

#include <QStringList>

namespace vx::test {

// The processing window as the screens drive it: shown with a message,
// hidden again.
struct JanelaDeProcessamento final : IStatusProcessamento
{
    void IniciarEtapa(const QString &, const QString &mensagem) override
    {
        mensagens << mensagem;
        aberta = true;
    }
    void FinalizarEtapa() override { aberta = false; }
    QStringList mensagens;
    bool aberta = false;
};

} // namespace vx::test
