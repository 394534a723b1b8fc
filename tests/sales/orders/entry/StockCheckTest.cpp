#include "tests/sales/orders/OrderFixture.h"

#include "core/db/Session.h"
#include "sales/orders/entry/SaldoDoPedido.h"

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace sales::pedidos;

Decimal numero(const char *texto)
{
    return *LerNumeroDigitado(QString::fromLatin1(texto));
}

// ARROZ (12) has 5 in company 1 and 7 in company 2, with 2 reserved by
// company 1 and 1 by company 2 still active.
class StockCheckTest : public OrderDbTest
{
protected:
    static PedidoEmDigitacao pedidoDe(int cditem, int cdemp, const char *qtde, const char *preco = "2")
    {
        PedidoEmDigitacao p;
        ItemDoPedido &i = p.novoItem();
        i.cditem_iv = cditem;
        i.cdemp_iv = cdemp;
        i.empitem = 1;
        i.deitem_iv = u"ARROZ"_s;
        i.qtdeSol_iv = numero(qtde);
        i.precpra_iv = numero(preco);
        p.cabecalho().totpro_V = ParaMoeda(i.qtdeSol_iv * i.precpra_iv);
        p.cabecalho()._TotalGeral = p.cabecalho().totpro_V;
        return p;
    }
};

