/*
 * Checks the price adjustment below the screen, first as plain arithmetic and then against the
 * database. NovosPrecos turns a set of prices and rules into new prices; ProdutosDoAjuste selects
 * the products for a filter and carries their old and new prices; AjustarPrecos writes that list,
 * with a history row for each product whose prices changed. The city pair decides whether the
 * register T_ITENS or the city's rows in T_CUSTOCID are read and written. The same rules are
 * passed to the selection and to the writing, and a failure at one product must undo the whole
 * run.
 */
#include "core/db/Session.h"
#include "stock/products/AjusteDePrecos.h"
#include "stock/products/BuscaDeProdutos.h"
#include "tests/stock/products/ProductFixture.h"

#include <gtest/gtest.h>

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace stock;

// Purchase 4, cost 5, sale 10, minimum 9, wholesale 8.
const PrecosAjustaveis Base{c("4"), c("5"), c("10"), c("9"), c("8")};

// Calls NovosPrecos directly and needs no database. The values are decimals compared exactly, so a
// step taken in the wrong order or rounded too early shows up as a difference.
TEST(PriceAdjustmentRuleTest, TheStepsInTheirOrderOnExactValues)
{
    struct Caso
    {
        const char *nome;
        RegrasDoAjuste regras;
        PrecosAjustaveis base, esperado; // valcmp, custo, preco, precomin, precoatac
    };
    const auto p = [](const char *t) { return c(t); };
    RegrasDoAjuste margemEVenda;
    // Cost 5 × 1,1 = 5,5; the sale rule gives 10 × 0,9 = 9 and the minimum 9 × 0,9 = 8,1. The
    // margin then sets the sale price to 5,5 × 1,8 = 9,9, and the wholesale price follows it: 9,9
    // × 0,9 = 8,91.
    margemEVenda.custo = p("10");
    margemEVenda.venda = {{RegraDaVenda::VendaMenos, p("10")}};
    margemEVenda.minimo = {{RegraDoMinimo::VendaMenos, p("10")}};
    margemEVenda.margem = p("80");
    margemEVenda.atacado = {{RegraDoAtacado::VendaMenos, p("10")}};
    RegrasDoAjuste encadeado;
    encadeado.custo = p("10");
    encadeado.venda = {{RegraDaVenda::CustoMais, p("10")}};
    const PrecosAjustaveis miudo{c("1"), c("1.2345"), c("2"), c("2"), c("2")};
    // The rules are filled in by position: cost first, purchase second, then sale and minimum,
    // with wholesale in sixth place. An empty pair of braces leaves that rule out, so a new member
    // in the middle would shift the entries below.
    const Caso casos[] = {
        {"nothing ticked", {}, Base, Base},
        {"cost and purchase", {p("10"), p("12.5"), {}, {}, {}, {}, {}}, Base, {c("4.5"), c("5.5"), c("10"), c("9"), c("8")}},
        {"sale on the new cost", {p("10"), {}, {{RegraDaVenda::CustoMais, p("100")}}, {}, {}, {}, {}}, Base,
         {c("4"), c("5.5"), c("11"), c("9"), c("8")}},
        {"sale up, minimum from it", {{}, {}, {{RegraDaVenda::VendaMais, p("10")}}, {{RegraDoMinimo::VendaMenos, p("10")}},
          {}, {}, {}},
         Base, {c("4"), c("5"), c("11"), c("9.9"), c("8")}},
        {"minimum on the cost", {{}, {}, {}, {{RegraDoMinimo::CustoMais, p("50")}}, {}, {}, {}}, Base,
         {c("4"), c("5"), c("10"), c("7.5"), c("8")}},
        // The margin gives the sale price; the minimum keeps the rule's 9,00
        // and the wholesale price comes from the margin's sale price.
        {"margin over the sale rule", margemEVenda, Base, {c("4"), c("5.5"), c("9.9"), c("8.1"), c("8.91")}},
        {"wholesale on the cost", {{}, {}, {}, {}, {}, {{RegraDoAtacado::CustoMais, p("20")}}, {}}, Base,
         {c("4"), c("5"), c("10"), c("9"), c("6")}},
        {"wholesale up", {{}, {}, {}, {}, {}, {{RegraDoAtacado::AtacadoMais, p("5")}}, {}}, Base,
         {c("4"), c("5"), c("10"), c("9"), c("8.4")}},
        {"wholesale down", {{}, {}, {}, {}, {}, {{RegraDoAtacado::AtacadoMenos, p("5")}}, {}}, Base,
         {c("4"), c("5"), c("10"), c("9"), c("7.6")}},
        // 1,2345 × 1,1 = 1,35795 → 1,3580 (half away); the sale price comes
        // from the exact cost: 1,493745 → 1,4937, not 1,3580 × 1,1 = 1,4938.
        {"stored at four places from the exact value", encadeado, miudo,
         {c("1"), c("1.358"), c("1.4937"), c("2"), c("2")}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        const PrecosAjustaveis n = NovosPrecos(k.base, k.regras);
        // Compared one by one, so that a failure tells which price is wrong and not just that the
        // set differs.
        EXPECT_EQ(n.valcmp, k.esperado.valcmp);
        EXPECT_EQ(n.custo, k.esperado.custo);
        EXPECT_EQ(n.preco, k.esperado.preco);
        EXPECT_EQ(n.precomin, k.esperado.precomin);
        EXPECT_EQ(n.precoatac, k.esperado.precoatac);
    }
}

class PriceAdjustmentTest : public ProductDbTest
{
protected:
    void SetUp() override
    {
        ProductDbTest::SetUp();
        // A skip or fatal failure in the base SetUp does not end this one; without the check the
        // statements below would run on a database that may not be ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        // A long description with accents and signs; the flour and the cake in group 5.
        db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, VALCMP, CUSTO, PRECO, PRECOMIN, PRECOATAC, "
                     "MARGEM, ATIVOSN) VALUES (30, 1, ?, 'UN', 2, 3, 6, 5, 4, 100, 'S')"_s,
                     {Longa});
        // Product 30 stays outside the group: a filter on group 5 gives two products, no filter
        // gives three.
        db().command(u"UPDATE T_ITENS SET CDGRUIT = 5 WHERE CDITEM IN (10, 20)"_s);
    }

    ContextoDoAjuste contextoDoAjuste(int empresa = 1) const
    {
        ContextoDoAjuste c;
        c.empresaLogada = empresa;
        // The first city is that of the company logged in, the second that of the head office.
        // Where both are the same the register is adjusted; where they differ, the prices of the
        // first city are.
        c.cidades = {empresa == 3 ? Manacapuru : Manaus, Manaus};
        // Small letters and a trailing blank on purpose: the history has to hold GERENTE.
        c.usuario = u"gerente "_s;
        return c;
    }
    // Gives the five prices and the margin as one text with four decimals, so that a whole row is
    // compared at once. A missing row gives an empty text, which matches no expected row.
    QString precos(const QString &tabela, int cditem, const QString &onde = {})
    {
        // The table name and the extra condition cannot be bound as values, so they are put into
        // the text; the product code is bound.
        QSqlQuery q = db().exec(u"SELECT VALCMP, CUSTO, PRECO, PRECOMIN, PRECOATAC, MARGEM FROM %1 WHERE CDITEM = ? %2"_s
                                    .arg(tabela, onde),
                                {cditem});
        if (!q.next())
            return {};
        QStringList r;
        for (int i = 0; i < 6; ++i)
            r << Currency::fromVariant(q.value(i)).toString(4, false);
        return r.join(u' ');
    }

    static inline const QString Longa =
        u"AÇÚCAR & CAFÉ! PRODUTO COM UMA DESCRIÇÃO BEM LONGA DE 60 LTS"_s;
};

