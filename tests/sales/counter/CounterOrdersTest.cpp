/*
 * Drives the counter's order lookup, import, payment and title settlement against the fixture's
 * database and checks the rows they leave. An order travels from CarregarPedido through
 * ImportarPedido into a VendaDoPdv, receives its payments there, and GravarPedidoDoPdv writes it
 * out with the settings of a ContextoDaGravacao. The import has to come before the payment,
 * because the amount to pay is known once the lines, the fee and the earlier receipts are in the
 * sale. Titles skip the import: the sale carries the title's key and amount to
 * GravarBaixaDoTitulo. Several tests build on rows that an earlier step of the same test wrote, so
 * the order of their steps matters.
 */
#include "tests/sales/CounterLookupsFixture.h"

#include "core/db/Session.h"
#include "core/util/Error.h"
#include "sales/counter/FinalizacaoNoPdv.h"
#include "sales/counter/PedidosDoPdv.h"
#include "sales/counter/VendaDoPdv.h"

#include <gtest/gtest.h>

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::sales;

class CounterOrdersTest : public PedidosDoBalcao
{
protected:
    // Keeps the order of the lookup, so the comparisons below check the sequence as well as the
    // selection.
    QList<int> numeros(const QList<PedidoDaConsulta> &l)
    {
        QList<int> out;
        for (const PedidoDaConsulta &p : l)
            out << p.nrven;
        return out;
    }

    // The values come back in the assertions: register 7 as NRCX and CODCX, bearer "3" as
    // PORTBAIXA. With `efetivar` false the order takes the money and stays open. `totalRecebido`
    // is left unset, so the title test fills it in itself.
    ContextoDaGravacao contexto(bool efetivar = true)
    {
        ContextoDaGravacao c;
        c.empresa.CDEMP = 1;
        TipoDePagamento dinheiro;
        dinheiro.cdtpg = 1;
        dinheiro.detpg = u"DINHEIRO"_s;
        c.tipos.insert(1, dinheiro);
        c.CODDIN = 1;
        c.CODCONS = 20;
        c.caixa = 7;
        c.usuarioDoCaixa = u"CAIXA1"_s;
        c.usuario = u"CAIXA1"_s;
        c.empresaLogada = 1;
        c.portadorDaBaixa = u"3"_s;
        // Taken from the fixture's clock, so that dates and ages do not depend on the day the test
        // runs.
        c.agora = m_relogio.now();
        c.ultimoTipo = 1;
        c.efetivar = efetivar;
        return c;
    }

    // Order `autocod` imported and paid in cash.
    void importar(VendaDoPdv &v, qint64 autocod)
    {
        ImportarPedido(v, CarregarPedido(db(), autocod), {}, 3);
        // totalAPagar() is read after the import and already has earlier receipts off: for order
        // 101 it is 75,00, not 105,00.
        v.AdicionarPagamento(1, u"DINHEIRO"_s, v.totalAPagar(), 0);
    }
};

TEST_P(CounterOrdersTest, TheLookupListsTenDaysAndHidesTheCautelas)
{
    ConsultaDePedidos c(db(), m_relogio);
    EXPECT_EQ(numeros(c.EmAberto(1, 9)), (QList<int>{105, 104, 101})) << "102 is eleven days old, 103 a cautela";
    // Without the second argument order 103 is listed too. The numbers fall from 105 to 101, and
    // the tests that use last() or at(1) rely on that sequence.
    EXPECT_EQ(numeros(c.EmAberto(1)), (QList<int>{105, 104, 103, 101}));
    EXPECT_EQ(numeros(c.EmAberto(2)), QList<int>{106});
    const auto antigo = c.PorNumero(1, 102);
    ASSERT_TRUE(antigo.has_value()) << "found by its number while it is open";
    EXPECT_EQ(antigo->cliente, u"MARIA SOUZA"_s);
    EXPECT_EQ(antigo->vendedor, u"ANA"_s);
    EXPECT_FALSE(c.PorNumero(2, 102).has_value()) << "another company's";
    // The status is changed behind the lookup's back: the number that was found a moment ago must
    // stop being found.
    db().command(u"UPDATE T_VENDAS SET STATUS_V = 'E' WHERE NRVEN_V = 102"_s);
    EXPECT_FALSE(c.PorNumero(1, 102).has_value()) << "an order already effective";
    // The last entry is order 101; its 5,00 is the amount that the import below hands over as the
    // delivery fee.
    const PedidoDaConsulta p = c.EmAberto(1).last();
    EXPECT_EQ(p.acrescimo, reais("5"));
}

