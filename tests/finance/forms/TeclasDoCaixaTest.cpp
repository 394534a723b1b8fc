// The keys of the cash book's forms, the store register's maintenance and
// queries, the payment settings and the billing reports, typed by real key
// events on the offscreen platform, a row per control: Enter moves on from
// the boxes and lists that take it (past the "F2" buttons beside them), a
// point typed in a value is its comma, the number boxes take digits only.
// Both engines.

#include "tests/finance/ScreenFixture.h"
#include "tests/finance/StoreCashFixture.h"
#include "tests/support/TeclasNaTela.h"

#include "finance/forms/TFrmOpcRelCond_TipoPgto.h"
#include "finance/forms/TF_CadCondPgto.h"
#include "finance/forms/TF_CadHistPad.h"
#include "finance/forms/TF_ConsCaixa.h"
#include "finance/forms/TF_ConsRecCaixa.h"
#include "finance/forms/TF_ConsRelRecPag.h"
#include "finance/forms/TF_DepCheques.h"
#include "finance/forms/TF_FluxoCx.h"
#include "finance/forms/TF_MntLanCaixa.h"
#include "finance/forms/TF_RelConsVendPagto.h"
#include "finance/forms/Tf_CadTpgto.h"
#include "finance/forms/Tf_ConsFatCaixa.h"
#include "finance/forms/Tf_ConsFatPgto.h"
#include "finance/forms/Tf_ConsRelFluxoCx.h"
#include "finance/forms/Tf_ConsResMapaVendas.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class TeclasDoCaixaTest : public FinanceScreenTest
{
protected:
    // The rows typed into the screen, shown as the active window.
    void conferir(QWidget &tela, const std::vector<LinhaDeTeclas> &linhas)
    {
        ConferirLinhas(&tela, caixas, linhas);
        EXPECT_EQ(modais.unexpectedCount(), 0);
    }
    // Enter along `ordem` on a screen made for the test.
    template <typename Tela> void enterEmOrdem(const QStringList &ordem)
    {
        SCOPED_TRACE(Tela::staticMetaObject.className());
        Tela f(contexto);
        conferir(f, EnterEmOrdem(ordem));
    }
};

// The cash-book entry: Enter in every field moves on, past the account's
// "F2"; the value takes the point as its comma.
TEST_P(TeclasDoCaixaTest, LancamentoDoLivroCaixa)
{
    contexto.sessao.administrador = true;
    finance::LivroCaixaDoDia livro(db(), finance::PortadoresPermitidos(true, {}), u"ANA"_s);
    finance::forms::TF_FluxoCx f(contexto, livro, 0, 0, finance::LancamentoNoCaixa{});
    // The transfer mark is enabled, or not, as the form is shown.
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    std::vector<LinhaDeTeclas> linhas{
        {.regra = "company moves on to the date", .controle = u"DBEdit4"_s, .digitado = u"1"_s,
         .foco = u"DBEdit2"_s},
        {.regra = "date moves on to the document", .controle = u"DBEdit2"_s, .foco = u"DBEdit3"_s},
        {.regra = "document moves on to the account", .controle = u"DBEdit3"_s, .digitado = u"nf1"_s,
         .foco = u"DBEdit1"_s, .texto = u"NF1"_s},
        {.regra = "account moves on past its F2 to the history", .controle = u"DBEdit1"_s, .digitado = u"100"_s,
         .foco = u"DBEdit5"_s},
        {.regra = "history moves on to the value", .controle = u"DBEdit5"_s, .foco = u"DBEdit7"_s},
        {.regra = "a point in the value is its comma", .controle = u"DBEdit7"_s, .digitado = u"12.5"_s,
         .teclas = {}, .texto = u"12,5"_s},
        {.regra = "value moves on to the carrier", .controle = u"DBEdit7"_s, .foco = u"DBLookupComboBox2"_s},
        {.regra = "carrier moves on to the type", .controle = u"DBLookupComboBox2"_s,
         .foco = u"DBLookupComboBox1"_s},
        {.regra = "type moves on to the status", .controle = u"DBLookupComboBox1"_s, .foco = u"DBEdit8"_s},
    };
    if (f.DBCheckBox1->isEnabled()) {
        linhas.push_back({.regra = "status moves on to the transfer mark", .controle = u"DBEdit8"_s,
                          .foco = u"DBCheckBox1"_s});
        linhas.push_back({.regra = "the transfer mark moves on to Salvar", .controle = u"DBCheckBox1"_s,
                          .foco = u"BitBtn3"_s});
    } else {
        linhas.push_back({.regra = "status moves on to Salvar", .controle = u"DBEdit8"_s, .foco = u"BitBtn3"_s});
    }
    conferir(f, linhas);
}

