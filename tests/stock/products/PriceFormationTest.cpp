/*
 * Checks the price arithmetic of the product module with numbers worked out by hand, without
 * database or screen. Most price formation tests start from the purchase in exemplo(), let
 * CalcularFormacaoPreco fill a result, and in some cases hand that result's price and cost to
 * AjustarFormacaoPreco, which writes the edited columns back into the entry. Tables of cases cover
 * rounding, the ICMS modes and markup, and the last tests cover real profit, formula totals and
 * the minimum price check. Amounts are exact Currency values, so a difference in the fourth
 * decimal fails.
 */
#include "core/util/Error.h"
#include "stock/products/CalculosDoProduto.h"
#include "stock/products/uFormaPrecoCalculos.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::stock {
namespace {

// Reads an amount written with a decimal point, unlike the comma texts of the screens. The result
// is dereferenced unchecked, so the text must be a valid number.
Currency c(const char *texto)
{
    return *Currency::parseInvariant(QString::fromLatin1(texto));
}

// The purchase of the worked example: 100,00 less 12 % ICMS and 9,25 %
// PIS/COFINS, 10 % substitution, 5 % freight, margin 30, minimum 10 %.
TFormaPrecoEntrada exemplo()
{
    TFormaPrecoEntrada e;
    e.ValCompra = c("100");
    e.PercIcmsEnt = c("12");
    e.PercPisCofins = c("9.25");
    e.PercSubTrib = c("10");
    e.PercFrete = c("5");
    e.Margem = c("30");
    e.PercMinimo = c("10");
    e.PagImp = u"N"_s;
    return e;
}

TEST(FormaPreco, WorkedExample)
{
    // Step by step: 100 − 12 − 9,25 = 78,75, and 78,75 + 7,875 + 3,9375 = 90,5625. A margin of 30
    // % gives 117,73125, cut to 117,73, and 10 % less gives 105,957. The profit is 105,957 −
    // 90,5625 = 15,3945.
    TFormaPrecoEntrada e = exemplo();
    TFormaPrecoResultado r;
    CalcularFormacaoPreco(e, r);
    EXPECT_EQ(r.CustoLiq, c("78.75"));
    EXPECT_EQ(r.CustoCompra, c("90.5625")) << "7,875 substitution and 3,9375 freight on the net value";
    EXPECT_EQ(r.CustoTotal, r.CustoCompra);
    EXPECT_EQ(r.PrecoCalculado, c("117.73")) << "117,73125 to cents";
    EXPECT_EQ(r.MinimoCalculado, c("105.957")) << "not rounded";
    EXPECT_EQ(r.LucroLiquido, c("15.3945"));
    EXPECT_EQ(r.PercLucroLiq, c("14.529")) << "of the minimum price";
    // Only the divisor changes: 15,3945 over 105,957 is 14,529 %, over 90,5625 it is 16,9988 %.
    e.ModoLucro = TFormaPrecoModoLucro::fplCusto;
    CalcularFormacaoPreco(e, r);
    EXPECT_EQ(r.PercLucroLiq, c("16.9988")) << "of the purchase cost";

    // Posting with the cursor in the margin column.
    AjustarFormacaoPreco(e, TipoDaColuna(u"margem"_s), r.PrecoCalculado, r.CustoTotal);
    EXPECT_EQ(e.PrecoVenda, c("117.80")) << "the calculated price up to the tenth";
    EXPECT_EQ(e.PrecoMinimo, c("106.00")) << "from the calculated 117,73, not from 117,80";
}

// One PagImp letter with the purchase cost and ICMS credit it must give; the amounts stay as text
// so that c() turns them into exact values.
struct CasoPagImp
{
    const char *nome;
    const char *pagImp;
    const char *custoCompra;
    const char *credIcms;
};

class PagImpTest : public ::testing::TestWithParam<CasoPagImp>
{
};

TEST_P(PagImpTest, AddsSubstitutionOrNotifiedIcms)
{
    TFormaPrecoEntrada e = exemplo();
    e.PagImp = QString::fromLatin1(GetParam().pagImp);
    e.PercNotifica = c("4");
    e.IcmsL = c("18");
    // The sale ICMS is taken on this minimum price, so 18 % is 18,00. With S the credit is 18 −
    // 3,15 = 14,85; with any other letter tested it is 0.
    e.PrecoMinimo = c("100");
    TFormaPrecoResultado r;
    CalcularFormacaoPreco(e, r);
    EXPECT_EQ(r.CustoCompra, c(GetParam().custoCompra));
    EXPECT_EQ(r.CredIcms, c(GetParam().credIcms));
}

// Net 78,75; freight 3,9375; substitution 7,875 (10 %); notified 3,15 (4 %);
// sale ICMS 18 on the minimum 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, PagImpTest,
    ::testing::Values(CasoPagImp{"N_adds_the_substitution", "N", "90.5625", "0"},
                      CasoPagImp{"S_adds_the_notified_icms", "S", "85.8375", "14.85"},
                      CasoPagImp{"lower_case_s_counts_as_S", "s", "85.8375", "14.85"},
                      CasoPagImp{"lower_case_n_counts_as_N", "n", "90.5625", "0"},
                      CasoPagImp{"anything_else_adds_neither", "X", "82.6875", "0"}),
    [](const auto &i) { return std::string(i.param.nome); });

