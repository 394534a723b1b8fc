/*
 * Saves and deletes products through GravacaoDoProduto and then reads the tables directly to see
 * what was written and what was left alone. A typical test loads a record with carregado, changes
 * columns with definir, calls gravar and counts rows. The store given to both helpers matters:
 * store 1 is in the head office's city, whose prices live in T_ITENS, while store 3 is in
 * Manacapuru, whose prices live in T_CUSTOCID. Several tests loop over cases on one database, so
 * each round first puts back the values that the round before may have changed.
 */
#include "core/util/Error.h"
#include "stock/products/GravacaoDoProduto.h"
#include "stock/products/ProdutoDoCadastro.h"
#include "tests/stock/products/ProductFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using stock::GravacaoDoProduto;
using stock::ProdutoParaGravar;

// Pairs loading with saving, so that a test passes the same store to both and works on the record
// as that store sees it.
class ProductSaveTest : public ProductDbTest
{
protected:
    // The product as the register loads it, in the head office or in store 3.
    ProdutoParaGravar carregado(int cditem, int empresa = 1)
    {
        const stock::ContextoDaGravacao c = contexto(empresa);
        // The product's company stays 1 whichever store asks; the store changes just the cities,
        // and through them which prices are loaded.
        const auto r = stock::CarregarProduto(db(), cditem, 1, c.cidades);
        EXPECT_TRUE(r.has_value());
        ProdutoParaGravar p{*r, {}, {}};
        // A copy of the five prices as loaded, taken before the test edits registro, so that the
        // save receives the old and the new amounts side by side. The formula is left empty, and a
        // test that needs one fills it in.
        p.antigos = {r->dinheiro(u"VALCMP"_s), r->dinheiro(u"CUSTO"_s), r->dinheiro(u"PRECO"_s),
                     r->dinheiro(u"PRECOMIN"_s), r->dinheiro(u"PRECOATAC"_s)};
        return p;
    }
    // Gives back the product's code, which for a new product is the key it has just received.
    int gravar(const ProdutoParaGravar &p, int empresa = 1)
    {
        return GravacaoDoProduto(db(), relogio).Gravar(p, contexto(empresa));
    }
};

TEST_P(ProductSaveTest, NewProductGetsItsKeyBalancesAndCityRows)
{
    // A new product has no old prices, hence the empty second member; the third is its formula, 3
    // KG of the flour.
    ProdutoParaGravar p{registro(u"Café Açúcar & Cia"_s), {}, {{10, 1, 1, Currency::fromInt(3), u"KG"_s}}};
    const int codigo = gravar(p);
    // The odd capitals are expected: é and ú turn into E and U, while ç turns into a small c and &
    // into e.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS WHERE CDITEM = ? AND DEITEM = 'CafE AcUcar e Cia' AND CDEMP = 1 "
                     "AND HOSTNAME = 'BALCAO-DO-ESTOQUE-NU'"_s,
                     {codigo}),
              1)
        << "the key read back from the insert; accents and & folded as RemoveAcentos maps them; 20 characters of "
           "the host";
    EXPECT_EQ(valor(u"SELECT PERCIPI FROM T_ITENS WHERE CDITEM = ?"_s, {codigo}), Currency::fromInt(5))
        << "a new product takes the IPI typed";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_SALDOIT WHERE CDITEM = ? AND EMPITEM = 1 AND SALDO = 0"_s, {codigo}), 3)
        << "a zero balance in each of the three stores";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_CUSTOCID WHERE CDITEM = ? AND EMPITEM = 1"_s, {codigo}), 1)
        << "one city row, for the one city that is not the head office's, on the first save";
    EXPECT_EQ(valor(u"SELECT PRECO FROM T_CUSTOCID WHERE CDITEM = ? AND CODIBGE = ?"_s, {codigo, Manacapuru}),
              Currency::fromInt(10));
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_FORMULAS WHERE CDITEM = ? AND EMPITEM = 1 AND MATPRIMA = 10 AND "
                     "DEITEM_IV = 'CafE AcUcar e Cia'"_s,
                     {codigo}),
              1)
        << "the formula rows belong to company 1 with the product";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ALTPRCIT"_s), 0) << "no price history for a new product";

    // Saved again: nothing is doubled.
    ProdutoParaGravar de_novo = carregado(codigo);
    // Loading does not bring the formula along, so it is handed over again. The count of one row
    // below then shows that it was replaced and not added a second time.
    de_novo.formula = p.formula;
    // The same code coming back shows that the product was updated, not inserted as another one.
    EXPECT_EQ(gravar(de_novo), codigo);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_SALDOIT WHERE CDITEM = ?"_s, {codigo}), 3);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_CUSTOCID WHERE CDITEM = ?"_s, {codigo}), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_FORMULAS WHERE CDITEM = ?"_s, {codigo}), 1);
}

