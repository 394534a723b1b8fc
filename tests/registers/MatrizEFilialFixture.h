#pragma once

#include "core/db/Session.h"
#include "tests/support/BancoAtualizadoTest.h"

namespace vx::test {

// The program's schema with the head office (company 1, "MATRIZ") and one
// branch (company 2, "FILIAL"); a group's `semear` adds its rows after them.
class MatrizEFilialTest : public BancoAtualizadoTest
{
protected:
    void semear() override
    {
        db().command(QStringLiteral("INSERT INTO T_EMP (CDEMP, FANTEMP) VALUES (1, 'MATRIZ'), (2, 'FILIAL')"));
    }
};

} // namespace vx::test
