#pragma once

#include "core/util/QtForward.h"

#include <QString>

#include <exception>
#include <functional>

namespace vx::dfe {

class TVIVoDFe;

// Runs a call of a fiscal component on a worker thread, so that the screen
// stays responsive while the authority answers or the receipt is polled.
// The progress texts of the component and the end are delivered on the
// thread of `contexto`, and never once `contexto` is gone. The screen
// cancels with TVIVoDFe::Cancelar(); it must not use the component until
// `fim` ran.
class TTarefaDFe
{
public:
    // `fim` gets the failure of `trabalho` (empty when it succeeded).
    static void Iniciar(QObject *contexto, TVIVoDFe &componente, std::function<void()> trabalho,
                        std::function<void(const QString &texto)> progresso,
                        std::function<void(std::exception_ptr falha)> fim);
    // The Portuguese message of a failure as the screens show it.
    static QString Mensagem(std::exception_ptr falha);
};

} // namespace vx::dfe
