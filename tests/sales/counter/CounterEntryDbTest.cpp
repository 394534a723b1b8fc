/*
 * Types entries into the counter as a cashier would and checks the line, refusal or salesperson
 * that comes out. Text goes to BalcaoDoPdv::ProcessarPesquisa, which looks products up through
 * ConsultasDoPdv and puts lines into a VendaDoPdv. Most tests go through digitar(), which builds
 * the counter anew on each call while the sale and the interrupted-sale file live on. The last two
 * build the query object themselves, one to vary city, price table and station, the other to count
 * round trips to the server.
 */
#include "core/util/Error.h"
#include "registers/customers/iItens.h"
#include "sales/counter/ArquivoDeItens.h"
#include "sales/counter/BalcaoDoPdv.h"
#include "sales/counter/ConsultasDoPdv.h"
#include "sales/counter/VendaDoPdv.h"
#include "tests/core/db/roundtrips/ProxiedSale.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::sales;
using Acao = ResultadoDaEntrada::Acao;

// The shop of ProxiedSaleTest plus: 201 LEITE (4,99, barcode 7891000100103),
// 202 QUEIJO (40,00, sold by the scale), 203 CAFE (former code 555), 204 a
// product whose barcode starts like a label but is not one, 205 without a
// tax situation; 3 units of 201 in stock.
class CounterEntryDbTest : public ProxiedSaleTest
{
protected:
    void SetUp() override
    {
        ProxiedSaleTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it is
        // checked here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        Transaction tx(db());
        db().command(u"INSERT INTO T_CST (CODCST, ICMS_L, PAGIMP) VALUES ('000', 18, 'S')"_s);
        db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, PRECO, CUSTO, VALCMP, SLDATUAL, BARCODEIT, "
                     "CODCST, OLDCOD, NAOVEMBALANCA, PRECOMIN) VALUES "
                     "(201, 1, 'LEITE', 'UN', 4.99, 3, 3, 0, '7891000100103', '000', NULL, 'N', 4), "
                     "(202, 1, 'QUEIJO', 'KG', 40, 20, 20, 0, NULL, '000', NULL, 'N', 30), "
                     "(203, 1, 'CAFE', 'UN', 12.9, 8, 8, 0, NULL, '000', 555, 'N', 10), "
                     "(204, 1, 'BALA', 'UN', 0.5, 0.2, 0.2, 0, '2345678901234', '000', NULL, 'S', 0.4), "
                     "(205, 1, 'SEM CST', 'UN', 1, 1, 1, 0, NULL, NULL, NULL, 'N', 1)"_s);
        tx.commit();
        // The other four products get no stock here; the refusal of 202 for lack of balance relies
        // on that.
        stockIn(1, 201, "3");
    }

    // What is left after the last entry. The counter object ends with digitar(), so the multiplier
    // and the salesperson are copied out; results of earlier entries are not kept.
    struct Saida
    {
        ResultadoDaEntrada ultimo;
        QString multiplicador;
        int vendedor = 0;
    };

    // Runs the entries in order on one counter, so "*2" affects the code typed after it. Each call
    // starts from salesperson 3 and from a new ConsultasDoPdv, which therefore sees prices changed
    // between two calls. The configuration is a copy and its company is set to 1 whatever the
    // caller passed.
    Saida digitar(VendaDoPdv &v, const QStringList &entradas, ConfiguracaoDoBalcao cfg = {})
    {
        cfg.cdemp = 1;
        ConsultasDoPdv consultas(db(), 1, m_clock.now());
        BalcaoDoPdv balcao(v, consultas, cfg, &m_arquivo);
        balcao.definirVendedor(3, u"VENDEDOR"_s);
        Saida s;
        for (const QString &e : entradas)
            s.ultimo = balcao.ProcessarPesquisa(e);
        s.multiplicador = v.multiplicador();
        s.vendedor = balcao.vendedor();
        return s;
    }

    // Reads amounts with a decimal comma, such as "4,99". The result is dereferenced unchecked, so
    // it is meant for well-formed literals.
    static Currency r(const char *t) { return *Currency::parse(QString::fromUtf8(t)); }
    // Must stay declared before m_arquivo, which takes its path: members are initialised in the
    // order of their declaration.
    QTemporaryDir m_pasta;
    ArquivoDeItens m_arquivo{m_pasta.path()};
};

