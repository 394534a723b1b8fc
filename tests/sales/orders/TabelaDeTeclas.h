#pragma once

#include "tests/support/GuiFixture.h"
#include "tests/support/TeclasNaTela.h"

#include <initializer_list>
#include <vector>

namespace vx::test {

// Types every row of a screen's table into it, shown and made the active
// window; a box a row raises is answered "OK" (the row says which boxes it
// expects), and each row that differs fails on its own. No other modal
// window may have opened meanwhile.
inline void ConferirTabelaDeTeclas(QWidget *tela, DialogSink &caixas, const ModalGuard &modais,
                                   std::initializer_list<LinhaDeTeclas> linhas)
{
    ConferirLinhas(tela, caixas, std::vector<LinhaDeTeclas>(linhas));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

} // namespace vx::test
