#pragma once

#include "tests/support/TeclasNaTela.h"
#include "tests/support/TelaNoBancoTest.h"

#include <vector>

namespace vx::test {

// A stock screen's keys typed row by row; a box a row expects is answered
// "OK" (a question, with no such button, fails the row).
template <typename Banco>
class TeclasDoEstoqueTest : public TelaComoCaixa<Banco>
{
protected:
    void SetUp() override
    {
        TelaComoCaixa<Banco>::SetUp();
        this->caixas.setDefaultAnswer(QStringLiteral("OK"));
    }
    void conferir(QWidget *tela, const std::vector<LinhaDeTeclas> &linhas)
    {
        ConferirTabelaDeTeclas(tela, this->caixas, linhas);
    }
};

} // namespace vx::test
