#pragma once

#include "core/db/ConnectionFile.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "tests/dm/DmFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DbFixture.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TestEnv.h"

namespace vx::test {

// 2 June 2025, 09:30: the moment of the shell's screen tests.
class RelogioDasTelas final : public Clock
{
public:
    QDateTime now() const override { return QDateTime(QDate(2025, 6, 2), QTime(9, 30)); }
};

// A screen of the shell over a test database with the program's schema, on
// both engines: the main form's context connected to it, the message boxes
// scripted, the Vendrix home (and the secret box's key) in a temporary folder.
class TelaComBancoTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        AtualizarEstruturaDoBanco(db());
        ConectarComoOLogin(contexto, info());
    }
    void TearDown() override
    {
        EsquecerConfiguracaoDeConexao();
        DbTest::TearDown();
    }

    ScopedHome home;
    DialogSink dialogs;
    ModalGuard modais;
    RelogioDasTelas relogio;
    ContextoDeTeste contexto{relogio};
    DialogosDeTeste consultas{contexto};
};

} // namespace vx::test
