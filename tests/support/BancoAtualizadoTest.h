#pragma once

#include "core/migration/AtualizacaoDoBanco.h"
#include "tests/support/DbFixture.h"

namespace vx::test {

// A database test on the program's current schema: the test database is
// brought up to date as the program does on its first connection, then
// `semear` puts the test's rows in. A test that fails or is skipped on the
// way seeds nothing.
class BancoAtualizadoTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        AtualizarEstruturaDoBanco(db());
        semear();
    }
    virtual void semear() {}
};

} // namespace vx::test
