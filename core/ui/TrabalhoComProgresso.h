#pragma once

#include "core/util/QtForward.h"

#include <QString>

#include <atomic>
#include <functional>

namespace vx {

// What a long job on a worker thread reports and hears: how far it got,
// and whether the person asked it to stop.
struct AndamentoDoTrabalho
{
    std::atomic_int feitos{0};
    std::atomic_int total{0}; // 0: not known (a busy bar)
    std::atomic_bool parar{false};
};

// Runs `trabalho` on a thread of its own (it opens its own database
// connection there) while a modal progress window shows how far it got;
// "Cancelar", when `podeCancelar`, asks it to stop. Returns when the job
// ended; an exception of the job is raised again here, on the caller's
// thread, after the window is gone.
void ExecutarComProgresso(QWidget *dono, const QString &titulo, const QString &mensagem, bool podeCancelar,
                          const std::function<void(AndamentoDoTrabalho &)> &trabalho);

} // namespace vx