// One edit of a single price column of the flour, with its expected effect on the price history
// and on the cake that contains the flour.
struct CasoDePreco
{
    const char *nome;
    const char *coluna;
    int novo;          // the new value of that column
    int historicos;    // price history rows written
    const char *custoDoBolo; // the composite's cost after the save
};

TEST_P(ProductSaveTest, PriceChangesWriteHistoryAndReprice)
{
    // The cake's cost moves by the difference and is not worked out anew: the flour goes from 5 to
    // 6, two units add 2, and 12 becomes 14. Two units at the new cost would give 12 instead. The
    // first case sets the price to the 10 it already has, so no history is due.
    const CasoDePreco casos[] = {
        {"nothing changed", "PRECO", 10, 0, "12"},
        {"only the wholesale price", "PRECOATAC", 7, 1, "12"},
        {"the cost: the cake made of two units moves by 2 × 1", "CUSTO", 6, 1, "14"},
    };
    for (const CasoDePreco &k : casos) {
        SCOPED_TRACE(k.nome);
        // Undoes what the case before saved, such as the wholesale price of 7, so that each case
        // changes exactly one column against known values.
        db().command(u"UPDATE T_ITENS SET CUSTO = 5, PRECOATAC = 8 WHERE CDITEM = 10"_s);
        db().command(u"UPDATE T_ITENS SET CUSTO = 12 WHERE CDITEM = 20"_s);
        // Makes the count below that of one save alone. It also leaves the table holding just the
        // last case's row after the loop.
        db().command(u"DELETE FROM T_ALTPRCIT"_s);
        ProdutoParaGravar p = carregado(10);
        p.formula.clear();
        p.registro.definir(QLatin1String(k.coluna), Currency::fromInt(k.novo).toVariant());
        gravar(p);
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ALTPRCIT WHERE CDITEM = 10 AND EMPITEM = 1 AND USUALT = 'GERENTE'"_s),
                  k.historicos);
        EXPECT_EQ(valor(u"SELECT CUSTO FROM T_ITENS WHERE CDITEM = 20"_s), *Currency::parseInvariant(
                                                                             QString::fromLatin1(k.custoDoBolo)));
    }
    // Reads the row left by the cost case, so that case has to stay last in the list; after
    // another one the old and new costs would not be 5 and 6.
    EXPECT_EQ(valor(u"SELECT OLDCUSTO FROM T_ALTPRCIT WHERE CDITEM = 10"_s), Currency::fromInt(5));
    EXPECT_EQ(valor(u"SELECT NEWCUSTO FROM T_ALTPRCIT WHERE CDITEM = 10"_s), Currency::fromInt(6));
}