TEST_P(CounterEntryDbTest, EachKindOfEntryGivesItsLine)
{
    // A cditem of 0 means that no line is expected. The mode-1 label 2000202012503 holds the code
    // 000202 and a weight of 1,25, so 1,25 x 40,00 = 50,00. A mode-2 label with prefix 2 holds the
    // amount instead: 10,00 / 40,00 gives the quantity 0,25. With prefix 3 it holds the weight
    // again. For *2,5 the product is 2,5 x 4,99 = 12,475, and the line is expected at 12,47, not
    // 12,48.
    struct Caso
    {
        const char *nome;
        QStringList entradas;
        bool modo2;
        QString digitos;
        Acao acao;
        int cditem;
        const char *quantidade, *preco, *subtotal;
        QString mensagem;
    } casos[] = {
        {"a code", {u"201"_s}, false, {}, Acao::Linha, 201, "1", "4,99", "4,99", {}},
        {"a barcode", {u"7891000100103"_s}, false, {}, Acao::Linha, 201, "1", "4,99", "4,99", {}},
        {"a barcode with separators", {u"789.100-0100/103"_s}, false, {}, Acao::Linha, 201, "1", "4,99", "4,99", {}},
        {"a former code", {u"555"_s}, false, {}, Acao::Linha, 203, "1", "12,90", "12,90", {}},
        {"*2,5 then a code", {u"*2,5"_s, u"201"_s}, false, {}, Acao::Linha, 201, "2,5", "4,99", "12,47", {}},
        {"*3 then a code", {u"*3"_s, u"203"_s}, false, {}, Acao::Linha, 203, "3", "12,90", "38,70", {}},
        {"label, mode 1", {u"2000202012503"_s}, false, {}, Acao::Linha, 202, "1,25", "40,00", "50,00", {}},
        {"label, mode 2, prefix 2", {u"2020200010009"_s}, true, {}, Acao::Linha, 202, "0,25", "40,00", "10,00", {}},
        {"label, mode 2, prefix 2, five digits", {u"2002020010009"_s}, true, u"5"_s, Acao::Linha, 202, "0,25", "40,00",
         "10,00", {}},
        {"label, mode 2, prefix 3", {u"3002020012500"_s}, true, {}, Acao::Linha, 202, "1,25", "40,00", "50,00", {}},
        {"a barcode that only looks like a label", {u"2345678901234"_s}, false, {}, Acao::Linha, 204, "1", "0,50",
         "0,50", {}},
        {"a code not registered", {u"999"_s}, false, {}, Acao::Recusada, 0, "0", "0", "0", u"Produto não encontrado!"_s},
        {"a barcode not registered", {u"7890000000000"_s}, false, {}, Acao::Recusada, 0, "0", "0", "0",
         u"Produto não encontrado, ou não cadastrado!!!"_s},
        {"a label whose code is not registered", {u"2000999012503"_s}, false, {}, Acao::Recusada, 0, "0", "0", "0",
         u"Produto não encontrado!"_s},
        {"a number with a comma", {u"2,5"_s}, false, {}, Acao::Nada, 0, "0", "0", "0",
         u"Caracter inválido na pesquisa!!!"_s},
        {"a forbidden first character", {u"#201"_s}, false, {}, Acao::Nada, 0, "0", "0", "0", {}},
        {"an injection stays a search text", {u"'; DELETE FROM T_ITENS"_s}, false, {}, Acao::Nada, 0, "0", "0", "0", {}},
        {"a description goes to the search", {u"LEITE, INTEGRAL"_s}, false, {}, Acao::PesquisarDescricao, 0, "0", "0",
         "0", {}},
        {"no tax situation: silently nothing", {u"205"_s}, false, {}, Acao::Nada, 0, "0", "0", "0", {}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        VendaDoPdv v;
        ConfiguracaoDoBalcao cfg;
        // The pair picks the label layout: mode 2 or not, and the configured number of digits as
        // text, empty when nothing is set.
        cfg.etiqueta = {k.modo2, k.digitos};
        const Saida s = digitar(v, k.entradas, cfg);
        EXPECT_EQ(s.ultimo.acao, k.acao);
        EXPECT_EQ(s.ultimo.mensagem, k.mensagem);
        // For entries that give no line, the quantity and price columns of the table are not
        // compared.
        if (k.cditem == 0) {
            EXPECT_FALSE(v.temItens());
            continue;
        }
        ASSERT_EQ(v.itens().quantidade(), 1);
        const ListaDeLinhas::Linha &l = v.itens().linha(0);
        EXPECT_EQ(l.cditem, k.cditem);
        // The line keeps its quantity as a double, so it is turned into Currency to compare exact
        // decimals.
        EXPECT_EQ(Currency::fromDouble(l.qtd), r(k.quantidade));
        EXPECT_EQ(l.Preco, r(k.preco));
        EXPECT_EQ(v.subtotal(), r(k.subtotal));
        EXPECT_EQ(s.multiplicador, u"1,000"_s) << "one unit again after the line";
        EXPECT_EQ(m_arquivo.ler().size(), 1) << "the line is in the interrupted-sale file";
        // The file belongs to the fixture and outlasts the sale; left in place, the next case
        // would find two lines in it.
        m_arquivo.Apagar();
    }
    // The 5 are the products added in SetUp. Had the DELETE typed as a search text been run, this
    // count would have dropped.
    EXPECT_EQ(countOf(u"SELECT COUNT(*) FROM T_ITENS"_s), Items + 2 + 5) << "the table is untouched";
}

TEST_P(CounterEntryDbTest, RefusalsOfTheCompanyTheOrderAndTheStock)
{
    {
        VendaDoPdv v;
        ConfiguracaoDoBalcao cfg;
        cfg.bloqueiaVenda = true;
        EXPECT_EQ(digitar(v, {u"201"_s}, cfg).ultimo.acao, Acao::Nada);
        EXPECT_FALSE(v.temItens()) << "a blocked company takes no items";
    }
    {
        VendaDoPdv v;
        // A sale number in the header marks the order as already issued, which alone is enough to
        // refuse the item.
        v.cabecalho().NRVEN_V = 77;
        const Saida s = digitar(v, {u"201"_s});
        EXPECT_EQ(s.ultimo.mensagem, u"Você não pode adicionar itens a um pedido emitido pelo balcão de vendas!!"_s);
        EXPECT_FALSE(v.temItens());
    }
    {
        // 3 in stock, 2 in the list: 2 more are refused and the free one is offered.
        VendaDoPdv v;
        ConfiguracaoDoBalcao cfg;
        cfg.bloqueiaSemSaldo = true;
        // The first *2 takes 2 of the 3 units. The second would need 4, so it is refused, the
        // multiplier becomes the 1 unit still free, and the code goes back into the entry box to
        // be confirmed.
        const Saida s = digitar(v, {u"*2"_s, u"201"_s, u"*2"_s, u"201"_s}, cfg);
        EXPECT_EQ(s.ultimo.acao, Acao::Recusada);
        EXPECT_EQ(s.ultimo.mensagem, u"saldo insuficiente!"_s);
        EXPECT_EQ(s.multiplicador, u"1,00"_s);
        EXPECT_EQ(s.ultimo.textoDaCaixa, u"201"_s);
        EXPECT_EQ(v.itens().quantidade(), 1);
        // A cancelled line gives its quantity back.
        v.CancelarItem(1);
        // All 3 units are free again, so *3 just fits. The sale object is the same one, with the
        // cancelled line still in its history; a check that counted that line would ask for 5 and
        // refuse.
        EXPECT_EQ(digitar(v, {u"*3"_s, u"201"_s}, cfg).ultimo.acao, Acao::Linha);
    }
    {
        VendaDoPdv v;
        ConfiguracaoDoBalcao cfg;
        cfg.bloqueiaSemSaldo = true;
        const Saida s = digitar(v, {u"202"_s}, cfg);
        EXPECT_EQ(s.ultimo.mensagem, u"saldo insuficiente!"_s) << "nothing in stock";
        EXPECT_EQ(s.multiplicador, u"1,00"_s);
        // With nothing free there is no smaller quantity to offer, so the box stays empty, unlike
        // the case above.
        EXPECT_TRUE(s.ultimo.textoDaCaixa.isEmpty());
    }
    {
        VendaDoPdv v;
        const Saida s = digitar(v, {u"2020200010009"_s}, [] {
            ConfiguracaoDoBalcao c;
            c.etiqueta = {true, {}};
            return c;
        }());
        // The same label is accepted first at price 40, so the refusal below can come from nothing
        // but the price.
        EXPECT_EQ(s.ultimo.acao, Acao::Linha);
        // An amount label gets its quantity by dividing by the price, which has no result at 0.
        // The product must then be refused, not sold with a made-up quantity.
        db().command(u"UPDATE T_ITENS SET PRECO = 0 WHERE CDITEM = 202"_s);
        VendaDoPdv w;
        ConfiguracaoDoBalcao c;
        c.etiqueta = {true, {}};
        const Saida z = digitar(w, {u"2020200010009"_s}, c);
        EXPECT_EQ(z.ultimo.acao, Acao::Recusada) << "a mode-2 amount label at price 0";
        EXPECT_FALSE(w.temItens());
    }
}

TEST_P(CounterEntryDbTest, SalespersonByEntry)
{
    db().command(u"UPDATE T_VENDE SET DEVEN = 'ANA' WHERE CDVEN = 3"_s);
    VendaDoPdv v;
    ConfiguracaoDoBalcao cfg;
    // The code after the V may have leading zeros: V04 selects salesperson 4.
    Saida s = digitar(v, {u"V04"_s}, cfg);
    EXPECT_EQ(s.ultimo.acao, Acao::Vendedor);
    EXPECT_EQ(s.vendedor, 4);
    cfg.vendedorDoPdv = 3;
    s = digitar(v, {u"V0"_s}, cfg);
    EXPECT_EQ(s.vendedor, 3) << "V0 alone: the counter's salesperson";
    // V099 names nobody. The salesperson 3 that digitar() sets at the start is dropped, not kept,
    // and the message comes back as the text of the entry box, not in mensagem.
    cfg.vendedorDoPdv = 0;
    s = digitar(v, {u"V099"_s}, cfg);
    EXPECT_EQ(s.vendedor, 0);
    EXPECT_EQ(s.ultimo.textoDaCaixa, u"VENDEDOR NÃO ENCONTRADO!"_s);
    EXPECT_EQ(v.cabecalho().CDVEN_V, 0);
}

// The counter prices through the customers area's product loader: another
// city sells by its price list (a product without a row there is not sold),
// the chosen table's rate is the one stored now, the station has its own
// fiscal-printer code and a promotion counts until its day by the counter's
// clock.
TEST_P(CounterEntryDbTest, TheScanTakesTheCityListTheTableRateAndTheStationCode)
{
    // Head office's city and the branch's city. LocalDoPdv takes them in that order, and the price
    // list applies when they differ.
    constexpr int Matriz = 1302603, Filial = 3550308;
    {
        Transaction tx(db());
        // Products 201 and 203 have a row for the branch's city and 202 has none, so 202 must be
        // refused there.
        db().command(u"INSERT INTO T_CUSTOCID (CODIBGE, CDITEM, EMPITEM, PRECO, PRECOATAC, PRECOMIN, CUSTO, CODCST) "
                     "VALUES (?, 201, 1, 5.49, 5, 5, 3.2, '000'), (?, 203, 1, 13.9, 13, 11, 8, '000')"_s,
                     {Filial, Filial});
        // 'A' adds the rate and 'D' takes it off, on the price and on the minimum alike.
        db().command(u"INSERT INTO T_TABPRECO (CODTAB, DETAB, TXTAB, TPTAXA) VALUES (2, 'ATACADO', 10, 'A'), "
                     "(3, 'QUEIMA', 20, 'D')"_s);
        db().command(u"INSERT INTO t_ecfCST (nomepc, codcst, codecf) VALUES ('CAIXA1', '000', 'T18'), "
                     "('CAIXA2', '000', 'T12')"_s);
        // Product 203 has two promotions, one that runs for two more days and a cheaper one that
        // ended yesterday. Taking the lowest price without looking at the day would give 9,00.
        db().command(u"INSERT INTO T_ITPROMO (CDITEM, EMPITEM, PRECOPROMO, DATA_PROMO) VALUES (203, 1, 11.5, ?), "
                     "(203, 1, 9, ?)"_s,
                     {m_clock.now().addDays(2), m_clock.now().addDays(-1)});
        tx.commit();
    }
    // Table 2 adds 10%: 4,99 becomes 5,489, so 5,49, and the minimum 4,00 becomes 4,40. Table 3
    // takes off 20%: 3,992, so 3,99, and 3,20. Both tables are handed over with an empty rate, so
    // these prices can only come from the stored one. For code 555 in the branch's city the
    // promotion 11,50 beats the list price 13,90, while the minimum 11,00 still comes from the
    // list.
    struct Caso
    {
        const char *regra;
        LocalDoPdv local;
        TabelaDePreco tabela;
        const char *entrada;
        int cditem; // 0: not sold
        const char *preco, *minimo, *ecf;
    } casos[] = {
        {"head office's city: the product's price", {Matriz, Matriz, u"CAIXA1"_s}, {}, "201", 201, "4,99", "4,00", "T18"},
        {"another city: its price list", {Matriz, Filial, u"CAIXA1"_s}, {}, "201", 201, "5,49", "5,00", "T18"},
        {"another city, by barcode", {Matriz, Filial, u"CAIXA2"_s}, {}, "7891000100103", 201, "5,49", "5,00", "T12"},
        {"another city without a row: not sold", {Matriz, Filial, u"CAIXA1"_s}, {}, "202", 0, "0", "0", ""},
        {"a station without codes", {Matriz, Matriz, u"CAIXA9"_s}, {}, "201", 201, "4,99", "4,00", ""},
        {"the stored rate, not the one the window read", {Matriz, Matriz, u"CAIXA1"_s},
         {2, u"ATACADO"_s, Currency(), u"A"_s}, "201", 201, "5,49", "4,40", "T18"},
        {"a rate taken off", {Matriz, Matriz, u"CAIXA1"_s}, {3, u"QUEIMA"_s, Currency(), u"D"_s}, "201", 201, "3,99",
         "3,20", "T18"},
        {"the running promotion wins, the one gone does not", {Matriz, Matriz, u"CAIXA1"_s}, {}, "203", 203, "11,50",
         "10,00", "T18"},
        {"the former code in another city", {Matriz, Filial, u"CAIXA1"_s}, {}, "555", 203, "11,50", "11,00", "T18"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.regra);
        // Built anew for each case, so no product cached for another city or table is reused. The
        // price table is set before the first scan.
        ConsultasDoPdv consultas(db(), 1, m_clock.now(), k.local);
        consultas.definirTabelaDePreco(k.tabela);
        VendaDoPdv v;
        ConfiguracaoDoBalcao cfg;
        cfg.cdemp = 1;
        // No interrupted-sale file is needed here, hence the null pointer.
        BalcaoDoPdv balcao(v, consultas, cfg, nullptr);
        const ResultadoDaEntrada e = balcao.ProcessarPesquisa(QString::fromLatin1(k.entrada));
        if (k.cditem == 0) {
            EXPECT_EQ(e.acao, Acao::Recusada);
            EXPECT_FALSE(v.temItens());
            continue;
        }
        ASSERT_EQ(e.acao, Acao::Linha) << e.mensagem.toStdString();
        EXPECT_EQ(v.itens().linha(0).cditem, k.cditem);
        EXPECT_EQ(v.itens().linha(0).Preco, r(k.preco));
        // The line does not show the minimum price or the fiscal-printer code, so the product is
        // read again from the same query object.
        const std::optional<ItemDoPdv> item = consultas.Item(k.cditem);
        ASSERT_TRUE(item && item->vendido);
        EXPECT_EQ(item->produto.precomin, r(k.minimo));
        EXPECT_EQ(item->vendido->ecfcst(), QString::fromLatin1(k.ecf));
    }
}

TEST_P(CounterEntryDbTest, EveryScanIsOneRoundTripAndMissesAreCached)
{
    if (!isPostgres())
        GTEST_SKIP() << "no network on SQLite";
    db().command(u"INSERT INTO T_CUSTOCID (CODIBGE, CDITEM, EMPITEM, PRECO, CODCST) VALUES (3550308, 201, 1, 5.49, '000')"_s);
    // This session's traffic goes through the proxy that counts round trips; the insert above uses
    // the fixture's own session and is not counted.
    auto terminal = openProxied();
    ConsultasDoPdv consultas(*terminal, 1, m_clock.now());
    ConsultasDoPdv daFilial(*terminal, 1, m_clock.now(), {1302603, 3550308, u"CAIXA1"_s});
    // Each kind of query runs once before the counting, on both objects, as preparing a statement
    // may cost a trip of its own. Product 101 is used so that the measured products are not cached
    // yet.
    consultas.PorCodigo(101); // statements prepared
    daFilial.PorCodigo(101);
    consultas.PorBarras(u"x"_s);
    consultas.PorEtiqueta(u"2"_s, u"1"_s);
    struct Caso
    {
        const char *nome;
        std::function<bool()> ler;
    } casos[] = {
        {"code", [&] { return consultas.PorCodigo(201).has_value(); }},
        {"former code", [&] { return consultas.PorCodigo(555).has_value(); }},
        {"barcode", [&] { return consultas.PorBarras(u"7891000100103"_s).has_value(); }},
        {"label", [&] { return consultas.PorEtiqueta(u"2000202012503"_s, u"000202"_s).has_value(); }},
        {"label flagged not scale", [&] { return consultas.PorEtiqueta(u"2345678901234"_s, u"345678"_s).has_value(); }},
        {"another city's price list", [&] { return daFilial.PorCodigo(201).has_value(); }},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // Clears the count, so what follows belongs to this one scan.
        proxy().reset();
        EXPECT_TRUE(k.ler());
        // Also holds for a former code and for a label that turns out to be a plain barcode: both
        // possibilities must be settled in the same request, not by a second query after a miss.
        EXPECT_EQ(proxy().roundTrips(), 1);
    }
    proxy().reset();
    // The first call asks the server and the second must be answered from memory, so the two
    // together cost one trip.
    EXPECT_FALSE(consultas.Item(9999));
    EXPECT_FALSE(consultas.Item(9999));
    EXPECT_EQ(proxy().roundTrips(), 1) << "a code that does not exist is read once";
}

VX_DB_TEST_SUITE(CounterEntryDbTest);

} // namespace
} // namespace vx::test
