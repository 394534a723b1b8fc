#pragma once

#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DbFixture.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TestEnv.h"

#include "core/util/Clock.h"

namespace vx::test {

// A device screen over a migrated test database: the home in a temporary
// folder, the standard boxes scripted through `caixas`, the logged company
// 1 and the shared dialogs recorded.
class TelasTest : public DbTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    static void processar(int ms = 0);
    // Runs the events until `pronto` holds; the limit only guards a hang
    // (a screen's worker ends in well under a second on a fast machine).
    static bool esperar(const std::function<bool()> &pronto, int ms = 60000);
    // The one lookup asked since `dialogos.pedidos` was emptied: its table,
    // fields, titles and return field.
    void conferirConsulta(const QString &tabela, const QStringList &campos, const QStringList &titulos,
                          const QString &retorno);

    ScopedHome home;
    DialogSink caixas;
    ModalGuard modais;
    ContextoDeTeste contexto{SystemClock::instance()};
    DialogosDeTeste dialogos{contexto};
};

} // namespace vx::test
