/*
 * Checks the price formation end to end against a real database: FormacaoDePrecos loads rows
 * through a filter, the tests edit those rows in memory, Gravar writes them back, and the tables
 * are read again with SQL. The expected numbers rest on the rates and the costless product that
 * SetUp adds to the base fixture's data, so a change there moves results across the tests. Rows
 * carry the values read at load time, which is how a save notices what another terminal did in
 * between. The last two tests pass loaded rows to ExportarReajuste and read the PDF back with
 * command line tools.
 */
#include "core/util/Error.h"
#include "stock/products/FormacaoDePrecos.h"
#include "stock/products/RelatorioDeReajuste.h"
#include "tests/stock/products/ProductFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using stock::FiltroDaFormacao;
using stock::FormacaoDePrecos;
using stock::LinhaDaFormacao;

// Fixture shared by the tests below. Its helpers build a filter or a set of options for one
// company, and both take the list of cities from the same contexto(empresa), so a load and the
// save that follows agree on which city's prices are meant.
class FormationTest : public ProductDbTest
{
protected:
    void SetUp() override
    {
        ProductDbTest::SetUp();
        // GoogleTest's skip and fatal failure macros only return from the function they stand in,
        // so control comes back here even when the base SetUp gave up. Without this check the
        // commands below would run on a database that may not be ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        // No tax situation pays PIS/COFINS to begin with, so tribfed is 4 by default. The filter
        // test switches '060' back to 'S' to see the other branch, 4 + 3 = 7.
        db().command(u"UPDATE T_CST SET PAGIMP = 'N'"_s);
        // Three different rates, so that a result shows which of them went in: 5 is the operating
        // cost, 4 the tax on the sale, 7 the two taxes together.
        db().command(u"UPDATE T_EMP SET CUSTOPER = 5, IMPSTVEN = 4, PISCOFINS = 3"_s);
        // A product without cost: its margin and profit divide by zero.
        db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, VALCMP, CUSTO, PRECO, PRECOMIN, CODCST, "
                     "ATIVOSN, CDFOR) VALUES (30, 1, 'SAL', 'KG', 1, 0, 2, 0, '000', 'S', 5)"_s);
    }
    FiltroDaFormacao filtro(int empresa = 1)
    {
        FiltroDaFormacao f;
        f.empresaLogada = empresa;
        // The cities depend on the company: 1 and 2 share a city and work on the product's own
        // prices, while 3 lies in another one and works on the T_CUSTOCID row. Setting
        // empresaLogada without them would describe a company in the wrong city.
        f.cidades = contexto(empresa).cidades;
        return f;
    }
    QList<LinhaDaFormacao> carregar(const FiltroDaFormacao &f)
    {
        // A new FormacaoDePrecos for each load, so nothing but the database and the returned rows
        // links one load to the next.
        return FormacaoDePrecos(db(), relogio).Carregar(f, 100);
    }
    // Keeps the order of the rows, so comparing the result checks the sorting as well as the
    // selection.
    static QList<int> codigos(const QList<LinhaDaFormacao> &l)
    {
        QList<int> r;
        for (const auto &x : l)
            r << x.cditem;
        return r;
    }
    stock::OpcoesDaFormacao opcoes(int empresa = 1)
    {
        stock::OpcoesDaFormacao o;
        o.empresaLogada = empresa;
        o.cidades = contexto(empresa).cidades;
        // Ends up in USUALT of the price history, where the column test looks for it.
        o.usuario = u"GERENTE"_s;
        return o;
    }
};