// A store whose city and state match no city of the register counts as
// city 0: the product gets a city row of code 0 besides the branch city's,
// and a save in the head office's city writes none of its prices there.
TEST_P(ProductSaveTest, AStoreOfAnUnknownCityGetsACityRowOfCodeZero)
{
    // The new store comes after product 20 was seeded, so its balance and the rows of both cities
    // can only come from the save below.
    db().command(u"INSERT INTO T_EMP (CDEMP, DEEMP, APELIDO, CIDEMP, ESTEMP, MATRIZ) VALUES "
                 "(4, 'LOJA QUATRO', 'PARINTINS', 'PARINTINS', 'AM', 'N')"_s);
    ProdutoParaGravar p = carregado(20);
    p.registro.definir(u"PRECO"_s, Currency::fromInt(31).toVariant());
    gravar(p);
    // The city row is created by this very save, so it starts with the 31 just typed and the
    // recorded cost of 12.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_CUSTOCID WHERE CDITEM = 20 AND EMPITEM = 1 AND CODIBGE = 0 AND PRECO = 31 "
                     "AND CUSTO = 12"_s),
              1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_CUSTOCID WHERE CDITEM = 20 AND CODIBGE = ?"_s, {Manacapuru}), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_CUSTOCID WHERE CDITEM = 20 AND CODIBGE = ?"_s, {Manaus}), 0)
        << "none for the head office's city";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_SALDOIT WHERE CDITEM = 20 AND CDEMP = 4 AND SALDO = 0"_s), 1)
        << "the new store gets its balance row";
}

// "Máxima Vlr. Compra" shows the value recorded, or the purchase value
// when none is; in a branch city those of the city row.
TEST_P(ProductSaveTest, TheMaximumPurchaseValueFallsBackToThePurchaseValue)
{
    const struct
    {
        const char *regra;
        const char *maximo, *maximoDaCidade; // nullptr: none recorded
        int empresa;
        const char *visto;
    } casos[] = {
        {"head office, none recorded: the purchase value", nullptr, nullptr, 1, "4"},
        {"head office, one recorded", "6", nullptr, 1, "6"},
        {"branch city, none recorded: the city's purchase value", "6", nullptr, 3, "4.5"},
        {"branch city, one recorded", "6", "7", 3, "7"},
    };
    // The third case is the telling one: the head office has 6 recorded, but a city without a
    // maximum shows its own purchase value, 4.5, and not the head office's maximum.
    for (const auto &k : casos) {
        SCOPED_TRACE(k.regra);
        // An empty QVariant is bound as NULL, which stands for no value recorded; zero would be a
        // recorded value.
        db().command(u"UPDATE T_ITENS SET VALCMPMAX = ? WHERE CDITEM = 10"_s,
                     {k.maximo ? QVariant(QString::fromLatin1(k.maximo).toDouble()) : QVariant()});
        db().command(u"UPDATE T_CUSTOCID SET VALCMPMAX = ? WHERE CDITEM = 10"_s,
                     {k.maximoDaCidade ? QVariant(QString::fromLatin1(k.maximoDaCidade).toDouble()) : QVariant()});
        const ProdutoParaGravar p = carregado(10, k.empresa);
        EXPECT_EQ(p.registro.dinheiro(u"VALCMPMAX"_s), *Currency::parseInvariant(QString::fromLatin1(k.visto)));
    }
}