TEST_P(PriceAdjustmentTest, TheHeadOfficeCityWritesTheRegisterAndTheHistoryWhole)
{
    RegrasDoAjuste r;
    r.custo = c("10");
    r.margem = c("100");
    FiltroDoAjuste f;
    f.cidades = contextoDoAjuste().cidades;
    f.grupo = 5;
    // This list is written only further down, after the run without rules. It is still good then,
    // because that run leaves the prices as they are.
    QList<ProdutoDoAjuste> lista = ProdutosDoAjuste(db(), f, r);
    ASSERT_EQ(lista.size(), 2);
    EXPECT_EQ(lista.at(0).cditem, 10);
    EXPECT_EQ(lista.at(1).novos.preco, c("26.4")) << "12 × 1,1 × 2";

    // The description: "begins with", or "contains" after a leading blank.
    for (const auto &[texto, esperado] : {std::pair{u"BO"_s, 1}, std::pair{u"OLO"_s, 0}, std::pair{u" OLO"_s, 1}}) {
        FiltroDoAjuste d;
        d.cidades = f.cidades;
        d.descricao = texto;
        EXPECT_EQ(ProdutosDoAjuste(db(), d, r).size(), esperado) << texto.toStdString();
    }

    // Nothing ticked: every product is written again, nothing goes to the history.
    FiltroDoAjuste todos;
    todos.cidades = f.cidades;
    // The result counts the products written, not those changed: 3, though no price moves.
    EXPECT_EQ(AjustarPrecos(db(), ProdutosDoAjuste(db(), todos, {}), {}, contextoDoAjuste(), relogio), 3);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ALTPRCIT"_s), 0);
    // Ç becomes a small c, & becomes e and ! becomes a blank, which with the blank already there
    // leaves two after CAFE.
    EXPECT_EQ(db().scalar(u"SELECT DEITEM FROM T_ITENS WHERE CDITEM = 30"_s).toString(),
              u"AcUCAR e CAFE  PRODUTO COM UMA DESCRIcAO BEM LONGA DE 60 LTS"_s)
        << "folded from the stored text, whole";
    // The change date is set even though no price changed.
    EXPECT_FALSE(db().scalar(u"SELECT DTALTERACAO FROM T_ITENS WHERE CDITEM = 30"_s).isNull());

    EXPECT_EQ(AjustarPrecos(db(), lista, r, contextoDoAjuste(), relogio), 2);
    // Cost 5 × 1,1 = 5,5 and, with a margin of 100 %, sale 5,5 × 2 = 11. The purchase, minimum and
    // wholesale prices have no rule and stay.
    EXPECT_EQ(precos(u"T_ITENS"_s, 10), u"4,0000 5,5000 11,0000 9,0000 8,0000 100,0000"_s);
    EXPECT_EQ(precos(u"T_ITENS"_s, 20), u"10,0000 13,2000 26,4000 27,0000 25,0000 100,0000"_s);
    QSqlQuery h = db().exec(u"SELECT CDITEM, OLDCUSTO, NEWCUSTO, OLDPRC, NEWPRC, USUALT, CDIBGE, EMPITEM FROM T_ALTPRCIT "
                             "ORDER BY CDITEM"_s);
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.value(0).toInt(), 10);
    EXPECT_EQ(Currency::fromVariant(h.value(2)), c("5.5"));
    EXPECT_EQ(Currency::fromVariant(h.value(4)), c("11"));
    EXPECT_EQ(h.value(5).toString(), u"GERENTE"_s);
    EXPECT_EQ(h.value(6).toInt(), Manaus);
    // The second row is the cake's and there is no third: the earlier run over all three products
    // left nothing in the history.
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.value(0).toInt(), 20);
    EXPECT_FALSE(h.next());
}

