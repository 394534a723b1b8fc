/*
 * Tests the quick view of products, a grid whose rows are read in pages, edited and saved with
 * their price history. A save needs the edited row, the prices it had before the edit and the
 * context of the logged company, whose city decides whether product or city prices are written.
 * The copy to all rows and the change of marked rows must leave nothing behind when one row fails.
 * Each database test starts with one head office and three products at equal prices.
 */
#include "core/shell/VisaoRapidaDeProdutos.h"

#include "core/migration/AtualizacaoDoBanco.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "tests/core/shell/ShellDbFixture.h"

using namespace vx;
using namespace vx::shell;
using namespace Qt::StringLiterals;

namespace {

// The parse result is dereferenced unchecked, so the text must be a valid amount; a decimal comma
// is accepted, as in "12,5".
Currency reais(const char *t)
{
    return *Currency::parse(QString::fromLatin1(t));
}

class QuickViewTest : public test::ShellDbTest
{
protected:
    void SetUp() override
    {
        ShellDbTest::SetUp();
        if (IsSkipped())
            return;
        db().command(u"INSERT INTO T_EMP (CDEMP, DEEMP, MATRIZ) VALUES (1, 'MATRIZ', 'S')"_s);
        // Prices go in as purchase 4, cost 5, sale 10, minimum 9 and wholesale 8. The barcode is
        // stored with marks on purpose, so reading a row can be seen to clean it.
        for (int i = 1; i <= 3; ++i)
            db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, VALCMP, CUSTO, PRECO, PRECOMIN, PRECOATAC, "
                         "BARCODEIT) VALUES (?, 1, ?, 4, 5, 10, 9, 8, '789-1/2')"_s,
                         {i, u"PRODUTO %1"_s.arg(i)});
        m_ctx.empresaLogada = 1;
        // Equal cities make a save write to the products themselves; a test that wants city prices
        // changes the first of these.
        m_ctx.ibgeEmpLog = test::IbgeManaus;
        m_ctx.ibgeMatriz = test::IbgeManaus;
        // The spaces are deliberate: the history must hold the trimmed name.
        m_ctx.usuario = u" ADM "_s;
    }

    double real(const QString &sql, const QVariantList &v = {}) { return db().scalar(sql, v).toDouble(); }
    LinhaDaVisaoRapida linha(int cditem)
    {
        FiltroDeProdutos f;
        f.condicoes << CondicaoDeProduto{u"cditem"_s, CondicaoDeProduto::Operador::Igual, cditem};
        const QList<LinhaDaVisaoRapida> l = visao().Pagina(f, 0, 10);
        // A product that is not found gives a default row instead of stopping the test.
        return l.isEmpty() ? LinhaDaVisaoRapida() : l.first();
    }
    // Take this copy before editing the row: the save compares it with the new prices to decide on
    // a history entry.
    static PrecosAntigos antigos(const LinhaDaVisaoRapida &l)
    {
        return {l.valcmp, l.custo, l.preco, l.precomin, l.precoatac};
    }
    VisaoRapidaDeProdutos visao() { return VisaoRapidaDeProdutos(db(), m_relogio); }

    ContextoDaVisaoRapida m_ctx;
};

} // namespace