TEST_P(FormationTest, ThreeVariantsFromOneStatement)
{
    // Two records for the same product: the load must take the second, 12, and not the first, 7.
    // The NULLs in the first would also show up as wrong values for percminpa_p and custofix_p.
    db().command(u"INSERT INTO T_FORMACAO (CDEMP, CDITEM, ICMSENT, PERMIN, CUSTOFIXO) VALUES (1, 10, 7, NULL, NULL), "
                 "(1, 10, 12, 15, 2)"_s);
    QList<LinhaDaFormacao> l = carregar(filtro());
    // The order is BOLO, FARINHA, SAL, that is 20, 10, 30. The tests index the list by these
    // positions, so l[1] is the flour in every full load.
    ASSERT_EQ(codigos(l), (QList<int>{20, 10, 30})) << "by description";
    const LinhaDaFormacao &farinha = l[1];
    EXPECT_EQ(farinha.icmsent_p, c("12")) << "the newest formation record";
    EXPECT_EQ(farinha.percminpa_p, c("15"));
    EXPECT_EQ(farinha.custofix_p, c("2"));
    EXPECT_EQ(farinha.margem, c("100")) << "10 × 100 / 5 − 100";
    EXPECT_EQ(farinha.tribfed, c("4")) << "PAGIMP N: the federal taxes alone";
    // Traced: 9 − 5 = 4, less 0.45 and 0.63 leaves 2.92, and 2.92 / 9 × 100 = 32.4444. The 5 % is
    // the company's rate, although this row's custofix_p is 2 from its formation record.
    EXPECT_EQ(farinha.lucroReal, c("32.4444")) << "(9 − 5 − 5 % of 9 − 7 % of 9) / 9 × 100";
    EXPECT_EQ(farinha.npreco, c("10"));
    const LinhaDaFormacao &bolo = l[0];
    EXPECT_EQ(bolo.percminpa_p, c("10")) << "no record: 100 − 27 / 30 × 100";
    EXPECT_EQ(bolo.custofix_p, c("5")) << "no record: the company's operating cost";
    const LinhaDaFormacao &sal = l[2];
    // A zero cost gives a margin of zero instead of a division error, so one such product does not
    // stop the whole list from loading.
    EXPECT_EQ(sal.margem, Currency()) << "cost 0: no failed load";
    EXPECT_EQ(sal.lucroReal, Currency()) << "minimum 0";

    FiltroDaFormacao f = filtro();
    f.mostrarSemSaldo = false;
    EXPECT_EQ(codigos(carregar(f)), QList<int>{10}) << "only the one with stock";
    f = filtro();
    f.descricao = u"ari"_s;
    // "ari" stands in the middle of FARINHA, so a match on the beginning finds nothing. The same
    // text finds the flour in the city variant further down.
    EXPECT_TRUE(carregar(f).isEmpty()) << "the beginning of the description in the own-prices variant";

    // Store 3, in another city: the city's values, the copies from the product.
    f = filtro(3);
    l = carregar(f);
    ASSERT_EQ(codigos(l), QList<int>{10}) << "only products with a city row";
    // The city's 4.5 and 11 stand apart from the product's own 4 and 10, so a load that read the
    // wrong table would show here.
    EXPECT_EQ(l[0].valcmp, c("4.5"));
    EXPECT_EQ(l[0].preco, c("11"));
    EXPECT_EQ(l[0].codcst, u"060"_s);
    // npreco still holds the product's own price, 10, beside the city's 11 in preco.
    EXPECT_EQ(l[0].npreco, c("10"));
    EXPECT_EQ(l[0].icmsent_p, c("12"));
    f.descricao = u"ari"_s;
    EXPECT_EQ(codigos(carregar(f)), QList<int>{10}) << "contains, in the city variant";

    // The head office's cost: only products bought, the cost as purchase value.
    db().command(u"INSERT INTO T_PDC (NRREQ, CDEMP, CODFOR, NRNFC, EMPREC) VALUES (500, 1, 5, '1234', 1)"_s);
    db().command(u"INSERT INTO T_ITPDC (NRREQ, EMPREC, CDEMP, CDITEM, EMPITEM) VALUES (500, 1, 1, 20, 1)"_s);
    f = filtro();
    // The variant starts from purchases: of the three products only 20 has a line in T_ITPDC at
    // this point, so the other two drop out.
    f.custoDaMatriz = true;
    l = carregar(f);
    ASSERT_EQ(codigos(l), QList<int>{20});
    // 12 is the cake's cost, which takes the place of its purchase value in this variant.
    EXPECT_EQ(l[0].valcmp, c("12"));
    f = filtro();
    f.fornecedor = u"5"_s;
    // Without an invoice number the supplier is compared with the product's own CDFOR, which is 5
    // for the salt. Purchase 500 is from supplier 5 too, yet its product 20 is not found this way.
    EXPECT_EQ(codigos(carregar(f)), QList<int>{30}) << "the product's supplier without an invoice";
    f.notaFiscal = u"12"_s;
    // "12" finds invoice '1234', so the beginning of the number is enough in this filter.
    // LinhasDaNota, tested below, wants the whole number.
    EXPECT_EQ(codigos(carregar(f)), QList<int>{20}) << "with an invoice: the purchase's supplier and number";

    f = filtro();
    f.unidade = u"KG"_s;
    EXPECT_TRUE(f.vazio()) << "the unit alone does not count";
    f.codigo = u"10"_s;
    EXPECT_FALSE(f.vazio());
    // The second character is the letter O. A code that is not a number raises an Error instead of
    // being dropped, which would have loaded the whole list.
    f.codigo = u"1O"_s;
    EXPECT_THROW(carregar(f), Error);
}

// Each filter of the load, in each variant where it differs: the group,
// the tax situation, the unit, the date of last entry (the city row's in a
// branch of another city) and the description's beginning.
TEST_P(FormationTest, EveryFilterInEveryVariant)
{
    db().command(u"UPDATE T_CST SET PAGIMP = 'S' WHERE CODCST = '060'"_s);
    db().command(u"UPDATE T_ITENS SET CDGRUIT = 3, DATAULTENT = '2026-04-01 08:00:00' WHERE CDITEM = 10"_s);
    db().command(u"UPDATE T_ITENS SET CDGRUIT = 4, DATAULTENT = '2026-05-10 08:00:00', CODCST = '060', "
                 "UNDVEN = 'UN' WHERE CDITEM = 20"_s);
    // One minute before the limit of 23:59 on 30 April: the row must still be included when the
    // filter names that day. A comparison with midnight at the start of the day would lose it.
    db().command(u"UPDATE T_ITENS SET CDGRUIT = 3, DATAULTENT = '2026-04-30 23:58:00' WHERE CDITEM = 30"_s);
    // Later than the product's own date of 1 April, so the two rows give different answers for the
    // same filter: by the product's date the flour would pass the April limit, by the city's it
    // must not.
    db().command(u"UPDATE T_CUSTOCID SET DATAULTENT = '2026-06-01 08:00:00' WHERE CDITEM = 10"_s);
    db().command(u"INSERT INTO T_PDC (NRREQ, CDEMP, CODFOR, NRNFC, EMPREC) VALUES (800, 1, 9, '55', 1)"_s);
    // All three products are bought, otherwise the cases with the head office's cost would come
    // out short for lack of a purchase and not because of their filter.
    db().command(u"INSERT INTO T_ITPDC (NRREQ, EMPREC, CDEMP, CDITEM, EMPITEM) VALUES (800, 1, 1, 10, 1), "
                 "(800, 1, 1, 20, 1), (800, 1, 1, 30, 1)"_s);
    struct Caso
    {
        const char *regra;
        int empresa;
        bool matriz;
        // Pointer to the text member of the filter that the case sets. nullptr leaves the text
        // filters empty, for the cases that test the date or no filter at all.
        QString FiltroDaFormacao::*campo;
        QString valor;
        QDate data;
        QList<int> esperado;
    };
    const QDate abril(2026, 4, 30);
    // A case fills at most one text filter or the date, so a wrong list points to a single
    // condition. The empty QDate in the other cases is null and sets no date limit, as the first
    // case shows by returning all three products.
    const Caso casos[] = {
        {"no filter", 1, false, nullptr, {}, {}, {20, 10, 30}},
        {"group", 1, false, &FiltroDaFormacao::grupo, u"3"_s, {}, {10, 30}},
        {"tax situation", 1, false, &FiltroDaFormacao::cst, u"060"_s, {}, {20}},
        {"tax situation, head office's cost", 1, true, &FiltroDaFormacao::cst, u"060"_s, {}, {20}},
        {"unit", 1, false, &FiltroDaFormacao::unidade, u"UN"_s, {}, {20}},
        {"unit, trimmed", 1, false, &FiltroDaFormacao::unidade, u" KG "_s, {}, {10, 30}},
        {"last entry on or before the day at 23:59", 1, false, nullptr, {}, abril, {10, 30}},
        {"last entry, the city row's", 3, false, nullptr, {}, abril, {}},
        {"last entry, the city row's, later day", 3, false, nullptr, {}, QDate(2026, 6, 1), {10}},
        {"description's beginning, head office's cost", 1, true, &FiltroDaFormacao::descricao, u"FAR"_s, {}, {10}},
        {"description's middle, head office's cost", 1, true, &FiltroDaFormacao::descricao, u"ARI"_s, {}, {}},
        {"description's beginning, own prices", 1, false, &FiltroDaFormacao::descricao, u"SA"_s, {}, {30}},
        {"product code", 1, false, &FiltroDaFormacao::codigo, u"20"_s, {}, {20}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.regra);
        FiltroDaFormacao f = filtro(k.empresa);
        f.custoDaMatriz = k.matriz;
        if (k.campo)
            f.*k.campo = k.valor;
        f.ultimaEntrada = k.data;
        EXPECT_EQ(codigos(carregar(f)), k.esperado);
    }
    // The federal taxes in the head office's cost: the sale's tax plus
    // PIS/COFINS where the tax situation pays them.
    FiltroDaFormacao f = filtro();
    // The order by description holds in this variant too, so l[0] is the cake with tax situation
    // 060 and l[1] the flour with one that does not pay.
    f.custoDaMatriz = true;
    const QList<LinhaDaFormacao> l = carregar(f);
    ASSERT_EQ(codigos(l), (QList<int>{20, 10, 30}));
    EXPECT_EQ(l[0].tribfed, c("7")) << "4 + 3, PAGIMP S";
    EXPECT_EQ(l[1].tribfed, c("4")) << "PAGIMP N";
    EXPECT_EQ(l[0].custofix_p, c("5")) << "the company's operating cost";
    // 5 is the flour's cost; its purchase value in the product row is 4.
    EXPECT_EQ(l[1].valcmp, c("5")) << "the cost as the purchase value";
}