TEST_P(PriceAdjustmentTest, AFailureAtOneProductLeavesEveryPriceAndNamesIt)
{
    RegrasDoAjuste r;
    r.custo = c("10");
    FiltroDoAjuste f;
    f.cidades = contextoDoAjuste().cidades;
    const QString antes10 = precos(u"T_ITENS"_s, 10), antes30 = precos(u"T_ITENS"_s, 30);
    // The failure strikes when the cake's history row is inserted. The cake lies between 10 and 30
    // in code order, so the checks below look at a product on either side of it.
    injectFailure(db(), u"T_ALTPRCIT"_s, u"INSERT"_s, u"NEW.CDITEM = 20"_s);
    try {
        AjustarPrecos(db(), ProdutosDoAjuste(db(), f, r), r, contextoDoAjuste(), relogio);
        // Reached only when the call does not throw; without it the test would pass even if the
        // error were swallowed.
        ADD_FAILURE() << "the failure was not reported";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().startsWith(u"Não foi possível ajustar o produto 20 (BOLO): "_s))
            << e.message().toStdString();
    }
    removeInjectedFailure(db(), u"T_ALTPRCIT"_s);
    EXPECT_EQ(precos(u"T_ITENS"_s, 10), antes10);
    EXPECT_EQ(precos(u"T_ITENS"_s, 30), antes30);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ALTPRCIT"_s), 0);
}

