#pragma once

#include "tests/support/TelaNoBancoTest.h"

namespace vx::test {

// A screen test of the issuing rows (SemearEmissao): the context is logged
// in to their company 1, "LOJA CENTRO LTDA" with five days to protest, and
// message boxes are answered "OK".
class TelaDaEmissaoTest : public TelaNoBancoTest
{
protected:
    void conectado() override
    {
        caixas.setDefaultAnswer(QStringLiteral("OK"));
        contexto.empresa.SetCDEMP(1);
        contexto.empresa.SetCNPJEMP(QStringLiteral("11.222.333/0001-81"));
        contexto.empresa.SetDEEMP(QStringLiteral("LOJA CENTRO LTDA"));
        contexto.empresa.SetDIASPROTESTO(5);
    }
};

} // namespace vx::test