TEST_P(FormationTest, SaveHonoursTheThreeBoxesAndTheFallbackChain)
{
    QList<LinhaDaFormacao> l = carregar(filtro());
    ASSERT_EQ(l.size(), 3);
    LinhaDaFormacao &farinha = l[1];
    // The fields are plain values: assigning one recalculates nothing. The two calls that follow
    // bring the price into line with the new purchase value.
    farinha.valcmp = c("6");
    farinha.AcompanharPreco(stock::TFormaPrecoModoLucro::fplMinimo);
    farinha.Postar(u"margem"_s, stock::TFormaPrecoModoLucro::fplMinimo);
    // Read after Postar, which changes preco. Copied earlier it would be the old price, and the
    // check on NEWPRC below would compare with the wrong number.
    const Currency novoPreco = farinha.preco;
    LinhaDaFormacao &sal = l[2];
    sal.valcmp = Currency(); // purchase value 0 → 1, and its cost follows
    sal.preco = Currency();
    sal.precomin = Currency();

    stock::OpcoesDaFormacao o = opcoes();
    o.venda = false;
    o.margem = false;
    o.fornecedor = u"5"_s;
    o.notaFiscal = u"1234"_s;
    db().command(u"INSERT INTO T_PDC (NRREQ, CDEMP, CODFOR, NRNFC, EMPREC) VALUES (501, 1, 5, '1234', 1)"_s);
    // Changed after the load on purpose: 77 is neither the loaded margin nor the list's, so
    // finding it after the save shows the column was left alone. The change does not count as a
    // conflict either, since all three rows are saved.
    db().command(u"UPDATE T_ITENS SET MARGEM = 77 WHERE CDITEM = 10"_s);
    const stock::ResultadoDaFormacao r = FormacaoDePrecos(db(), relogio).Gravar(l, o);
    EXPECT_EQ(r.gravados, 3);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_FORMACAO"_s), 3);
    EXPECT_EQ(valor(u"SELECT PRECO FROM T_ITENS WHERE CDITEM = 10"_s), c("10")) << "\"Venda\" cleared keeps the price";
    EXPECT_EQ(valor(u"SELECT MARGEM FROM T_ITENS WHERE CDITEM = 10"_s), c("77")) << "\"Margem\" cleared: untouched";
    // Clearing "Venda" and "Margem" holds back only those two; the cost still goes to the product,
    // as the purchase cost worked out from the row.
    EXPECT_EQ(valor(u"SELECT CUSTO FROM T_ITENS WHERE CDITEM = 10"_s), farinha.Calculo(o.modo).CustoCompra);
    EXPECT_EQ(valor(u"SELECT NEWPRC FROM T_ALTPRCIT WHERE CDITEM = 10"_s), novoPreco) << "the list's price in the history";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ALTPRCIT"_s), 3) << "the cake's purchase cost 10 differs from its cost 12";
    EXPECT_EQ(valor(u"SELECT VALCMP FROM T_ITENS WHERE CDITEM = 30"_s), c("1"));
    // The chain runs in one direction: purchase value 0 becomes 1, the cost takes it, the price
    // takes the cost, and the minimum ends at 1 as well. Each step needs the one before it already
    // filled.
    EXPECT_EQ(valor(u"SELECT CUSTO FROM T_ITENS WHERE CDITEM = 30"_s), c("1")) << "cost 0 takes the purchase value";
    EXPECT_EQ(valor(u"SELECT PRECO FROM T_ITENS WHERE CDITEM = 30"_s), c("1")) << "price 0 takes the cost";
    EXPECT_EQ(valor(u"SELECT PRECOMIN FROM T_ITENS WHERE CDITEM = 30"_s), c("1"));
    // The purchase is found by the supplier and invoice number in the options, not by the products
    // in the list.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_PDC WHERE JAFORM = 'S'"_s), 1) << "the invoice marked formed";
    // The cake, saved first with its purchase cost 10, then follows the
    // flour's new cost for the two units it takes.
    const Currency delta = farinha.Calculo(o.modo).CustoCompra - c("5");
    EXPECT_EQ(valor(u"SELECT CUSTO FROM T_ITENS WHERE CDITEM = 20"_s), c("10") + delta * Currency::fromInt(2));

    // "Custo" cleared keeps the load-time cost; the additions take the list's.
    l = carregar(filtro());
    l[1].valcmp = c("8");
    o = opcoes();
    o.custo = false;
    FormacaoDePrecos(db(), relogio).Gravar({l[1]}, o);
    EXPECT_EQ(valor(u"SELECT CUSTO FROM T_ITENS WHERE CDITEM = 10"_s), l[1].ncusto);
    EXPECT_EQ(valor(u"SELECT ACRES_T FROM T_ITENS WHERE CDITEM = 10"_s), l[1].Calculo(o.modo).CustoCompra);
}

