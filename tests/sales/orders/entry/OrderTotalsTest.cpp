#include "sales/orders/entry/TabelasDePrecoDoPedido.h"
#include "sales/orders/entry/TotaisDoPedido.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::sales::pedidos {
namespace {

Decimal d(const char *texto) { return *LerNumeroDigitado(QString::fromUtf8(texto)); }
Currency r(const char *texto) { return *Currency::parse(QString::fromUtf8(texto)); }

ItemDoPedido &linha(PedidoEmDigitacao &p, const char *quantidade, const char *preco)
{
    ItemDoPedido &i = p.novoItem();
    i.cditem_iv = p.quantidade();
    i.deitem_iv = u"ITEM"_s;
    i.qtdeSol_iv = d(quantidade);
    i.precpra_iv = i.precven_iv = d(preco);
    i.precmin_iv = d(preco);
    return i;
}

// 1,5 × 10,00 + 3 × 3,333: each row cut to cents before the sum.
PedidoEmDigitacao pedidoDeExemplo()
{
    PedidoEmDigitacao p;
    linha(p, "1,5", "10");
    linha(p, "3", "3,333");
    return p;
}

TEST(TotaisDoPedido, CadaLinhaCortadaNosCentavosAntesDaSoma)
{
    PedidoEmDigitacao p = pedidoDeExemplo();
    EXPECT_EQ(p.item(1).Total(), r("9,99"));
    CalcularTotais(p, {});
    EXPECT_EQ(p.cabecalho().totpro_V, r("24,99"));
    EXPECT_EQ(p.cabecalho()._TotalGeral, r("24,99"));
}

// A company with representatives: the substitution base ("+ ST") over the
// rows with a substitution rate, at table price less the row's discount,
// raised by the rate; its ICMS the company's internal rate over that base
// less the customer's over the own base. Without representatives, or
// without any row of a substitution rate, both stay at zero.
TEST(TotaisDoPedido, BaseDaSubstituicaoDosRepresentantes)
{
    struct Caso
    {
        const char *nome;
        bool representante, suframa, semTaxa;
        const char *basesu, *icmssu;
    };
    // Rows: 2 × 10,00 at 40 % with a 10 % discount, 1 × 5,00 at 50 %, and
    // 3 × 1,00 without a substitution rate. Own base 18 + 5 = 23; the
    // substitution base 18 × 1,4 + 5 × 1,5 = 32,70; with SUFRAMA the group's
    // rate 2 is taken off each net amount: 16 × 1,4 + 3 × 1,5 = 26,90.
    const Caso casos[] = {
        {"representative", true, false, false, "32,70", "3,13"},   // 18 % of 32,70 − 12 % of 23
        {"with SUFRAMA", true, true, false, "26,90", "2,08"},      // 18 % of 26,90 − 12 % of 23
        {"no representatives", false, false, false, "0", "0"},
        {"no row with a rate", true, false, true, "0", "0"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        PedidoEmDigitacao p;
        ItemDoPedido &a = linha(p, "2", "10");
        a.perdes_iv = d("10");
        a.precpra_iv = d("9");
        a.persubstrib = k.semTaxa ? Decimal() : d("40");
        a.aliqicms = d("2");
        ItemDoPedido &b = linha(p, "1", "5");
        b.persubstrib = k.semTaxa ? Decimal() : d("50");
        b.aliqicms = d("2");
        linha(p, "3", "1");
        CondicoesDosTotais c;
        c.representante = k.representante;
        c.suframa = k.suframa;
        c.aliqintempp = d("18");
        c.aliqintcli = d("12");
        CalcularTotais(p, c);
        EXPECT_EQ(p.cabecalho().basesu, r(k.basesu));
        EXPECT_EQ(p.cabecalho().icmssu, r(k.icmssu));
    }
}

TEST(PedidoEmDigitacao, UmaLinhaRemovidaLevaSuasMateriasPrimasEAsOutrasSeguemSuasLinhas)
{
    PedidoEmDigitacao p;
    linha(p, "1", "10");
    linha(p, "1", "10");
    linha(p, "1", "10");
    p.materiasPrimas() << MateriaPrimaDaLinha{1, 118, u"A"_s, d("2"), d("1"), 1}
                       << MateriaPrimaDaLinha{1, 119, u"B"_s, d("1"), d("1"), 3};
    p.remover(0);
    ASSERT_EQ(p.quantidade(), 2);
    EXPECT_EQ(p.item(0).item, 1);
    EXPECT_EQ(p.item(1).item, 2);
    ASSERT_EQ(p.materiasPrimas().size(), 1);
    EXPECT_EQ(p.materiasPrimasDoItem(2).value(0).cditem, 119) << "the third row's, now the second";
    // A new row never takes a number a row already has.
    EXPECT_EQ(p.novoItem().item, 3);
}

TEST(TotaisDoPedido, DescontoGeralNosItensBaixaCadaPrecoERefazOsTotais)
{
    PedidoEmDigitacao p;
    linha(p, "1", "10");
    linha(p, "2", "5,55");
    linha(p, "3", "0,99");
    p.cabecalho().pdesc_v = d("5");
    for (const char *ruim : {"abc", "-1", "100,5", ""}) {
        SCOPED_TRACE(ruim);
        EXPECT_EQ(DescontoGeralNosItens(p, QString::fromUtf8(ruim)), u"Percentual do desconto inválido!!!"_s);
        EXPECT_EQ(p.item(1).precpra_iv, d("5,55")) << "a refused text changes nothing";
    }
    EXPECT_TRUE(DescontoGeralNosItens(p, u"10"_s).isEmpty());
    EXPECT_EQ(p.item(0).precpra_iv, d("9"));
    EXPECT_EQ(p.item(1).precpra_iv, d("4,995"));
    EXPECT_EQ(p.item(2).precpra_iv, d("0,891"));
    // 9,00 + 9,99 + 2,67 (2,673 cut), 5 % off cut to cents.
    EXPECT_EQ(p.cabecalho().totpro_V, r("21,66"));
    EXPECT_EQ(p.cabecalho().vdesc_v, r("1,08"));
    EXPECT_EQ(p.cabecalho()._TotalGeral, r("20,58"));
}

TEST(TotaisDoPedido, DezPorCentoDaOMesmoTotalEmTodaParte)
{
    // The discount value is kept in cents: 2,49 shown, 22,50 left, whether
    // the totals pass or the percentage field computed it.
    PedidoEmDigitacao p = pedidoDeExemplo();
    CalcularTotais(p, {});
    DescontosDoPedido descontos;
    descontos.entrarPercentual(u"0,00"_s);
    const ResultadoDoDesconto saida = descontos.sairPercentual(p, u"10"_s, Decimal(), false);
    EXPECT_TRUE(saida.mensagem.isEmpty());
    EXPECT_EQ(p.cabecalho().vdesc_v, r("2,49"));
    EXPECT_EQ(p.cabecalho()._TotalGeral, r("22,50"));
    CalcularTotais(p, {});
    EXPECT_EQ(p.cabecalho().vdesc_v, r("2,49"));
    EXPECT_EQ(p.cabecalho()._TotalGeral, r("22,50"));
}

TEST(TotaisDoPedido, ValorDigitadoDaOPercentualEOPercentualNaoOMuda)
{
    PedidoEmDigitacao p;
    linha(p, "1", "25");
    CalcularTotais(p, {});
    DescontosDoPedido descontos;
    descontos.entrarValor(u"0,00"_s);
    descontos.sairValor(p, u"2,50"_s);
    EXPECT_EQ(p.cabecalho().pdesc_v, d("10"));
    EXPECT_EQ(p.cabecalho().vdesc_v, r("2,50"));
    // Leaving the percentage as it now shows keeps the value typed.
    descontos.entrarPercentual(u"10"_s);
    descontos.sairPercentual(p, u"10"_s, Decimal(), false);
    EXPECT_EQ(p.cabecalho().vdesc_v, r("2,50"));
    EXPECT_EQ(p.cabecalho()._TotalGeral, r("22,50"));
}

// A value typed gives a percentage with more places than it shows (2,50
// of 24,99 is 10,004001600…%); the passes that work the value out of it
// again, the totals pass and the percentage's exit, give back the value
// typed, not a cent less from the last places of the percentage.
TEST(TotaisDoPedido, ValorDigitadoSobreviveAosTotaisRefeitos)
{
    PedidoEmDigitacao p = pedidoDeExemplo();
    CalcularTotais(p, {});
    DescontosDoPedido descontos;
    descontos.entrarValor(u"0,00"_s);
    descontos.sairValor(p, u"2,50"_s);
    ASSERT_EQ(p.cabecalho().vdesc_v, r("2,50"));
    ASSERT_EQ(p.cabecalho()._TotalGeral, r("22,49"));
    CalcularTotais(p, {});
    EXPECT_EQ(p.cabecalho().vdesc_v, r("2,50"));
    EXPECT_EQ(p.cabecalho()._TotalGeral, r("22,49"));
    // Typed again as the percentage it now is, the same value.
    DescontosDoPedido outra;
    outra.entrarPercentual(u"0"_s);
    p.cabecalho().vdesc_v = Currency();
    outra.sairPercentual(p, p.cabecalho().pdesc_v.toPlainString().replace(u'.', u','), Decimal(), false);
    EXPECT_EQ(p.cabecalho().vdesc_v, r("2,50"));
}

TEST(TotaisDoPedido, PercentualPertoDoValorMostradoNaoOMuda)
{
    PedidoEmDigitacao p;
    linha(p, "1", "100");
    CalcularTotais(p, {});
    DescontosDoPedido descontos;
    descontos.entrarValor(u"0,00"_s);
    descontos.sairValor(p, u"10,01"_s);
    descontos.entrarPercentual(u"0"_s);
    descontos.sairPercentual(p, u"10"_s, Decimal(), false);
    EXPECT_EQ(p.cabecalho().vdesc_v, r("10,01"));
    descontos.entrarPercentual(u"10"_s);
    descontos.sairPercentual(p, u"11"_s, Decimal(), false);
    EXPECT_EQ(p.cabecalho().vdesc_v, r("11,00"));
}

struct CasoDeDesconto
{
    const char *nome;
    const char *texto;
    const char *limite;
    bool administrador;
    const char *mensagem;
};

class SaidaDoPercentual : public ::testing::TestWithParam<CasoDeDesconto>
{
};

TEST_P(SaidaDoPercentual, AvisaORecusado)
{
    const CasoDeDesconto &k = GetParam();
    PedidoEmDigitacao p = pedidoDeExemplo();
    CalcularTotais(p, {});
    DescontosDoPedido descontos;
    descontos.entrarPercentual(u"0,00"_s);
    const ResultadoDoDesconto saida =
        descontos.sairPercentual(p, QString::fromUtf8(k.texto), d(k.limite), k.administrador);
    EXPECT_EQ(saida.mensagem, QString::fromUtf8(k.mensagem));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, SaidaDoPercentual,
    ::testing::Values(CasoDeDesconto{"texto_invalido", "1x", "0", false, "Percentual do desconto inválido!!!"},
                      CasoDeDesconto{"acima_do_limite", "15", "10", false, "Desconto não autorizado!"},
                      CasoDeDesconto{"administrador_passa", "15", "10", true, ""},
                      CasoDeDesconto{"sem_limite", "15", "0", false, ""},
                      CasoDeDesconto{"no_limite", "10", "10", false, ""}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(Deducoes, ImpostoSobreOTotalMenosODesconto)
{
    PedidoEmDigitacao p;
    linha(p, "1", "100");
    CalcularTotais(p, {});
    DescontosDoPedido descontos;
    descontos.entrarValor(u"0,00"_s);
    descontos.sairValor(p, u"10"_s);
    DeducaoPorPercentual(p, Imposto::ICMS, d("12"));
    EXPECT_EQ(p.cabecalho().descicms_v, r("10,80"));
    EXPECT_EQ(p.cabecalho()._TotalGeral, r("79,20"));
    DeducaoPorValor(p, Imposto::PIS, r("9"));
    EXPECT_EQ(p.cabecalho().pdescpis_v, d("10"));
    EXPECT_EQ(p.cabecalho()._TotalGeral, r("70,20"));
    // Another totals pass keeps both deductions.
    CalcularTotais(p, {});
    EXPECT_EQ(p.cabecalho().descicms_v, r("10,80"));
    EXPECT_EQ(p.cabecalho().descpis_v, r("9,00"));
}

TEST(Deducoes, ValorSobreBaseZeroEZeroPorCento)
{
    PedidoEmDigitacao p;
    linha(p, "1", "0");
    CalcularTotais(p, {});
    DeducaoPorValor(p, Imposto::IPI, r("5"));
    EXPECT_EQ(p.cabecalho().pdescipi_v, Decimal());
}

TEST(Deducoes, SaidaDoCampoDigitadoEmBrancoEFoco)
{
    PedidoEmDigitacao p;
    linha(p, "1", "100");
    CalcularTotais(p, {});
    EXPECT_FALSE(SairDaDeducao(p, Imposto::ICMS, true, u"12"_s));
    EXPECT_EQ(p.cabecalho().descicms_v, r("12,00"));
    EXPECT_FALSE(SairDaDeducao(p, Imposto::ICMS, true, u"  "_s)) << "a blank field changes nothing";
    EXPECT_EQ(p.cabecalho().descicms_v, r("12,00"));
    EXPECT_FALSE(SairDaDeducao(p, Imposto::ICMS, false, u"abc"_s)) << "no number is zero";
    EXPECT_EQ(p.cabecalho().descicms_v, Currency());
    EXPECT_FALSE(SairDaDeducao(p, Imposto::COFINS, true, u"3"_s));
    EXPECT_TRUE(SairDaDeducao(p, Imposto::COFINS, false, u"3"_s)) << "the panel's last field leads to the discount";
    EXPECT_EQ(p.cabecalho().desccofins_v, r("3,00"));
}

TEST(TotaisDoPedido, MateriaPrimaSomaNosProdutosENaoNosTotaisDeTrabalho)
{
    PedidoEmDigitacao p;
    linha(p, "1", "10");
    ItemDoPedido &mp = linha(p, "2", "5");
    mp.MatPrima = u"S"_s;
    const TotaisDeTrabalho t = CalcularTotais(p, {});
    EXPECT_EQ(p.cabecalho().totpro_V, r("20"));
    EXPECT_EQ(t.TotalPreco, d("10"));
    EXPECT_EQ(t.TotalPraticado, d("10"));
    EXPECT_EQ(t.totalMin, d("10"));
}

TEST(TotaisDoPedido, PrecoPromocionalContaSemODescontoDaLinha)
{
    PedidoEmDigitacao p;
    ItemDoPedido &i = linha(p, "2", "8");
    i.precopromo = d("8");
    i.precven_iv = d("10");
    i.perdes_iv = d("50");
    const TotaisDeTrabalho t = CalcularTotais(p, {});
    EXPECT_EQ(t.TotalPraticado, d("16"));
    EXPECT_TRUE(t.TravaBTPrecoDif);
}

TEST(TotaisDoPedido, VoltarAoPrecoNormalPoupaOsItensComComplemento)
{
    PedidoEmDigitacao p;
    ItemDoPedido &a = linha(p, "1", "10");
    a.precpra_iv = d("7");
    ItemDoPedido &b = linha(p, "1", "10");
    b.precpra_iv = d("6");
    b.pedcomplSN = u"S"_s;
    p.cabecalho().pdesc_v = d("5");
    VoltarAoPrecoNormal(p, {});
    EXPECT_EQ(p.item(0).precpra_iv, d("10"));
    EXPECT_EQ(p.item(1).precpra_iv, d("6"));
    EXPECT_EQ(p.cabecalho().vdesc_v, Currency());
    EXPECT_EQ(p.cabecalho()._TotalGeral, r("16"));
}

// Every working total of the pass, on rows whose values differ wherever a
// total reads them: a row discounted below its table price, one sold at its
// promotional price (below its minimum and its wholesale price, with a
// commission of its own at the minimum) and a raw material, which counts in
// the products total, the weight and the commissions only. The wholesale
// case takes the wholesale price for the list and minimum totals.
TEST(TotaisDoPedido, TotaisDeTrabalhoDeCadaLinha)
{
    struct Caso
    {
        const char *nome;
        bool atacado;
        const char *TotalPreco, *totalMin, *DescMaxPermitido, *DescConcedido;
    };
    const Caso casos[] = {
        // List 2 × 10 + 3 × 5; minimum 2 × 7 + 3 × 4 (the promotion under 4,5).
        {"varejo", false, "35", "26", "9", "8,21"},
        // List 2 × 8 + 3 × 4,2; minimum 2 × 8 + 3 × 4 (the promotion under 4,2).
        {"atacado", true, "28,6", "28", "0,6", "1,81"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        PedidoEmDigitacao p;
        ItemDoPedido &a = linha(p, "2", "10");
        a.precpra_iv = d("9");
        a.perdes_iv = d("10");
        a.precmin_iv = d("7");
        a.precoatac = d("8");
        a.QtdeAte_iv = d("1,5");
        a.comgru_iv = d("2");
        a.comgru2_iv = d("3");
        a.embitem_iv = d("3,5");
        ItemDoPedido &b = linha(p, "3", "5");
        b.precpra_iv = b.precopromo = d("4");
        b.precmin_iv = d("4,5");
        b.precoatac = d("4,2");
        b.QtdeAte_iv = d("0,25");
        b.comgru_iv = d("1");
        b.embitem_iv = d("5");
        b.PComPrcMin = d("6");
        ItemDoPedido &c = linha(p, "1", "100");
        c.MatPrima = u"S"_s;
        c.precpra_iv = d("50");
        c.precmin_iv = d("40");
        c.precoatac = d("30");
        c.QtdeAte_iv = d("2");
        c.comgru_iv = c.comgru2_iv = c.embitem_iv = d("10");
        // Its own rate at the minimum does not apply: sold above it.
        c.PComPrcMin = d("20");
        p.cabecalho().pdesc_v = d("5");
        CondicoesDosTotais condicoes;
        condicoes.atacado = k.atacado;
        const TotaisDeTrabalho t = CalcularTotais(p, condicoes);
        EXPECT_EQ(t.subtotal, r("80"));
        EXPECT_EQ(p.cabecalho().totpro_V, r("80"));
        EXPECT_EQ(p.cabecalho().vdesc_v, r("4"));
        EXPECT_EQ(p.cabecalho()._TotalGeral, r("76"));
        EXPECT_EQ(t.pesovol, d("5,75"));
        EXPECT_EQ(t.TotalPreco, d(k.TotalPreco));
        // 2 × 9 less 10 %, and the promotional price without the row's discount.
        EXPECT_EQ(t.TotalPraticado, d("28,2"));
        EXPECT_EQ(t.totalMin, d(k.totalMin));
        // 2 × 8 less 10 %, 3 × 4,2 (the promotion is not above it).
        EXPECT_EQ(t.totalatac, d("27"));
        EXPECT_EQ(t.DescMaxPermitido, d(k.DescMaxPermitido));
        EXPECT_EQ(t.DescConcedido, d(k.DescConcedido));
        // Over 18, 12 and 50: the group's, the line's, and the item's rate
        // (the second row at its minimum takes its own 6 %).
        EXPECT_EQ(t.comven_g, d("5,48"));
        EXPECT_EQ(t.comven_l, d("5,54"));
        EXPECT_EQ(t.comven_i, d("6,35"));
        EXPECT_TRUE(t.TravaBTPrecoDif);
    }
    // No row below its table price: the price button is not held.
    PedidoEmDigitacao p;
    linha(p, "1", "10");
    EXPECT_FALSE(CalcularTotais(p, {}).TravaBTPrecoDif);
}

TEST(TotaisDoPedido, PedidoSemLinhasTotalZero)
{
    PedidoEmDigitacao p;
    p.cabecalho().totpro_V = r("5");
    CalcularTotais(p, {});
    EXPECT_EQ(p.cabecalho()._TotalGeral, Currency());
}

TEST(ModalidadeDePagamento, DescontoNumTipoQueRecusaAvisa)
{
    CabecalhoDoPedido c;
    EXPECT_TRUE(ChecaDescontoPorModalidade(c, true, false).isEmpty());
    c.vdesc_v = r("1");
    EXPECT_EQ(ChecaDescontoPorModalidade(c, true, false), u"Desconto não autorizado para esta modalidade de pagamento!"_s);
    EXPECT_TRUE(ChecaDescontoPorModalidade(c, true, true).isEmpty());
    EXPECT_TRUE(ChecaDescontoPorModalidade(c, false, false).isEmpty());
}

struct CasoDeTabelaNoPedido
{
    const char *nome;
    const char *taxa;
    const char *tipo;
    const char *tabela;
    const char *cobrado;
};

class TabelaNoPedido : public ::testing::TestWithParam<CasoDeTabelaNoPedido>
{
};

TEST_P(TabelaNoPedido, ReprecaCadaLinha)
{
    const CasoDeTabelaNoPedido &k = GetParam();
    PedidoEmDigitacao p;
    linha(p, "1", "50");
    const LeitorDePrecos precos = [](const ItemDoPedido &) { return PrecosDeTabela{d("40"), d("50")}; };
    AplicarTabelaDePreco(p, d(k.taxa), QString::fromLatin1(k.tipo), false, false, precos, {}, {});
    EXPECT_EQ(p.item(0).precven_iv, d(k.tabela));
    EXPECT_EQ(p.item(0).precpra_iv, d(k.cobrado));
    EXPECT_EQ(p.cabecalho().totpro_V, *Currency::parse(QString::fromLatin1(k.cobrado)));
}

INSTANTIATE_TEST_SUITE_P(Casos, TabelaNoPedido,
                         ::testing::Values(CasoDeTabelaNoPedido{"acrescimo", "10", "A", "55", "55"},
                                           CasoDeTabelaNoPedido{"desconto", "10", "D", "45", "45"},
                                           CasoDeTabelaNoPedido{"sem_tabela", "0", "X", "50", "50"}),
                         [](const auto &info) { return std::string(info.param.nome); });

TEST(TabelaNoPedido, AcrescimoDaLinhaSobreviveEOMinimoSegura)
{
    PedidoEmDigitacao p;
    ItemDoPedido &i = linha(p, "1", "50");
    i.precpra_iv = d("52");
    i.oldprecopig = i.precopig = d("2");
    const LeitorDePrecos precos = [](const ItemDoPedido &) { return PrecosDeTabela{d("48"), d("50")}; };
    AplicarTabelaDePreco(p, d("10"), u"D"_s, false, false, precos, {}, {});
    // The minimum under the table (43,20) is below the table price (45,00);
    // the increment is scaled by the table too.
    EXPECT_EQ(p.item(0).precven_iv, d("45"));
    EXPECT_EQ(p.item(0).precpra_iv, d("46,8"));
}

struct CasoDaLinhaComposta
{
    const char *nome;
    const char *taxa;
    const char *tipo;
    bool manterPrecos;
    bool abaixoDoMinimo;
    const char *comum;      // the ordinary row's table and charged price
    const char *materia1;   // the raw materials' prices
    const char *materia2;
    const char *composta;   // the composite row's table and charged price
    const char *minimo;     // the composite row's minimum
};

class LinhaComposta : public ::testing::TestWithParam<CasoDaLinhaComposta>
{
};

// An order of an ordinary row and a composite one: only the composite row
// takes its prices from its raw materials, each re-priced by the table.
TEST_P(LinhaComposta, PrecificadaPelasMateriasPrimas)
{
    const CasoDaLinhaComposta &k = GetParam();
    PedidoEmDigitacao p;
    linha(p, "1", "50");
    ItemDoPedido &composta = linha(p, "2", "30");
    composta.precopig = composta.oldprecopig = d("2");
    // Raw materials 101 (list 10, minimum 8) and 102 (list 4, minimum 3,8)
    // of the second row, per unit of it.
    for (const auto &[codigo, qtde] : {std::pair{101, "2"}, std::pair{102, "0,5"}})
        p.materiasPrimas() << MateriaPrimaDaLinha{1, codigo, u"MP"_s, d(qtde), d("1"), composta.item};
    // A raw material of another row is not this row's.
    p.materiasPrimas() << MateriaPrimaDaLinha{1, 101, u"MP"_s, d("1"), d("1"), 9};
    const LeitorDePrecos precos = [](const ItemDoPedido &i) {
        return i.cditem_iv == 1 ? PrecosDeTabela{d("40"), d("50")} : PrecosDeTabela{d("20"), d("30")};
    };
    const LeitorDeMateriasPrimas materias = [](const MateriaPrimaDaLinha &m) {
        return m.cditem == 101 ? PrecosDaMateriaPrima{d("10"), d("8"), d("6"), d("9"), d("7")}
                               : PrecosDaMateriaPrima{d("4"), d("3,8"), d("3"), d("4"), d("0")};
    };
    AplicarTabelaDePreco(p, d(k.taxa), QString::fromLatin1(k.tipo), k.manterPrecos, k.abaixoDoMinimo, precos, materias,
                         {});
    EXPECT_EQ(p.item(0).precven_iv, d(k.comum));
    EXPECT_EQ(p.item(0).precpra_iv, d(k.comum));
    EXPECT_EQ(p.materiasPrimas().at(0).preco, d(k.materia1));
    EXPECT_EQ(p.materiasPrimas().at(1).preco, d(k.materia2));
    EXPECT_EQ(p.materiasPrimas().at(2).preco, d("1"));
    const ItemDoPedido &c = p.item(1);
    EXPECT_EQ(c.precven_iv, d(k.composta));
    EXPECT_EQ(c.precpra_iv, d(k.composta));
    EXPECT_EQ(c.precmin_iv, d(k.minimo));
    EXPECT_EQ(c.precopig, Decimal());
    EXPECT_EQ(c.precopromo, d("14"));
    EXPECT_EQ(c.custo_iv, d("13,5"));
    EXPECT_EQ(c.precoatac, d("20"));
    EXPECT_EQ(p.cabecalho().totpro_V, r(k.comum) + ParaMoeda(d("2") * d(k.composta)).truncated(2));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, LinhaComposta,
    ::testing::Values(
        // 2 x 11 + 0,5 x 4,4; the minimum from the register's: 2 x 8 + 0,5 x 3,8.
        CasoDaLinhaComposta{"acrescimo", "10", "A", false, false, "55", "11", "4,4", "24,2", "17,9"},
        // 4 x 0,9 = 3,6 is below the minimum 3,8: raised to it.
        CasoDaLinhaComposta{"desconto_segura_o_minimo", "10", "D", false, false, "45", "9", "3,8", "19,9", "17,9"},
        CasoDaLinhaComposta{"desconto_abaixo_do_minimo_com_direito", "10", "D", false, true, "45", "9", "3,6",
                            "19,8", "17,9"},
        // An import that keeps its prices keeps the raw materials' list prices too.
        CasoDaLinhaComposta{"importacao_mantem_os_precos", "10", "A", true, false, "50", "10", "4", "22", "17,9"}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(LinhaComposta, MateriaPrimaForaDoCadastroFicaComSeuPreco)
{
    PedidoEmDigitacao p;
    ItemDoPedido &composta = linha(p, "1", "30");
    p.materiasPrimas() << MateriaPrimaDaLinha{1, 101, u"MP"_s, d("2"), d("1"), composta.item}
                       << MateriaPrimaDaLinha{1, 999, u"SUMIU"_s, d("1"), d("3"), composta.item};
    const LeitorDePrecos precos = [](const ItemDoPedido &) { return PrecosDeTabela{d("20"), d("30")}; };
    const LeitorDeMateriasPrimas materias = [](const MateriaPrimaDaLinha &m) -> std::optional<PrecosDaMateriaPrima> {
        if (m.cditem != 101)
            return std::nullopt;
        return PrecosDaMateriaPrima{d("10"), d("8"), d("6"), d("9"), d("7")};
    };
    AplicarTabelaDePreco(p, d("10"), u"A"_s, false, false, precos, materias, {});
    EXPECT_EQ(p.materiasPrimas().at(1).preco, d("3"));
    EXPECT_EQ(p.item(0).precpra_iv, d("25"));
    EXPECT_EQ(p.item(0).precmin_iv, d("16"));
}

struct CasoDaTabelaDoCliente {
    const char *nome;
    const char *preco;
    const char *taxa;
    const char *tipo;
    const char *cobrado;
};

class TabelaDoCliente : public ::testing::TestWithParam<CasoDaTabelaDoCliente>
{
};

// Re-pricing at the customer load keeps four decimals, the factor rounded
// too, and leaves the totals as they were.
TEST_P(TabelaDoCliente, NaCargaDoClienteOsTotaisFicam)
{
    const CasoDaTabelaDoCliente &k = GetParam();
    PedidoEmDigitacao p;
    linha(p, "2", "50");
    CalcularTotais(p, {});
    const Decimal preco = d(k.preco);
    const LeitorDePrecos precos = [preco](const ItemDoPedido &) { return PrecosDeTabela{d("40"), preco}; };
    ReprecarComTabelaDoCliente(p, d(k.taxa), QString::fromLatin1(k.tipo), precos);
    EXPECT_EQ(p.item(0).precpra_iv, d(k.cobrado));
    EXPECT_EQ(p.item(0).precven_iv, preco);
    EXPECT_EQ(p.item(0).precmin_iv, d("40"));
    EXPECT_EQ(p.cabecalho().totpro_V, r("100"));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, TabelaDoCliente,
    ::testing::Values(CasoDaTabelaDoCliente{"acrescimo", "50", "10", "A", "55"},
                      CasoDaTabelaDoCliente{"desconto", "50", "10", "D", "45"},
                      CasoDaTabelaDoCliente{"outro_tipo_acrescenta", "50", "10", "X", "55"},
                      // 1 + 12,3456/100 = 1,123456 is taken as 1,1235.
                      CasoDaTabelaDoCliente{"fator_em_quatro_casas", "10", "12,3456", "A", "11,235"},
                      // 0,3333 x 1,1235 = 0,37446255 keeps four decimals.
                      CasoDaTabelaDoCliente{"preco_em_quatro_casas", "0,3333", "12,3456", "A", "0,3745"}),
    [](const auto &info) { return std::string(info.param.nome); });

} // namespace
} // namespace vx::sales::pedidos