// The cash-flow report: Enter moves on from the dates and the lists.
TEST_P(TeclasDoCaixaTest, RelatorioDeFluxoDeCaixa)
{
    enterEmOrdem<finance::forms::Tf_ConsRelFluxoCx>(
        {u"ini"_s, u"fin"_s, u"cbemp"_s, u"cbpor"_s, u"cbconta"_s, u"cbusu"_s, u"edthist"_s, u"BitBtn3"_s});
}

// The cheque deposit: Enter moves on from every filter, past the
// customer's "F2".
TEST_P(TeclasDoCaixaTest, DepositoDeCheques)
{
    enterEmOrdem<finance::forms::TF_DepCheques>(
        {u"ini"_s, u"fin"_s, u"cbemp"_s, u"codcli"_s, u"decli"_s, u"cheque"_s, u"banco"_s});
}

// The store register's maintenance: Enter on the number loads the document
// and moves on to "Ok"; one not found keeps the focus on the number.
TEST_P(TeclasDoCaixaTest, ManutencaoDoCaixaDaLoja)
{
    VendaPagaEmDoisCaixas(db());
    finance::forms::TF_MntLanCaixa f(contexto);
    conferir(f, {
                    {.regra = "a number found loads and moves on to Ok", .controle = u"nrped"_s,
                     .digitado = u"8001"_s, .foco = u"BitBtn4"_s},
                    {.regra = "a number not found keeps the focus", .controle = u"nrped"_s, .digitado = u"777"_s,
                     .foco = u"nrped"_s, .mensagens = {u"Pedido não encontrado!"_s}},
                });
    EXPECT_EQ(f.DBGrid1->rowCount(), 0) << "the document not found leaves nothing loaded";
}

// The sales map: Enter moves on from every filter, the lists and marks
// included.
TEST_P(TeclasDoCaixaTest, MapaDeVendas)
{
    enterEmOrdem<finance::forms::Tf_ConsFatCaixa>(
        {u"cbcaixa"_s, u"cbven"_s, u"cond"_s, u"cbfpg"_s, u"CheckBox1"_s, u"cbcupon"_s, u"BitBtn1"_s});
}

// The sales map summary: Enter moves on from the filters; the register
// number takes digits only.
TEST_P(TeclasDoCaixaTest, ResumoDoMapaDeVendas)
{
    finance::forms::Tf_ConsResMapaVendas f(contexto);
    const QString soNumeros = u"\rInforme somente números!"_s;
    std::vector<LinhaDeTeclas> linhas{
        {.regra = "a letter in the register number is refused with why", .controle = u"nrcx"_s,
         .digitado = u"1a2"_s, .teclas = {}, .texto = u"12"_s, .mensagens = {soNumeros}},
        {.regra = "a point in the register number is refused with why", .controle = u"nrcx"_s,
         .digitado = u"1.2"_s, .teclas = {}, .texto = u"12"_s, .mensagens = {soNumeros}},
    };
    for (const LinhaDeTeclas &l : EnterEmOrdem({u"cbemp"_s, u"nrcx"_s, u"cbusu"_s, u"ini"_s, u"fin"_s, u"Button1"_s}))
        linhas.push_back(l);
    conferir(f, linhas);
}

// The payment types: Enter moves on from every box, past the "F2"
// buttons; the fee takes the point as its comma, the card customer and the
// maximum discount take digits only.
TEST_P(TeclasDoCaixaTest, TiposDePagamento)
{
    finance::forms::Tf_CadTpgto f(contexto);
    // Typed out again after each row: the card customer is checked as it
    // is left, the discount formatted.
    const std::vector<QKeyCombination> apagar(3, QKeyCombination(Qt::Key_Backspace));
    std::vector<LinhaDeTeclas> linhas{
        {.regra = "a point in the fee is its comma", .controle = u"DBEdit1"_s, .digitado = u"2.5"_s,
         .teclas = apagar, .texto = u"2,5"_s},
        {.regra = "a letter in the card customer is refused", .controle = u"DBEdit3"_s, .digitado = u"1a2"_s,
         .teclas = apagar, .texto = u"12"_s},
        {.regra = "a comma in the maximum discount is refused", .controle = u"DBEdit5"_s, .digitado = u"5,5"_s,
         .teclas = apagar, .texto = u"55"_s},
        {.regra = "a point in the maximum discount is refused", .controle = u"DBEdit5"_s, .digitado = u"5.5"_s,
         .teclas = apagar, .texto = u"55"_s},
        {.regra = "a letter in the maximum discount is refused", .controle = u"DBEdit5"_s, .digitado = u"5x"_s,
         .teclas = apagar, .texto = u"5"_s},
    };
    for (const LinhaDeTeclas &l : EnterEmOrdem({u"DBEdit16"_s, u"DBEdit167"_s, u"DBEdit53"_s, u"DBEdit1"_s,
                                                u"DBEdit2"_s, u"DBEdit3"_s, u"DBEdit4"_s, u"DBEdit5"_s,
                                                u"DBEdit6"_s, u"rbPelaCondicao"_s}))
        linhas.push_back(l);
    conferir(f, linhas);
}