// Every column the save writes, read back, from store 2 (same city as the
// head office, so the product itself takes the prices) with values that
// differ wherever a column could be taken for another.
TEST_P(FormationTest, SaveWritesEveryColumnOfTheRecordTheProductAndTheHistory)
{
    // Store 2 loads the same three products as the head office, because the city decides which
    // prices are used and not the store.
    QList<LinhaDaFormacao> l = carregar(filtro(2));
    ASSERT_EQ(codigos(l), (QList<int>{20, 10, 30}));
    LinhaDaFormacao f = l[1];
    f.valcmp = c("6");
    f.icmsent_p = c("12");
    f.piscof_p = c("9.25");
    f.subtrib_p = c("10");
    f.suframa = c("1");
    f.notifica_p = c("2");
    f.frete_p = c("5");
    f.custofix_p = c("4");
    f.tribfed = c("6");
    f.percipipa_p = c("2");
    f.vlrminpa_v = c("1.5");
    f.precoatac = c("8.5");
    f.valorAnt = c("9.5");
    f.qtembitem = c("12");
    f.codcst = u"060"_s;
    // Comes after all the assignments, since it works out cost, price and minimum from the other
    // fields. A field set later would be saved without its effect on them.
    f.Postar(u"margem"_s, stock::TFormaPrecoModoLucro::fplMinimo);
    // Net 6 − 12 % − 9,25 % = 4,725; ST 10 %, SUFRAMA 1 %, freight 5 %, IPI
    // 3 % of it: 5,62275; margin 100 gives 11,25, up to the tenth 11,30; the
    // minimum 10 % below 11,25 up to the tenth 10,20.
    ASSERT_EQ(f.preco, c("11.30"));
    ASSERT_EQ(f.precomin, c("10.20"));
    ASSERT_EQ(f.custo, c("5.6228"));
    // A profit of zero would look the same as a column that was never written.
    ASSERT_NE(f.lucroReal, Currency());

    stock::OpcoesDaFormacao o = opcoes(2);
    FormacaoDePrecos(db(), relogio).Gravar({f}, o);

    // Reads the first row and renders each column as NAME=value, so a mismatch names its column.
    // Numbers pass through Currency and are shown with four decimals, which evens out the types a
    // driver may return; CODCST and USUALT are text and stay as they are. Without a row the list
    // is empty and the comparison fails.
    const auto linha = [this](const QString &sql, const QStringList &colunas) {
        QSqlQuery q = db().exec(u"SELECT %1 %2"_s.arg(colunas.join(u", "_s), sql));
        QStringList r;
        if (!q.next())
            return r;
        for (int i = 0; i < colunas.size(); ++i) {
            const QVariant v = q.value(i);
            const bool numero = colunas[i] != u"CODCST" && colunas[i] != u"USUALT";
            r << colunas[i] + u'=' + (numero ? Currency::fromVariant(v).roundedHalfAwayFromZero(4).toInvariantString(4)
                                             : v.toString().trimmed());
        }
        return r;
    };
    // PERMIN is worked back from the rounded minimum: (11.25 − 10.20) / 11.25 × 100 = 9.3333,
    // while the product's PERCMINPA_P keeps the 10 that was asked for. Old and new stand side by
    // side here: PRECOANTERIOR 10 is the loaded price, PRECOATAC 8 the loaded wholesale price and
    // NPRECOATAC 8.5 the new one.
    EXPECT_EQ(linha(u"FROM T_FORMACAO"_s,
                    {u"CDEMP"_s, u"CODIBGE"_s, u"CDITEM"_s, u"CUSTOANT"_s, u"COMPRA"_s, u"ICMSENT"_s, u"PISCOF"_s,
                     u"CUSTOLIQ"_s, u"ST"_s, u"SUFRAMA"_s, u"FRETE"_s, u"IPI"_s, u"TOTACR"_s, u"CUSTOFIXO"_s,
                     u"DIFVLIQ"_s, u"CUSTOTOTAL"_s, u"MARGEM"_s, u"PRECO"_s, u"MIN"_s, u"PERMIN"_s,
                     u"PRECOANTERIOR"_s, u"ICMSNOTIF"_s, u"EMPITEM"_s, u"NPRECOATAC"_s, u"PRECOATAC"_s}),
              (QStringList{u"CDEMP=2.0000"_s, u"CODIBGE=%1.0000"_s.arg(Manaus), u"CDITEM=10.0000"_s,
                           u"CUSTOANT=5.6228"_s, u"COMPRA=6.0000"_s, u"ICMSENT=12.0000"_s, u"PISCOF=9.2500"_s,
                           u"CUSTOLIQ=4.7250"_s, u"ST=10.0000"_s, u"SUFRAMA=1.0000"_s, u"FRETE=5.0000"_s,
                           u"IPI=3.0000"_s, u"TOTACR=5.6228"_s, u"CUSTOFIXO=4.0000"_s, u"DIFVLIQ=0.0000"_s,
                           u"CUSTOTOTAL=5.6228"_s, u"MARGEM=100.0000"_s, u"PRECO=11.3000"_s, u"MIN=10.2000"_s,
                           u"PERMIN=9.3333"_s, u"PRECOANTERIOR=10.0000"_s, u"ICMSNOTIF=2.0000"_s,
                           u"EMPITEM=1.0000"_s, u"NPRECOATAC=8.5000"_s, u"PRECOATAC=8.0000"_s}));
    // Taken from the row and not worked out by hand; four decimals to match the text that linha
    // builds.
    const QString lucro = u"LUCROREAL="_s + f.lucroReal.toInvariantString(4);
    // The record is read from company 1, which owns the product row, although store 2 saved it.
    // Several columns take the same value: custofix_p goes to CUSTOFIX_P and CUSTOPER, the new
    // cost to CUSTO, CUSANT_V, ACRES_T and CUSTO_T. OLDCUSTO keeps the 5 from before the save.
    EXPECT_EQ(linha(u"FROM T_ITENS WHERE CDITEM = 10 AND CDEMP = 1"_s,
                    {u"PERCIPI"_s, u"VALCMP"_s, u"PRECOMIN"_s, u"PRECO"_s, u"CUSTO"_s, u"MARGEM"_s, u"CUSANT_V"_s,
                     u"ICMSENT_P"_s, u"PISCOF_P"_s, u"CUSLIQ_T"_s, u"SUBTRIB_P"_s, u"NOTIFICA_P"_s, u"FRETE_P"_s,
                     u"ACRES_T"_s, u"CUSTO_T"_s, u"VLRANT_V"_s, u"PERCIPIPA_P"_s, u"VLRPARA_V"_s, u"VLRMINPA_V"_s,
                     u"PERCMINPA_P"_s, u"CUSTOFIX_P"_s, u"CUSTOPER"_s, u"LUCROREAL"_s, u"TRIBFED"_s, u"CUSTLQ"_s,
                     u"OLDCUSTO"_s, u"SUFRAMA"_s, u"PRECOATAC"_s, u"CODCST"_s, u"QTEMBITEM"_s}),
              (QStringList{u"PERCIPI=3.0000"_s, u"VALCMP=6.0000"_s, u"PRECOMIN=10.2000"_s, u"PRECO=11.3000"_s,
                           u"CUSTO=5.6228"_s, u"MARGEM=100.0000"_s, u"CUSANT_V=5.6228"_s, u"ICMSENT_P=12.0000"_s,
                           u"PISCOF_P=9.2500"_s, u"CUSLIQ_T=4.7250"_s, u"SUBTRIB_P=10.0000"_s,
                           u"NOTIFICA_P=2.0000"_s, u"FRETE_P=5.0000"_s, u"ACRES_T=5.6228"_s, u"CUSTO_T=5.6228"_s,
                           u"VLRANT_V=9.5000"_s, u"PERCIPIPA_P=2.0000"_s, u"VLRPARA_V=11.5300"_s,
                           u"VLRMINPA_V=1.5000"_s, u"PERCMINPA_P=10.0000"_s, u"CUSTOFIX_P=4.0000"_s,
                           u"CUSTOPER=4.0000"_s, lucro, u"TRIBFED=6.0000"_s, u"CUSTLQ=4.7250"_s,
                           u"OLDCUSTO=5.0000"_s, u"SUFRAMA=1.0000"_s, u"PRECOATAC=8.5000"_s, u"CODCST=060"_s,
                           u"QTEMBITEM=12.0000"_s}));
    EXPECT_EQ(db().scalar(u"SELECT DTALTERACAO FROM T_ITENS WHERE CDITEM = 10"_s).toDateTime(), relogio.now())
        << "the workstation's time";
    // Five old and new pairs: price, minimum, purchase value, cost and wholesale price. These are
    // the values that decide whether a history row is written. CDEMP 2 is the store that saved,
    // EMPITEM 1 the company of the product row.
    EXPECT_EQ(linha(u"FROM T_ALTPRCIT"_s,
                    {u"CDITEM"_s, u"OLDPRC"_s, u"NEWPRC"_s, u"OLDPRCMIN"_s, u"NEWPRCMIN"_s, u"OLDVALCMP"_s,
                     u"NEWVALCMP"_s, u"OLDCUSTO"_s, u"NEWCUSTO"_s, u"USUALT"_s, u"OLDPRECOATAC"_s,
                     u"NEWPRECOATAC"_s, u"CDIBGE"_s, u"EMPITEM"_s, u"CDEMP"_s}),
              (QStringList{u"CDITEM=10.0000"_s, u"OLDPRC=10.0000"_s, u"NEWPRC=11.3000"_s, u"OLDPRCMIN=9.0000"_s,
                           u"NEWPRCMIN=10.2000"_s, u"OLDVALCMP=4.0000"_s, u"NEWVALCMP=6.0000"_s,
                           u"OLDCUSTO=5.0000"_s, u"NEWCUSTO=5.6228"_s, u"USUALT=GERENTE"_s,
                           u"OLDPRECOATAC=8.0000"_s, u"NEWPRECOATAC=8.5000"_s, u"CDIBGE=%1.0000"_s.arg(Manaus),
                           u"EMPITEM=1.0000"_s, u"CDEMP=2.0000"_s}));
    EXPECT_EQ(db().scalar(u"SELECT DATALT FROM T_ALTPRCIT"_s).toDateTime(), relogio.now());
}

