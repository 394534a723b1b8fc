/*
 * Each case builds rows and header fields on the rules object that regras() hands out, calls the
 * calculation under test, then compares rows and header with amounts worked out by hand. Data runs
 * both ways: CalcularTotaisDaNota adds the rows up into r.cab, and RatearDescontoNosItens spreads
 * the header's discounts back over the rows. Header inputs such as vldes are therefore set after
 * the first totals call and before the apportionment. Assigning {} to r.cab does not touch
 * r.estado, so cases that depend on a flag there set it themselves. Row values are written with a
 * decimal point, money() amounts with a comma.
 */
#include "tests/fiscal/nfe/emissao/NotaFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// The rows total 30,01, so a discount of 1,00 gives 0,33 to each 10,00 row and leaves 1,00 − 0,66
// = 0,34 for the last. With the ICMS discount of 0,60 included, 1,60 splits into 0,53, 0,53 and
// 0,54. The last row takes the remainder, not its own rounded share, so no cent is lost or
// created.
TEST_P(NotaTest, RateioDoDescontoNosItens)
{
    struct Caso
    {
        const char *nome;
        bool abater;
        const char *descontoICMS;
        const char *esperados[3];
        const char *totalDaNota;
    } casos[] = {
        {"a ultima linha fecha o desconto comercial", false, "0", {"0,33", "0,33", "0,34"}, "29,01"},
        {"abatendo da BC a ultima linha fecha o total rateado", true, "0,60", {"0,53", "0,53", "0,54"}, "28,41"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        auto &r = regras();
        r.itens = {linha(u"1"_s, u"10.00"_s, u"18"_s), linha(u"1"_s, u"10.00"_s, u"18"_s),
                   linha(u"1"_s, u"10.01"_s, u"18"_s)};
        r.cab = {};
        r.CalcularTotaisDaNota();
        ASSERT_EQ(r.cab.vlpro, money("30,01"));
        // Set only now because the shares are proportional to vlpro, which the totals call above
        // has just filled.
        r.cab.vldes = money("1,00");
        r.cab.vlDescICMS = money(c.descontoICMS);
        r.estado.abaterBC = c.abater;
        r.RatearDescontoNosItens();
        Currency soma;
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(r.itens[k].vDesc, money(c.esperados[k])) << "linha " << k;
            EXPECT_FALSE(r.itens[k].vDesc.isNegative());
            soma += r.itens[k].vDesc;
        }
        // Exact equality is the point: rounding three shares independently could miss the header's
        // discount by a cent.
        EXPECT_EQ(soma, money("1,00") + money(c.descontoICMS));
        EXPECT_EQ(r.cab.vlnf, money(c.totalDaNota));
        // Bases follow the net rows: 10,00 − 0,33 at 18 %.
        EXPECT_EQ(r.itens[0].base, money("10,00") - money(c.esperados[0]));
    }
}

