/*
 * Checks the arithmetic of an incoming invoice without a database: line cost, header totals,
 * freight, multiplier, prices, instalments and the checks before closing. The tests fill a header,
 * a line or a whole note in memory, call the routine, and compare with figures worked out by hand.
 * Cost and instalment cases are tables run through parameterized fixtures; the rest are single
 * tests. Several routines change the header or line they receive, so successive calls in a test
 * build on what the earlier ones left. Zero divisors come up again and again, and the expected
 * answer is a zero, often with a mark or flag, not an exception.
 */
#include "stock/purchasing/CustoDaNota.h"
#include "stock/purchasing/RecebimentoDeNota.h"

#include "core/util/Error.h"

#include <gtest/gtest.h>

#include <functional>

namespace vx::stock {
namespace {

// The text must be a valid number with a point for decimals, because the parsed result is
// dereferenced without a check.
Currency m(const char *texto)
{
    return *Currency::parseInvariant(QString::fromLatin1(texto));
}

// One case of the cost table: the header and line as typed, the switches,
// and the figures worked out by hand.
struct CasoDeCusto
{
    const char *nome;
    // Runs before the calculation and may overwrite the defaults set by the test body; confere
    // runs after it and sees only the line.
    std::function<void(CabecalhoDaNota &, LinhaDaNota &, OpcoesDoCalculo &)> dados;
    std::function<void(const LinhaDaNota &)> confere;
};

class TabelaDeCusto : public ::testing::TestWithParam<CasoDeCusto>
{
};

TEST_P(TabelaDeCusto, FigurasAMao)
{
    CabecalhoDaNota h;
    LinhaDaNota l;
    // Both quantities start at 1, so a case that sets none gets figures per unit. This has to come
    // before dados, which may replace them.
    l.QtSol = l.qtSol2 = m("1");
    OpcoesDoCalculo o;
    GetParam().dados(h, l, o);
    CalcularLinha(h, l, o);
    GetParam().confere(l);
}

// A line with a line discount, PIS/COFINS and ICMS relief, expenses, IPI
// and a notification on a taxed CST: D = 10, P = 90 × 2 % = 1,8, I = 90 ×
// 12 % = 10,8, N = 77,4, E1 = 50 / 1000 × 100 = 5, T = 77,4 × 5 % = 3,87.
void linhaCompleta(CabecalhoDaNota &h, LinhaDaNota &l, OpcoesDoCalculo &)
{
    h.totpro = m("1000");
    h.piscofins = m("2");
    h.despesas = m("50");
    h.icmsNtf = m("5");
    l.valcmp = m("100");
    l.DescCom = m("10");
    l.aliqnf = m("12");
    l.ipi = m("3");
    l.pagimp = QStringLiteral("S");
}

const CasoDeCusto casos[] = {
    {"DescontoDaNotaRateadoPeloValor",
     [](CabecalhoDaNota &h, LinhaDaNota &l, OpcoesDoCalculo &) {
         h.totpro = m("1000");
         h.vlDesc = m("100");
         l.valcmp = m("10");
     },
     [](const LinhaDaNota &l) {
         EXPECT_EQ(l.newcustlq, m("9")) << "D = 100 / 1000 × 10 = 1";
         EXPECT_EQ(l.CaCusto, m("9"));
         // The line's total stays gross at 10; only the cost carries the discount.
         EXPECT_EQ(l.Total, m("10"));
     }},
    {"DescontosImpostosDespesasENotificacao", linhaCompleta,
     [](const LinhaDaNota &l) {
         EXPECT_EQ(l.newcustlq, m("77.4"));
         EXPECT_EQ(l.VlrNotificacao, m("3.87"));
         EXPECT_EQ(l.baseit, m("86"));
         EXPECT_EQ(l.CaCusto, m("89.27")) << "3 + 77,4 + 5 + 3,87";
         EXPECT_EQ(l.newcustomd, l.CaCusto) << "no stock on hand";
     }},
    {"NaoConsiderarDescontos",
     [](CabecalhoDaNota &h, LinhaDaNota &l, OpcoesDoCalculo &o) {
         // Starts from the same data as the previous case, so the switch alone explains the
         // difference. The line discount of 10 still comes off; what is left out is the relief of
         // 1,8 + 10,8. The notification follows the higher base: 90 × 5 % = 4,5.
         linhaCompleta(h, l, o);
         o.naoConsiderarDescontos = true;
     },
     [](const LinhaDaNota &l) {
         EXPECT_EQ(l.newcustlq, m("90")) << "N = valcmp − D";
         EXPECT_EQ(l.CaCusto, m("102.5")) << "3 + 90 + 5 + 4,5";
     }},
    {"MediaComOEstoque",
     [](CabecalhoDaNota &h, LinhaDaNota &l, OpcoesDoCalculo &) {
         h.totpro = m("100");
         l.valcmp = m("10");
         l.sldatual = m("10");
         // The average is weighted by qtSol2, since QtSol is still 1 here: with that one it would
         // be (80 + 10) / 11, about 8,18, not 9.
         l.qtSol2 = m("10");
         l.CustLqMd = m("8");
         l.CustLqFrMd = m("8");
         l.custoMd = m("7");
     },
     [](const LinhaDaNota &l) {
         EXPECT_EQ(l.newcustlqmd, m("9")) << "(8 × 10 + 10 × 10) / 20";
         EXPECT_EQ(l.newcustlqfrmd, m("9"));
         // The third average starts from its own old cost: (7 × 10 + 10 × 10) / 20.
         EXPECT_EQ(l.newcustomd, m("8.5"));
     }},
    {"SubstituicaoPelaNota",
     [](CabecalhoDaNota &h, LinhaDaNota &l, OpcoesDoCalculo &) {
         // Only the total of products under substitution is filled and totpro stays zero; that is
         // enough for the line to be calculated.
         h.TotalProSub = m("1000");
         h.substrib = m("100");
         l.valcmp = m("10");
         l.pagimp = QStringLiteral("N");
     },
     [](const LinhaDaNota &l) {
         EXPECT_EQ(l.VlrSubst, m("1")) << "100 × 10 / 1000";
         EXPECT_EQ(l.CaCusto, m("11"));
     }},
    {"SubstituicaoSemBaseDaZeroEMarca",
     [](CabecalhoDaNota &h, LinhaDaNota &l, OpcoesDoCalculo &) {
         // The discount of 1 uses up the total of 1, so the base for sharing out the substitution
         // is zero. The share must then be zero and the line marked, with no division attempted.
         h.TotalProSub = m("1");
         h.vlDesc = m("1");
         h.substrib = m("5");
         l.valcmp = m("1");
         l.pagimp = QStringLiteral("N");
     },
     [](const LinhaDaNota &l) {
         EXPECT_EQ(l.VlrSubst, Currency());
         EXPECT_TRUE(l.marcas.contains(Marcas::SubstituicaoSemBase));
     }},
    {"FreteFobEntraNoLucro",
     [](CabecalhoDaNota &h, LinhaDaNota &l, OpcoesDoCalculo &) {
         h.totpro = m("100");
         h.Percfrete = m("10");
         h.credfre = m("50");
         h.fob = true;
         l.valcmp = m("10");
         l.icms_l = m("18");
         l.precomin = m("20");
     },
     [](const LinhaDaNota &l) {
         EXPECT_EQ(l.Vlrfrete, m("1"));
         EXPECT_EQ(l.CredFrete, m("0.5"));
         EXPECT_EQ(l.CaCusto, m("11"));
         EXPECT_EQ(l.CaLucroReal, m("29.5")) << "(20 − 3,6 + 0,5 − 11) / 20 × 100";
     }},
    {"FreteCifNaoEntraNoLucro",
     [](CabecalhoDaNota &h, LinhaDaNota &l, OpcoesDoCalculo &) {
         // The same figures as the FOB case with the flag left off. The freight still weighs on
         // the cost, 11 in both, but the credit of 0,5 stays out of the profit: 5,4 / 20 instead
         // of 5,9 / 20.
         h.totpro = m("100");
         h.Percfrete = m("10");
         h.credfre = m("50");
         l.valcmp = m("10");
         l.icms_l = m("18");
         l.precomin = m("20");
     },
     [](const LinhaDaNota &l) {
         EXPECT_EQ(l.CredFrete, m("0.5")) << "still shown";
         EXPECT_EQ(l.CaLucroReal, m("27")) << "(20 − 3,6 − 11) / 20 × 100";
     }},
    {"CustoZeroSobreCustoDaZeroEMarca",
     [](CabecalhoDaNota &h, LinhaDaNota &l, OpcoesDoCalculo &o) {
         h.totpro = m("100");
         l.valcmp = m("10");
         // A full discount brings the cost to zero, and lucroSobreCusto makes that cost the
         // divisor of the profit.
         l.DescCom = m("100");
         l.precomin = m("20");
         o.lucroSobreCusto = true;
     },
     [](const LinhaDaNota &l) {
         EXPECT_EQ(l.CaCusto, Currency());
         EXPECT_EQ(l.CaLucroReal, Currency());
         EXPECT_TRUE(l.marcas.contains(Marcas::CustoZero));
     }},
    {"MinimoZeroMostraOValor",
     [](CabecalhoDaNota &h, LinhaDaNota &l, OpcoesDoCalculo &) {
         // With no minimum price there is nothing to divide by, so the result is the plain
         // difference 0 − 10. Whoever shows this field must not take it for a percentage in that
         // case.
         h.totpro = m("100");
         l.valcmp = m("10");
     },
     [](const LinhaDaNota &l) { EXPECT_EQ(l.CaLucroReal, m("-10")) << "the amount, not a percentage"; }},
    {"SemTotalDeProdutosNadaECalculado",
     [](CabecalhoDaNota &, LinhaDaNota &l, OpcoesDoCalculo &) { l.valcmp = m("10"); },
     [](const LinhaDaNota &l) {
         // With both product totals at zero the shares have no divisor. The whole line is then
         // skipped: even Total, which needs no share, stays at zero.
         EXPECT_FALSE(l.calculada);
         EXPECT_EQ(l.CaCusto, Currency());
         EXPECT_EQ(l.Total, Currency());
     }},
    {"SemValorUnitarioNadaECalculado",
     [](CabecalhoDaNota &h, LinhaDaNota &, OpcoesDoCalculo &) { h.totpro = m("100"); },
     [](const LinhaDaNota &l) {
         EXPECT_FALSE(l.calculada);
         EXPECT_EQ(l.Total, Currency());
     }},
    {"PrecoEmEdicaoMantemOsCalculados",
     [](CabecalhoDaNota &h, LinhaDaNota &l, OpcoesDoCalculo &o) {
         h.totpro = m("100");
         l.valcmp = m("10");
         l.margem = m("50");
         // A margin of 50 on a cost of 10 could not lead to 99, so finding it afterwards proves
         // that the price being edited was not overwritten.
         l.caVenda = m("99");
         o.editandoPreco = true;
     },
     [](const LinhaDaNota &l) { EXPECT_EQ(l.caVenda, m("99")); }},
};

// The names become part of the test names, so googletest needs them unique and made of ASCII
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Casos, TabelaDeCusto, ::testing::ValuesIn(casos),
                         [](const auto &info) { return std::string(info.param.nome); });

TEST(TotaisDaNota, TotalBaseEOutras)
{
    CabecalhoDaNota h;
    h.totpro = m("1000");
    h.vlDesc = m("50");
    h.piscofins = m("2");
    h.vlIPI = m("30");
    CalcularTotais(h);
    // 1000 − 50 + 30 − 20. The 2 % is taken on the 1000 before the discount; on 950 it would be 19
    // and the total 961. The base below takes in neither the IPI nor the PIS/COFINS.
    EXPECT_EQ(h.totnf, m("960"));
    EXPECT_EQ(h.baseCalc, m("950"));
    EXPECT_EQ(h.BCOutras, Currency());
}

// Each products total less its share of the discount in one exact step: a
// share figured through a percentage cut to four places left the base a
// fraction of a cent off.
TEST(TotaisDaNota, BasesSemDesvioDoPercentualArredondado)
{
    const struct
    {
        const char *totpro, *totalProSub, *desconto, *base, *outras;
    } casos[] = {
        {"789", "0", "1", "788", "0"},             // 0,1267 % of 789,00 gave 788,0003
        {"600", "189", "1", "599.2395", "188.7605"}, // the discount split by value
        {"1000", "0", "50", "950", "0"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.totpro);
        CabecalhoDaNota h;
        h.totpro = m(c.totpro);
        h.TotalProSub = m(c.totalProSub);
        h.vlDesc = m(c.desconto);
        CalcularTotais(h);
        EXPECT_EQ(h.baseCalc, m(c.base));
        EXPECT_EQ(h.BCOutras, m(c.outras));
        // The two bases, each held to four decimals, must still add up exactly: 599,2395 +
        // 188,7605 = 788 = 600 + 189 − 1.
        EXPECT_EQ(h.baseCalc + h.BCOutras, h.totpro + h.TotalProSub - h.vlDesc);
    }
}

// The supplier's XML states the note's total and bases: the totals routine
// and "Mínimo%" figure the rest of the header and leave those as they are.
TEST(TotaisDaNota, NotaDoXmlGuardaTotalEBasesDoDocumento)
{
    CabecalhoDaNota h;
    // The stated figures are chosen so that a recalculation would show: the 12 of IPI would raise
    // the total to 1593,60, and the base would turn from 1200 into 1581,60.
    h.valoresDoDocumento = true;
    h.totpro = m("1616.10");
    h.vlDesc = m("34.50");
    h.vlIPI = m("12");
    h.totnf = m("1581.60");
    h.baseCalc = m("1200");
    h.BCOutras = Currency();
    h.vlFre = m("15.816");
    h.pesobr = m("4");
    h.fob = true;
    CalcularTotais(h);
    EXPECT_EQ(h.totnf, m("1581.60"));
    EXPECT_EQ(h.baseCalc, m("1200"));
    EXPECT_EQ(h.BCOutras, Currency());
    EXPECT_EQ(h.Percfrete, m("1")) << "the freight's share of the invoice's total";
    // Freight over gross weight: 15,816 / 4.
    EXPECT_EQ(h.vlAva, m("3.954"));
    NotaDeEntrada n;
    n.cabecalho = h;
    AplicarMinimo(n, {});
    EXPECT_EQ(n.cabecalho.totnf, m("1581.60"));

    // The same header with only the flag turned off is now figured from its parts: 1616,10 − 34,50
    // + 12.
    h.valoresDoDocumento = false;
    CalcularTotais(h);
    EXPECT_EQ(h.totnf, m("1593.60")) << "a note typed by hand adds its own";
    EXPECT_EQ(h.baseCalc, m("1581.60"));
}

// Without products the total already in the header is kept, and not even the discount of 5 is
// taken from it.
TEST(TotaisDaNota, SemProdutosOTotalFica)
{
    CabecalhoDaNota h;
    h.totnf = m("123");
    h.vlDesc = m("5");
    CalcularTotais(h);
    EXPECT_EQ(h.totnf, m("123"));
}

TEST(TotaisDaNota, FobEOParticipacaoDoFreteCifZera)
{
    CabecalhoDaNota h;
    h.totpro = m("1000");
    h.vlFre = m("48");
    h.pesobr = m("12");
    h.vICMSDeson = m("1");
    h.credicms = m("7");
    h.fob = true;
    CalcularTotais(h);
    // The relieved ICMS of 1 comes off the total. Below, the freight of 48 is 4,8 % of 1000 and,
    // over a weight of 12, gives 4 per unit.
    EXPECT_EQ(h.totnf, m("999"));
    EXPECT_EQ(h.Percfrete, m("4.8"));
    EXPECT_EQ(h.vlAva, m("4"));
    EXPECT_EQ(h.credicms, Currency());
    // Turning FOB off clears the percentage although the freight value of 48 is still in the
    // header.
    h.fob = false;
    CalcularTotais(h);
    EXPECT_EQ(h.Percfrete, Currency());
}

// A FOB freight over a total of zero has no percentage. The header gets zero and a flag, and the
// work goes on to the lines, where 50 less 10 % gives 45.
TEST(TotaisDaNota, MinimoNumTotalZeroNaoPara)
{
    NotaDeEntrada n;
    n.cabecalho.fob = true;
    n.cabecalho.vlFre = m("10");
    n.cabecalho.AdicDesc = m("10");
    LinhaDaNota l;
    l.preco = m("50");
    n.linhas << l;
    AplicarMinimo(n, {});
    EXPECT_EQ(n.cabecalho.Percfrete, Currency());
    EXPECT_TRUE(n.cabecalho.freteSemTotal);
    EXPECT_EQ(n.linhas.at(0).precomin, m("45"));
}

TEST(TotaisDaNota, NotificacaoSoNasTributadas)
{
    NotaDeEntrada n;
    n.cabecalho.icmsNtf = m("7");
    LinhaDaNota a, b;
    a.pagimp = QStringLiteral("S");
    b.pagimp = QStringLiteral("N");
    // Starts at 3 and not at zero, so that clearing the untaxed line would be noticed as well as
    // overwriting it with 7.
    b.IcmsNtf = m("3");
    n.linhas << a << b;
    AplicarNotificacao(n);
    EXPECT_EQ(n.linhas.at(0).IcmsNtf, m("7"));
    EXPECT_EQ(n.linhas.at(1).IcmsNtf, m("3"));
}

TEST(TotaisDaNota, FreteSoRecalculaQuandoMuda)
{
    CabecalhoDaNota h;
    h.totpro = m("1000");
    h.Percfrete = m("5");
    h.vlFre = m("1");
    // The second argument is the percentage as it was before the edit. Equal to the current 5, it
    // leaves the freight of 1 alone; given 4, the freight becomes 5 % of 1000.
    AplicarPercentualDeFrete(h, m("5"));
    EXPECT_EQ(h.totnf, m("1000"));
    EXPECT_EQ(h.vlFre, m("1"));
    AplicarPercentualDeFrete(h, m("4"));
    EXPECT_EQ(h.vlFre, m("50"));
}

TEST(Multiplicador, ConverteSemAcumular)
{
    LinhaDaNota l;
    // Quantity and price before the multiplier are the base of every conversion below: 2 at 120
    // becomes 24 at 10, and a multiplier of 1 brings back 2 at 120. The line's value stays 240
    // both times.
    l.OldQtde = m("2");
    l.OldCompra = m("120");
    AplicarMultiplicador(l, m("12"));
    EXPECT_EQ(l.QtSol, m("24"));
    EXPECT_EQ(l.valcmp, m("10"));
    AplicarMultiplicador(l, m("1"));
    EXPECT_EQ(l.QtSol, m("2"));
    EXPECT_EQ(l.valcmp, m("120"));
    // A price cannot be divided by zero, so it becomes zero and the line is marked.
    AplicarMultiplicador(l, Currency());
    EXPECT_EQ(l.valcmp, Currency());
    EXPECT_TRUE(l.marcas.contains(Marcas::MultiplicadorZero));
}

// A line that holds 3 at 12,00 with nothing kept before the multiplier
// (as a branch's transfer comes in) is converted from those: 6 at 6,00,
// then 12 at 3,00. Under a multiplier already, 8 at 2,50 with 4 gives back
// 2 at 10,00.
TEST(Multiplicador, LinhaSemBaseParteDoQueTem)
{
    LinhaDaNota l;
    l.QtSol = m("3");
    l.valcmp = m("12");
    AplicarMultiplicador(l, m("2"));
    EXPECT_EQ(l.QtSol, m("6"));
    EXPECT_EQ(l.valcmp, m("6"));
    // Goes back to 3 at 12, so the first call must have kept that base in the line; converting the
    // 6 at 6 again would give 24 at 1,50.
    AplicarMultiplicador(l, m("4"));
    EXPECT_EQ(l.QtSol, m("12"));
    EXPECT_EQ(l.valcmp, m("3"));

    LinhaDaNota c;
    c.QtSol = m("8");
    c.valcmp = m("2.5");
    c.mult = m("4");
    AplicarMultiplicador(c, m("1"));
    EXPECT_EQ(c.QtSol, m("2"));
    EXPECT_EQ(c.valcmp, m("10"));
}

TEST(PrecosAoLancar, MargemDaOPrecoEOMinimo)
{
    CabecalhoDaNota h;
    h.totpro = m("100");
    h.AdicDesc = m("10");
    LinhaDaNota l;
    l.QtSol = l.qtSol2 = m("1");
    l.valcmp = m("10");
    l.margem = m("50");
    // The margin leads here: 10 plus 50 % gives the price, and the header's 10 % off that gives
    // the minimum.
    LancarPrecos(h, l, {}, false, Currency());
    EXPECT_EQ(l.preco, m("15"));
    EXPECT_EQ(l.precomin, m("13.5"));
}

TEST(PrecosAoLancar, PrecoDigitadoDaAMargem)
{
    CabecalhoDaNota h;
    h.totpro = m("100");
    LinhaDaNota l;
    l.QtSol = l.qtSol2 = m("1");
    l.valcmp = m("10");
    l.preco = m("12");
    // The typed price leads here: 12 over a cost of 10 gives a margin of 20 %, and the price
    // itself is kept.
    LancarPrecos(h, l, {}, true, m("11"));
    EXPECT_EQ(l.margem, m("20"));
    EXPECT_EQ(l.precomin, m("12")) << "no minimum percentage";
    EXPECT_EQ(l.QtSol, m("1"));
}

struct CasoDeParcelas
{
    const char *nome;
    const char *total;
    int parcelas, intervalo;
    // One entry for each instalment, in step with dias, which counts days from the first due date
    // and not from the previous instalment.
    QList<const char *> valores;
    QList<int> dias;
};

class Parcelas : public ::testing::TestWithParam<CasoDeParcelas>
{
};

TEST_P(Parcelas, CentavosComORestoNaUltima)
{
    const CasoDeParcelas &c = GetParam();
    const QDate primeiro(2024, 4, 10);
    const QList<ParcelaDaNota> p =
        MontarParcelas(m(c.total), c.parcelas, c.intervalo, primeiro, QStringLiteral("57"), QStringLiteral("57"), {});
    // The loop indexes both lists by position, so a difference in length has to stop the test.
    ASSERT_EQ(p.size(), c.valores.size());
    Currency soma;
    for (qsizetype i = 0; i < p.size(); ++i) {
        EXPECT_EQ(p.at(i).valtit, m(c.valores.at(i))) << i;
        EXPECT_EQ(p.at(i).ventit, primeiro.addDays(c.dias.at(i))) << i;
        EXPECT_EQ(p.at(i).seqtit, QStringLiteral("%1/%2").arg(i + 1).arg(c.parcelas));
        EXPECT_EQ(p.at(i).cdtit, QStringLiteral("57"));
        soma += p.at(i).valtit;
    }
    EXPECT_EQ(soma, m(c.total));
}

// 100 in three is cut to cents, and the last instalment takes what is left: 100 − 66,66 = 33,34. A
// single instalment is also the last, so it keeps 99,9999 with all its decimals.
INSTANTIATE_TEST_SUITE_P(Casos, Parcelas,
                         ::testing::Values(CasoDeParcelas{"CemEmTres", "100", 3, 30, {"33.33", "33.33", "33.34"}, {0, 30, 60}},
                                           CasoDeParcelas{"IntervaloZero", "10", 2, 0, {"5", "5"}, {0, 0}},
                                           CasoDeParcelas{"UmaSo", "99.9999", 1, 0, {"99.9999"}, {0}}),
                         [](const auto &info) { return std::string(info.param.nome); });

TEST(Parcelas, ForaDosLimitesERecusado)
{
    // The calls break one limit at a time: no instalments, too many, and a null first date. An
    // exception is expected, not an empty list.
    EXPECT_THROW(MontarParcelas(m("10"), 0, 0, QDate(2024, 1, 1), {}, {}, {}), Error);
    EXPECT_THROW(MontarParcelas(m("10"), 65, 0, QDate(2024, 1, 1), {}, {}, {}), Error);
    EXPECT_THROW(MontarParcelas(m("10"), 1, 0, QDate(), {}, {}, {}), Error);
}


TEST(Conclusao, VerificacoesNaOrdem)
{
    CabecalhoDaNota h;
    // Gives the field of the first failure, or an empty text when there is none. It holds the
    // header by reference, so each field filled below moves the check on to the next one.
    const auto falha = [&h](bool base = true, bool outras = true) {
        const auto f = VerificarConclusao(h, base, outras);
        return f ? f->campo : QString();
    };
    EXPECT_EQ(falha(), QStringLiteral("modelo")) << "the SINTEGRA data first, even with everything empty";
    h.modelo = QStringLiteral("55");
    h.serie = QStringLiteral("1");
    // Model and series are filled by now, yet the same field is named, so the field alone does not
    // tell which check failed.
    EXPECT_EQ(falha(false, true), QStringLiteral("modelo")) << "\"Base Calc\" empty";
    EXPECT_EQ(falha(), QStringLiteral("Dtche"));
    h.Dtche = QDate(2024, 3, 15);
    EXPECT_EQ(falha(), QStringLiteral("nrNFC"));
    h.nrNFC = QStringLiteral(" 12 ");
    EXPECT_EQ(falha(), QStringLiteral("CodFor"));
    h.CodFor = 7;
    EXPECT_EQ(falha(), QStringLiteral("empent"));
    h.empent = 1;
    EXPECT_EQ(falha(), QStringLiteral("prvFat"));
    // Earlier than the 15 March of Dtche, and still accepted.
    h.prvFat = QDate(2024, 3, 10);
    EXPECT_FALSE(VerificarConclusao(h, true, true));
    EXPECT_EQ(VerificarConclusao(CabecalhoDaNota(), true, true)->mensagem,
              QStringLiteral("\rÉ preciso informar as informações do sintegra!"));
}

TEST(Conclusao, PerfilDoFornecedor)
{
    CabecalhoDaNota h;
    h.totpro = m("200");
    h.TotalProSub = m("300");
    h.vICMSDeson = m("5");
    h.substrib = m("10");
    h.vlIPI = m("3");
    h.piscofins = m("1.65");
    PerfilDoFornecedor p = PerfilDaNota(h);
    // 5 / 200: the relief and the IPI are measured against the products without substitution,
    // while PercSubtrib uses the other total, 10 / 300.
    EXPECT_EQ(p.DescIcms, m("2.5"));
    EXPECT_EQ(p.PercSubtrib, m("3.33")) << "rounded to two decimals";
    EXPECT_EQ(p.PercIPI, m("1.5"));
    EXPECT_EQ(p.DescPisCof, m("1.65"));
    // Takes away the divisor of two of the percentages, which must then come out as zero.
    h.totpro = Currency();
    p = PerfilDaNota(h);
    EXPECT_EQ(p.DescIcms, Currency()) << "no products without substitution";
    EXPECT_EQ(p.PercIPI, Currency());
}

TEST(Conclusao, BasesDoIcmsDescontamOPercentualDaLinha)
{
    NotaDeEntrada n;
    LinhaDaNota a, b;
    a.codcst = QStringLiteral("000");
    a.QtSol = m("10");
    a.valcmp = m("10");
    a.DescCom = m("10");
    b.codcst = QStringLiteral("060");
    b.QtSol = m("2");
    b.valcmp = m("50");
    n.linhas << a << b;
    // The CST sends each line to its own base: 000 to vBC, 060 to vBCST. The second also depends
    // on the two states being different, as the next call shows.
    BasesDaNota bases = BasesDoIcms(n, QStringLiteral("AM"), QStringLiteral("SP"));
    EXPECT_EQ(bases.vBC, m("90")) << "100 less 10 %";
    EXPECT_EQ(bases.vBCST, m("100"));
    bases = BasesDoIcms(n, QStringLiteral("SP"), QStringLiteral("SP"));
    EXPECT_EQ(bases.vBCST, Currency()) << "the same state";
    EXPECT_EQ(ValorDosProdutos(a), m("90"));
}

} // namespace
} // namespace vx::stock