// A row whose five prices are as loaded writes no price history, and still
// its formation record and the product's own columns; a row with one of
// them moved writes its history row with the list's values.
TEST_P(FormationTest, NoHistoryForARowWhosePricesAreAsLoaded)
{
    // The flour's cost is its purchase cost: 4 plus its 3 % IPI.
    db().command(u"UPDATE T_ITENS SET CUSTO = 4.12 WHERE CDITEM = 10"_s);
    QList<LinhaDaFormacao> l = carregar(filtro());
    ASSERT_EQ(codigos(l), (QList<int>{20, 10, 30}));
    LinhaDaFormacao farinha = l[1];
    // The condition the test rests on: the cost the save would write, 4.12, equals the loaded one.
    // With the fixture's cost of 5 the flour would get a history row without any edit.
    ASSERT_EQ(farinha.Calculo(stock::TFormaPrecoModoLucro::fplMinimo).CustoCompra, farinha.ncusto);
    // Neither the pack quantity nor the tax situation is one of the five prices, so both reach the
    // product without leaving a trace in the history.
    farinha.qtembitem = c("25");
    farinha.codcst = u"060"_s;
    LinhaDaFormacao bolo = l[0];
    bolo.precoatac = c("26");
    FormacaoDePrecos(db(), relogio).Gravar({farinha, bolo}, opcoes());
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ALTPRCIT WHERE CDITEM = 10"_s), 0);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_FORMACAO WHERE CDITEM = 10"_s), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS WHERE CDITEM = 10 AND QTEMBITEM = 25 AND CODCST = '060'"_s), 1);
    // Asks for the value 26 and not just for a row, so the history must hold the wholesale price
    // from the list.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ALTPRCIT WHERE CDITEM = 20 AND NEWPRECOATAC = 26"_s), 1);
}