TEST_P(PriceAdjustmentTest, AnotherCityAdjustsItsOwnPricesAndTheFinishedProductsFollow)
{
    RegrasDoAjuste r;
    r.custo = c("10");
    FiltroDoAjuste f;
    f.cidades = contextoDoAjuste(3).cidades;
    const QList<ProdutoDoAjuste> lista = ProdutosDoAjuste(db(), f, r);
    // The register holds three products, but only the flour has a price row for Manacapuru.
    ASSERT_EQ(lista.size(), 1) << "only the products with a price row of the city";
    EXPECT_EQ(lista.first().antigos.custo, c("5.5"));
    const QString registro = precos(u"T_ITENS"_s, 10);
    AjustarPrecos(db(), lista, r, contextoDoAjuste(3), relogio);
    // The city's own cost is the starting point: 5,5 × 1,1 = 6,05. The register's cost of 5 would
    // have given 5,5. The other prices have no rule and stay.
    EXPECT_EQ(precos(u"T_CUSTOCID"_s, 10, u"AND CODIBGE = %1"_s.arg(Manacapuru)),
              u"4,5000 6,0500 11,0000 10,0000 9,0000 100,0000"_s);
    EXPECT_EQ(precos(u"T_ITENS"_s, 10), registro) << "the register is not touched";
    EXPECT_EQ(db().scalar(u"SELECT CDIBGE FROM T_ALTPRCIT WHERE CDITEM = 10"_s).toInt(), Manacapuru);

    // "Sim" to the finished products: the cake made of flour follows its cost.
    f.cidades = contextoDoAjuste().cidades;
    f.descricao = u"FARINHA"_s;
    ContextoDoAjuste finais = contextoDoAjuste();
    finais.produtosFinais = true;
    // Read before the run, since the check afterwards needs the old cost to compare with.
    const Currency bolo = valor(u"SELECT CUSTO FROM T_ITENS WHERE CDITEM = 20"_s);
    AjustarPrecos(db(), ProdutosDoAjuste(db(), f, r), r, finais, relogio);
    // The filter selects the flour alone, so the cake's cost can rise only through produtosFinais.
    // Only the direction is checked, not the amount.
    EXPECT_GT(valor(u"SELECT CUSTO FROM T_ITENS WHERE CDITEM = 20"_s), bolo);
}

// Every rule ticked, each price changed by a value of its own: the history
// row carries each old and new price in its own column, with the company
// where the change was made, its city and the product's company.
TEST_P(PriceAdjustmentTest, TheHistoryRowHoldsEveryPriceInItsOwnColumn)
{
    RegrasDoAjuste r;
    // From the city's row: cost 5,5 × 1,1 = 6,05; purchase 4,5 × 1,2 = 5,4; sale 11 × 1,1 = 12,1;
    // minimum from the new cost, 6,05 × 1,5 = 9,075; wholesale 9 × 0,9 = 8,1. The ten old and new
    // values all differ, so two swapped columns cannot go unnoticed.
    r.custo = c("10");
    r.compra = c("20");
    r.venda = {{RegraDaVenda::VendaMais, c("10")}};
    r.minimo = {{RegraDoMinimo::CustoMais, c("50")}};
    r.atacado = {{RegraDoAtacado::AtacadoMenos, c("10")}};
    r.margemAtacado = c("15");
    FiltroDoAjuste f;
    f.cidades = contextoDoAjuste(3).cidades;
    const QList<ProdutoDoAjuste> lista = ProdutosDoAjuste(db(), f, r);
    ASSERT_EQ(lista.size(), 1);
    AjustarPrecos(db(), lista, r, contextoDoAjuste(3), relogio);
    // The order of the columns matters to the loops below: 0 to 3 are whole numbers, 4 to 13
    // prices in old and new pairs, 14 the user and 15 the time.
    QSqlQuery h = db().exec(u"SELECT CDEMP, CDITEM, EMPITEM, CDIBGE, OLDPRC, NEWPRC, OLDPRCMIN, NEWPRCMIN, OLDVALCMP, "
                             "NEWVALCMP, OLDPRECOATAC, NEWPRECOATAC, OLDCUSTO, NEWCUSTO, USUALT, DATALT FROM T_ALTPRCIT"_s);
    ASSERT_TRUE(h.next());
    QStringList linha;
    for (int i = 0; i < 4; ++i)
        linha << QString::number(h.value(i).toLongLong());
    for (int i = 4; i < 14; ++i)
        linha << Currency::fromVariant(h.value(i)).toString(4, false);
    linha << h.value(14).toString().trimmed();
    // The leading 3 is the company logged in and the 1 in third place the product's own company;
    // the city between them and the prices is that of company 3.
    EXPECT_EQ(linha, (QStringList{u"3"_s, u"10"_s, u"1"_s, QString::number(Manacapuru), u"11,0000"_s, u"12,1000"_s,
                                  u"10,0000"_s, u"9,0750"_s, u"4,5000"_s, u"5,4000"_s, u"9,0000"_s, u"8,1000"_s,
                                  u"5,5000"_s, u"6,0500"_s, u"GERENTE"_s}));
    EXPECT_EQ(h.value(15).toDateTime(), relogio.now());
    EXPECT_FALSE(h.next());
    // No sale margin is among the rules, so the last value stays at 100; the wholesale margin goes
    // to a column of its own, checked below.
    EXPECT_EQ(precos(u"T_CUSTOCID"_s, 10, u"AND CODIBGE = %1"_s.arg(Manacapuru)),
              u"5,4000 6,0500 12,1000 9,0750 8,1000 100,0000"_s);
    EXPECT_EQ(valor(u"SELECT MARGEMATAC FROM T_CUSTOCID WHERE CDITEM = 10 AND CODIBGE = ?"_s, {Manacapuru}), c("15"));
}

