/*
 * Checks the raw material search at three levels: how typed text becomes a pattern and a choice of
 * columns, how a user's rights limit a price, and what the whole search returns from a database.
 * The first two are plain functions run over tables of cases. The database tests share the sugars,
 * balances, reservations and promotions that SetUp writes, and search them with a set of
 * conditions and the fixture's clock. Results are expected in order of description, and the tests
 * rely on that when they read a row by its index.
 */
#include "stock/inventory/BuscaDeMateriaPrima.h"
#include "tests/stock/products/ProductFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using stock::TextoDaBuscaDeMateriaPrima;

// The blanks before the text pick the search. With none, the pattern is anchored at the beginning
// (acucar%); with one it matches anywhere and reads other columns; two or more turn to the
// manufacturer. A blank after the text is dropped, as " acucar " shows.
TEST(RawMaterialSearchText, LeadingBlanksChooseTheColumnsAndThePattern)
{
    using Onde = TextoDaBuscaDeMateriaPrima::Onde;
    const struct
    {
        const char *digitado, *padrao;
        Onde onde;
    } casos[] = {
        {"acucar", "acucar%", Onde::DescricaoOuBarras},
        {" acucar ", "%acucar%", Onde::DescricaoCodigoOuObservacao},
        {"  serra", "%serra%", Onde::Fabricante},
        {"   serra", "%serra%", Onde::Fabricante},
    };
    for (const auto &k : casos) {
        const TextoDaBuscaDeMateriaPrima t = stock::InterpretarTextoDaBusca(QString::fromLatin1(k.digitado));
        EXPECT_EQ(t.padrao, QString::fromLatin1(k.padrao)) << k.digitado;
        EXPECT_EQ(t.onde, k.onde) << k.digitado;
    }
}

TEST(RawMaterialPriceRules, TheRightsRaiseThePriceToTheListTheMinimumOrTheWholesaleFloor)
{
    const struct
    {
        const char *nome;
        // In order: the price asked, the list price, the minimum, the wholesale floor and the
        // promotion. A zero in the last two sets no floor.
        stock::PrecosDaLinha p;
        // In order: pra Cima, the right to sell below the minimum, and administrator.
        stock::DireitosDePrecoDaFormula d;
        const char *esperado;
    } casos[] = {
        {"pra Cima raises to the list", {c("8"), c("9"), c("1"), c("0"), c("0")}, {true, true, false}, "9"},
        {"pra Cima, administrator keeps", {c("8"), c("9"), c("1"), c("0"), c("0")}, {true, true, true}, "8"},
        {"below the minimum", {c("3"), c("3"), c("4"), c("0"), c("0")}, {false, false, false}, "4"},
        {"a lower promotion is the floor", {c("3"), c("3"), c("4"), c("0"), c("3.5")}, {false, false, false}, "3.5"},
        {"a promotion above the minimum is not", {c("3"), c("3"), c("4"), c("0"), c("4.5")}, {false, false, false}, "4"},
        {"the wholesale floor", {c("5"), c("5"), c("4"), c("6"), c("0")}, {false, false, false}, "6"},
        {"with the right to sell below", {c("3"), c("3"), c("4"), c("6"), c("0")}, {false, true, false}, "3"},
        {"administrator sells below", {c("3"), c("3"), c("4"), c("6"), c("0")}, {false, false, true}, "3"},
    };
    // An asked 5 passes the minimum of 4 but not the wholesale floor of 6, so 6 comes back. A
    // promotion can lower the floor but does not raise it: against a minimum of 4, an asked 3
    // becomes 3.5 under a promotion of 3.5, and 4 under one of 4.5.
    for (const auto &k : casos)
        EXPECT_EQ(stock::PrecoPermitidoNaFormula(k.p, k.d), c(k.esperado)) << k.nome;
}