TEST_P(FormationTest, AFailureAtRowKWritesNothingAndChangesMeanwhileAreKept)
{
    QList<LinhaDaFormacao> l = carregar(filtro());
    ASSERT_EQ(l.size(), 3);
    // The last of the three, so two good rows come before it. Their formation records and history
    // must be undone with it, which the counts of zero show: the list is saved as one transaction.
    l[2].cdemp = 9; // no such product row any more
    // The third argument confirms that rows changed since the load may be overwritten. Even so, a
    // row that no longer exists is an error and not a conflict to pass over.
    EXPECT_THROW(FormacaoDePrecos(db(), relogio).Gravar(l, opcoes(), true), Error);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_FORMACAO"_s), 0) << "no formation record of the rows before it";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ALTPRCIT"_s), 0);

    // Another terminal changes the flour's price after the load.
    l = carregar(filtro());
    db().command(u"UPDATE T_ITENS SET PRECO = 10.5 WHERE CDITEM = 10"_s);
    FormacaoDePrecos f(db(), relogio);
    // Compares the values remembered at load time with the database. The flour was loaded at 10
    // and now stands at 10.5.
    EXPECT_EQ(f.AlteradosDesdeACarga(l, filtro().cidades), QList<int>{10});
    l[1].preco = c("12");
    // Without the confirmation a changed row is left out and reported in mantidos, while the other
    // two are saved. A conflict does not cancel the list, unlike the failure above.
    stock::ResultadoDaFormacao r = f.Gravar(l, opcoes());
    EXPECT_EQ(r.mantidos, QList<int>{10});
    EXPECT_EQ(r.gravados, 2);
    EXPECT_EQ(valor(u"SELECT PRECO FROM T_ITENS WHERE CDITEM = 10"_s), c("10.5")) << "kept";
    // The same stale row again, now confirmed: the list's 12 replaces the other terminal's 10.5.
    r = f.Gravar({l[1]}, opcoes(), true);
    EXPECT_EQ(r.gravados, 1);
    EXPECT_EQ(valor(u"SELECT PRECO FROM T_ITENS WHERE CDITEM = 10"_s), c("12")) << "confirmed";
}

TEST_P(FormationTest, BranchCityPricesGoToTheCityRow)
{
    QList<LinhaDaFormacao> l = carregar(filtro(3));
    ASSERT_EQ(l.size(), 1);
    l[0].preco = c("13");
    l[0].codcst = u"000"_s;
    FormacaoDePrecos(db(), relogio).Gravar(l, opcoes(3));
    // The price goes to the row of the store's city and the product keeps its 10, so the stores
    // that sell by the product's own price are not affected.
    EXPECT_EQ(valor(u"SELECT PRECO FROM T_CUSTOCID WHERE CDITEM = 10 AND CODIBGE = ?"_s, {Manacapuru}), c("13"));
    EXPECT_EQ(valor(u"SELECT PRECO FROM T_ITENS WHERE CDITEM = 10"_s), c("10"));
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS WHERE CDITEM = 10 AND CODCST = '000'"_s), 1)
        << "the tax situation goes to the product itself";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_FORMACAO WHERE CODIBGE = ?"_s, {Manacapuru}), 1);
}

// A change by another terminal is looked for in the row the save writes:
// in a branch in another city that is the city's row, whatever the
// product's own row went through since the load, also with the head
// office's cost loaded.
TEST_P(FormationTest, ChangesMeanwhileAreLookedForInTheRowTheSaveWrites)
{
    const struct
    {
        const char *regra;
        int empresa;
        bool custoDaMatriz;
        const char *mudanca; // what another terminal does after the load
        // Whether the change falls in the row the save would write. If so the row is kept back,
        // otherwise it is saved without a conflict.
        bool alterado;
    } casos[] = {
        {"head office, the product's price", 1, false, "UPDATE T_ITENS SET PRECO = 10.5 WHERE CDITEM = 10", true},
        {"head office, a city's price", 1, false, "UPDATE T_CUSTOCID SET PRECO = 11.5 WHERE CDITEM = 10", false},
        {"branch, the city's price", 3, false, "UPDATE T_CUSTOCID SET PRECO = 11.5 WHERE CDITEM = 10", true},
        {"branch, the city's cost", 3, false, "UPDATE T_CUSTOCID SET CUSTO = 6.5 WHERE CDITEM = 10", true},
        {"branch, the product's price", 3, false, "UPDATE T_ITENS SET PRECO = 10.5 WHERE CDITEM = 10", false},
        {"branch with the head office's cost, the city's minimum", 3, true,
         "UPDATE T_CUSTOCID SET PRECOMIN = 10.5 WHERE CDITEM = 10", true},
        {"branch with the head office's cost, the product's purchase value", 3, true,
         "UPDATE T_ITENS SET VALCMP = 4.25 WHERE CDITEM = 10", false},
    };
    // The cases with the head office's cost load only products that were bought, so the flour
    // needs a purchase.
    db().command(u"INSERT INTO T_PDC (NRREQ, CDEMP, CODFOR, NRNFC, EMPREC) VALUES (500, 1, 5, '1234', 1)"_s);
    db().command(u"INSERT INTO T_ITPDC (NRREQ, EMPREC, CDEMP, CDITEM, EMPITEM) VALUES (500, 1, 1, 10, 1)"_s);
    for (const auto &k : casos) {
        SCOPED_TRACE(k.regra);
        // The cases share one database, and both the change and the save of one case would leak
        // into the next. Both rows go back to the same prices before each load; done after the
        // load, the reset itself would count as a change.
        db().command(u"UPDATE T_ITENS SET PRECO = 10, VALCMP = 4 WHERE CDITEM = 10"_s);
        db().command(u"UPDATE T_CUSTOCID SET PRECO = 11, CUSTO = 5.5, PRECOMIN = 10 WHERE CDITEM = 10"_s);
        FiltroDaFormacao f = filtro(k.empresa);
        f.custoDaMatriz = k.custoDaMatriz;
        f.codigo = u"10"_s;
        const QList<LinhaDaFormacao> l = carregar(f);
        ASSERT_EQ(codigos(l), QList<int>{10});
        FormacaoDePrecos gravacao(db(), relogio);
        // Guards against a false alarm: rows compared with the wrong table would already differ
        // here, since the city's price is 11 and the product's 10.
        EXPECT_TRUE(gravacao.AlteradosDesdeACarga(l, f.cidades).isEmpty()) << "nothing changed yet";
        db().command(QString::fromLatin1(k.mudanca));
        EXPECT_EQ(gravacao.AlteradosDesdeACarga(l, f.cidades), k.alterado ? QList<int>{10} : QList<int>{});
        // The save makes the same check by itself, so it holds back the row even when the caller
        // ignores the answer above.
        const stock::ResultadoDaFormacao r = gravacao.Gravar(l, opcoes(k.empresa));
        EXPECT_EQ(r.mantidos, k.alterado ? QList<int>{10} : QList<int>{});
        EXPECT_EQ(r.gravados, k.alterado ? 0 : 1);
    }
}