TEST_P(StockCheckTest, RowsAskingMoreThanIsFreeAreCut)
{
    struct Caso
    {
        const char *nome;
        int cditem, cdemp;
        const char *qtde;
        RegrasDaAnaliseDeSaldo regras;
        const char *depois; // null: the row passes
    };
    const RegrasDaAnaliseDeSaldo todas{};
    const RegrasDaAnaliseDeSaldo porLoja{false, false, true, true};
    const Caso casos[] = {
        {"every company less company 1's reservation", 12, 1, "10", todas, nullptr},
        {"one above", 12, 1, "10,5", todas, "10"},
        {"the row's company when stores ask each other", 12, 1, "8", porLoja, "3"},
        {"requisitions without VERCD count every company", 12, 1, "8", {false, false, true, false}, nullptr},
        {"exactly what is free: company 2 reserved 1", 12, 2, "11", todas, nullptr},
        {"no balance row in the row's company", 12, 9, "100", todas, nullptr},
        {"a quote is not checked", 12, 1, "100", {false, true, false, false}, nullptr},
        {"representatives are not checked", 12, 1, "100", {true, false, false, false}, nullptr},
        {"no stock at all", 14, 1, "1", todas, "0"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        PedidoEmDigitacao p = pedidoDe(c.cditem, c.cdemp, c.qtde);
        const ResultadoDaAnaliseDeSaldo r = analizasaldo(db(), p, c.regras);
        EXPECT_EQ(r.passousaldo, c.depois == nullptr);
        EXPECT_EQ(p.item(0).qtdeSol_iv, numero(c.depois ? c.depois : c.qtde));
    }
}

TEST_P(StockCheckTest, ACutRowLowersTheTotalsAndTellsWhy)
{
    db().command(u"UPDATE T_SALDOIT SET SALDO = 6 WHERE CDITEM = 12 AND CDEMP = 1"_s);
    db().command(u"UPDATE T_SALDOIT SET SALDO = 0 WHERE CDITEM = 12 AND CDEMP = 2"_s);
    PedidoEmDigitacao p = pedidoDe(12, 1, "10", "2");
    p.cabecalho().pdesc_v = numero("10");
    const ResultadoDaAnaliseDeSaldo r = analizasaldo(db(), p, {});
    ASSERT_EQ(r.cortes.size(), 1);
    EXPECT_EQ(p.item(0).qtdeSol_iv, numero("4"));
    EXPECT_EQ(p.cabecalho().totpro_V, *Currency::parse(u"8,00"_s)) << "20,00 less 6 × 2,00";
    EXPECT_EQ(p.cabecalho().vdesc_v, *Currency::parse(u"0,80"_s));
    EXPECT_EQ(p.cabecalho()._TotalGeral, *Currency::parse(u"7,20"_s));
    EXPECT_EQ(r.cortes.first().mensagem, u"3-Não Existe Saldo Disponível Para Este Item!\rCod.: 12 Desc.: ARROZ\r\r"
                                         "Qtde Solicitada: 10\r\rQtde Disponível: 4"_s);

    // Items that may go negative and services pass whatever their balance.
    for (const char *coluna : {"NEGATIVO", "SERVICOSN"}) {
        SCOPED_TRACE(coluna);
        db().command(u"UPDATE T_ITENS SET NEGATIVO = 'N', SERVICOSN = 'N' WHERE CDITEM = 12"_s);
        db().command(u"UPDATE T_ITENS SET %1 = 'S' WHERE CDITEM = 12"_s.arg(QString::fromLatin1(coluna)));
        PedidoEmDigitacao n = pedidoDe(12, 1, "50");
        EXPECT_TRUE(analizasaldo(db(), n, {}).passousaldo);
        EXPECT_EQ(n.item(0).qtdeSol_iv, numero("50"));
    }
}

// A row sold in another unit takes its quantity times the unit's factor
// from the stock, so that product is what the free balance (10 of ARROZ in
// company 1) is weighed against, and a row asking more is cut to what is
// free in its own unit: a box of 12 asked twice would write off 24.
TEST_P(StockCheckTest, ARowInAnotherUnitIsWeighedInTheItemsUnitAndCutInItsOwn)
{
    struct Caso
    {
        const char *nome;
        const char *fator, *qtde, *preco;
        const char *depois; // null: the row passes
        const char *total;  // the products total afterwards
    };
    const Caso casos[] = {
        {"two boxes of 5 are the 10 free", "5", "2", "10", nullptr, "20,00"},
        {"three boxes of 5 are cut to two", "5", "3", "10", "2", "20,00"},
        {"two boxes of 12 are cut to what 10 units make", "12", "2", "24", "0,833", "19,992"},
        {"twenty halves are the 10 free", "0,5", "20", "1", nullptr, "20,00"},
        {"twenty-one halves are cut to twenty", "0,5", "21", "1", "20", "20,00"},
        {"a factor of 1 is the item's own unit", "1", "11", "2", "10", "20,00"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        PedidoEmDigitacao p = pedidoDe(12, 1, c.qtde, c.preco);
        p.item(0).Fator = numero(c.fator);
        const ResultadoDaAnaliseDeSaldo r = analizasaldo(db(), p, {});
        EXPECT_EQ(r.passousaldo, c.depois == nullptr);
        EXPECT_EQ(p.item(0).qtdeSol_iv, numero(c.depois ? c.depois : c.qtde));
        EXPECT_LE(p.item(0).qtdeSol_iv * p.item(0).Fator, numero("10")) << "never more than is free";
        EXPECT_EQ(p.cabecalho().totpro_V, *Currency::parse(QString::fromLatin1(c.total)));
        if (c.depois) {
            ASSERT_EQ(r.cortes.size(), 1);
            EXPECT_EQ(r.cortes.first().mensagem,
                      u"3-Não Existe Saldo Disponível Para Este Item!\rCod.: 12 Desc.: ARROZ\r\rQtde Solicitada: %1"
                      "\r\rQtde Disponível: %2"_s.arg(FormatarQuantidade(numero(c.qtde)),
                                                    FormatarQuantidade(numero(c.depois))))
                << "both in the row's unit";
        }
    }
}

// Rows of one item draw on one balance: what the rows above asked (in the
// item's unit) is no longer free for the next. ARROZ has 10 free for a
// row of company 1 over every company, and 3 of company 1 alone (5 less 2
// reserved) when stores ask each other; a row of company 2 has 6 of its own.
TEST_P(StockCheckTest, RowsOfOneItemShareItsBalance)
{
    struct Linha
    {
        int cdemp;
        const char *fator, *qtde;
        const char *depois; // null: the row passes
    };
    struct Caso
    {
        const char *nome;
        RegrasDaAnaliseDeSaldo regras;
        QList<Linha> linhas;
    };
    const RegrasDaAnaliseDeSaldo porLoja{false, false, true, true};
    const Caso casos[] = {
        {"six and six of ten: the second gets four", {}, {{1, "1", "6", nullptr}, {1, "1", "6", "4"}}},
        {"four units and two boxes of five: the boxes get six units", {},
         {{1, "1", "4", nullptr}, {1, "5", "2", "1,2"}}},
        {"what the first row was cut to is what it takes", {}, {{1, "1", "12", "10"}, {1, "1", "1", "0"}}},
        {"each store its own balance", porLoja,
         {{1, "1", "2", nullptr}, {2, "1", "6", nullptr}, {1, "1", "2", "1"}, {2, "1", "1", "0"}}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        PedidoEmDigitacao p;
        for (const Linha &l : c.linhas) {
            ItemDoPedido &i = p.novoItem();
            i.cditem_iv = 12;
            i.cdemp_iv = l.cdemp;
            i.empitem = 1;
            i.deitem_iv = u"ARROZ"_s;
            i.Fator = numero(l.fator);
            i.qtdeSol_iv = numero(l.qtde);
            i.precpra_iv = numero("1");
        }
        bool passa = true;
        for (const Linha &l : c.linhas)
            passa = passa && l.depois == nullptr;
        const ResultadoDaAnaliseDeSaldo r = analizasaldo(db(), p, c.regras);
        EXPECT_EQ(r.passousaldo, passa);
        for (int k = 0; k < c.linhas.size(); ++k) {
            SCOPED_TRACE(k);
            const Linha &l = c.linhas.at(k);
            EXPECT_EQ(p.item(k).qtdeSol_iv, numero(l.depois ? l.depois : l.qtde));
        }
        // A second run finds nothing more to cut.
        EXPECT_TRUE(analizasaldo(db(), p, c.regras).passousaldo);
    }
}

VX_DB_TEST_SUITE(StockCheckTest);

} // namespace
} // namespace vx::test