TEST_P(CounterOrdersTest, TheItemsOfAnOrderAndOfAnExchange)
{
    ConsultaDePedidos c(db(), m_relogio);
    const QList<PedidoDaConsulta> l = c.EmAberto(1);
    const PedidoDaConsulta pedido = l.last();
    ASSERT_EQ(pedido.nrven, 101);
    const QList<ItemDoPedido> itens = c.Itens(pedido, u"SP"_s);
    ASSERT_EQ(itens.size(), 3) << "the cancelled line is left out";
    EXPECT_EQ(itens.at(0).cditem, 1);
    EXPECT_EQ(itens.at(0).total, reais("60"));
    EXPECT_EQ(itens.at(0).cfop, u"5102"_s);
    EXPECT_EQ(itens.at(0).aliquota, reais("18"));
    EXPECT_EQ(itens.at(1).codcst, u"060"_s) << "a product without CST";
    // The order is the same and the state alone differs, which turns 5102 into 6102.
    EXPECT_EQ(c.Itens(pedido, u"RJ"_s).at(0).cfop, u"6102"_s) << "a customer of another state";

    // Position 1 of 105, 104, 103, 101 is order 104; the assertion on `troca` guards against a
    // change in that sequence.
    const PedidoDaConsulta troca = l.at(1);
    ASSERT_TRUE(troca.troca);
    const QList<ItemDoPedido> trocados = c.Itens(troca, u"SP"_s);
    ASSERT_EQ(trocados.size(), 1) << "the movement of the store itself (-1) is no exchanged good";
    EXPECT_EQ(trocados.at(0).cditem, 3);
    EXPECT_EQ(trocados.at(0).desconto, Currency());
    EXPECT_EQ(trocados.at(0).total, reais("6"));
}

TEST_P(CounterOrdersTest, TheProductIsCorrectedAndTheOrderLineIsNot)
{
    ConsultaDePedidos c(db(), m_relogio);
    EXPECT_EQ(c.CorrigirProduto(1, 1, u"060"_s, u"10063099"_s, u"1703400"_s), 1);
    QSqlQuery q = db().exec(u"SELECT CODCST, CLASFIS, CEST, DTALTERACAO FROM T_ITENS WHERE CDITEM = 1"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"060"_s);
    EXPECT_EQ(q.value(1).toString(), u"10063099"_s);
    EXPECT_EQ(q.value(2).toString(), u"1703400"_s);
    EXPECT_EQ(q.value(3).toDateTime(), m_relogio.now());
    // The lines already sold keep their empty CODCST_IV: the correction reaches T_ITENS and not
    // the order lines of item 1.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ITSVEN WHERE CDITEM_IV = 1 AND CODCST_IV IS NOT NULL"_s), 0);
    const auto [cfop, aliq] = c.CfopDoCst(u"000"_s, false);
    EXPECT_EQ(cfop, u"6102"_s);
    EXPECT_EQ(aliq, reais("12"));
}

TEST(CounterOrdersAnswers, OnlyNumbersAreNumbers)
{
    const struct
    {
        const char *resposta;
        std::optional<int> numero;
    } casos[] = {{"101", 101}, {" 7 ", 7}, {"", std::nullopt}, {"10a", std::nullopt}, {"1.0", std::nullopt},
                 {"-3", std::nullopt}, {"99999999999", std::nullopt}};
    // Surrounding blanks are dropped, but a sign, a point or a letter makes the whole answer no
    // number. 99999999999 does not fit an int and must come back empty, not wrapped to some other
    // order number.
    for (const auto &k : casos)
        EXPECT_EQ(NumeroDaResposta(QString::fromLatin1(k.resposta)), k.numero) << k.resposta;
}

