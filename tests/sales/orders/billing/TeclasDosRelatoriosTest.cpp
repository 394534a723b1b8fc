// The keys of the sales-order reports and the month-by-month chart, typed
// into each screen as a table of rows: where Enter goes from every filter
// that has it (and where it stays, on the city's report), and the keys the
// code and year fields refuse.

#include "core/db/ConnectionFile.h"
#include "core/shell/DireitosDoUsuario.h"
#include "sales/forms/TelasDosGraficosDeVendas.h"
#include "sales/forms/TelasDosRelatoriosDeVendas.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/sales/orders/billing/FaturamentoFixture.h"
#include "tests/support/AmbienteDaTela.h"
#include "tests/support/TeclasNaTela.h"

#include <gtest/gtest.h>

#include <QApplication>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::sales;

// Every reading gives 04/05/2026 at 10:00, so the dates a screen takes from the clock come out the
// same whatever day the suite runs.
class DiaDosRelatorios final : public Clock
{
public:
    QDateTime now() const override { return QDateTime(QDate(2026, 5, 4), QTime(10, 0)); }
};

class TeclasDosRelatoriosTest : public FaturamentoTest, public AmbienteDaTela
{
protected:
    TeclasDosRelatoriosTest() : AmbienteDaTela(relogio) {}

    void SetUp() override
    {
        FaturamentoTest::SetUp();
        // A skip or a fatal failure in GoogleTest ends just the function that raised it, so
        // control comes back here after a base SetUp that gave up. Without this return the lines
        // below would go on with a fixture that was not finished.
        if (IsSkipped() || HasFatalFailure())
            return;
        ConectarComoOLogin(contexto, info());
        contexto.empresa.SetCDEMP(1);
        contexto.usuario.SetCDUSU(u"GERENTE"_s);
        contexto.direitos = shell::DireitosDoUsuario(u"GERENTE"_s, true, {});
        modais.allow("QProgressDialog");
        // The rows queue no answers of their own, so a box raised by a refused key, such as those
        // of the year fields, is closed from this default.
        caixas.setDefaultAnswer(u"OK"_s);
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown after a skipped or failed SetUp too, so this also runs when
        // ConectarComoOLogin was not reached.
        EsquecerConfiguracaoDeConexao();
        FaturamentoTest::TearDown();
    }

    // Rows run in the order of the list on one living screen, so what a row leaves behind is there
    // for the next. That is why the product row of the first test has to stand last.
    void conferir(QWidget *tela, const std::vector<LinhaDeTeclas> &linhas)
    {
        ConferirTabelaDeTeclas(tela, caixas, linhas);
    }

    DiaDosRelatorios relogio;
};

TEST_P(TeclasDosRelatoriosTest, ProdutosPorCliente)
{
    Tfrmprodcliente tela(contexto);
    conferir(&tela, {
        {.regra = "Enter in the first date goes to the second", .controle = u"edDe"_s, .foco = u"edAte"_s},
        {.regra = "Enter in the second date goes to the product", .controle = u"edAte"_s,
         .foco = u"edtcditem"_s},
        {.regra = "Enter in the product goes to Consultar", .controle = u"edtcditem"_s,
         .foco = u"btConsultar"_s},
        {.regra = "a letter in a date is dropped without a word", .controle = u"edDe"_s, .digitado = u"0x1"_s,
         .teclas = {}, .texto = u"01//"_s},
        // Last: leaving a code that is no product asks for the lookup and
        // keeps the field; the screen then goes away with the focus in it,
        // and looks nothing up as it goes.
        {.regra = "a letter in the product is dropped without a word", .controle = u"edtcditem"_s,
         .digitado = u"1a0"_s, .teclas = {}, .texto = u"10"_s},
    });
}