struct CasoArredondamento
{
    const char *nome;
    // The mark lies outside the −20 to 20 places that ArredondarCasas accepts, so it cannot be
    // mistaken for a real number of places.
    int casas; // -99: up to the tenth
    const char *valor;
    const char *esperado;
};

class ArredondamentoTest : public ::testing::TestWithParam<CasoArredondamento>
{
};

TEST_P(ArredondamentoTest, Rounds)
{
    const CasoArredondamento &k = GetParam();
    const Currency r = k.casas == -99 ? ArredondarParaCimaEmDecimos(c(k.valor)) : ArredondarCasas(k.casas, c(k.valor));
    EXPECT_EQ(r, c(k.esperado)) << r.toInvariantString().toStdString();
}

// Two rules are covered. Rounding up to the tenth goes toward the larger value, so −11.25 becomes
// −11.20, and 214748364.75 makes 2147483648 tenths, one more than a signed 32-bit integer holds.
// ArredondarCasas sends ties to the even digit, 0.125 to 0.12 but 0.135 to 0.14, and negative
// places round left of the point, 25 to 20.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArredondamentoTest,
    ::testing::Values(CasoArredondamento{"up_11_25", -99, "11.25", "11.30"},
                      CasoArredondamento{"up_11_21", -99, "11.21", "11.30"},
                      CasoArredondamento{"up_11_20_stays", -99, "11.20", "11.20"},
                      CasoArredondamento{"up_a_hundredth_over", -99, "11.2001", "11.30"},
                      CasoArredondamento{"up_negative_toward_zero", -99, "-11.25", "-11.20"},
                      CasoArredondamento{"up_beyond_32_bits", -99, "214748364.75", "214748364.80"},
                      CasoArredondamento{"up_far_beyond_32_bits", -99, "9999999999.01", "9999999999.10"},
                      CasoArredondamento{"tie_to_even_down", 2, "0.125", "0.12"},
                      CasoArredondamento{"tie_to_even_up", 2, "0.135", "0.14"},
                      CasoArredondamento{"not_a_tie", 2, "0.1251", "0.13"},
                      CasoArredondamento{"units_tie_down", 0, "2.5", "2"},
                      CasoArredondamento{"units_tie_up", 0, "3.5", "4"},
                      CasoArredondamento{"negative_tie", 0, "-2.5", "-2"},
                      CasoArredondamento{"tens", -1, "25", "20"},
                      CasoArredondamento{"tens_up", -1, "35", "40"},
                      CasoArredondamento{"more_places_than_money_keeps", 20, "1.2345", "1.2345"},
                      CasoArredondamento{"far_left_is_zero", -20, "123456789", "0"}),
    [](const auto &i) { return std::string(i.param.nome); });

