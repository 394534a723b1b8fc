#pragma once

#include "core/util/Clock.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TestEnv.h"

namespace vx::test {

// What a screen test holds beside its database: a Vendrix home of its own,
// the message boxes in a sink, the modal windows watched, and the main
// form's context on the test's clock with its dialogs. The clock lives in
// the fixture and outlives the context.
class AmbienteDaTela
{
protected:
    explicit AmbienteDaTela(const Clock &relogio) : contexto(relogio) {}

    ScopedHome home;
    DialogSink caixas;
    ModalGuard modais;
    ContextoDeTeste contexto;
    DialogosDeTeste dialogos{contexto};
};

} // namespace vx::test