TEST(QuickViewRules, PriceChainFillsEachZeroFromTheOneBefore)
{
    // The purchase price becomes 1 when it is zero or negative, and each later zero takes the
    // value just resolved before it. In the third case 4, 5, 0, 7, 0 gives 4, 5, 5, 7, 7: the sale
    // price copies the cost and the wholesale price copies the minimum.
    const struct
    {
        const char *valcmp, *custo, *preco, *precomin, *precoatac;
        const char *esperado[5];
    } casos[] = {
        {"0", "0", "0", "0", "0", {"1", "1", "1", "1", "1"}},
        {"4", "0", "0", "0", "0", {"4", "4", "4", "4", "4"}},
        {"4", "5", "0", "7", "0", {"4", "5", "5", "7", "7"}},
        {"-2", "5", "10", "9", "8", {"1", "5", "10", "9", "8"}},
    };
    for (const auto &c : casos) {
        LinhaDaVisaoRapida l;
        l.valcmp = reais(c.valcmp);
        l.custo = reais(c.custo);
        l.preco = reais(c.preco);
        l.precomin = reais(c.precomin);
        l.precoatac = reais(c.precoatac);
        const CadeiaDePrecos p = VisaoRapidaDeProdutos::Cadeia(l);
        EXPECT_EQ(p.valcmp, reais(c.esperado[0])) << c.valcmp;
        EXPECT_EQ(p.custo, reais(c.esperado[1])) << c.custo;
        EXPECT_EQ(p.preco, reais(c.esperado[2]));
        EXPECT_EQ(p.precomin, reais(c.esperado[3]));
        EXPECT_EQ(p.precoatac, reais(c.esperado[4]));
    }
    // A missing barcode is stored as "0", not as an empty text.
    EXPECT_EQ(VisaoRapidaDeProdutos::CodigoDeBarras(QString()), u"0");
    EXPECT_EQ(VisaoRapidaDeProdutos::CodigoDeBarras(u"78-9/1\\2"_s), u"78912");
    LinhaDaVisaoRapida l;
    l.preco = reais("15");
    // Without a cost there is nothing to divide by, so the markup has no value. With cost 10 and
    // price 15 it is 15 / 10 × 100 = 150, the price as a percentage of the cost.
    EXPECT_FALSE(l.Markup().has_value());
    l.custo = reais("10");
    EXPECT_EQ(*l.Markup(), reais("150"));
}

TEST_P(QuickViewTest, RowSaveFoldsTheDescriptionAndCleansTheBarcode)
{
    LinhaDaVisaoRapida l = linha(1);
    EXPECT_EQ(l.barcodeit, u"78912");
    EXPECT_DOUBLE_EQ(l.sldatual, 0);
    const PrecosAntigos a = antigos(l);
    l.deitem = u"Pão & Açúcar"_s;
    l.ativosn = u"s"_s;
    l.barcodeit.clear();
    ASSERT_TRUE(visao().GravarLinha(l, a, m_ctx));
    QSqlQuery q = db().exec(u"SELECT DEITEM, BARCODEIT, ATIVOSN FROM T_ITENS WHERE CDITEM = 1"_s);
    ASSERT_TRUE(q.next());
    // Accents are folded letter by letter and not always to the same case: ã and ú become
    // capitals, ç becomes a small c, and "&" turns into "e".
    EXPECT_EQ(q.value(0).toString(), u"PAo e AcUcar");
    EXPECT_EQ(q.value(1).toString(), u"0");
    EXPECT_EQ(q.value(2).toString(), u"S");
    // No price changed: no history entry.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ALTPRCIT"_s), 0);
    // A row without a description writes nothing.
    l.deitem = u"  "_s;
    EXPECT_FALSE(visao().GravarLinha(l, a, m_ctx));
    EXPECT_EQ(db().scalar(u"SELECT DEITEM FROM T_ITENS WHERE CDITEM = 1"_s).toString(), u"PAo e AcUcar");
}

TEST_P(QuickViewTest, ZeroPricesAreWrittenAsOneAndTheHistoryGetsTheChainsValues)
{
    LinhaDaVisaoRapida l = linha(2);
    const PrecosAntigos a = antigos(l);
    // With every price at zero the chain starts at 1 and passes it down, so all five columns of
    // the product become 1.
    l.valcmp = l.custo = l.preco = l.precomin = l.precoatac = Currency();
    ASSERT_TRUE(visao().GravarLinha(l, a, m_ctx));
    for (const char *c : {"VALCMP", "CUSTO", "PRECO", "PRECOMIN", "PRECOATAC"})
        EXPECT_DOUBLE_EQ(real(u"SELECT %1 FROM T_ITENS WHERE CDITEM = 2"_s.arg(QLatin1String(c))), 1.0) << c;
    QSqlQuery q = db().exec(u"SELECT NEWVALCMP, NEWCUSTO, NEWPRC, NEWPRCMIN, NEWPRECOATAC, OLDPRC, CDEMP, USUALT, "
                            "CDIBGE, EMPITEM FROM T_ALTPRCIT WHERE CDITEM = 2"_s);
    ASSERT_TRUE(q.next());
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(q.value(i).toDouble(), 1.0) << i;
    // The wholesale price enters the history as typed, 0, although the product row received 1.
    EXPECT_DOUBLE_EQ(q.value(4).toDouble(), 0.0);
    // The old price comes from the copy taken before the edit.
    EXPECT_DOUBLE_EQ(q.value(5).toDouble(), 10.0);
    EXPECT_EQ(q.value(6).toInt(), 1);
    EXPECT_EQ(q.value(7).toString(), u"ADM");
    EXPECT_EQ(q.value(8).toInt(), test::IbgeManaus);
    EXPECT_EQ(q.value(9).toInt(), 1);
    // One save adds a single history row holding all the prices, not one row per price.
    EXPECT_FALSE(q.next());
}

