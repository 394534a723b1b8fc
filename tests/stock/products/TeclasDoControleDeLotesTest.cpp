/*
 * Drives the three tabs of stock::Tf_lotes by keyboard and checks focus, text and refusal
 * messages. Receipt and dispatch share one table, built by LinhasDaAba from the tab's suffix and
 * date picker names, while the consult has its own. Every test builds a fresh form from the
 * contexto that conectado prepared, brings its tab to the front and passes the rows to
 * ConferirTeclas one at a time. The product typed in a shared table also fills the description
 * that is checked after the loop.
 */
#include "stock/forms/Tf_lotes.h"
#include "tests/stock/products/InventoryFixture.h"
#include "tests/support/TeclasNaTela.h"
#include "tests/support/TelaNoBancoTest.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// Starts with a carriage return, not a line feed; the expected text has to keep it.
const QString SomenteNumeros = u"\rInforme somente números!"_s;

class TeclasDoControleDeLotesTest : public TelaComoCaixa<InventoryDbTest>
{
protected:
    void conectado() override
    {
        contexto.empresa.SetDEEMP(u"LOJA MATRIZ"_s);
        contexto.usuario.SetCDUSU(u"ANA"_s);
        contexto.sessao.matriz = 1;
        // This assignment replaces the whole list, so these two names are the only ones left in
        // visiveis. It happens before the form is given contexto.
        contexto.visiveis = {u"LotesReceber1"_s, u"LotesEnviar1"_s};
        // Customer 500 bears the same name as the company set above, and it is the code that the
        // consult's customer row types.
        db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI) VALUES (500, 1, 'LOJA MATRIZ')"_s);
        caixas.setDefaultAnswer(u"OK"_s);
    }
};

// The rows of a boxes tab (receipt or dispatch), whose fields carry the
// tab's suffix: Enter moves along its fields, date pickers included; the
// numbers take "." as "," and refuse a letter with the message.
std::vector<LinhaDeTeclas> LinhasDaAba(const QString &sufixo, const QString &fabricacao, const QString &validade)
{
    // Joins the base name and the suffix: n("edtProduto") is edtProdutoRec for the receipt and
    // edtProdutoEnv for the dispatch. The date pickers do not follow this pattern (dtFabricacao
    // against dtFabricEnv), so the caller passes their names in full.
    const auto n = [&sufixo](const char *nome) { return QString::fromLatin1(nome) + sufixo; };
    // Refusal rows have empty teclas and so stay in the field, while the rows that move on end
    // with Enter. The message comes once for each refused key: -4 in the box loses its minus,
    // leaves 4 and expects one message. A point is no refusal in units, box, price and weight,
    // where 2.5 becomes 2,5 with an empty list of messages.
    return {
        {.regra = "a letter in the product refused", .controle = n("edtProduto"), .digitado = u"1a"_s,
         .teclas = {}, .texto = u"1"_s, .mensagens = {SomenteNumeros}},
        {.regra = "product moves on", .controle = n("edtProduto"), .digitado = u"10"_s,
         .foco = n("edtUnidades"), .texto = u"10"_s},
        {.regra = "a point in the units is its comma", .controle = n("edtUnidades"), .digitado = u"2.5"_s,
         .foco = n("edtCaixa"), .texto = u"2,5"_s},
        {.regra = "a letter in the units refused", .controle = n("edtUnidades"), .digitado = u"2x"_s,
         .teclas = {}, .texto = u"2"_s, .mensagens = {SomenteNumeros}},
        {.regra = "a point in the box is its comma", .controle = n("edtCaixa"), .digitado = u"4.1"_s,
         .foco = n("edtLote"), .texto = u"4,1"_s},
        {.regra = "a minus in the box refused", .controle = n("edtCaixa"), .digitado = u"-4"_s, .teclas = {},
         .texto = u"4"_s, .mensagens = {SomenteNumeros}},
        {.regra = "a letter in the lot refused", .controle = n("edtLote"), .digitado = u"7k"_s, .teclas = {},
         .texto = u"7"_s, .mensagens = {SomenteNumeros}},
        {.regra = "lot moves on", .controle = n("edtLote"), .digitado = u"7"_s, .foco = fabricacao},
        {.regra = "manufacture date moves on", .controle = fabricacao, .foco = validade},
        {.regra = "expiry date moves on", .controle = validade, .foco = n("edtPreco")},
        {.regra = "a letter in the price refused", .controle = n("edtPreco"), .digitado = u"5r"_s, .teclas = {},
         .texto = u"5"_s, .mensagens = {SomenteNumeros}},
        {.regra = "a point in the price is its comma", .controle = n("edtPreco"), .digitado = u"5.5"_s,
         .foco = n("edtPeso"), .texto = u"5,5"_s},
        {.regra = "a letter in the weight refused", .controle = n("edtPeso"), .digitado = u"1w"_s, .teclas = {},
         .texto = u"1"_s, .mensagens = {SomenteNumeros}},
        {.regra = "a point in the weight is its comma", .controle = n("edtPeso"), .digitado = u"1.25"_s,
         .foco = n("btnAdd"), .texto = u"1,25"_s},
    };
}