// One step past the limits of 20 and −20, which the table above shows to be accepted.
TEST(FormaPreco, PlacesOutsideTheRangeAreRefused)
{
    EXPECT_THROW(ArredondarCasas(21, c("1")), Error);
    EXPECT_THROW(ArredondarCasas(-21, c("1")), Error);
}

TEST(FormaPreco, ZeroDivisorsCountAsZero)
{
    // An entry with no amounts gives a purchase cost of 0, the divisor when the profit is measured
    // against the cost.
    TFormaPrecoEntrada e;
    e.PagImp = u"N"_s;
    e.ModoLucro = TFormaPrecoModoLucro::fplCusto;
    TFormaPrecoResultado r;
    CalcularFormacaoPreco(e, r); // purchase cost 0
    EXPECT_EQ(r.PercLucroLiq, Currency());
    e = exemplo();
    // A margin of −100 % wipes out the price while the cost stays at 90,5625. The profit is then a
    // loss, yet its percentage over a minimum of 0 is reported as 0.
    e.Margem = c("-100"); // calculated price, and so minimum, 0
    CalcularFormacaoPreco(e, r);
    EXPECT_EQ(r.MinimoCalculado, Currency());
    EXPECT_EQ(r.PercLucroLiq, Currency());

    e = exemplo();
    e.PrecoVenda = c("50");
    // Column 2 is the sale price: the margin is price × 100 / base − 100, and with the quotient
    // taken as 0 only −100 remains.
    AjustarFormacaoPreco(e, 2, c("60"), Currency());
    EXPECT_EQ(e.Margem, c("-100")) << "with base 0 the quotient counts as 0";
    EXPECT_EQ(e.PrecoMinimo, c("54")) << "the minimum from Valor: 60 × 0,9";
    e.PrecoMinimo = c("30");
    // Column 3 is the minimum price: the percentage is (1 − minimum / Valor) × 100, and with Valor
    // 0 the quotient counts as 0, which leaves 100.
    AjustarFormacaoPreco(e, 3, Currency(), Currency());
    EXPECT_EQ(e.PercMinimo, c("100"));
    EXPECT_EQ(e.PrecoMinimo, c("30")) << "a typed minimum stays";
}

TEST(FormaPreco, EditedPriceAndMinimum)
{
    TFormaPrecoEntrada e = exemplo();
    e.PrecoVenda = c("120");
    // The typed price changes the margin only. The minimum still comes from the calculated 117,73
    // and gives 106,00, where 120 would have given 108,00.
    AjustarFormacaoPreco(e, TipoDaColuna(u"PRECO"_s), c("117.73"), c("90.5625"));
    EXPECT_EQ(e.Margem, c("32.5052")) << "120 × 100 / 90,5625 − 100, to four places";
    EXPECT_EQ(e.PrecoMinimo, c("106.00"));
    e.PrecoMinimo = c("100");
    AjustarFormacaoPreco(e, TipoDaColuna(u"Precomin"_s), c("117.73"), c("90.5625"));
    EXPECT_EQ(e.PercMinimo, c("15.1")) << "(1 − 100 / 117,73) × 100 = 15,06…, up to the tenth";
    EXPECT_EQ(e.PrecoMinimo, c("100"));
    // An unknown column name gives 0, and the names match in either case.
    EXPECT_EQ(TipoDaColuna(u"custo"_s), 0);
    EXPECT_EQ(TipoDaColuna(u"MARGEM"_s), 1);
}

