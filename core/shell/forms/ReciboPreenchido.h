#pragma once

#include "core/shell/PreenchimentoDoRecibo.h"
#include "core/util/QtForward.h"

#include <memory>

namespace vx::shell {

// The registry's receipt form, owned by `dono`, already filled with `dados`;
// null when the program has no receipt form (the caller says so with
// RegistroDeTelas::MensagemNaoDisponivel(CaptionDoRecibo())).
std::unique_ptr<QWidget> NovoReciboPreenchido(IContextoDoMenu &contexto, QWidget *dono,
                                              const DadosDoNovoRecibo &dados);
// The same shown as a modal dialog until the user closes it; without a
// receipt form, the message that it is not available.
void MostrarReciboPreenchido(IContextoDoMenu &contexto, QWidget *dono, const DadosDoNovoRecibo &dados);

} // namespace vx::shell