// A branch city keeps its maximum purchase value in its city row, as it
// keeps its prices: its save leaves the head office's one in t_itens alone,
// whether the head office recorded one or shows the purchase value.
TEST_P(ProductSaveTest, ABranchSavesItsMaximumPurchaseValueInItsCityRowOnly)
{
    const struct
    {
        const char *regra;
        const char *daMatriz; // nullptr: none recorded
        const char *vistoNaMatriz;
    } casos[] = {{"the head office's own", "6", "6"}, {"none recorded at the head office", nullptr, "4"}};
    for (const auto &k : casos) {
        SCOPED_TRACE(k.regra);
        db().command(u"UPDATE T_ITENS SET VALCMPMAX = ? WHERE CDITEM = 10"_s,
                     {k.daMatriz ? QVariant(QString::fromLatin1(k.daMatriz).toDouble()) : QVariant()});
        // Set again in each round, because the save of the round before left 8 in the city row.
        db().command(u"UPDATE T_CUSTOCID SET VALCMPMAX = 7 WHERE CDITEM = 10"_s);
        ProdutoParaGravar p = carregado(10, 3);
        ASSERT_EQ(p.registro.dinheiro(u"VALCMPMAX"_s), Currency::fromInt(7)) << "the city's";
        // The 8 differs from the city's 7 and from the head office's 6 or 4, so whichever place it
        // is written to can be recognised.
        p.registro.definir(u"VALCMPMAX"_s, Currency::fromInt(8).toVariant());
        gravar(p, 3);
        EXPECT_EQ(valor(u"SELECT VALCMPMAX FROM T_CUSTOCID WHERE CDITEM = 10 AND CODIBGE = ?"_s, {Manacapuru}),
                  Currency::fromInt(8));
        // Loaded again as store 1, so the value is checked as the head office sees it: 6 when
        // recorded, or the purchase value 4 when the column is still null.
        EXPECT_EQ(carregado(10, 1).registro.dinheiro(u"VALCMPMAX"_s),
                  *Currency::parseInvariant(QString::fromLatin1(k.vistoNaMatriz)))
            << "the head office's, untouched";
    }
    // The cake has no row of the branch's city yet: the one its save makes
    // takes the maximum typed.
    ProdutoParaGravar bolo = carregado(20, 3);
    // The cake starts without a row for Manacapuru, so this takes the path that inserts the city
    // row instead of updating it.
    bolo.registro.definir(u"VALCMPMAX"_s, Currency::fromInt(9).toVariant());
    gravar(bolo, 3);
    EXPECT_EQ(valor(u"SELECT VALCMPMAX FROM T_CUSTOCID WHERE CDITEM = 20 AND CODIBGE = ?"_s, {Manacapuru}),
              Currency::fromInt(9));
    // Checks the column itself: after a load, a null would be hidden behind the purchase value.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS WHERE CDITEM = 20 AND VALCMPMAX IS NULL"_s), 1);
}

TEST_P(ProductSaveTest, ExistingProductKeepsItsIpi)
{
    ProdutoParaGravar p = carregado(10);
    p.registro.definir(u"PERCIPI"_s, Currency::fromInt(12).toVariant());
    // The new name proves that the save reached the row, so the IPI still being 3 means that the
    // typed 12 was left out and not that nothing was written.
    p.registro.definir(u"DEITEM"_s, u"FARINHA DE TRIGO"_s);
    gravar(p);
    EXPECT_EQ(valor(u"SELECT PERCIPI FROM T_ITENS WHERE CDITEM = 10"_s), Currency::fromInt(3));
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS WHERE CDITEM = 10 AND DEITEM = 'FARINHA DE TRIGO'"_s), 1);
}

TEST_P(ProductSaveTest, BranchCityWritesItsCityRowOnly)
{
    ProdutoParaGravar p = carregado(10, 3);
    EXPECT_EQ(p.registro.dinheiro(u"PRECO"_s), Currency::fromInt(11)) << "the city's price is shown";
    EXPECT_EQ(p.registro.texto(u"CODCST"_s), u"060"_s);
    // Three different prices keep the sources apart: 10 at the head office, 11 loaded from the
    // city row and 12 typed.
    p.registro.definir(u"PRECO"_s, Currency::fromInt(12).toVariant());
    gravar(p, 3);
    EXPECT_EQ(valor(u"SELECT PRECO FROM T_ITENS WHERE CDITEM = 10"_s), Currency::fromInt(10)) << "head office untouched";
    EXPECT_EQ(valor(u"SELECT PRECO FROM T_CUSTOCID WHERE CDITEM = 10 AND CODIBGE = ?"_s, {Manacapuru}),
              Currency::fromInt(12));
    // A price changed in a branch is recorded in the history under that branch's city.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ALTPRCIT WHERE CDITEM = 10 AND CDIBGE = ?"_s, {Manacapuru}), 1);

    // A product without a city row shows the head office's prices there.
    const auto bolo = stock::CarregarProduto(db(), 20, 1, contexto(3).cidades);
    ASSERT_TRUE(bolo.has_value());
    EXPECT_EQ(bolo->dinheiro(u"PRECO"_s), Currency::fromInt(30));
}