// Every cost of the sale on the row's minimum price at once, with a
// notified ICMS: fixed cost 3 %, federal taxes 5 %, sale ICMS 18 % of 100,
// the ICMS difference 18 − 3,15 given back.
TEST(FormaPreco, FinalCostAndProfitWithEverySaleCost)
{
    TFormaPrecoEntrada e = exemplo();
    e.PagImp = u"S"_s;
    e.PercNotifica = c("4");
    e.IcmsL = c("18");
    e.CustoFixo = c("3");
    e.TribFed = c("5");
    // Two minimum prices are in play: the percentages of the sale are taken on this 100, while the
    // profit starts from the calculated 100,431. Mixing them up would shift the last three
    // results.
    e.PrecoMinimo = c("100");
    TFormaPrecoResultado r;
    CalcularFormacaoPreco(e, r);
    EXPECT_EQ(r.CustoCompra, c("85.8375")) << "78,75 + 3,15 notified + 3,9375 freight";
    EXPECT_EQ(r.PrecoCalculado, c("111.59"));
    EXPECT_EQ(r.MinimoCalculado, c("100.431"));
    EXPECT_EQ(r.CredIcms, c("14.85"));
    EXPECT_EQ(r.CustoFinal, c("96.9875")) << "85,8375 + 3 + 5 + 18 − 14,85";
    EXPECT_EQ(r.LucroLiquido, c("3.4435")) << "100,431 − 85,8375 − 3 − 5 − 18 + 14,85";
    EXPECT_EQ(r.PercLucroLiq, c("3.4287")) << "of the calculated minimum";
}

TEST(FormaPreco, TermPriceFromTheCurrentSalePrice)
{
    TFormaPrecoEntrada e = exemplo();
    // The term price adds 5 % to this 100 and not to the calculated 117,73, which would give
    // 123,6165.
    e.PrecoVenda = c("100");
    e.PercIpiPrazo = c("5");
    TFormaPrecoResultado r;
    CalcularFormacaoPreco(e, r);
    EXPECT_EQ(r.PrecoPrazo, c("105"));
}

TEST(FormaPreco, ValuesBeyondThirtyTwoBitsStayExact)
{
    TFormaPrecoEntrada e;
    e.ValCompra = c("300000000");
    e.Margem = c("10");
    e.PagImp = u"N"_s;
    TFormaPrecoResultado r;
    CalcularFormacaoPreco(e, r);
    EXPECT_EQ(r.PrecoCalculado, c("330000000"));
    // In tenths the price is above 3,3 billion, more than a signed 32-bit integer holds, and the
    // extra cent must still lift it to the next tenth.
    AjustarFormacaoPreco(e, 1, c("330000000.01"), r.CustoTotal);
    EXPECT_EQ(e.PrecoVenda, c("330000000.10"));
}

// One calculation made on leaving a price field. dado holds a markup for m and a for a price when
// campo is p, and esperado is null when no value may come back.
struct CasoMarkup
{
    const char *nome;
    char campo; // 'm' markup, 'p' price, 'a' wholesale markup
    const char *custo;
    const char *dado;
    const char *esperado; // nullptr: no markup
};

class MarkupTest : public ::testing::TestWithParam<CasoMarkup>
{
};

TEST_P(MarkupTest, OnLeavingAPriceField)
{
    const CasoMarkup &k = GetParam();
    // MarkupPeloPreco takes the price first and the cost second, the reverse of the other two; any
    // letter besides m and p ends in the wholesale branch.
    const std::optional<Currency> r = k.campo == 'm'   ? PrecoPeloMarkup(c(k.custo), c(k.dado))
                                      : k.campo == 'p' ? MarkupPeloPreco(c(k.dado), c(k.custo))
                                                       : PrecoAtacadoPeloMarkup(c(k.custo), c(k.dado));
    if (!k.esperado) {
        // The message reads the value only when the check fails, and then there is one to read.
        EXPECT_FALSE(r.has_value()) << r->toInvariantString().toStdString();
        return;
    }
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(*r, c(k.esperado)) << r->toInvariantString().toStdString();
}