TEST_P(QuickViewTest, ABranchInAnotherCityWritesTheCityPricesAndLeavesTheProducts)
{
    db().command(u"INSERT INTO T_CUSTOCID (CODIBGE, CDEMP, EMPITEM, CDITEM, PRECO) VALUES (?, 2, 1, 3, 10)"_s,
                 {test::IbgeBelem});
    // The logged company is now in another city than the head office, which sends the save to
    // T_CUSTOCID. The product keeps its 10 while the city row goes to 12.5, and the tax code
    // follows the price there.
    m_ctx.ibgeEmpLog = test::IbgeBelem;
    LinhaDaVisaoRapida l = linha(3);
    const PrecosAntigos a = antigos(l);
    l.preco = reais("12,5");
    l.codcst = u"060"_s;
    ASSERT_TRUE(visao().GravarLinha(l, a, m_ctx));
    EXPECT_DOUBLE_EQ(real(u"SELECT PRECO FROM T_ITENS WHERE CDITEM = 3"_s), 10.0);
    EXPECT_DOUBLE_EQ(real(u"SELECT PRECO FROM T_CUSTOCID WHERE CDITEM = 3 AND CODIBGE = ?"_s, {test::IbgeBelem}), 12.5);
    EXPECT_EQ(db().scalar(u"SELECT CODCST FROM T_CUSTOCID WHERE CDITEM = 3"_s).toString(), u"060");
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ALTPRCIT WHERE CDIBGE = ?"_s, {test::IbgeBelem}), 1);
}

TEST_P(QuickViewTest, CostChangePropagatesToFinishedProducts)
{
    // Product 3 is made with two units of product 1.
    db().command(u"UPDATE T_ITENS SET ITPRODSN = 'S', CUSTO = 20, VALCMP = 18, MARGEM = 100 WHERE CDITEM = 3"_s);
    db().command(u"INSERT INTO T_FORMULAS (CDITEM, EMPITEM, MATPRIMA, EMPITEMMP, QTDEMP) VALUES (3, 1, 1, 1, 2)"_s);
    LinhaDaVisaoRapida l = linha(1);
    const PrecosAntigos a = antigos(l);
    // The cost of product 1 rises from 5 to 6. The finished product gets the difference, not a sum
    // of its formula, so the 10 of its cost that does not come from this material is kept.
    l.custo = reais("6");
    ASSERT_TRUE(visao().GravarLinha(l, a, m_ctx));
    // 20 - 2 × 5 + 2 × 6
    EXPECT_DOUBLE_EQ(real(u"SELECT CUSTO FROM T_ITENS WHERE CDITEM = 3"_s), 22.0);
}