TEST_P(TeclasDoControleDeLotesTest, TheReceiptMovesOnAndTakesOnlyNumbers)
{
    // No tab is chosen here, so the test relies on the form opening on the receipt.
    stock::Tf_lotes f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    // The table is a temporary, which the range-based for keeps alive until the loop ends.
    for (const LinhaDeTeclas &l : LinhasDaAba(u"Rec"_s, u"dtFabricacao"_s, u"dtValidade"_s))
        EXPECT_TRUE(ConferirTeclas(&f, caixas, l));
    EXPECT_EQ(f.receber.descricao->text(), u"FARINHA"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The dispatch tab has the receipt's keys, field for field.
TEST_P(TeclasDoControleDeLotesTest, TheDispatchMovesOnAndTakesOnlyNumbers)
{
    stock::Tf_lotes f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    // Tabs are chosen by position, 1 for the dispatch and 2 for the consult, so adding or moving a
    // tab means changing these numbers.
    f.abas->setCurrentIndex(1);
    for (const LinhaDeTeclas &l : LinhasDaAba(u"Env"_s, u"dtFabricEnv"_s, u"dtValidEnv"_s))
        EXPECT_TRUE(ConferirTeclas(&f, caixas, l));
    // The description comes from product 10, typed in the dispatch's own field, and is read from
    // enviar rather than receber.
    EXPECT_EQ(f.enviar.descricao->text(), u"FARINHA"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(TeclasDoControleDeLotesTest, TheConsultMovesOnAndTakesOnlyNumbers)
{
    stock::Tf_lotes f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    f.abas->setCurrentIndex(2);
    // Rows need not follow the tab order, as each names its own control; edtUnidConsFin comes up
    // twice, before and after Prodfin. Put in order, they form one chain from Prodini to
    // btnConsultar. The customer takes a point as a comma, so 5.0 reads 5,0, although its letters
    // are refused like those of the product, lot, box and order.
    const std::vector<LinhaDeTeclas> linhas{
        {.regra = "a letter in the product refused", .controle = u"edtProdCons"_s, .digitado = u"x"_s,
         .teclas = {}, .texto = u""_s, .mensagens = {SomenteNumeros}},
        {.regra = "manufacture from moves on", .controle = u"Prodini"_s, .foco = u"Prodfin"_s},
        {.regra = "a point in the units is its comma", .controle = u"edtUnidConsIni"_s, .digitado = u"1.5"_s,
         .foco = u"edtUnidConsFin"_s, .texto = u"1,5"_s},
        {.regra = "units up to moves on", .controle = u"edtUnidConsFin"_s, .digitado = u"9"_s,
         .foco = u"edtLoteCons"_s},
        {.regra = "a letter in the lot refused", .controle = u"edtLoteCons"_s, .digitado = u"7k"_s, .teclas = {},
         .texto = u"7"_s, .mensagens = {SomenteNumeros}},
        {.regra = "manufacture up to moves on", .controle = u"Prodfin"_s, .foco = u"edtUnidConsIni"_s},
        {.regra = "a point in the units up to is its comma", .controle = u"edtUnidConsFin"_s,
         .digitado = u"9.5"_s, .teclas = {}, .texto = u"9,5"_s},
        {.regra = "lot moves on", .controle = u"edtLoteCons"_s, .digitado = u"7"_s, .foco = u"ValIni"_s},
        {.regra = "expiry from moves on", .controle = u"ValIni"_s, .foco = u"ValFin"_s},
        {.regra = "expiry up to moves on", .controle = u"ValFin"_s, .foco = u"edtCxCons"_s},
        {.regra = "a letter in the box refused", .controle = u"edtCxCons"_s, .digitado = u"3b"_s, .teclas = {},
         .texto = u"3"_s, .mensagens = {SomenteNumeros}},
        {.regra = "box moves on", .controle = u"edtCxCons"_s, .digitado = u"3"_s, .foco = u"edtPedido"_s},
        {.regra = "a letter in the order refused", .controle = u"edtPedido"_s, .digitado = u"p"_s, .teclas = {},
         .texto = u""_s, .mensagens = {SomenteNumeros}},
        {.regra = "order moves on", .controle = u"edtPedido"_s, .digitado = u"12"_s, .foco = u"edtCliente"_s},
        {.regra = "a letter in the customer refused", .controle = u"edtCliente"_s, .digitado = u"c"_s,
         .teclas = {}, .texto = u""_s, .mensagens = {SomenteNumeros}},
        {.regra = "a point in the customer is its comma", .controle = u"edtCliente"_s, .digitado = u"5.0"_s,
         .teclas = {}, .texto = u"5,0"_s},
        {.regra = "customer moves on", .controle = u"edtCliente"_s, .digitado = u"500"_s, .foco = u"ChegIni"_s},
        {.regra = "arrival from moves on", .controle = u"ChegIni"_s, .foco = u"ChegFin"_s},
        {.regra = "arrival up to moves on", .controle = u"ChegFin"_s, .foco = u"edtini"_s},
        {.regra = "period from moves on", .controle = u"edtini"_s, .foco = u"edtfin"_s},
        {.regra = "period end moves on", .controle = u"edtfin"_s, .foco = u"cbStatus"_s},
        {.regra = "status moves on to the query", .controle = u"cbStatus"_s, .foco = u"btnConsultar"_s},
    };
    for (const LinhaDeTeclas &l : linhas)
        EXPECT_TRUE(ConferirTeclas(&f, caixas, l));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

VX_DB_TEST_SUITE(TeclasDoControleDeLotesTest);

} // namespace
} // namespace vx::test
