// The keys of the salespeople's commissions and of their payment, typed into
// each control on the offscreen platform: Enter moves on in the filters and
// the payment combos, a "." typed in the paid value is its comma.

#include "core/db/ConnectionFile.h"
#include "sales/forms/SalesScreens.h"
#include "sales/forms/TF_ComissaoVen.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/core/procedures/ProcedureFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TeclasNaTela.h"

#include <QTabWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// Drives the commission screen and the payment screen from the keyboard and checks where the focus
// lands or what text a control ends up with. Setup builds on the database fixture: it connects the
// context as a login would, fixes company 1 and user GERENTE, and registers the sales screens so
// that the context can create one by name. Each test then hands its screen and a table of key
// rules to one helper, which adds the dialog sink and modal guard held by the fixture.
class TeclasDasComissoesTest : public ProcedureTest
{
protected:
    void SetUp() override
    {
        ProcedureTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be tested here before the connection is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ConectarComoOLogin(contexto, info());
        contexto.empresa.SetCDEMP(1);
        contexto.usuario.SetCDUSU(u"GERENTE"_s);
        sales::setupSalesScreens(contexto.telas);
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even when SetUp stopped early, so this also runs without a
        // connected context. The configuration is forgotten before the base fixture is torn down,
        // the reverse of the setup order.
        EsquecerConfiguracaoDeConexao();
        ProcedureTest::TearDown();
    }
    void conferir(QWidget *tela, std::initializer_list<LinhaDeTeclas> linhas)
    {
        ConferirTabelaDeTeclas(tela, caixas, modais, linhas);
    }

    ContextoDeTeste contexto{m_clock};
    DialogSink caixas;
    ModalGuard modais;
};

TEST_P(TeclasDasComissoesTest, OsFiltrosEOConsolidado)
{
    // Full access: the consolidated page is open to the user.
    contexto.visiveis.insert(u"Vendedores1"_s);
    // Created without a parent, so the unique_ptr is the owner and deletes the screen when the
    // test ends.
    std::unique_ptr<QWidget> tela(contexto.telas.criar(u"TF_ComissaoVen"_s, contexto, nullptr));
    ASSERT_NE(qobject_cast<sales::TF_ComissaoVen *>(tela.get()), nullptr);
    conferir(tela.get(), {
                             {.regra = "Enter in the salesperson moves on", .controle = u"cbven"_s, .foco = u"ini"_s},
                             {.regra = "Enter in the start date moves on", .controle = u"ini"_s, .foco = u"fin"_s},
                             {.regra = "Enter in the end date moves on", .controle = u"fin"_s, .foco = u"senha"_s},
                             {.regra = "Enter in the password moves on", .controle = u"senha"_s,
                              .foco = u"MaskEdit1"_s},
                             {.regra = "Enter in the order number moves to Consultar", .controle = u"MaskEdit1"_s,
                              .foco = u"BitBtn5"_s},
                         });
    auto *paginas = tela->findChild<QTabWidget *>(u"PageControl1"_s);
    ASSERT_NE(paginas, nullptr);
    // Qt gives no focus to a widget on a hidden tab page, so the second page has to be current
    // before its combos are tried.
    paginas->setCurrentIndex(1);
    conferir(tela.get(), {
                             {.regra = "Enter in the payment type moves on", .controle = u"cbtpg"_s,
                              .foco = u"cbfpg"_s},
                             {.regra = "Enter in the payment form moves on", .controle = u"cbfpg"_s,
                              .foco = u"gradeConsolidado"_s},
                         });
}

TEST_P(TeclasDasComissoesTest, OPagamento)
{
    sales::TF_PgComis tela;
    // The last row states a text instead of a focus: 12.5 typed in DBEdit3 must read 12,5.
    conferir(&tela, {
                        {.regra = "Enter in the date moves on", .controle = u"DBEdit1"_s, .foco = u"DBEdit2"_s},
                        {.regra = "Enter in the text moves on", .controle = u"DBEdit2"_s, .foco = u"DBEdit3"_s},
                        {.regra = "Enter in the value moves to Confirma", .controle = u"DBEdit3"_s,
                         .foco = u"BitBtn1"_s},
                        {.regra = "a point in the value is its comma", .controle = u"DBEdit3"_s,
                         .digitado = u"12.5"_s, .teclas = {}, .texto = u"12,5"_s},
                    });
}

VX_DB_TEST_SUITE(TeclasDasComissoesTest);

} // namespace
} // namespace vx::test
