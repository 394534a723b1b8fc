/*
 * Checks the price table in two layers: the pure rules, which turn a base price and a rate into a
 * table price and a product list into printed pages, and the database query that picks and orders
 * the products. The query tests start from seeded stores and mostly go through one helper, which
 * reduces a result to "code price" texts so that content, order and price are compared at once.
 * Where a test changes its filter step by step, a setting stays in force until it is overwritten
 * or the filter is reset.
 */
#include "core/db/Session.h"
#include "stock/products/ConsultaDaTabelaDePreco.h"
#include "tests/stock/products/InventoryFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

TEST(PriceTableRuleTest, RateAddedOrTakenToTheCent)
{
    struct Caso
    {
        const char *base, *taxa;
        bool acrescimo;
        const char *esperado;
    };
    // Rounding comes after the rate is applied, with half a cent going up: 9.99 plus 12.5% is
    // 11.23875, so 11.24, and 0.05 less 10% is 0.045, so 0.05. Rounding the discount itself first
    // would take off 0.01 and give 0.04.
    for (const Caso &k : {Caso{"50", "10", false, "45"}, Caso{"50", "10", true, "55"}, Caso{"50", "0", true, "50"},
                          Caso{"9.99", "12.5", true, "11.24"}, Caso{"10.01", "5", false, "9.51"},
                          Caso{"0.05", "10", false, "0.05"}}) {
        SCOPED_TRACE(k.base);
        EXPECT_EQ(stock::PrecoDeTabela(c(k.base), c(k.taxa), k.acrescimo), c(k.esperado));
    }
}

TEST(PriceTableRuleTest, MatrixPagesOf51WithTheirHeadsAndValidity)
{
    QList<stock::ProdutoDaTabela> lista;
    for (int i = 0; i < 103; ++i) {
        stock::ProdutoDaTabela p;
        p.cditem = 123456 + i; // longer codes are printed whole
        p.deitem = u"PRODUTO %1"_s.arg(i);
        p.undven = u"UN"_s;
        p.precoTab = c("1234.5");
        lista << p;
    }
    const QStringList r = stock::TabelaMatricial(lista, {u"01 - VAREJO"_s, u"LOJA MATRIZ"_s, QString(), QDate(2026, 5, 31)});
    // 103 products make pages of 51, 51 and 1. count() wants entries equal to a lone form feed,
    // while filter() takes entries that merely contain the validity text; both must find one per
    // page.
    EXPECT_EQ(r.count(QString(QChar(12))), 3);
    EXPECT_EQ(r.filter(u"VALIDADE: 31/05/2026"_s).size(), 3);
    EXPECT_EQ(r.first(), QString(QChar(15)) + u"TABELA DE PREÇOS: 01 - VAREJO"_s);
    EXPECT_EQ(r.at(1), u"EMPRESA: LOJA MATRIZ"_s);
    EXPECT_EQ(r.at(5).left(9), u"123456   "_s);
    EXPECT_TRUE(r.at(5).contains(u"1.234,50"_s));
    EXPECT_EQ(r.at(4), QString(133, u'-')); // the repeat routine gives n + 1
    // The first page's rows take the entries 5 to 55, so its closing rule is entry 56. It differs
    // from the rule above the rows by its carriage return.
    EXPECT_EQ(r.at(5 + 51), QString(133, u'-') + u"\r"_s);
}

class PriceTableTest : public InventoryDbTest
{
protected:
    QStringList lista(const stock::FiltroDaTabela &f)
    {
        QStringList r;
        for (const stock::ProdutoDaTabela &p : stock::ProdutosDaTabela(db(), f))
            r << u"%1 %2"_s.arg(p.cditem).arg(p.precoTab.toInvariantString(2));
        return r;
    }
};