TEST_P(ProductSaveTest, AFailureAtAnyStepWritesNothing)
{
    // Each step's table taken away in turn: the save fails there and leaves
    // no product, balance, formula, city or history row behind. A new
    // product writes no history, so that step fails only for an existing one.
    const struct
    {
        const char *tabela;
        bool novoFalha;
    } casos[] = {{"T_SALDOIT", true}, {"T_FORMULAS", true}, {"T_CUSTOCID", true}, {"T_ALTPRCIT", false}};
    for (const auto &k : casos) {
        SCOPED_TRACE(k.tabela);
        const int itens = contar(u"SELECT COUNT(*) FROM T_ITENS"_s);
        // Loaded while all tables are still in place, so the failure below comes from the save.
        // The new cost makes the save need the history and the cake's repricing, and the new name
        // would betray a half-written product.
        ProdutoParaGravar existente = carregado(10);
        existente.registro.definir(u"CUSTO"_s, Currency::fromInt(6).toVariant());
        existente.registro.definir(u"DEITEM"_s, u"OUTRO NOME"_s);
        // QString::arg fills both places of %1 at once, which gives the table's own name and its
        // name with _FORA.
        db().command(u"ALTER TABLE %1 RENAME TO %1_FORA"_s.arg(QLatin1String(k.tabela)));
        if (k.novoFalha) {
            // Carries a formula row, so that the save of a new product has something to write to
            // T_FORMULAS.
            ProdutoParaGravar novo{registro(u"PRODUTO NOVO"_s), {}, {{10, 1, 1, Currency::fromInt(1), u"KG"_s}}};
            try {
                gravar(novo);
                // Records the failure without leaving the test, so the table still gets its name
                // back for the counts and the next round.
                ADD_FAILURE() << "a new product was saved without its table";
            } catch (const Error &e) {
                // The text shown to the user must end by saying that nothing was changed, which
                // the counts below confirm.
                EXPECT_TRUE(e.message().endsWith(u"Nada foi alterado."_s)) << e.message().toStdString();
            }
        }
        EXPECT_THROW(gravar(existente), Error);
        // Has to come before the counts, because they read the renamed table too.
        db().command(u"ALTER TABLE %1_FORA RENAME TO %1"_s.arg(QLatin1String(k.tabela)));
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS"_s), itens);
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS WHERE DEITEM = 'OUTRO NOME'"_s), 0);
        // The cost typed above is 6 instead of 5, so a repricing that survived the failure would
        // have left 14 here.
        EXPECT_EQ(valor(u"SELECT CUSTO FROM T_ITENS WHERE CDITEM = 20"_s), Currency::fromInt(12)) << "no repricing";
        // Two products with a balance in each of three stores make six; a new product that was
        // half saved would add to them.
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_SALDOIT"_s), 6);
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_FORMULAS"_s), 1);
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_CUSTOCID"_s), 1);
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ALTPRCIT"_s), 0);
    }
}

