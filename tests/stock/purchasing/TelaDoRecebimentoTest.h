#pragma once

#include "core/db/ConnectionFile.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/stock/purchasing/RecebimentoFixture.h"
#include "tests/support/AmbienteDaTela.h"

namespace vx::test {

// A purchasing screen over the receiving shop: a home of its own, the main
// form's context connected as the cashier CAIXA1 of company 1, message boxes
// in a sink and modal windows watched. A test's screen, declared after these
// surroundings, goes before them.
class TelaDoRecebimentoTest : public RecebimentoTest, public AmbienteDaTela
{
protected:
    TelaDoRecebimentoTest() : AmbienteDaTela(relogio) {}

    void SetUp() override
    {
        RecebimentoTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ConectarComoCaixa(contexto, info());
    }
    void TearDown() override
    {
        EsquecerConfiguracaoDeConexao();
        RecebimentoTest::TearDown();
    }
};

} // namespace vx::test