TEST_P(PriceTableTest, ListsActivePricedProductsOfThisCompanyOnItsPriceSource)
{
    Session &s = db();
    s.command(u"INSERT INTO T_GRITENS (CDGRU, DEGRU) VALUES (5, 'MERCEARIA')"_s);
    s.command(u"UPDATE T_ITENS SET CDGRUIT = 5 WHERE CDITEM IN (10, 20)"_s);
    s.command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, PRECO, ATIVOSN, EMPIT) VALUES "
              "(40, 1, 'SO DA LOJA DOIS', 'UN', 7, 'S', 2), (41, 1, 'INATIVO', 'UN', 7, 'N', 0), "
              "(42, 1, 'SEM PRECO', 'UN', 0, 'S', 0)"_s);
    stock::FiltroDaTabela f;
    f.cidades = {Manaus, Manaus};
    f.taxa = c("10");
    f.acrescimo = false;
    EXPECT_EQ(lista(f), (QStringList{u"20 27.00"_s, u"10 9.00"_s, u"30 1.08"_s}));
    f.mostrarSemSaldo = false; // the screws' stock sums to −4
    EXPECT_EQ(lista(f), (QStringList{u"20 27.00"_s, u"10 9.00"_s}));
    f.descricao = u" RIN"_s; // contains, from a leading blank
    // The blank is part of the text looked for: "RIN" does occur inside "FARINHA", but not with a
    // blank before it.
    EXPECT_TRUE(lista(f).isEmpty());
    f.descricao = u"FAR"_s;
    EXPECT_EQ(lista(f), QStringList{u"10 9.00"_s});
    // In another city: the city's prices, and only grouped products with a city row.
    f = {};
    // The reset also dropped the rate, so the city's price 11 shows unchanged. Product 20 is in
    // group 5 too, but is left out for want of a row for this city.
    f.cidades = {Manacapuru, Manaus};
    f.empresa = 3;
    EXPECT_EQ(lista(f), QStringList{u"10 11.00"_s});
    f.atacado = true;
    EXPECT_EQ(lista(f), QStringList{u"10 9.00"_s});
}

// The stock that keeps a product on the list is its total over every
// company; the texts typed narrow it from the start, or anywhere after a
// leading blank; equal descriptions go by manufacturer.
TEST_P(PriceTableTest, StockOverEveryCompanyAndTheTypedTextsNarrowTheList)
{
    Session &s = db();
    s.command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, MRCITEM, PRECO, ATIVOSN, EMPIT) VALUES "
              "(43, 1, 'AVEIA', 'CX', 'QUAKER', 4, 'S', 0), (47, 1, 'AVEIA', 'CX', 'NESTLE', 5, 'S', 0), "
              "(44, 1, 'BISCOITO', 'PC', 'MARILAN', 6, 'S', 0), (45, 1, 'CAFE', 'PC', 'PILAO', 8, 'S', 0)"_s);
    // Products get zero balances by trigger when they are inserted. Removing them leaves 45 with
    // no balance row at all and makes the sums below consist of the listed rows alone.
    s.command(u"DELETE FROM T_SALDOIT WHERE CDITEM IN (43, 44, 45, 47)"_s);
    // The logged company holds 6 oats that another company owes; the
    // biscuits are short here and plenty over there; no coffee row at all.
    s.command(u"INSERT INTO T_SALDOIT (CDEMP, CDITEM, EMPITEM, SALDO) VALUES (1, 43, 1, 6), (2, 43, 1, -6), "
              "(1, 47, 1, 1), (1, 44, 1, -2), (2, 44, 1, 5)"_s);
    stock::FiltroDaTabela f;
    f.cidades = {Manaus, Manaus};
    f.taxa = c("10");
    // With the filter's defaults the rate is added and products without stock are shown, hence 5
    // becoming 5.50 and product 30 being listed.
    EXPECT_EQ(lista(f), (QStringList{u"47 5.50"_s, u"43 4.40"_s, u"44 6.60"_s, u"20 33.00"_s, u"45 8.80"_s,
                                     u"10 11.00"_s, u"30 1.32"_s}));
    f.mostrarSemSaldo = false;
    // Summed over the companies, 43 has 6 - 6 = 0 and drops out, 44 has -2 + 5 = 3 and stays, and
    // 45, without a row, counts as having no stock.
    EXPECT_EQ(lista(f), (QStringList{u"47 5.50"_s, u"44 6.60"_s, u"20 33.00"_s, u"10 11.00"_s}));
    f.mostrarSemSaldo = true;
    struct Caso
    {
        const char *fabricante, *descricao;
        QStringList esperado;
    };
    // "SEXTAVADO" fails where " SEXTAVADO" succeeds, because without the blank the description has
    // to begin with the text. The last case needs both texts to match: "AVE" alone keeps the two
    // oats, "QUA" narrows them to 43.
    for (const Caso &k : {Caso{"CIS", "", {u"30 1.32"_s}}, Caso{"ISER", "", {}}, Caso{"", " SEXTAVADO", {u"30 1.32"_s}},
                          Caso{"", "SEXTAVADO", {}}, Caso{"", "AVE", {u"47 5.50"_s, u"43 4.40"_s}},
                          Caso{"QUA", "AVE", {u"43 4.40"_s}}}) {
        SCOPED_TRACE(std::string(k.fabricante) + "|" + k.descricao);
        f.fabricante = QString::fromLatin1(k.fabricante);
        f.descricao = QString::fromLatin1(k.descricao);
        EXPECT_EQ(lista(f), k.esperado);
    }
}