// With the head office's cost in a branch in another city the save writes
// the city's row: a product that never had one and one whose row another
// terminal deleted since the load each stop the save with their own words,
// and nothing is written.
TEST_P(FormationTest, BranchWithTheHeadOfficesCostAndNoCityRow)
{
    db().command(u"INSERT INTO T_PDC (NRREQ, CDEMP, CODFOR, NRNFC, EMPREC) VALUES (500, 1, 5, '1234', 1)"_s);
    db().command(u"INSERT INTO T_ITPDC (NRREQ, EMPREC, CDEMP, CDITEM, EMPITEM) VALUES (500, 1, 1, 10, 1), "
                 "(500, 1, 1, 30, 1)"_s);
    // The two cases end in the same state, no city row at save time, and differ only in what the
    // load found. The deletion touches product 10 alone and comes last, so it cannot disturb the
    // case before it.
    const struct
    {
        const char *regra;
        int produto;
        const char *mensagem;
    } casos[] = {
        {"never had one", 30,
         "A formação do produto 30 não foi gravada: o produto não tem registro de preços desta cidade; cadastre os "
         "preços da cidade no produto ou tire-o da lista.\nNenhum produto foi alterado."},
        {"deleted since the load", 10,
         "A formação do produto 10 não foi gravada: o produto não tem mais o registro de preços desta cidade ou "
         "empresa.\nNenhum produto foi alterado."},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.regra);
        FiltroDaFormacao f = filtro(3);
        f.custoDaMatriz = true;
        f.codigo = QString::number(k.produto);
        const QList<LinhaDaFormacao> l = carregar(f);
        ASSERT_EQ(codigos(l), QList<int>{k.produto});
        // Remembers whether the city row was there at load time. This is what lets the save tell
        // "never had one" from "deleted since" and choose the message.
        EXPECT_EQ(l[0].lidos.existia, k.produto == 10);
        if (k.produto == 10)
            db().command(u"DELETE FROM T_CUSTOCID WHERE CDITEM = 10"_s);
        try {
            // Confirmed with true, and still refused: the confirmation covers changed values, not
            // a row that is missing.
            FormacaoDePrecos(db(), relogio).Gravar(l, opcoes(3), true);
            // Reached only if the save does not throw; without it a save that wrongly succeeds
            // would pass this step unnoticed.
            ADD_FAILURE() << "saved";
        } catch (const Error &e) {
            EXPECT_EQ(e.message().toStdString(), std::string(k.mensagem));
        }
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_FORMACAO"_s), 0);
    }
}

TEST_P(FormationTest, InvoiceLinesInTheirOrder)
{
    db().command(u"INSERT INTO T_PDC (NRREQ, CDEMP, CODFOR, NRNFC, EMPREC) VALUES (600, 1, 5, '777', 1)"_s);
    // The salt goes in before the flour, the reverse of their order by description, so the result
    // shows which order was used.
    db().command(u"INSERT INTO T_ITPDC (NRREQ, EMPREC, CDEMP, CDITEM, EMPITEM) VALUES (600, 1, 1, 30, 1), "
                 "(600, 1, 1, 10, 1)"_s);
    // Another note of the supplier whose number starts the same.
    db().command(u"INSERT INTO T_PDC (NRREQ, CDEMP, CODFOR, NRNFC, EMPREC) VALUES (601, 1, 5, '7770', 1)"_s);
    db().command(u"INSERT INTO T_ITPDC (NRREQ, EMPREC, CDEMP, CDITEM, EMPITEM) VALUES (601, 1, 1, 20, 1)"_s);
    const QList<LinhaDaFormacao> l = FormacaoDePrecos(db(), relogio).LinhasDaNota(5, u"777"_s, filtro());
    EXPECT_EQ(codigos(l), (QList<int>{30, 10})) << "the invoice's line order, not the description; note 7770 apart";
    // A supplier code that is not a number gives an empty name and no error, unlike the product
    // code in the load.
    EXPECT_EQ(FormacaoDePrecos(db(), relogio).NomeDoFornecedor(u"x"_s), QString());
}