// The payment conditions: Enter moves on from the code, the account and
// the price table, past their "F2" buttons.
TEST_P(TeclasDoCaixaTest, CondicoesDePagamento)
{
    enterEmOrdem<finance::forms::TF_CadCondPgto>(
        {u"Edit1"_s, u"DBEdit165"_s, u"DBEdit1"_s, u"DBEdit2"_s, u"DBCheckBox4"_s});
}

// The standard history texts: Enter in the code moves on, past its "F2".
TEST_P(TeclasDoCaixaTest, HistoricoPadronizado)
{
    enterEmOrdem<finance::forms::TF_CadHistPad>({u"Edit1"_s, u"DBEdit2"_s});
}

// The three billing-by-payment reports: Enter moves on from every filter.
TEST_P(TeclasDoCaixaTest, FaturamentoPorPagamento)
{
    enterEmOrdem<finance::forms::TFrmOpcRelCond_TipoPgto>(
        {u"cbemp"_s, u"edtven"_s, u"ini"_s, u"fin"_s, u"btimprimir"_s});
    enterEmOrdem<finance::forms::Tf_ConsFatPgto>({u"cbemp"_s, u"Edit1"_s, u"ini"_s, u"fin"_s, u"BitBtn1"_s});
    enterEmOrdem<finance::forms::TF_RelConsVendPagto>({u"cbemp"_s, u"cbven"_s, u"ini"_s, u"fin"_s, u"BitBtn1"_s});
}

// The cash movement query: Enter moves on from the filters; the receipts
// query: the company, register and pre-sale boxes take digits only.
TEST_P(TeclasDoCaixaTest, ConsultasDoCaixa)
{
    enterEmOrdem<finance::forms::TF_ConsCaixa>({u"ini"_s, u"fin"_s, u"cbemp"_s, u"edtcaixa"_s, u"btnConsultar"_s});
    finance::forms::TF_ConsRecCaixa f(contexto);
    const QString soNumeros = u"\rInforme somente números!"_s;
    std::vector<LinhaDeTeclas> linhas;
    for (const QString &caixa : {u"Edit1"_s, u"Edit2"_s, u"Edit3"_s}) {
        linhas.push_back({.regra = "a letter in a number box is refused with why", .controle = caixa,
                          .digitado = u"1a2"_s, .teclas = {}, .texto = u"12"_s, .mensagens = {soNumeros}});
        linhas.push_back({.regra = "a point in a number box is refused with why", .controle = caixa,
                          .digitado = u"1.2"_s, .teclas = {}, .texto = u"12"_s, .mensagens = {soNumeros}});
    }
    linhas.push_back({.regra = "company moves on", .controle = u"Edit1"_s, .digitado = u"1"_s, .foco = u"Edit2"_s});
    for (const LinhaDeTeclas &l : EnterEmOrdem({u"Edit2"_s, u"Edit3"_s, u"ini"_s, u"fin"_s, u"cdvend"_s}))
        linhas.push_back(l);
    conferir(f, linhas);
}

// The revenue and expense balance: Enter moves on from the lists and the
// dates; in the grid it goes to "Imprimir".
TEST_P(TeclasDoCaixaTest, BalanceteDeReceitasEDespesas)
{
    finance::forms::TF_ConsRelRecPag f(contexto);
    std::vector<LinhaDeTeclas> linhas =
        EnterEmOrdem({u"cbemp"_s, u"cbcta"_s, u"ini"_s, u"fin"_s, u"BitBtn4"_s});
    linhas.push_back({.regra = "Enter in the grid goes to Imprimir", .controle = u"DBGrid1"_s,
                      .foco = u"btImprimir"_s});
    conferir(f, linhas);
}

VX_DB_TEST_SUITE(TeclasDoCaixaTest);

} // namespace
} // namespace vx::test