TEST_P(QuickViewTest, CopyToAllIsRefusedAbove100RowsAndRunsWholeOrNotAtAll)
{
    // Cycles through three products to reach 101 rows, which shows that the limit counts rows and
    // not distinct products.
    QList<LinhaDaVisaoRapida> linhas;
    for (int i = 0; i < 101; ++i)
        linhas << linha(1 + i % 3);
    try {
        visao().CopiarParaTodas(u"undven"_s, u"CX"_s, linhas, m_ctx);
        FAIL() << "copied";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"Por favor faça um filtro antes de uma alteração em mais do que 100 registros");
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ITENS WHERE UNDVEN = 'CX'"_s), 0);
    // Exactly 100 rows are still allowed; the three products behind them are then changed.
    linhas.removeLast();
    visao().CopiarParaTodas(u"undven"_s, u"CX"_s, linhas, m_ctx);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ITENS WHERE UNDVEN = 'CX'"_s), 3);
    // These columns cannot be copied to other rows, however their names are cased.
    for (const char *c : {"DEITEM", "cditem", "BARCODEIT", "SLDATUAL"})
        EXPECT_THROW(visao().CopiarParaTodas(QString::fromLatin1(c), u"X"_s, linhas, m_ctx), Error) << c;
    // A row that cannot be saved undoes the copy of every row.
    QList<LinhaDaVisaoRapida> tres{linha(1), linha(2), linha(3)};
    // Product 3 does not exist under company 9, so the failure comes on the last row, after two
    // that could be saved.
    tres[2].cdemp = 9;
    EXPECT_THROW(visao().CopiarParaTodas(u"undven"_s, u"KG"_s, tres, m_ctx), Error);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ITENS WHERE UNDVEN = 'KG'"_s), 0);
}

TEST_P(QuickViewTest, BulkChangeOfMarkedRowsRollsBackWholeWhenOneFails)
{
    // Each pair is a product and its company. A single marked row is refused, so the later
    // refusals use two rows to fail for their own reason.
    EXPECT_THROW(visao().AlterarMarcadas(u"CEST"_s, u"1234567"_s, {{1, 1}}), Error);
    visao().AlterarMarcadas(u"CEST"_s, u"1234567"_s, {{1, 1}, {2, 1}});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ITENS WHERE CEST = '1234567'"_s), 2);
    try {
        // Product 99 does not exist and stands last, so the two changes before it have to be
        // rolled back.
        visao().AlterarMarcadas(u"CLASFIS"_s, u"22030000"_s, {{1, 1}, {2, 1}, {99, 1}});
        FAIL() << "changed";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().contains(u"Nada foi alterado.")) << e.message().toStdString();
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ITENS WHERE CLASFIS = '22030000'"_s), 0);
    // The supplier column takes a number, so text is refused, and the price in the next line
    // cannot be changed in bulk at all.
    EXPECT_THROW(visao().AlterarMarcadas(u"CDFOR"_s, u"abc"_s, {{1, 1}, {2, 1}}), Error);
    EXPECT_THROW(visao().AlterarMarcadas(u"PRECO"_s, u"1"_s, {{1, 1}, {2, 1}}), Error);
}

TEST_P(QuickViewTest, PagesAndCountsFollowTheFilterConditions)
{
    FiltroDeProdutos f;
    EXPECT_EQ(visao().Contar(f), 3);
    // The match ignores case: the descriptions are stored as PRODUTO 1 to 3.
    f.condicoes << CondicaoDeProduto{u"deitem"_s, CondicaoDeProduto::Operador::Contem, u"produto"_s};
    f.ordem = u"cditem"_s;
    // The numbers are rows to skip and rows to return, not a page index: skipping 1 and taking 2
    // gives products 2 and 3.
    const QList<LinhaDaVisaoRapida> pagina = visao().Pagina(f, 1, 2);
    ASSERT_EQ(pagina.size(), 2);
    EXPECT_EQ(pagina.at(0).cditem, 2);
    EXPECT_EQ(pagina.at(1).cditem, 3);
    // A value is data, never SQL.
    f.condicoes = {CondicaoDeProduto{u"deitem"_s, CondicaoDeProduto::Operador::Igual, u"x' OR '1'='1"_s}};
    EXPECT_EQ(visao().Contar(f), 0);
    f.condicoes = {CondicaoDeProduto{u"deitem; DROP TABLE T_ITENS"_s, CondicaoDeProduto::Operador::Igual, 1}};
    // A column name cannot be bound like a value, so one that is not known must raise an error
    // instead of reaching the statement.
    EXPECT_THROW(visao().Contar(f), Error);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ITENS"_s), 3);
}

VX_DB_TEST_SUITE(QuickViewTest);