class RawMaterialSearchTest : public ProductDbTest
{
protected:
    void SetUp() override
    {
        ProductDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so without
        // this check the inserts below would still run.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Products 13 and 14 are the expected finds. 15 is not marked as raw material, and 16
        // belongs to company 2 through EMPIT, so company 1 must miss both. EMPIT 0 and NULL both
        // mean offered everywhere, which is why 13 has one and 14 the other.
        db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, MRCITEM, VALCMP, CUSTO, PRECO, PRECOMIN, "
                     "PRECOATAC, MATPRIMA, ATIVOSN, NEGATIVO, EMINITEM, EMPIT, BARCODEIT, COD_DO_FAB, OBSITEM) VALUES "
                     "(13, 1, 'ACUCAR CRISTAL', 'KG', 'DOCE', 3, 3.5, 5, 4, 0, 'S', 'S', 'N', 0, 0, '789111', 'AC-1', "
                     "NULL), "
                     "(14, 1, 'ACUCAR MASCAVO', 'KG', 'SERRA', 6, 7, 8, 7.5, 0, 'S', 'S', 'S', 20, NULL, NULL, NULL, "
                     "'ORGANICO'), "
                     "(15, 1, 'ACUCAR REFINADO', 'KG', 'DOCE', 3, 3, 4, 4, 0, 'N', 'S', 'S', 0, 0, NULL, NULL, NULL), "
                     "(16, 1, 'ACUCAR DA LOJA DOIS', 'KG', 'DOCE', 3, 3, 4, 4, 0, 'S', 'S', 'S', 0, 2, NULL, NULL, "
                     "NULL)"_s);
        // These are updates, so the balance rows must exist once the products are inserted; on a
        // missing row they would change nothing.
        db().command(u"UPDATE T_SALDOIT SET SALDO = 2 WHERE CDITEM = 13 AND CDEMP = 1"_s);
        db().command(u"UPDATE T_SALDOIT SET SALDO = 5 WHERE CDITEM = 13 AND CDEMP = 2"_s);
        db().command(u"UPDATE T_SALDOIT SET SALDO = 10, ESTMIN = 12 WHERE CDITEM = 14 AND CDEMP = 1"_s);
        db().command(u"INSERT INTO T_ITRESERV (CDITEM, EMPITEM, QTDE, ST, CDEMP, EMPSOLIC) VALUES "
                     "(13, 1, 1.5, 'A', 1, 2), (13, 1, 9, 'C', 1, 2), (13, 1, 4, 'A', 2, 1)"_s);
        // The dates are relative to the test clock: promotion 1 ends in three days, 2 ended
        // yesterday, and 3 is in date but cancelled.
        db().command(u"INSERT INTO T_PROMO (AUTOCOD, CDEMP, ST, DTVAL, CODIBGE) VALUES (1, 1, 'A', ?, ?), "
                     "(2, 1, 'A', ?, ?), (3, 1, 'C', ?, ?)"_s,
                     {relogio.now().addDays(3), Manaus, relogio.now().addDays(-1), Manaus, relogio.now().addDays(3),
                      Manaus});
        // The promotions that must be ignored carry the higher prices, so counting either of them
        // would change the expected maximum.
        db().command(u"INSERT INTO T_ITPROMO (EMPROMO, CDPROMO, CDITEM, EMPITEM, PRECOPROMO) VALUES "
                     "(1, 1, 13, 1, 3.755), (1, 2, 13, 1, 4.5), (1, 3, 13, 1, 4.9)"_s);
    }
    // Keeps the order of the search, so comparing the lists checks the sorting as well as the
    // finds.
    QStringList achados(const QString &texto, const stock::CondicoesDaBuscaDeMateriaPrima &c)
    {
        QStringList r;
        for (const auto &x : stock::BuscarMateriasPrimas(db(), texto, c, relogio.now()))
            r << x.deitem;
        return r;
    }
    stock::CondicoesDaBuscaDeMateriaPrima matriz() const
    {
        // cidadeDaFilial stays at its default here; setting it is what makes a search use a city's
        // prices.
        stock::CondicoesDaBuscaDeMateriaPrima c;
        c.empresaLogada = 1;
        c.cidadeDasPromocoes = Manaus;
        return c;
    }
};

TEST_P(RawMaterialSearchTest, TheTextFindsTheRawMaterialsOfferedInTheLoggedCompany)
{
    const auto cond = matriz();
    EXPECT_EQ(achados(u"acucar"_s, cond), (QStringList{u"ACUCAR CRISTAL"_s, u"ACUCAR MASCAVO"_s}));
    EXPECT_EQ(achados(u"789111"_s, cond), QStringList{u"ACUCAR CRISTAL"_s}) << "by barcode";
    EXPECT_EQ(achados(u"cristal"_s, cond), QStringList{}) << "no leading blank: the beginning only";
    EXPECT_EQ(achados(u" cristal"_s, cond), QStringList{u"ACUCAR CRISTAL"_s});
    EXPECT_EQ(achados(u" ac-1"_s, cond), QStringList{u"ACUCAR CRISTAL"_s}) << "the supplier's code";
    EXPECT_EQ(achados(u" organico"_s, cond), QStringList{u"ACUCAR MASCAVO"_s}) << "the observation";
    EXPECT_EQ(achados(u"  serra"_s, cond), QStringList{u"ACUCAR MASCAVO"_s}) << "the manufacturer";
    EXPECT_EQ(achados(u"  doce"_s, cond), QStringList{u"ACUCAR CRISTAL"_s});
    // The quote and the SQL after it are searched for as plain text. The company 2 search below
    // still finds products, which it could not do had the table been dropped.
    EXPECT_EQ(achados(u"'; DROP TABLE T_ITENS; --"_s, cond), QStringList{});
    // Blanks alone must find nothing, rather than become a pattern that matches everything.
    EXPECT_EQ(achados(u"   "_s, cond), QStringList{});
    auto dois = cond;
    dois.empresaLogada = 2;
    EXPECT_EQ(achados(u"acucar"_s, dois),
              (QStringList{u"ACUCAR CRISTAL"_s, u"ACUCAR DA LOJA DOIS"_s, u"ACUCAR MASCAVO"_s}));
}

