/*
 * Checks the arithmetic of a service invoice from rates to lines to header.
 * AliquotasDaNotaDeServico turns the company's settings into ISS, PIS and COFINS rates,
 * CalcularItem uses them to fill one line's derived amounts, and AtualizarTotaisNFSe gathers the
 * lines into the header. Amounts are compared exactly, so the tables also fix where rounding to
 * cents happens and where a negative result becomes zero.
 */
#include "fiscal/nfse/emissao/TotaisDaNotaDeServico.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::nfse {
namespace {

// Takes a decimal point, never a comma. The result is dereferenced unchecked, so the literal must
// be a valid number.
Currency v(const char *texto) { return *Currency::parseInvariant(QString::fromLatin1(texto)); }

struct CasoDeRegime
{
    // Becomes part of the test's name, so it must be unique in its table and hold only letters,
    // digits and underscores.
    const char *nome;
    const char *regime;
    const char *pisCofins;
    const char *pis;
    const char *cofins;
    friend void PrintTo(const CasoDeRegime &c, std::ostream *os) { *os << c.nome; }
};

class AliquotasPorRegime : public ::testing::TestWithParam<CasoDeRegime> {};

TEST_P(AliquotasPorRegime, PisECofinsDaEmpresa)
{
    const CasoDeRegime &c = GetParam();
    AliquotasDaNotaDeServico a({v("2"), v(c.pisCofins), QString::fromLatin1(c.regime), v("0")});
    EXPECT_EQ(a.AliquotaPIS(), v(c.pis));
    EXPECT_EQ(a.AliquotaCOFINS(), v(c.cofins));
}

// Outside SN the two rates add back to the combined one: 4.65 is 1.65 + 3.00. A combined 0.50,
// below the PIS share, goes wholly to PIS and leaves COFINS at 0 instead of negative.
INSTANTIATE_TEST_SUITE_P(
    Casos, AliquotasPorRegime,
    ::testing::Values(CasoDeRegime{"lucro_real", "LR", "9.25", "1.65", "7.60"},
                      CasoDeRegime{"lucro_real_em_minusculas_com_espaco", " lr ", "9.25", "1.65", "7.60"},
                      CasoDeRegime{"presumido", "LP", "3.65", "0.65", "3.00"},
                      CasoDeRegime{"presumido_acima_de_365_toma_165", "LP", "4.65", "1.65", "3.00"},
                      CasoDeRegime{"combinada_abaixo_da_parte_do_pis", "LP", "0.50", "0.50", "0"},
                      CasoDeRegime{"simples_nacional", "SN", "9.25", "0", "0"},
                      CasoDeRegime{"simples_em_minusculas", "sn ", "3.65", "0", "0"},
                      CasoDeRegime{"sem_taxa_combinada", "LR", "0", "0", "0"}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(AliquotaDoISS, DaEmpresaOuPadraoNuncaNegativa)
{
    EXPECT_EQ(AliquotasDaNotaDeServico({v("5"), {}, {}, v("2.5")}).AliquotaISSEmpresa(), v("5"));
    EXPECT_EQ(AliquotasDaNotaDeServico({v("0"), {}, {}, v("2.5")}).AliquotaISSEmpresa(), v("2.5"));
    EXPECT_EQ(AliquotasDaNotaDeServico({v("0"), {}, {}, v("-1")}).AliquotaISSEmpresa(), v("0"));
}

TEST(RetencaoDoISS, ClienteDepoisNotaDepoisCampo)
{
    // The first argument is the customer's mark, and nullopt means no customer is loaded. Only
    // then does the invoice's mark count, and the field's boolean decides only when that mark is
    // blank too.
    EXPECT_TRUE(RetemISS(u" s"_s, u"N"_s, false));
    EXPECT_FALSE(RetemISS(u""_s, u"S"_s, true)) << "a loaded customer decides even blank";
    EXPECT_TRUE(RetemISS(std::nullopt, u"s"_s, false));
    EXPECT_FALSE(RetemISS(std::nullopt, u"N"_s, true));
    EXPECT_TRUE(RetemISS(std::nullopt, u" "_s, true));
    EXPECT_FALSE(RetemISS(std::nullopt, QString(), false));
}

struct CasoDeItem
{
    const char *nome;
    // The cases fill these by position and all are strings, so two swapped values still compile.
    const char *qtde, *preco, *descInc, *dedPerm, *aliqIss;
    bool retem;
    const char *liquido, *base, *iss, *pis, *cof, *issRet, *perdesc;
    friend void PrintTo(const CasoDeItem &c, std::ostream *os) { *os << c.nome; }
};

class CalculoDoItem : public ::testing::TestWithParam<CasoDeItem> {};

// Company: ISS 5 %, real profit with 9.25 % PIS and COFINS.
TEST_P(CalculoDoItem, DerivadosDaLinha)
{
    const CasoDeItem &c = GetParam();
    AliquotasDaNotaDeServico a({v("5"), v("9.25"), u"LR"_s, v("0")});
    ItemDaNotaDeServico i;
    i.qtde = v(c.qtde);
    i.preco = v(c.preco);
    i.descInc = v(c.descInc);
    i.dedPerm = v(c.dedPerm);
    i.aliqIss = v(c.aliqIss);
    CalcularItem(i, a, c.retem);
    // The gross keeps its fraction while the net is in cents: 1.5 × 10.01 stays 15.015 here and
    // vlrLiq is 15.02.
    EXPECT_EQ(i.totpro, v(c.qtde) * v(c.preco));
    EXPECT_EQ(i.vlrLiq, v(c.liquido));
    EXPECT_EQ(i.bcPisCofins, v(c.liquido));
    // The deduction lowers the ISS base only. For 200 less a discount of 20 and a deduction of 30,
    // the net is 180 and the base 150: ISS at 2 % is 3, but PIS is 1.65 % of 180, or 2.97.
    EXPECT_EQ(i.baseCalculo, v(c.base));
    EXPECT_EQ(i.vlrIss, v(c.iss));
    EXPECT_EQ(i.pis, v(c.pis));
    EXPECT_EQ(i.cof, v(c.cof));
    EXPECT_EQ(i.issRet, v(c.issRet));
    EXPECT_EQ(i.perdesc, v(c.perdesc));
    EXPECT_TRUE(i.ir.isZero() && i.csll.isZero() && i.inss.isZero());
}

// A zero gross must give a discount percentage of 0, since there is nothing to divide by, and the
// net stays at 0 rather than -10.
INSTANTIATE_TEST_SUITE_P(
    Casos, CalculoDoItem,
    ::testing::Values(
        CasoDeItem{"linha_simples", "2", "50", "0", "0", "3", false, "100", "100", "3", "1.65", "7.6", "0", "0"},
        CasoDeItem{"taxa_zero_da_linha_toma_a_da_empresa", "1", "100", "0", "0", "0", false, "100", "100", "5",
                   "1.65", "7.6", "0", "0"},
        CasoDeItem{"desconto_e_deducao", "1", "200", "20", "30", "2", false, "180", "150", "3", "2.97", "13.68", "0",
                   "10"},
        CasoDeItem{"deducao_acima_do_liquido_zera_base_e_iss", "1", "100", "0", "150", "5", false, "100", "0", "0",
                   "1.65", "7.6", "0", "0"},
        CasoDeItem{"bruto_zero_ignora_o_desconto", "0", "100", "10", "0", "5", false, "0", "0", "0",
                   "0", "0", "0", "0"},
        CasoDeItem{"iss_retido", "3", "33.33", "0", "0", "5", true, "99.99", "99.99", "5", "1.65", "7.6", "5", "0"},
        CasoDeItem{"meio_centavo_arredonda_para_longe_do_zero", "1", "10.10", "0", "0", "5", false, "10.1", "10.1",
                   "0.51", "0.17", "0.77", "0", "0"},
        CasoDeItem{"quantidade_fracionaria", "1.5", "10.01", "0", "0", "5", false, "15.02", "15.02", "0.75", "0.25",
                   "1.14", "0", "0"}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(ItemSemValor, QuantidadeOuPrecoZero)
{
    ItemDaNotaDeServico i;
    // The price is left as constructed, so this also relies on a new line starting at zero.
    i.qtde = v("1");
    EXPECT_TRUE(ItemSemValor(i));
    i.preco = v("1");
    EXPECT_FALSE(ItemSemValor(i));
    i.qtde = v("0");
    EXPECT_TRUE(ItemSemValor(i));
}

struct CasoDeTotais
{
    const char *nome;
    bool retem;
    const char *descInc, *descCond, *outRet;
    const char *vlServ, *base, *iss, *pis, *cof, *retFed, *issRet, *total, *vlnf;
    friend void PrintTo(const CasoDeTotais &c, std::ostream *os) { *os << c.nome; }
};

class TotaisDoCabecalho : public ::testing::TestWithParam<CasoDeTotais> {};

// Two lines, 100,00 and 3 × 16,665 (49,995, whose gross is rounded by the
// totals alone); company ISS 5 %, presumed profit 3.65 %.
TEST_P(TotaisDoCabecalho, SomasArredondadasEZeradasAbaixoDeZero)
{
    const CasoDeTotais &c = GetParam();
    AliquotasDaNotaDeServico a({v("5"), v("3.65"), u"LP"_s, v("0")});
    std::vector<ItemDaNotaDeServico> itens(2);
    itens[0].qtde = v("1");
    itens[0].preco = v("100");
    itens[1].qtde = v("3");
    itens[1].preco = v("16.665");
    CabecalhoDaNotaDeServico cab;
    cab.descInc = v(c.descInc);
    cab.descCond = v(c.descCond);
    cab.outRet = v(c.outRet);
    cab.ir = v("9");
    // This discount must stay out of the totals; counted, it would bring 150 down to zero.
    cab.outDesc = v("1000");
    // The lines carry only quantity and price and CalcularItem was not called on them, so this
    // call has to work out their taxes itself.
    AtualizarTotaisNFSe(cab, itens, a, c.retem);
    EXPECT_EQ(cab.vlServ, v(c.vlServ));
    EXPECT_EQ(cab.base, v(c.base));
    EXPECT_EQ(cab.vlrIss, v(c.iss));
    EXPECT_EQ(cab.pis, v(c.pis));
    EXPECT_EQ(cab.cof, v(c.cof));
    EXPECT_TRUE(cab.ir.isZero()) << "a typed income tax does not survive";
    EXPECT_EQ(cab.retFed, v(c.retFed));
    EXPECT_EQ(cab.issRet, v(c.issRet));
    EXPECT_EQ(cab.catotalNota, v(c.total));
    EXPECT_EQ(cab.vlnf, v(c.vlnf));
    EXPECT_EQ(cab.aliqNfs, v("5"));
    EXPECT_EQ(cab.retIss, c.retem ? u"S"_s : u"N"_s);
}

// With discounts of 10 and 5 the total is 150 - 15 = 135, and vlnf also loses the federal 5.48 and
// the other 2, giving 127.52. The ISS base stays at 150, untouched by the header's discounts.
INSTANTIATE_TEST_SUITE_P(
    Casos, TotaisDoCabecalho,
    ::testing::Values(
        // Line 2: net 50,00 (49,995 in cents), ISS 2,50, PIS 0,33, COFINS 1,50.
        CasoDeTotais{"sem_retencao", false, "0", "0", "0", "150", "150", "7.5", "0.98", "4.5", "5.48", "0", "150",
                     "144.52"},
        CasoDeTotais{"com_iss_retido", true, "0", "0", "0", "150", "150", "7.5", "0.98", "4.5", "5.48", "7.5", "150",
                     "137.02"},
        CasoDeTotais{"descontos_e_outras_retencoes", false, "10", "5", "2", "150", "150", "7.5", "0.98", "4.5",
                     "5.48", "0", "135", "127.52"},
        CasoDeTotais{"descontos_acima_do_total_zeram", true, "100", "60", "0", "150", "150", "7.5", "0.98", "4.5",
                     "5.48", "7.5", "0", "0"}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(TotaisDoCabecalho, TotalEntreRecalculosNaoArredondaNemZera)
{
    CabecalhoDaNotaDeServico cab;
    cab.vlServ = v("10");
    cab.descInc = v("8");
    cab.descCond = v("4.005");
    // 10 - 8 - 4.005 keeps its sign and third decimal, unlike the total AtualizarTotaisNFSe
    // stores, which is rounded and never below zero.
    EXPECT_EQ(TotalDaNotaSemArredondar(cab), v("-2.005"));
}

TEST(PercentualEmCentavos, SemArredondamentoIntermediario)
{
    // 0,004999 … exactly would be 0,00 cents; rounded to four decimals
    // first it would climb to 0,0050 and then to 0,01.
    EXPECT_EQ(PercentualEmCentavos(v("0.0999"), v("4.9999")), v("0"));
    // 5 % of 10.10 is exactly 0.505. Rounding half to even would give 0.50, and the negative case
    // shows that halves move away from zero, not upwards.
    EXPECT_EQ(PercentualEmCentavos(v("10.10"), v("5")), v("0.51"));
    EXPECT_EQ(PercentualEmCentavos(v("-10.10"), v("5")), v("-0.51"));
}

} // namespace
} // namespace vx::nfse