// The texts typed are matched the same on both engines: case aside, and
// a "%" or "_" typed stands for itself, not for any text or character.
TEST_P(PriceTableTest, TypedTextsMatchCaseAsideAndTheirWildcardsAsTyped)
{
    Session &s = db();
    s.command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, MRCITEM, PRECO, ATIVOSN, EMPIT) VALUES "
              "(61, 1, 'PÃO DE QUEIJO', 'KG', 'FORNO_MINAS', 20, 'S', 0), "
              "(62, 1, 'PÃOZINHO', 'KG', 'FORNOXMINAS', 10, 'S', 0), "
              "(63, 1, 'DESCONTO 100% GARANTIDO', 'UN', '50%OFF', 3, 'S', 0)"_s);
    stock::FiltroDaTabela f;
    f.cidades = {Manaus, Manaus};
    struct Caso
    {
        const char *regra;
        QString fabricante, descricao;
        QStringList esperado;
    };
    // Taken as wildcards, "forno_" would also bring 62 with its FORNOXMINAS, "%RINHA" would bring
    // the flour, and a lone "%" would fit any manufacturer. The "50%" and " 100% G" cases check
    // the other side, that a literal sign still matches itself. "pão" needs case folding beyond
    // ASCII, since ã has to meet Ã.
    const QList<Caso> casos{
        {"a manufacturer in lower case", u"cis"_s, {}, {u"30 1.20"_s}},
        {"a description in lower case, accents included", {}, u"pão"_s, {u"61 20.00"_s, u"62 10.00"_s}},
        {"a lower-case text anywhere after a blank", {}, u" queijo"_s, {u"61 20.00"_s}},
        {"an underscore typed is an underscore", u"forno_"_s, {}, {u"61 20.00"_s}},
        {"a percent sign typed is a percent sign", u"50%"_s, {}, {u"63 3.00"_s}},
        {"a leading percent sign is no wildcard", {}, u"%RINHA"_s, {}},
        {"a percent sign inside a description", {}, u" 100% G"_s, {u"63 3.00"_s}},
        {"a percent sign in a manufacturer that has none", u"%"_s, {}, {}},
    };
    for (const Caso &k : casos) {
        f.fabricante = k.fabricante;
        f.descricao = k.descricao;
        EXPECT_EQ(lista(f), k.esperado) << k.regra;
    }
}

// Each price the list carries comes from the logged company's price
// source: the register in the head office's city, the city's row elsewhere.
TEST_P(PriceTableTest, EveryPriceOfARowComesFromThePriceSource)
{
    db().command(u"INSERT INTO T_GRITENS (CDGRU, DEGRU) VALUES (5, 'MERCEARIA')"_s);
    db().command(u"UPDATE T_ITENS SET CDGRUIT = 5, QTEMBITEM = 25 WHERE CDITEM = 10"_s);
    const auto farinha = [&](int ibge) {
        stock::FiltroDaTabela f;
        f.cidades = {ibge, Manaus};
        f.empresa = ibge == Manaus ? 1 : 3;
        f.descricao = u"FARINHA"_s;
        f.taxa = c("10");
        QStringList r;
        // The code fills %1 first; the second arg() call then replaces %2 to %9 in one pass, so a
        // percent sequence inside a description would not be expanded again. The table price is
        // appended as the tenth value.
        for (const stock::ProdutoDaTabela &p : stock::ProdutosDaTabela(db(), f))
            r << u"%1 %2 %3 %4 %5 %6 %7 %8 %9"_s.arg(p.cditem)
                     .arg(p.deitem, p.undven, p.degru, p.qtembitem.toInvariantString(2), p.preco.toInvariantString(2),
                          p.precomin.toInvariantString(2), p.precoatac.toInvariantString(2), p.sldatual.toInvariantString(2))
                     .append(u' ' + p.precoTab.toInvariantString(2));
        return r;
    };
    EXPECT_EQ(farinha(Manaus), QStringList{u"10 FARINHA KG MERCEARIA 25.00 10.00 9.00 8.00 13.00 11.00"_s});
    // Here the three stored prices are the city's 11, 10 and 9, and the table price follows: 11
    // plus 10% is 12.10. The balance stays 13.00 because it does not depend on the logged company.
    EXPECT_EQ(farinha(Manacapuru), QStringList{u"10 FARINHA KG MERCEARIA 25.00 11.00 10.00 9.00 13.00 12.10"_s});
}

// TEST_P bodies run only when their suite is instantiated with parameters, which this line is for.
// The two PriceTableRuleTest tests are plain TEST cases, use no database and need no such line.
VX_DB_TEST_SUITE(PriceTableTest);

} // namespace
} // namespace vx::test
