// The logged company's row saved by the register reaches the main form at
// once: the same entity every screen holds a reference to takes the new
// values, and the status bar names it; another company's row changes
// nothing.

#include "core/entities/TT_EMP.h"
#include "tests/app/forms/MenuFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class EmpresaAtualTest : public MenuTest
{
};

TEST_F(EmpresaAtualTest, ALinhaGravadaDaEmpresaLogadaValeNaHora)
{
    m_menu->DefinirOnline(true);
    m_menu->DefinirPainel(1, u"001 - MINHA EMPRESA"_s);
    const TT_EMP &vista = m_menu->EmpresaAtual();
    const struct
    {
        const char *regra;
        int cdemp;
        const char *apelido, *certificado;
        const char *painel, *certificadoVisto;
    } casos[] = {
        {"the logged company takes the new row", 1, "SAO JOAO", "/loja/a1.pfx", "001 - SAO JOAO", "/loja/a1.pfx"},
        {"another company's row changes nothing", 2, "FILIAL", "/filial/a1.pfx", "001 - SAO JOAO", "/loja/a1.pfx"},
    };
    for (const auto &c : casos) {
        TT_EMP e;
        e.SetCDEMP(c.cdemp);
        e.SetAPELIDO(QString::fromLatin1(c.apelido));
        e.SetCAMINHODOCERTIFICADO(QString::fromLatin1(c.certificado));
        m_menu->AtualizarEmpresaAtual(e);
        EXPECT_EQ(&m_menu->EmpresaAtual(), &vista) << c.regra << ": the reference screens hold stays valid";
        EXPECT_EQ(vista.CDEMP(), 1) << c.regra;
        EXPECT_EQ(vista.CAMINHODOCERTIFICADO(), QString::fromLatin1(c.certificadoVisto)) << c.regra;
        EXPECT_EQ(m_menu->Painel(1), QString::fromLatin1(c.painel)) << c.regra;
    }
}

} // namespace
} // namespace vx::test