TEST_P(CounterOrdersTest, TheImportTakesWhatWasReceivedOffTheTotal)
{
    const PedidoParaImportar p = CarregarPedido(db(), 1);
    ASSERT_TRUE(p.encontrado());
    // Itens lists three lines for this order; the raw material is left out here, yet paying the
    // order still moves its stock.
    EXPECT_EQ(p.linhas.size(), 2) << "active lines that are not raw materials";
    EXPECT_EQ(p.jaRecebido, reais("30"));
    VendaDoPdv v;
    EXPECT_EQ(ImportarPedido(v, p, {}, 3), 2);
    EXPECT_EQ(v.itens().quantidade(), 2);
    EXPECT_EQ(v.subtotal(), reais("100"));
    EXPECT_EQ(v.taxaDeEntrega(), reais("5"));
    EXPECT_EQ(v.totalAPagar(), reais("75")) << "100,00 + 5,00 - 30,00";
    EXPECT_EQ(v.cabecalho().CPFNFC, u"12345678909"_s);
    EXPECT_EQ(AvisosDoPedido(u"ARROZ"_s, Currency(), p.jaRecebido), u"ARROZ Já Recebido: R$ 30,00"_s)
        << "no credit, no credit notice";
    // The notice brings its own leading blank, which stays even when there is no description in
    // front of it.
    EXPECT_EQ(AvisosDoPedido(QString(), reais("12.5"), Currency()), u" Saldo Disponível: R$ 12,50"_s);
    v.limpar();
    EXPECT_FALSE(v.pedidoImportado());
    // An unknown key is reported through encontrado(), not by an exception.
    EXPECT_FALSE(CarregarPedido(db(), 99).encontrado());
}

TEST_P(CounterOrdersTest, PayingAnOrderMakesItEffective)
{
    struct Caso
    {
        const char *nome;
        qint64 autocod;
        int nrven;
        qint64 saidas;         // stock exits the payment writes
        // Null means that the case has no requisition line to check.
        const char *requisicao; // status of its requisition line afterwards
    } casos[] = {
        {"an order of the sales desk: one exit per active line, its raw material too", 1, 101, 3, nullptr},
        {"an order from requisitions: they become effective, no stock moves", 5, 105, 0, "E"},
    };
    // Both cases write to the same database, so the balances checked after the loop are those left
    // by the two payments together.
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        VendaDoPdv v;
        importar(v, k.autocod);
        GravarPedidoDoPdv(db(), v, contexto(), m_relogio);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_VENDAS WHERE AUTOCOD_V = ? AND STATUS_V = 'E' AND CODCX = 7"_s,
                        {k.autocod}),
                  1);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MOVEST WHERE NUMDOC = ? AND ESPECIE = 'V' AND ST = 'S'"_s, {k.nrven}),
                  k.saidas);
        // The 30,00 received earlier on order 101 is not booked under register 7, so exactly one
        // row is the new payment.
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PGCAIXA WHERE NRVEN = ? AND EMPVEN = 1 AND NRCX = 7"_s, {k.nrven}),
                  1);
        if (k.requisicao)
            EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ITSRQV WHERE NRVEN_V = ? AND STATUS_V = ?"_s,
                            {k.nrven, QString::fromLatin1(k.requisicao)}),
                      1);
    }
    EXPECT_EQ(money(u"SELECT SALDO FROM T_SALDOIT WHERE CDITEM = 1 AND CDEMP = 1"_s), reais("48"));
    // The failed payment in the next test leaves one row here; the second row is therefore created
    // by a payment that succeeds.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_SALDOIT WHERE CDITEM = 2"_s), 2) << "a zero balance in company 2";
    // 30,00 received before plus the 75,00 paid now.
    EXPECT_EQ(money(u"SELECT SUM(VALOR) FROM T_PGCAIXA WHERE NRVEN = 101"_s), reais("105"));
    // The same order cannot be paid twice.
    VendaDoPdv outra;
    // Importing the effective order again goes through; it is the recording that refuses it, and
    // the sum after it shows that no payment was left behind.
    importar(outra, 1);
    EXPECT_THROW(GravarPedidoDoPdv(db(), outra, contexto(), m_relogio), Error);
    EXPECT_EQ(money(u"SELECT SUM(VALOR) FROM T_PGCAIXA WHERE NRVEN = 101"_s), reais("105"));
}

TEST_P(CounterOrdersTest, AFailedStockExitLeavesNoPaymentAndTheOrderOpen)
{
    // Every insert into T_MOVEST now fails, which breaks the recording at the stock exit.
    injetarFalha(u"T_MOVEST"_s, u"INSERT"_s);
    VendaDoPdv v;
    importar(v, 1);
    try {
        GravarPedidoDoPdv(db(), v, contexto(), m_relogio);
        ADD_FAILURE() << "the payment was taken";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().contains(u"Falha na exclusão. Detalhe: "_s)) << e.message().toStdString();
    }
    removerFalha(u"T_MOVEST"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_VENDAS WHERE AUTOCOD_V = 1 AND STATUS_V = 'A'"_s), 1);
    // Just the earlier receipt is there: the 75,00 of this attempt was undone together with the
    // rest.
    EXPECT_EQ(money(u"SELECT SUM(VALOR) FROM T_PGCAIXA WHERE NRVEN = 101"_s), reais("30"));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_SALDOIT WHERE CDITEM = 2"_s), 1);
}