// The same 3.3333 with a markup of 33.33 gives 4.4443 as a sale price but 4.44 wholesale. For
// 9.0004 over 8 the markup is 12.505, which goes to 12.51; rounding ties to even would give 12.50.
INSTANTIATE_TEST_SUITE_P(
    Cases, MarkupTest,
    ::testing::Values(CasoMarkup{"markup_gives_price_to_four_places", 'm', "3.3333", "33.33", "4.4443"},
                      CasoMarkup{"price_gives_markup_to_cents", 'p', "3", "4", "33.33"},
                      CasoMarkup{"no_markup_over_a_cost_of_zero", 'p', "0", "10", nullptr},
                      CasoMarkup{"markup_half_cent_away_from_zero", 'p', "8", "9.0004", "12.51"},
                      CasoMarkup{"wholesale_price_to_cents", 'a', "3.3333", "33.33", "4.44"}),
    [](const auto &i) { return std::string(i.param.nome); });

TEST(CadastroDeProdutos, RealProfit)
{
    // The percentage is 69 × 100 / 50 − 100 = 38. With a cost of 0 the result holds no value at
    // all, which callers must tell apart from a profit of 0.
    DadosDoLucroReal d{c("100"), c("50"), c("18"), c("6"), c("10"), c("2"), c("1")};
    EXPECT_EQ(LucroReal(d), c("38")) << "net 69 over cost 50";
    d.custo = Currency();
    EXPECT_EQ(LucroReal(d), std::nullopt) << "no profit over a cost of 0 (not 69 × 100)";
}

TEST(CadastroDeProdutos, FormulaTotalsRoundEachFactorToCents)
{
    // Each row starts with its quantity, followed by purchase, cost, price, minimum and wholesale.
    // The price total is 2 × 10 + 0,5 × 3 = 21,50.
    const TotaisDaFormula t = SomarFormula({{c("2"), c("4"), c("5"), c("10"), c("9"), c("8")},
                                            {c("0.5"), c("1"), c("2"), c("3"), c("2.5"), c("2")}});
    EXPECT_EQ(t.preco, c("21.50"));
    EXPECT_EQ(t.compra, c("8.50"));
    EXPECT_EQ(t.custo, c("11"));
    EXPECT_EQ(t.minimo, c("19.25"));
    EXPECT_EQ(t.atacado, c("17"));
    // Here ties go away from zero, 0,125 to 0,13, while ArredondarCasas would give 0,12. Only the
    // factors are rounded; the product keeps its four decimals.
    const TotaisDaFormula r = SomarFormula({{c("0.125"), c("10.005"), {}, {}, {}, {}}});
    EXPECT_EQ(r.compra, c("1.3013")) << "0,13 × 10,01";
    EXPECT_EQ(SomarFormula({}).preco, Currency());
}

TEST(CadastroDeProdutos, FormulaRowBelowItsMinimumPrice)
{
    struct Caso
    {
        const char *regra, *minimo, *preco, *desconto;
        bool abaixo;
    };
    // The discount is a percentage: 10 less 10,01 % is 8,999, below 9 even though it would round
    // to 9,00 in cents, so the comparison must not round first. Equality does not count as below,
    // which also settles the row of zeros.
    for (const Caso &k : {Caso{"minimum above the price", "10.01", "10", "0", true},
                          Caso{"minimum equal to the price", "10", "10", "0", false},
                          Caso{"the discount brings the price under the minimum", "9", "10", "10.01", true},
                          Caso{"the discount lands exactly on the minimum", "9", "10", "10", false},
                          Caso{"no minimum", "0", "0", "0", false}}) {
        SCOPED_TRACE(k.regra);
        EXPECT_EQ(AbaixoDoPrecoMinimo(c(k.minimo), c(k.preco), c(k.desconto)), k.abaixo);
    }
}

} // namespace
} // namespace vx::stock