// More products than one run of writes takes (500): the runs' boundaries
// fall between products 1500 and 1501, and 2000 and 2001.
TEST_P(PriceAdjustmentTest, ARunLongerThanABlockWritesEveryProductInOrderOrNone)
{
    struct Esperado
    {
        int cditem;
        Currency antes, depois;
    };
    QList<Esperado> esperados;
    {
        // The 1200 products are committed before the adjustment starts, so its rollback cannot
        // take them away.
        Transaction t(db());
        for (int cditem = 1001; cditem <= 2200; ++cditem) {
            // Every seventh product costs nothing: 10 % of it changes nothing.
            const Currency custo = cditem % 7 == 0 ? Currency() : Currency::fromInt(cditem) / 100;
            // The accents sit on the last product of the first run and the first of the second, so
            // that folding can be checked on both sides of the boundary.
            const QString descricao = cditem == 1500 || cditem == 1501 ? u"CAFÉ %1"_s.arg(cditem)
                                                                       : u"ARTIGO %1"_s.arg(cditem);
            db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, VALCMP, CUSTO, PRECO, PRECOMIN, "
                         "PRECOATAC, MARGEM, ATIVOSN, CDGRUIT) VALUES (?, 1, ?, 'UN', 1, ?, 50, 40, 30, 0, 'S', 7)"_s,
                         {cditem, descricao, custo.toVariant()});
            // 1,1 times a cost of two places is exact at four.
            esperados << Esperado{cditem, custo, custo * c("1.1")};
        }
        t.commit();
    }
    RegrasDoAjuste r;
    r.custo = c("10");
    FiltroDoAjuste f;
    f.cidades = contextoDoAjuste().cidades;
    f.grupo = 7;
    const QList<ProdutoDoAjuste> lista = ProdutosDoAjuste(db(), f, r);
    ASSERT_EQ(lista.size(), esperados.size());
    // Rounding to four places brings the values read back to the same scale as the expected ones.
    // The order by code lets whole lists be compared.
    auto custos = [this] {
        QList<QPair<int, Currency>> r;
        QSqlQuery q = db().exec(u"SELECT CDITEM, CUSTO FROM T_ITENS WHERE CDGRUIT = 7 ORDER BY CDITEM"_s);
        while (q.next())
            r << qMakePair(q.value(0).toInt(), Currency::fromVariant(q.value(1)).roundedHalfAwayFromZero(4));
        return r;
    };
    const auto antes = custos();

    // A product in the middle of the second run fails: nothing at all is written.
    injectFailure(db(), u"T_ALTPRCIT"_s, u"INSERT"_s, u"NEW.CDITEM = 1751"_s);
    // Product 1751 is not a multiple of seven, so its cost changes and it does get a history row;
    // for a product that costs nothing the failure on that insert would never be set off.
    try {
        AjustarPrecos(db(), lista, r, contextoDoAjuste(), relogio);
        ADD_FAILURE() << "the failure was not reported";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().startsWith(u"Não foi possível ajustar o produto 1751 (ARTIGO 1751): "_s))
            << e.message().toStdString();
    }
    removeInjectedFailure(db(), u"T_ALTPRCIT"_s);
    // Covers products 1001 to 1500 too: the first run, complete before the failure, must be undone
    // with the second.
    EXPECT_EQ(custos(), antes);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ALTPRCIT"_s), 0);
    // The accent is still there, so the folded descriptions were undone along with the prices.
    EXPECT_EQ(db().scalar(u"SELECT DEITEM FROM T_ITENS WHERE CDITEM = 1501"_s).toString(), u"CAFÉ 1501"_s);

    QList<int> progresso;
    EXPECT_EQ(AjustarPrecos(db(), lista, r, contextoDoAjuste(), relogio,
                            [&progresso](int feitos, int) { progresso << feitos; }),
              int(lista.size()));
    // One report after each run, with the total so far: two full runs of 500 and a last one of
    // 200.
    EXPECT_EQ(progresso, (QList<int>{500, 1000, 1200}));
    QList<QPair<int, Currency>> novos;
    for (const Esperado &e : esperados)
        novos << qMakePair(e.cditem, e.depois);
    EXPECT_EQ(custos(), novos);
    // The products that cost nothing are written and dated as well, though they get no history
    // row.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS WHERE CDGRUIT = 7 AND DTALTERACAO IS NULL"_s), 0);

    // The history: one entry per product whose prices changed, in code order.
    QList<QString> historico, mudados;
    // Sorted by the entry number and not by the product code, so the comparison below also proves
    // the order in which the rows were written.
    QSqlQuery h = db().exec(u"SELECT CDITEM, OLDCUSTO, NEWCUSTO, USUALT, CDIBGE, EMPITEM FROM T_ALTPRCIT ORDER BY NRLAN"_s);
    while (h.next())
        historico << u"%1 %2 %3 %4 %5 %6"_s.arg(h.value(0).toString(),
                                               Currency::fromVariant(h.value(1)).toString(4, false),
                                               Currency::fromVariant(h.value(2)).toString(4, false),
                                               h.value(3).toString(), h.value(4).toString(), h.value(5).toString());
    // Ends the query, so that no open result set is left on the connection for the statements that
    // follow.
    h.finish();
    // Products such as 1001, a multiple of seven, cost 0 before and after and are left out. 1002
    // goes from 10,02 to 11,022 and is expected.
    for (const Esperado &e : esperados)
        if (e.antes != e.depois)
            mudados << u"%1 %2 %3 GERENTE %4 1"_s.arg(e.cditem)
                           .arg(e.antes.toString(4, false), e.depois.toString(4, false))
                           .arg(Manaus);
    EXPECT_EQ(historico, mudados);
    // In SQL a NULL is neither equal to nor different from a value, so rows without a time have to
    // be asked for separately.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ALTPRCIT WHERE DATALT <> ? OR DATALT IS NULL"_s, {relogio.now()}), 0);

    // The descriptions on both sides of a boundary are folded, and the search
    // finds the products by their descriptions as they are now.
    EXPECT_EQ(db().scalar(u"SELECT DEITEM FROM T_ITENS WHERE CDITEM = 1500"_s).toString(), u"CAFE 1500"_s);
    EXPECT_EQ(db().scalar(u"SELECT DEITEM FROM T_ITENS WHERE CDITEM = 1501"_s).toString(), u"CAFE 1501"_s);
    BuscaDeProdutos busca(db());
    // "CAFE 150" is typed without the accent and has to find 1500 and 1501. The other two lie next
    // to a boundary: 1499 near the end of the first run, 2001 at the start of the third.
    for (const auto &[texto, codigos] : {std::pair{u"CAFE 150"_s, QList<int>{1500, 1501}},
                                         std::pair{u"ARTIGO 1499"_s, QList<int>{1499}},
                                         std::pair{u"ARTIGO 2001"_s, QList<int>{2001}}}) {
        PedidoDeBusca pedido;
        pedido.texto = texto;
        pedido.modo = PedidoDeBusca::Modo::Contem;
        QList<int> achados;
        for (const ProdutoEncontrado &p : busca.Pagina(pedido))
            achados << p.cditem;
        EXPECT_EQ(achados, codigos) << texto.toStdString();
    }
}

VX_DB_TEST_SUITE(PriceAdjustmentTest);

} // namespace
} // namespace vx::test
