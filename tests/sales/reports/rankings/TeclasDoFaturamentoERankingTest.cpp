/*
 * Types into the sales ranking screen, page by page, and checks where the focus goes and which
 * characters its fields keep. Tests state their expectations as rows: a control, what is typed,
 * and the text, messages or next control that must follow. NaPagina shows a page and hands its
 * rows to ConferirLinhas with the sink for message boxes. The fixture needs a connected context
 * and an active window before any row can run.
 */
#include "tests/sales/reports/rankings/RankingFixture.h"

#include "sales/forms/SalesScreens.h"
#include "sales/forms/Tf_Rentabilidade.h"

#include "tests/core/dm/DmFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/TeclasNaTela.h"

#include "core/db/ConnectionFile.h"
#include "core/util/Clock.h"

#include <QApplication>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using sales::Tf_Rentabilidade;

// Time stands still at 18:00 on 31 January 2026, so what reads this clock does not depend on the
// day of the run.
class RelogioDeJaneiro final : public Clock
{
public:
    QDateTime now() const override { return QDateTime(QDate(2026, 1, 31), QTime(18, 0)); }
};

const QString kSomenteNumeros = u"\rInforme somente números!"_s;

class TeclasDoFaturamentoERankingTest : public RankingTest
{
protected:
    void SetUp() override
    {
        RankingTest::SetUp();
        // A skip or fatal failure in the base ends only the base's own SetUp, so it has to be
        // checked again before the connection is made.
        if (IsSkipped() || HasFatalFailure())
            return;
        ConectarComoOLogin(contexto, info());
        contexto.empresa.SetCDEMP(1);
        contexto.usuario.SetCDUSU(u"GERENTE"_s);
        sales::setupSalesScreens(contexto.telas);
        // The screen is created by name, so the registration above comes first, with company and
        // user already in the context. A result of another type makes the cast give null, which
        // the next line reports.
        tela.reset(qobject_cast<Tf_Rentabilidade *>(contexto.telas.criar(u"Tf_Rentabilidade"_s, contexto, nullptr)));
        ASSERT_TRUE(tela);
        // The unique_ptr owns the screen; if closing also deleted it, the reset in TearDown would
        // delete it twice.
        tela->setAttribute(Qt::WA_DeleteOnClose, false);
        tela->show();
        QApplication::setActiveWindow(tela.get());
        // Qt gives keyboard focus only within the active window, so focus checks made any sooner
        // could fail.
        ASSERT_TRUE(QTest::qWaitForWindowActive(tela.get()));
    }
    void TearDown() override
    {
        // TearDown also runs after a failed or skipped SetUp, and reset accepts a null tela. The
        // screen goes first, while the connection settings and the base's set-up still exist.
        tela.reset();
        EsquecerConfiguracaoDeConexao();
        RankingTest::TearDown();
    }
    // The rows of one page, typed with that page shown.
    void NaPagina(int aba, const std::vector<LinhaDeTeclas> &linhas)
    {
        // A control on a hidden tab page cannot take the focus, so the page is shown before its
        // rows run.
        tela->PageControl1->setCurrentIndex(aba);
        ConferirLinhas(tela.get(), caixas, linhas);
    }
    static LinhaDeTeclas SoDigitos(const QString &controle)
    {
        // Of "1a.2" the 1 and the 2 stay, giving "12"; the a and the point are refused one by one,
        // hence the same message twice.
        return {.regra = "a letter or a point is refused with its message", .controle = controle,
                .digitado = u"1a.2"_s, .teclas = {}, .texto = u"12"_s, .mensagens = {kSomenteNumeros, kSomenteNumeros}};
    }

    // Members are built in this order and destroyed in reverse: the clock before the context that
    // takes it, the context before its dialogs.
    RelogioDeJaneiro relogio;
    ContextoDeTeste contexto{relogio};
    DialogosDeTeste dialogos{contexto};
    DialogSink caixas;
    std::unique_ptr<Tf_Rentabilidade> tela;
};

// The period walks to the consult button of the page shown.
TEST_P(TeclasDoFaturamentoERankingTest, ThePeriodWalksToThePagesConsultButton)
{
    for (const auto &[aba, botao] : std::vector<std::pair<int, QString>>{{Tf_Rentabilidade::PorFornecedor, u"btn2"_s},
                                                                         {Tf_Rentabilidade::PorCliente, u"btn11"_s},
                                                                         {Tf_Rentabilidade::PorProduto, u"Button1"_s},
                                                                         {Tf_Rentabilidade::PorGrupo, u"btn13"_s},
                                                                         {Tf_Rentabilidade::PorVendedor, u"btn23"_s},
                                                                         {Tf_Rentabilidade::PorCidades, u"Button2"_s},
                                                                         {Tf_Rentabilidade::PorForma, u"Button3"_s},
                                                                         {Tf_Rentabilidade::PorTipo, u"Button4"_s}})
        NaPagina(aba, {{.regra = "the start date moves to the end date", .controle = u"medtini"_s,
                        .foco = u"medtfin"_s},
                       {.regra = "the end date moves to the page's consult button", .controle = u"medtfin"_s,
                        .foco = botao}});
}