// A row whose share comes to nothing keeps the discount it had: no
// discount to apportion, or no products to apportion it over (nothing is
// divided by zero and no row is given a share).
TEST_P(NotaTest, RateioSemParteMantemODescontoDaLinha)
{
    const struct
    {
        const char *regra, *desconto;
        bool semProdutos;
    } casos[] = {
        {"no discount", "0", false},
        {"no products", "1,00", true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        auto &r = regras();
        r.itens = {linha(u"1"_s, u"10.00"_s, u"18"_s), linha(u"1"_s, u"20.00"_s, u"18"_s)};
        r.cab = {};
        r.CalcularTotaisDaNota();
        // Given after the totals call, so the rows' bases do not yet reflect these discounts when
        // the apportionment starts.
        r.itens[0].vDesc = money("0,50");
        r.itens[1].vDesc = money("0,70");
        if (c.semProdutos)
            r.cab.vlpro = {};
        r.cab.vldes = money(c.desconto);
        r.RatearDescontoNosItens();
        EXPECT_EQ(r.itens[0].vDesc, money("0,50"));
        EXPECT_EQ(r.itens[1].vDesc, money("0,70"));
        // The pass still recalculates the base when it assigns no share: 10,00 less the kept 0,50.
        EXPECT_EQ(r.itens[0].base, money("9,50"));
    }
}

// The rate each row keeps from the apportionment is the one the next totals
// refresh nets the rows by, so it is taken over the rows' values as the pass
// leaves them: a customer sold at cost changes the prices in the same pass,
// and a rate over the header's total from before would put the header's base
// and ICMS above the rows'.
TEST_P(NotaTest, TaxaDoRateioSobreOsValoresDasLinhas)
{
    // At cost, two rows of 5,00 make 10,00, so a discount of 1,00 is 10 %; over the earlier 20,00
    // it would be 5 % and each base 4,75. In the other case 10 + 5 + 2,50 + 2,50 = 20,00 over
    // 250,00 is 8 %, leaving 184,00 and 46,00, and the ICMS is 33,12 + 5,52 = 38,64.
    const struct
    {
        const char *caso;
        bool aoCusto, abater;
        const char *precos[2], *picms[2], *taxa, *bases[2], *baseDaNota, *icmsDaNota, *totalDaNota;
    } casos[] = {
        {"a customer sold at cost", true, false, {"10.00", "10.00"}, {"18", "18"}, "10,00", {"4,50", "4,50"}, "9,00",
         "1,62", "9,00"},
        {"the three tax discounts taken off the base", false, true, {"200.00", "50.00"}, {"18", "12"}, "8,00",
         {"184,00", "46,00"}, "230,00", "38,64", "230,00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        auto &r = regras();
        r.cliente.SetVenderPrecoCusto(c.aoCusto ? u"S"_s : u"N"_s);
        r.itens.clear();
        for (int k = 0; k < 2; ++k) {
            r.itens.push_back(linha(u"1"_s, QString::fromLatin1(c.precos[k]), QString::fromLatin1(c.picms[k])));
            r.itens.back().custo = money("5,00");
        }
        r.cab = {};
        r.CalcularTotaisDaNota();
        r.cab.vldes = c.aoCusto ? money("1,00") : money("10,00");
        if (c.abater) {
            r.cab.vlDescICMS = money("5,00");
            r.cab.vlDescPIS = money("2,50");
            r.cab.vlDescCOFINS = money("2,50");
        }
        r.estado.abaterBC = c.abater;
        r.RatearDescontoNosItens();
        // The second refresh is what uses the perdesc stored on the rows; without it the test
        // would not show that rate and header agree.
        r.CalcularTotaisDaNota();
        for (int k = 0; k < 2; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(r.itens[k].perdesc, money(c.taxa));
            EXPECT_EQ(r.itens[k].base, money(c.bases[k]));
        }
        EXPECT_EQ(r.cab.base, money(c.baseDaNota)) << "the header's base as the rows'";
        EXPECT_EQ(r.cab.icms, money(c.icmsDaNota));
        EXPECT_EQ(r.cab.vlnf, money(c.totalDaNota));
    }
}

// The percentage is taken on the products net of the commercial discount: 10 × 100 − 100,00 =
// 900,00, so 9,00 and 1 % correspond. Within the same state there is no conversion: the field just
// left keeps its value and the other one is zero.
TEST_P(NotaTest, DescontoDoImpostoPorEstado)
{
    struct Caso
    {
        const char *nome, *uf;
        bool peloValor;
        const char *valorEsperado, *percentualEsperado;
    } casos[] = {
        {"outro estado: do valor ao percentual", "MG", true, "9,00", "1"},
        {"mesmo estado: o valor fica, o percentual zera", "SP", true, "9,00", "0"},
        {"outro estado: do percentual ao valor truncado", "MG", false, "9,00", "1"},
        {"mesmo estado: o percentual zera o valor", "SP", false, "0", "1"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The customer's state selects the rule, so the customer is in place before either exit
        // handler runs.
        usarCliente(inserirCliente(QString::fromLatin1(c.uf)));
        auto &r = regras();
        r.itens = {linha(u"10"_s, u"100"_s, u"12"_s)};
        r.cab = {};
        r.CalcularTotaisDaNota();
        r.cab.vldes = money("100,00");
        if (c.peloValor) {
            r.cab.vlDescICMS = money("9,00");
            r.SairDoValorDoDesconto(nfe::TributoDescontado::ICMS);
        } else {
            r.cab.percDescICMS = money("1");
            r.SairDoPercentualDoDesconto(nfe::TributoDescontado::ICMS);
        }
        EXPECT_EQ(r.cab.vlDescICMS, money(c.valorEsperado));
        EXPECT_EQ(r.cab.percDescICMS, money(c.percentualEsperado));
    }
}

// Only the rows that already carry IPI share a typed value. They are worth 150,00, so 16,50 gives
// 16,50 / 150 = 11 % on both, while the 30,00 row stays at zero. A difference of exactly 1,00,
// here downwards, still leaves the rates alone.
TEST_P(NotaTest, IPIDigitadoRedistribuiAsAliquotas)
{
    struct Caso
    {
        const char *nome, *novo, *aliquota;
    } casos[] = {
        {"diferenca de 0,80 nao muda nada", "15,80", "10"},
        {"diferenca de 1,50 redistribui", "16,50", "11"},
        {"diferenca de 1,00 exata nao muda", "14,00", "10"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        auto &r = regras();
        r.itens = {linha(u"1"_s, u"100"_s), linha(u"1"_s, u"50"_s), linha(u"1"_s, u"30"_s)};
        r.itens[0].aliqIPI = money("10");
        r.itens[1].aliqIPI = money("10");
        r.cab = {};
        r.RecalcularItens(true);
        ASSERT_EQ(r.cab.vlipi, money("15,00"));
        // Entry has to come while vlipi still holds the calculated 15,00; the typed amount
        // replaces it before the exit call.
        r.EntrarNoIPI();
        r.cab.vlipi = money(c.novo);
        r.SairDoIPI();
        EXPECT_EQ(r.itens[0].aliqIPI, money(c.aliquota));
        EXPECT_EQ(r.itens[1].aliqIPI, money(c.aliquota));
        EXPECT_TRUE(r.itens[2].aliqIPI.isZero());
    }
}

TEST_P(NotaTest, FreteFOBEntraNoTotalDaNota)
{
    struct Caso
    {
        const char *frete, *total;
    } casos[] = {{"FOB", "110,00"}, {"CIF", "100,00"}, {"", "100,00"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.frete);
        auto &r = regras();
        r.itens = {linha(u"1"_s, u"100"_s)};
        r.cab = {};
        r.cab.tpfre = QString::fromLatin1(c.frete);
        r.cab.vlfre = money("10,00");
        r.CalcularTotaisDaNota();
        EXPECT_EQ(r.cab.catotalNota, money(c.total));
    }
}

// The header's total from every field it reads, each with a value of its
// own, cut (never rounded) to the cent; the freight the item bases take.
TEST_P(NotaTest, TotalDaNotaDeCadaCampoDoCabecalho)
{
    // The first case is 1000,0099 − 19 − (11 + 13 + 17) + 37 + 23 + 29 + 31 = 1060,0099, cut to
    // 1060,00 where rounding would give 1060,01. In the fourth case the freight still enters the
    // total of 79,00, although the bases receive none.
    struct Caso
    {
        const char *regra, *frete, *vlpro, *vldes, *vlfre, *freteAntes, *total, *freteDepois;
        bool carregando;
    } casos[] = {
        {"FOB adds the freight and gives it to the bases", "FOB", "1000,0099", "19", "37", "5", "1060,00", "37"},
        {"CIF leaves the freight out and the bases' freight as it was", "CIF", "1000,0099", "19", "37", "5",
         "1023,00", "5"},
        {"FOB without freight gives the bases none", "FOB", "1000,0099", "19", "0", "5", "1023,00", "0"},
        {"FOB with nothing left after the discount gives the bases none", "FOB", "19", "19", "37", "5", "79,00",
         "0"},
        {"while an invoice loads the stored total stands", "FOB", "1000,0099", "19", "37", "5", "777,77", "37",
         true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        auto &r = regras();
        r.cab = {};
        r.cab.tpfre = QString::fromLatin1(c.frete);
        r.cab.vlpro = money(c.vlpro);
        r.cab.vldes = money(c.vldes);
        r.cab.vlfre = money(c.vlfre);
        r.cab.vlDescICMS = money("11");
        r.cab.vlDescPIS = money("13");
        r.cab.vlDescCOFINS = money("17");
        r.cab.icmssu = money("23");
        r.cab.vlipi = money("29");
        r.cab.vldesp = money("31");
        // The insurance value is not part of the expected totals.
        r.cab.vlseg = money("41");
        r.cab.vlnf = money("777,77");
        // A starting value unlike the header's freight tells "left as it was" (5) apart from
        // "copied" (37) and "cleared" (0).
        r.estado.vlfrete = money(c.freteAntes);
        r.estado.carregandoANota = c.carregando;
        r.CalcularCamposDoCabecalho();
        // Lowered again because the flag sits in estado, which resetting the header does not
        // clear.
        r.estado.carregandoANota = false;
        EXPECT_EQ(r.cab.catotalNota, money(c.total));
        EXPECT_EQ(r.estado.vlfrete, money(c.freteDepois));
        EXPECT_EQ(r.cab.vldescPisCofins, money("30"));
    }
}

TEST_P(NotaTest, TotalDigitadoSobreviveAsMudancasDosItens)
{
    auto &r = regras();
    r.itens = {linha(u"1"_s, u"100"_s)};
    r.CalcularTotaisDaNota();
    r.cab.catotalNota = money("95,00");
    // This flag is what protects the 95,00: the products still rise to 150,00 with the new row,
    // but the typed total is not recalculated.
    r.estado.totalDigitado = true;
    r.itens.push_back(linha(u"1"_s, u"50"_s));
    r.CalcularTotaisDaNota();
    EXPECT_EQ(r.cab.vlpro, money("150,00"));
    EXPECT_EQ(r.cab.catotalNota, money("95,00"));
}

TEST_P(NotaTest, CabecalhoIgualASomaDasLinhas)
{
    auto &r = regras();
    // No totals call follows the inclusions, so the header checked below is the one incluirItem
    // leaves behind.
    incluirItem(1);
    incluirItem(1);
    incluirItem(2);
    incluirItem(3);
    Currency produtos, peso;
    for (const auto &it : r.itens) {
        produtos += it.totpro;
        peso += it.peso;
    }
    EXPECT_EQ(r.cab.vlpro, produtos);
    EXPECT_EQ(r.cab.vlpro, money("260,00"));
    EXPECT_EQ(r.cab.peso, money("7"));
    // 18 + 18 on the full rows, 29,1667 × 12 % on the reduced one.
    EXPECT_EQ(r.cab.icms, money("39,50"));
    EXPECT_EQ(r.cab.vlnf, money("260,00"));
    EXPECT_EQ(r.cab.catotalNota, money("260,00"));
}

TEST_P(NotaTest, TotaisNegativosAparecemComoZero)
{
    auto &r = regras();
    r.itens = {linha(u"1"_s, u"10"_s, u"18"_s)};
    // A 150 % discount takes the 10,00 row to −5,00, which would mean an ICMS of −0,90; the header
    // must show zero for both.
    r.itens[0].perdesc = money("150");
    r.CalcularTotaisDaNota();
    EXPECT_TRUE(r.cab.base.isZero());
    EXPECT_TRUE(r.cab.icms.isZero());
}

} // namespace
} // namespace vx::test
