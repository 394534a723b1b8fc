#pragma once

#include "tests/core/dm/DmFixture.h"
#include "tests/fiscal/nfe/emissao/NotaFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/RelogiosDeTeste.h"
#include "tests/support/TestEnv.h"

#include "core/orm/SimpleDAO.h"
#include "fiscal/nfe/forms/TF_Nfs.h"

namespace vx::test {

// The invoice screen's tests: company 1 and its administrator logged in,
// the screen's menu entry enabled, on a clock stopped at 2 March 2026, 9:30.
class TelaDaNotaFixture : public NotaTest
{
protected:
    void SetUp() override
    {
        NotaTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ConectarComoOLogin(contexto, info());
        contexto.empresa = *orm::TSimpleDAO<TT_EMP>(orm::TSimpleQuery::New(db())).Find(1);
        contexto.usuario.SetCDUSU(QStringLiteral("ADMIN"));
        contexto.habilitados.insert(nfe::TF_Nfs::ItemDoMenu());
    }
    void TearDown() override
    {
        EsquecerConfiguracaoDeConexao();
        NotaTest::TearDown();
    }

    ScopedHome home;
    DialogSink caixas;
    ModalGuard modais;
    RelogioParado relogio{QDateTime(QDate(2026, 3, 2), QTime(9, 30))};
    ContextoDeTeste contexto{relogio};
};

} // namespace vx::test