// The customer page: the item to the payment type, the customer to its
// consult button; the payment type and the customer take digits only.
TEST_P(TeclasDoFaturamentoERankingTest, TheCustomerPagesFields)
{
    NaPagina(Tf_Rentabilidade::PorCliente,
             {{.regra = "the salesperson moves to the next field", .controle = u"edtven2"_s, .foco = u"Edit8"_s},
              {.regra = "the city moves to the next field", .controle = u"Edit8"_s, .foco = u"edtItem"_s},
              {.regra = "the item moves to the payment type", .controle = u"edtItem"_s, .foco = u"edtTpgto"_s},
              {.regra = "the customer moves to its consult button", .controle = u"edtCdcliCLI"_s, .foco = u"btn11"_s},
              SoDigitos(u"edtTpgto"_s), SoDigitos(u"edtCdcliCLI"_s)});
}

// The product page walks its filters in their own order up to "OK"; its
// payment type takes digits only.
TEST_P(TeclasDoFaturamentoERankingTest, TheProductPageWalksItsFiltersToOK)
{
    // The names are in the expected order of focus, from edt3 to Button1, which is also where the
    // end date leads on this page.
    std::vector<LinhaDeTeclas> linhas = EnterEmOrdem({u"edt3"_s, u"edt4"_s, u"Edit9"_s, u"edt10"_s, u"edtTpgtoItem"_s,
                                                      u"Edit1"_s, u"Edit6"_s, u"EdtDescIt"_s, u"Edit7"_s,
                                                      u"cbcidade"_s, u"Button1"_s});
    linhas.push_back(SoDigitos(u"edtTpgtoItem"_s));
    linhas.push_back({.regra = "the description takes any text", .controle = u"EdtDescIt"_s, .digitado = u"a.1"_s,
                      .teclas = {}, .texto = u"a.1"_s});
    NaPagina(Tf_Rentabilidade::PorProduto, linhas);
}

// The salesperson page: Enter acts as Tab up to the salesperson, which
// moves to its consult button; every code takes digits only.
TEST_P(TeclasDoFaturamentoERankingTest, TheSalespersonPageTakesDigitsAndWalksToItsConsultButton)
{
    // The walk has two stretches, as no row starts from chkNaoConstarVend: edt1 to that box, then
    // edtCliVend through edtVenVend to btn23.
    NaPagina(Tf_Rentabilidade::PorVendedor,
             {{.regra = "the supplier moves on", .controle = u"edt1"_s, .foco = u"edt2"_s},
              {.regra = "the group moves on", .controle = u"edt2"_s, .foco = u"Edit2"_s},
              {.regra = "the product moves on", .controle = u"Edit2"_s, .foco = u"edtTpgtoVend"_s},
              {.regra = "the payment type moves on (its box beside it)", .controle = u"edtTpgtoVend"_s,
               .foco = u"chkNaoConstarVend"_s},
              {.regra = "the customer moves on", .controle = u"edtCliVend"_s, .foco = u"edtVenVend"_s},
              {.regra = "the salesperson moves to its consult button", .controle = u"edtVenVend"_s, .foco = u"btn23"_s},
              SoDigitos(u"edt1"_s), SoDigitos(u"edt2"_s), SoDigitos(u"Edit2"_s), SoDigitos(u"edtTpgtoVend"_s),
              SoDigitos(u"edtCliVend"_s), SoDigitos(u"edtVenVend"_s)});
}

// The pages of one salesperson field move on from it to the page's buttons.
TEST_P(TeclasDoFaturamentoERankingTest, TheOtherPagesMoveOnFromTheirFields)
{
    // These buttons are not the ones the period reaches: on PorFornecedor the salesperson leads to
    // SpeedButton10, the end date to btn2.
    NaPagina(Tf_Rentabilidade::PorFornecedor,
             {{.regra = "the salesperson moves on", .controle = u"edtven1"_s, .foco = u"SpeedButton10"_s}});
    NaPagina(Tf_Rentabilidade::PorGrupo,
             {{.regra = "the salesperson moves on", .controle = u"edtven4"_s, .foco = u"SpeedButton17"_s}});
    NaPagina(Tf_Rentabilidade::PorCidades,
             {{.regra = "the supplier moves on", .controle = u"Edit3"_s, .foco = u"Edit4"_s},
              {.regra = "the salesperson moves on", .controle = u"Edit4"_s, .foco = u"SpeedButton21"_s}});
    NaPagina(Tf_Rentabilidade::PorForma,
             {{.regra = "the salesperson moves on", .controle = u"Edit5"_s, .foco = u"SpeedButton23"_s}});
    NaPagina(Tf_Rentabilidade::PorTipo,
             {{.regra = "the salesperson moves on", .controle = u"Edit10"_s, .foco = u"SpeedButton27"_s}});
}

// Each of the five tests runs once per engine, ten runs in all; engineName supplies the suffix
// that tells them apart.
INSTANTIATE_TEST_SUITE_P(Engines, TeclasDoFaturamentoERankingTest,
                         ::testing::Values(Dialect::Engine::SQLite, Dialect::Engine::PostgreSQL), engineName);

} // namespace
} // namespace vx::test