TEST_P(FormationTest, ReportReadByPdftotext)
{
    ScopedHome home;
    stock::DadosDoReajuste d;
    d.empresa = u"LOJA MATRIZ"_s;
    d.emissao = relogio.now();
    d.linhas = carregar(filtro());
    // The report prints the rows it is given and does not read the database again, so an edit that
    // was never saved must appear on paper.
    d.linhas[1].preco = c("12.5"); // edited, not saved
    const QString arquivo = stock::ExportarReajuste(d);
    EXPECT_EQ(QFileInfo(arquivo).fileName(), u"Relatorio.pdf"_s);
    // Runs the program anew at each call, so the second call reads the file as it is after the
    // second export. The option -layout keeps the columns side by side and the final "-" sends the
    // text to standard output.
    auto texto = [&arquivo] {
        QProcess p;
        p.start(u"pdftotext"_s, {u"-layout"_s, arquivo, u"-"_s});
        EXPECT_TRUE(p.waitForFinished(30000))
            << p.program().toStdString() << " did not end: " << p.readAllStandardError().toStdString();
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    QString t = texto();
    EXPECT_TRUE(t.contains(u"LOJA MATRIZ"_s)) << t.toStdString();
    EXPECT_TRUE(t.contains(u"Relatório de Ajuste de Preços"_s));
    EXPECT_TRUE(t.contains(u"Emissão: 04/05/2026 10:30:00"_s));
    EXPECT_TRUE(t.contains(u"Fornecedor:"_s));
    EXPECT_TRUE(t.contains(u"C Anter"_s) && t.contains(u"Anter"_s) && t.contains(u"Notifica"_s));
    EXPECT_TRUE(t.contains(u"000010"_s)) << "six digits";
    EXPECT_TRUE(t.contains(u"12,50"_s)) << "the value as edited";
    EXPECT_LT(t.indexOf(u"BOLO"_s), t.indexOf(u"FARINHA"_s)) << "the list's order";
    EXPECT_TRUE(t.contains(u"Page 1"_s));

    // Printed again with a supplier: the file is replaced.
    d.fornecedor = u"5 - DISTRIBUIDORA"_s;
    d.linhas.clear();
    // The returned path is not needed: the name is fixed, so the text read next comes from the
    // same file. Finding the supplier and no flour shows that the old content is gone.
    stock::ExportarReajuste(d);
    t = texto();
    EXPECT_TRUE(t.contains(u"5 - DISTRIBUIDORA"_s));
    EXPECT_FALSE(t.contains(u"FARINHA"_s)) << "an empty list: headers only";
}

// The printout read whole: the page (A4 landscape), every header, each
// detail column in its place with the row's value as shown, the empty
// supplier keeping its design text, and the header and footer on every page.
TEST_P(FormationTest, ReportReadWholeRowByRowAndPageByPage)
{
    ScopedHome home;
    stock::DadosDoReajuste d;
    d.empresa = u"LOJA MATRIZ"_s;
    d.emissao = relogio.now();
    d.linhas = carregar(filtro());
    ASSERT_EQ(codigos(d.linhas), (QList<int>{20, 10, 30}));
    // Values are assigned directly and nothing is recalculated, so each can differ from what the
    // formulas would give. The net value is 4.1 here, not 4.725, and a column that recalculated it
    // would be caught.
    LinhaDaFormacao &f = d.linhas[1];
    f.valcmp = c("6");
    f.icmsent_p = c("12");
    f.piscof_p = c("9.25");
    f.cusliq_t = c("4.1");
    f.suframa = c("1");
    f.subtrib_p = c("10");
    f.notifica_p = c("2");
    f.frete_p = c("7");
    f.acres_t = c("8.8");
    f.custofix_p = c("4");
    f.custo_t = c("6.6");
    f.preco = c("11.3");
    f.valorAnt = c("9.5");
    f.margem = c("1234.5");
    // Purchase cost: net 4,725 plus 10 % ST, 1 % SUFRAMA, 7 % freight and
    // 3 % IPI of it, 5,71725.
    const QString arquivo = stock::ExportarReajuste(d);
    const QString info = programOutput(u"pdfinfo"_s, {arquivo});
    // A4 is about 842 by 595 points; the width comes first, so the larger number in front means
    // landscape. The pattern allows for 841 or 842 and for decimals.
    EXPECT_TRUE(info.contains(QRegularExpression(u"Page size:\\s+84[12][.0-9]* x 595[.0-9]* pts \\(A4\\)"_s)))
        << "A4 landscape: " << info.toStdString();
    // Drops the blank lines and reduces each run of spaces to one, so a printed row can be
    // compared as a single string whatever the column widths.
    const auto linhas = [&](const QString &texto) {
        QStringList r;
        for (const QString &l : texto.split(u'\n'))
            if (!l.trimmed().isEmpty())
                r << l.simplified();
        return r;
    };
    QStringList t = linhas(programOutput(u"pdftotext"_s, {u"-layout"_s, arquivo, u"-"_s}));
    const QString tudo = t.join(u'\n');
    // On the list, contains asks for a whole line equal to the text, so an extra, missing or
    // swapped column fails. The later checks on the joined text accept a part of a line.
    EXPECT_TRUE(t.contains(u"Código Descrição C Anter C Atual Icms Cofins Vlr Liq SUF ST Notifica Frete IPI Acresc "
                           "C Fixo % C Total MG Venda Anter"_s))
        << tudo.toStdString();
    // 5,72 is the purchase cost worked out when printing, 4,725 × 1,21 = 5,71725. 5,00 and 3,00
    // come from the load, the other amounts from the assignments above.
    EXPECT_TRUE(t.contains(u"000010 FARINHA 5,00 6,00 12,00 9,25 4,10 1,00 10,00 2,00 7,00 3,00 8,80 4,00 5,72 6,60 "
                           "1.234,50 11,30 9,50"_s))
        << tudo.toStdString();
    EXPECT_TRUE(tudo.contains(u"Fornecedor: Fornecedor:"_s)) << "no supplier: the label keeps its text";
    EXPECT_TRUE(tudo.contains(u"Emissão: 04/05/2026 10:30:00"_s));

    // Enough rows for a second page: its header and footer too.
    for (int i = 0; i < 60; ++i)
        d.linhas << d.linhas[0];
    d.fornecedor = u"5 - DISTRIBUIDORA NORTE"_s;
    stock::ExportarReajuste(d);
    for (int pagina : {1, 2}) {
        SCOPED_TRACE(pagina);
        const QString p = QString::number(pagina);
        // The same number for -f and -l limits the text to one page. Read as a whole, the header
        // of page 1 would hide its absence on page 2.
        t = linhas(programOutput(u"pdftotext"_s, {u"-layout"_s, u"-f"_s, p, u"-l"_s, p, arquivo, u"-"_s}));
        EXPECT_TRUE(t.join(u'\n').contains(u"LOJA MATRIZ"_s));
        EXPECT_TRUE(t.join(u'\n').contains(u"Relatório de Ajuste de Preços"_s));
        EXPECT_TRUE(t.join(u'\n').contains(u"Fornecedor: 5 - DISTRIBUIDORA NORTE"_s));
        EXPECT_TRUE(t.join(u'\n').contains(u"Page "_s + p)) << t.join(u'\n').toStdString();
    }
}

// The tests are written with TEST_P and need the suite to be instantiated with its parameters to
// run. The macro names the fixture class, so it must come after it.
VX_DB_TEST_SUITE(FormationTest);

} // namespace
} // namespace vx::test