TEST_P(TeclasDosRelatoriosTest, PedidosDesbloqueados)
{
    Tf_ConsDesb tela(contexto);
    conferir(&tela, {
        {.regra = "Enter in the company goes to the order", .controle = u"emp"_s, .foco = u"Edit1"_s},
        {.regra = "Enter in the first date goes to the second", .controle = u"ini"_s, .foco = u"fin"_s},
        {.regra = "Enter in the second date goes to Ok", .controle = u"fin"_s, .foco = u"BitBtn2"_s},
    });
}

TEST_P(TeclasDosRelatoriosTest, ItensDoPedidoDesbloqueado)
{
    TFrmItensPedBloq tela(contexto, 1007, 1);
    conferir(&tela, {
        {.regra = "Enter in the items goes to Fechar", .controle = u"grade"_s, .foco = u"btFechar"_s},
    });
}

TEST_P(TeclasDosRelatoriosTest, GraficoMesAMes)
{
    // The refusing rows show where the cut falls: "20a" keeps "20" and "2." keeps "2", each with
    // one message. Both empty teclas, so the text is judged without a further key.
    TF_GraficoVendasMesaMes tela(contexto);
    conferir(&tela, {
        {.regra = "Enter in the previous year goes to the base year", .controle = u"edtAnoAnterior"_s,
         .foco = u"edtAnoBase"_s},
        {.regra = "Enter in the base year goes to Salvar", .controle = u"edtAnoBase"_s,
         .foco = u"btnSalvar"_s},
        {.regra = "a letter in a year is refused", .controle = u"edtAnoAnterior"_s, .digitado = u"20a"_s,
         .teclas = {}, .texto = u"20"_s, .mensagens = {u"\nInforme somente números!"_s}},
        {.regra = "a point in a year is refused", .controle = u"edtAnoBase"_s, .digitado = u"2."_s,
         .teclas = {}, .texto = u"2"_s, .mensagens = {u"\nInforme somente números!"_s}},
    });
}

TEST_P(TeclasDosRelatoriosTest, FaturamentoPorBairroEPorCidade)
{
    // One class serves both reports: false builds the district's, where Enter walks through the
    // filters, and true the city's, where Enter leaves the focus where it was.
    TF_RelFatBai bairro(contexto, false);
    conferir(&bairro, {
        {.regra = "Enter in the company goes to the city", .controle = u"cbemp"_s, .foco = u"cbcid"_s},
        {.regra = "Enter in the city goes to the first date", .controle = u"cbcid"_s, .foco = u"ini"_s},
        {.regra = "Enter in the first date goes to the second", .controle = u"ini"_s, .foco = u"fin"_s},
        {.regra = "Enter in the second date goes to OK", .controle = u"fin"_s, .foco = u"btOk"_s},
    });
    // Out of the way before the second screen opens, because keyboard focus belongs to one active
    // window at a time.
    bairro.hide();
    TF_RelFatBai cidade(contexto, true);
    conferir(&cidade, {
        {.regra = "on the city's report Enter stays in the company", .controle = u"cbemp"_s,
         .foco = u"cbemp"_s},
        {.regra = "on the city's report Enter stays in the first date", .controle = u"ini"_s,
         .foco = u"ini"_s},
    });
}

TEST_P(TeclasDosRelatoriosTest, ClientesEFaturamentoPorVendedor)
{
    TF_RelCliVend tela(contexto);
    conferir(&tela, {
        {.regra = "Enter in the salesperson goes on", .controle = u"cbvendedor"_s, .foco = u"abas"_s},
    });
    // The dates and btOk2 belong to the second tab, and Qt gives no focus to a widget on a page
    // that is not showing, so the tab changes between the two tables.
    tela.abas->setCurrentIndex(1);
    conferir(&tela, {
        {.regra = "Enter in the first date goes to the second", .controle = u"ini"_s, .foco = u"fin"_s},
        {.regra = "Enter in the second date goes to OK", .controle = u"fin"_s, .foco = u"btOk2"_s},
    });
}

// A TEST_P body runs only for the parameters of an instantiation; without this line none of the
// tests above would run.
VX_DB_TEST_SUITE(TeclasDosRelatoriosTest);

} // namespace
} // namespace vx::test