TEST_P(CounterOrdersTest, APartialReceiptKeepsTheOrderOpenForTheNextImport)
{
    VendaDoPdv v;
    ImportarPedido(v, CarregarPedido(db(), 1), {}, 3);
    v.AdicionarPagamento(1, u"DINHEIRO"_s, reais("25"), 0);
    GravarPedidoDoPdv(db(), v, contexto(false), m_relogio);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_VENDAS WHERE AUTOCOD_V = 1 AND STATUS_V = 'A'"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MOVEST WHERE NUMDOC = 101 AND ESPECIE = 'V'"_s), 0);
    VendaDoPdv depois;
    ImportarPedido(depois, CarregarPedido(db(), 1), {}, 3);
    // 105,00 less 30,00 received before and 25,00 received now: the next import counts both
    // receipts.
    EXPECT_EQ(depois.totalAPagar(), reais("50"));
}

TEST_P(CounterOrdersTest, ATitleIsSettledByWhatItCostsToday)
{
    // 100,00 due tomorrow with 40,00 paid and 5,00 off: 55,00 today.
    db().command(u"INSERT INTO T_REC (AUTOCOD, NRTIT, SEQTIT, CODCLI, CODEMP, VENTIT, VALTIT, JURDIA, MULVEN, VLDESC, "
                 "PCTIT, STATIT, CDTPG, CODRED) VALUES (1, 501, 2, 10, 1, '2024-03-26 00:00:00', 100, 0.1, 2, 5, 40, "
                 "'A', 1, 100)"_s);
    struct Caso
    {
        const char *nome, *pago, *status, *pctit;
    } casos[] = {
        {"30,00 leaves it open", "30", "A", "70"},
        {"the remaining 25,00 settles it", "25", "Q", "95"},
    };
    // The rounds depend on each other. PCTIT goes from 40 to 70 and then to 95, which with the
    // 5,00 off covers the 100,00 and turns the status to Q. Swapping the cases would break the
    // expected values.
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        VendaDoPdv v;
        v.cabecalho().CDCLI_V = 10;
        v.cabecalho().EMPCLI = 1;
        // The 1 is the AUTOCOD of the title inserted above.
        v.definirTitulo({1, reais(k.pago)});
        v.AdicionarPagamento(1, u"DINHEIRO"_s, reais(k.pago), 0);
        ContextoDaGravacao c = contexto();
        c.totalRecebido = reais(k.pago);
        EXPECT_EQ(GravarBaixaDoTitulo(db(), v, c), reais(k.pago));
        QSqlQuery q = db().exec(u"SELECT STATIT, PCTIT, VALTIT FROM T_REC WHERE AUTOCOD = 1"_s);
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QString::fromLatin1(k.status));
        EXPECT_EQ(Currency::fromVariant(q.value(1)), reais(k.pctit));
        EXPECT_EQ(Currency::fromVariant(q.value(2)), reais("100")) << "the stored value stays";
    }
    EXPECT_EQ(money(u"SELECT SUM(VALOR) FROM T_RECB WHERE CODREC = 1 AND PORTBAIXA = '3'"_s), reais("55"));
    EXPECT_EQ(money(u"SELECT SUM(VALOR) FROM T_PGCAIXA WHERE NRCX = 7"_s), reais("55"));
    // A settled title is not settled again.
    VendaDoPdv v;
    v.definirTitulo({1, reais("10")});
    v.AdicionarPagamento(1, u"DINHEIRO"_s, reais("10"), 0);
    ContextoDaGravacao c = contexto();
    c.totalRecebido = reais("10");
    // The title is at status Q by now, so even a payment with a valid amount is refused, and the
    // register's sum must stay at 55,00.
    EXPECT_THROW(GravarBaixaDoTitulo(db(), v, c), Error);
    EXPECT_EQ(money(u"SELECT SUM(VALOR) FROM T_PGCAIXA WHERE NRCX = 7"_s), reais("55"));
}

VX_DB_TEST_SUITE(CounterOrdersTest);

} // namespace
} // namespace vx::test
