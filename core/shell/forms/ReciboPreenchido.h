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

} // namespace vx::shell