TEST_P(ProductSaveTest, PriceChecks)
{
    struct Caso
    {
        const char *nome;
        int minimo, preco, custo;
        const char *coluna; // nullptr: accepted
    };
    // The rule is 0 < minimum <= price and cost above 0. Each refused case breaks one part of it
    // and names the column at fault, and the first case sits exactly on the upper limit.
    const Caso casos[] = {{"minimum equal to the price is accepted", 10, 10, 5, nullptr},
                          {"minimum 0", 0, 10, 5, "PRECOMIN"},
                          {"minimum above the price", 11, 10, 5, "PRECOMIN"},
                          {"cost 0", 9, 10, 0, "CUSTO"}};
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        stock::RegistroDoProduto r = registro(u"X"_s);
        r.definir(u"PRECOMIN"_s, Currency::fromInt(k.minimo).toVariant());
        r.definir(u"PRECO"_s, Currency::fromInt(k.preco).toVariant());
        r.definir(u"CUSTO"_s, Currency::fromInt(k.custo).toVariant());
        const auto recusa = GravacaoDoProduto::ValidarPrecos(r);
        EXPECT_EQ(recusa.has_value(), k.coluna != nullptr);
        // The column is compared only when there is a refusal and one was expected; a mismatch
        // between the two has already been reported by the line above.
        if (recusa && k.coluna)
            EXPECT_EQ(recusa->coluna, QLatin1String(k.coluna));
    }
    stock::RegistroDoProduto r = registro(u"X"_s);
    // The record's retail price is 10, so 10.01 shows that cents count in the comparison. The
    // message is the same for a minimum of zero and for one above the price.
    r.definir(u"PRECOMIN"_s, Currency::parseInvariant(u"10.01")->toVariant());
    // Stops the test when there is no refusal, because the next statement reads the message out of
    // the optional.
    ASSERT_TRUE(GravacaoDoProduto::ValidarPrecos(r).has_value()) << "one cent above the retail price";
    EXPECT_EQ(GravacaoDoProduto::ValidarPrecos(r)->mensagem,
              u"ATENÇÃO: Por questões de vários cálculos internos o Preço Mínimo não pode ser igual a zero e nem maior "
              "que o Preço de Venda!"_s);
}

TEST_P(ProductSaveTest, DeleteIsRefusedWhileSomethingRefersToTheProduct)
{
    // The steps below depend on their order: each removes the reason of the refusal before it, so
    // that the next refusal has a single cause.
    GravacaoDoProduto g(db(), relogio);
    // The raw material is in the cake's formula.
    EXPECT_THROW(g.Excluir(10, 1), Error);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS WHERE CDITEM = 10"_s), 1);

    // A sale of the cake in its company refuses; one of another company does not.
    db().command(u"INSERT INTO T_ITSVEN (NRVEN_IV, CDITEM_IV, EMPITEM, QTDESOL_IV) VALUES (1, 20, 2, 1)"_s);
    // Entered for the flour before the cake is deleted; it does not stand in the way of the cake,
    // but blocks the flour once the formula is gone.
    db().command(u"INSERT INTO T_MOVEST (CDEMP, CDITEM, EMPITEM, QTDE, ST) VALUES (1, 10, 1, 1, 'E')"_s);
    g.Excluir(20, 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS WHERE CDITEM = 20"_s), 0);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_FORMULAS WHERE CDITEM = 20"_s), 0) << "its own formula goes with it";

    // Now free of formulas, the raw material still has a stock movement.
    try {
        g.Excluir(10, 1);
        ADD_FAILURE() << "deleted a product with a movement";
    } catch (const Error &e) {
        // The exact text tells this refusal apart from the earlier one, which came from the
        // formula.
        EXPECT_EQ(e.message(), u"Erro!, Existe movimento para este produto!"_s);
    }
    db().command(u"DELETE FROM T_MOVEST"_s);
    // With the movement removed, a sale in the product's own company is the one thing left that
    // can refuse the deletion.
    db().command(u"INSERT INTO T_ITSVEN (NRVEN_IV, CDITEM_IV, EMPITEM, QTDESOL_IV) VALUES (2, 10, 1, 1)"_s);
    EXPECT_THROW(g.Excluir(10, 1), Error);
    db().command(u"DELETE FROM T_ITSVEN"_s);
    // Nothing refers to the flour any more, so it goes, and its balances and city rows must go
    // with it.
    g.Excluir(10, 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS WHERE CDITEM = 10"_s), 0);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_SALDOIT WHERE CDITEM = 10"_s), 0);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_CUSTOCID WHERE CDITEM = 10"_s), 0);
}

VX_DB_TEST_SUITE(ProductSaveTest);

} // namespace
} // namespace vx::test