TEST_P(RawMaterialSearchTest, BalancesLessReservationsPromotionsAndColours)
{
    auto cond = matriz();
    auto l = stock::BuscarMateriasPrimas(db(), u"acucar"_s, cond, relogio.now());
    ASSERT_EQ(l.size(), 2);
    // 2 at store 1 less the 1,5 held there (the cancelled and store 2's do not count).
    EXPECT_EQ(l.at(0).saldoLocal, c("2"));
    EXPECT_EQ(l.at(0).disponivel, c("0.5"));
    EXPECT_EQ(l.at(0).negativo, u"N"_s);
    // The highest promotion still running: 3,755 → 3,76 (the expired 4,5 and cancelled 4,9 do not count).
    EXPECT_EQ(l.at(0).promocional, c("3.76"));
    EXPECT_EQ(l.at(1).promocional, c("0"));
    EXPECT_EQ(l.at(1).estoqueMinimo, c("12")) << "the store's minimum before the product's";
    EXPECT_EQ(stock::CorDoCandidatoAMateriaPrima(l.at(1)), stock::CorDoCandidato::Verde);
    cond.todosOsSaldos = true;
    cond.representante = true;
    l = stock::BuscarMateriasPrimas(db(), u"acucar"_s, cond, relogio.now());
    // The balances of the stores are summed, 2 + 5 = 7, but the reservation of 4 held at store 2
    // still does not count; with it the result would be 1.5.
    EXPECT_EQ(l.at(0).disponivel, c("5.5")) << "7 in all stores less 1,5";
    EXPECT_EQ(l.at(0).negativo, u"S"_s) << "a representative takes any balance";
    EXPECT_EQ(stock::CorDoCandidatoAMateriaPrima(l.at(0)), stock::CorDoCandidato::Normal);
    db().command(u"UPDATE T_SALDOIT SET SALDO = 0 WHERE CDITEM = 14"_s);
    // A fresh matriz() drops the two flags set on cond above, so this search is again that of an
    // ordinary user in one store.
    l = stock::BuscarMateriasPrimas(db(), u"acucar mascavo"_s, matriz(), relogio.now());
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(stock::CorDoCandidatoAMateriaPrima(l.at(0)), stock::CorDoCandidato::Vermelho);
}

TEST_P(RawMaterialSearchTest, ABranchCityOffersEveryProductWithItsCitysPrices)
{
    // The city's price and minimum differ from the register's 4 and 4, so the checks below can
    // tell which of the two was read.
    db().command(u"INSERT INTO T_CUSTOCID (CODIBGE, CDITEM, EMPITEM, CDEMP, VALCMP, CUSTO, PRECO, PRECOMIN, PRECOATAC) "
                 "VALUES (?, 15, 1, 3, 3, 3, 4.4, 4.1, 0)"_s,
                 {Manacapuru});
    stock::CondicoesDaBuscaDeMateriaPrima cond;
    cond.empresaLogada = 3;
    cond.cidadeDaFilial = Manacapuru;
    cond.cidadeDasPromocoes = Manacapuru;
    const auto l = stock::BuscarMateriasPrimas(db(), u"acucar"_s, cond, relogio.now());
    ASSERT_EQ(l.size(), 1) << "only the refined sugar has a row of the city, raw material or not";
    EXPECT_EQ(l.at(0).deitem, u"ACUCAR REFINADO"_s);
    EXPECT_EQ(l.at(0).preco, c("4.4"));
    EXPECT_EQ(l.at(0).precoMinimo, c("4.1"));
    EXPECT_EQ(l.at(0).promocional, c("0")) << "Manaus's promotions do not count there";
    // first() needs a list that is not empty, so this line also depends on the fixture's flour
    // being offered in that city.
    EXPECT_EQ(stock::BuscarMateriasPrimas(db(), u"farinha"_s, cond, relogio.now()).first().preco, c("11"));
}

VX_DB_TEST_SUITE(RawMaterialSearchTest);

} // namespace
} // namespace vx::test
