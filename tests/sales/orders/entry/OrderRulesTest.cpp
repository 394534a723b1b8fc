/*
 * Exercises the rules that set the quantity, price, balance, pending amount and unit of an order
 * row, along with the parsing of typed numbers and item codes. Most tests fill an ItemDoPedido, a
 * CondicoesDeVenda and sometimes a PrecosDoProduto, call a rule that changes the row in place, and
 * compare the fields left behind. Where a rule may ask for a release, LiberacaoDeTeste gives a
 * fixed answer and records the request, so a test can check both the outcome and whether anyone
 * was asked. Numbers are written as a Brazilian user types them and go through d(). Because the
 * rules overwrite their input, a test that calls a second rule on the same row first restores the
 * fields the first one changed.
 */
#include "sales/orders/entry/ConsultaDeItensDoPedido.h"
#include "sales/orders/entry/RegrasDePrecoDoPedido.h"
#include "sales/orders/entry/TabelasDePrecoDoPedido.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::sales::pedidos {
namespace {

// Goes through the same parser that the first test checks, so a fault there shows up across the
// suite. The result is dereferenced without a check: the text must be a number the parser accepts,
// with a comma for decimals, as in "2,5".
Decimal d(const char *texto) { return *LerNumeroDigitado(QString::fromUtf8(texto)); }

// The release dialog as a test answers it, keeping what it was asked.
class LiberacaoDeTeste final : public ILiberacaoDoItem
{
public:
    explicit LiberacaoDeTeste(bool libera) : m_libera(libera) {}
    bool liberar(const PedidoDeLiberacaoDoItem &p) override
    {
        // Recorded before the answer is returned, so a refused request counts just like a granted
        // one, and an empty list proves that the rule never asked.
        pedidos << p;
        return m_libera;
    }
    // Requests in the order they were made; index 0 is the first, and may be read only once the
    // list is known not to be empty.
    QList<PedidoDeLiberacaoDoItem> pedidos;

private:
    bool m_libera;
};

TEST(NumerosDigitados, LeOFormatoBrasileiroERecusaOResto)
{
    // The expected value is put together without the parser under test: Decimal::parse takes a
    // dot, while the typed text uses a dot for thousands and a comma for decimals.
    EXPECT_EQ(d("1.234,5"), Decimal::fromInt(1234) + Decimal::parse(u"0.5").value());
    EXPECT_EQ(d("3"), Decimal::fromInt(3));
    EXPECT_EQ(d(",5"), *Decimal::parse(u"0.5"));
    EXPECT_FALSE(LerNumeroDigitado(u"1,2,3"_s));
    EXPECT_FALSE(LerNumeroDigitado(u"abc"_s));
    EXPECT_FALSE(LerNumeroDigitado(u""_s));
    // Amounts show two places, so the final 1 of ,891 goes. Rounding and cutting both give ,89
    // here, so this line does not tell them apart.
    EXPECT_EQ(FormatarNumero(d("1234567,891")), u"1.234.567,89"_s);
    // Quantities, unlike amounts, lose their trailing zeros: 2 shows no decimals and 2,50 shows as
    // 2,5.
    EXPECT_EQ(FormatarQuantidade(d("2")), u"2"_s);
    EXPECT_EQ(FormatarQuantidade(d("2,50")), u"2,5"_s);
}

struct CasoDeEmbalagem
{
    // Becomes the suffix of the test's name, so it may hold only letters, digits and underscores
    // and must be unique within its suite. The same goes for the other case tables.
    const char *nome;
    const char *quantidade;
    const char *embalagem;
    const char *vendMultEmb;
    const char *autoriza;
    const char *esperada;
    // What NumSerie must hold afterwards; the rule writes the package count there as well as
    // changing the quantity.
    const char *nota;
};

class Embalagens : public ::testing::TestWithParam<CasoDeEmbalagem>
{
};

TEST_P(Embalagens, ArredondaParaCimaEmPacotesInteiros)
{
    const CasoDeEmbalagem &c = GetParam();
    ItemDoPedido i;
    i.qtdeSol_iv = d(c.quantidade);
    i.qtdemb = d(c.embalagem);
    i.VendMultEmb = QString::fromLatin1(c.vendMultEmb);
    i.AutVendAbxQteEmb = QString::fromLatin1(c.autoriza);
    // Works on the row in place: 13 in packages of 12 needs 2 packages, so the quantity becomes 24
    // and the note tells of 2.
    ArredondarParaEmbalagens(i);
    EXPECT_EQ(i.qtdeSol_iv, d(c.esperada));
    EXPECT_EQ(i.NumSerie, QString::fromUtf8(c.nota));
}

// Rounding takes place where VendMultEmb is S, AutVendAbxQteEmb is N and the package size is not
// zero; in the other cases 13 stays 13. An exact multiple such as 24 keeps its quantity but still
// gets the note, and half a unit in packages of 6 takes a whole package, 6.
INSTANTIATE_TEST_SUITE_P(
    Casos, Embalagens,
    ::testing::Values(CasoDeEmbalagem{"treze_em_doze_vira_vinte_e_quatro", "13", "12", "S", "N", "24", "2 Embalagens"},
                      CasoDeEmbalagem{"vinte_e_quatro_fica", "24", "12", "S", "N", "24", "2 Embalagens"},
                      CasoDeEmbalagem{"autorizado_abaixo_nao_arredonda", "13", "12", "S", "S", "13", ""},
                      CasoDeEmbalagem{"item_sem_embalagem_obrigatoria", "13", "12", "N", "N", "13", ""},
                      CasoDeEmbalagem{"embalagem_zero_nao_divide", "13", "0", "S", "N", "13", ""},
                      CasoDeEmbalagem{"fracao_de_pacote", "0,5", "6", "S", "N", "6", "1 Embalagens"}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(LimitesDeSaldo, ItemQueNaoPodeFicarNegativoBaixaAoSaldoOuSai)
{
    CondicoesDeVenda c;
    // Refuses whatever it is asked, but the last check of this test expects no request at all:
    // without pedsenger the balance is enforced with no dialog.
    LiberacaoDeTeste nunca(false);
    ItemDoPedido i;
    i.Status_iv = u"N"_s;
    i.qtdeSol_iv = d("8");
    i.saldogeral = d("5");
    ResultadoDoSaldo r = AplicarLimitesDeSaldo(i, c, nunca);
    EXPECT_EQ(i.qtdeSol_iv, d("5"));
    EXPECT_FALSE(r.removerLinha);
    // The message carries the balance the row was lowered to, 5, not the 8 that was typed.
    EXPECT_EQ(r.mensagem, Mensagens::AbaixoDoSaldo + u"5"_s);

    // The previous call lowered the quantity to 5, so the typed 8 has to be put back before the
    // next balance is tried.
    i.qtdeSol_iv = d("8");
    i.saldogeral = Decimal();
    r = AplicarLimitesDeSaldo(i, c, nunca);
    // With nothing left to sell, the rule reports through its result that the row should go;
    // taking it out of the order is left to the caller.
    EXPECT_TRUE(r.removerLinha);

    // An item that may go negative keeps what was typed.
    i.Status_iv = u"S"_s;
    i.qtdeSol_iv = d("8");
    EXPECT_FALSE(AplicarLimitesDeSaldo(i, c, nunca).removerLinha);
    EXPECT_EQ(i.qtdeSol_iv, d("8"));
    // The same object served the three calls above, so this covers the capped, the removed and the
    // negative-allowed row together.
    EXPECT_TRUE(nunca.pedidos.isEmpty());
}

TEST(LimitesDeSaldo, SaldoDaLojaPedeLiberacaoEARecusaZera)
{
    CondicoesDeVenda c;
    c.pedsenger = true;
    ItemDoPedido i;
    i.Status_iv = u"N"_s;
    i.qtdeSol_iv = d("4");
    // The general balance covers the 4 asked for, which leaves the store's balance as the only
    // limit that can act.
    i.saldogeral = d("10");
    i.saldolocal = d("-2");
    LiberacaoDeTeste recusa(false);
    AplicarLimitesDeSaldo(i, c, recusa);
    // Stops the test here if the count is wrong, since the lines below index the list.
    ASSERT_EQ(recusa.pedidos.size(), 1);
    EXPECT_EQ(recusa.pedidos[0].modo, 3);
    // A negative store balance: the whole quantity is the shortfall.
    EXPECT_EQ(recusa.pedidos[0].figura, u"4,00"_s);
    // A refusal leaves what the store can supply, which is nothing when its balance is below zero.
    EXPECT_EQ(i.qtdeSol_iv, Decimal());

    i.qtdeSol_iv = d("4");
    i.saldolocal = d("1");
    LiberacaoDeTeste libera(true);
    AplicarLimitesDeSaldo(i, c, libera);
    // Only the part the store lacks is shown: 4 asked less 1 in store is 3. Once released, the row
    // keeps its full 4.
    EXPECT_EQ(libera.pedidos[0].figura, u"3,00"_s);
    EXPECT_EQ(i.qtdeSol_iv, d("4"));
}

struct CasoDoPiso
{
    const char *nome;
    bool atacado;
    const char *quantidade;
    const char *preco;
    // "0" stands for no promotion: those cases expect the ordinary floor, not a price of zero.
    const char *promocao;
    const char *esperado;
};

class PisoNaSaida : public ::testing::TestWithParam<CasoDoPiso>
{
};

TEST_P(PisoNaSaida, PrecoAbaixoDoMinimoSobeAoPiso)
{
    const CasoDoPiso &k = GetParam();
    CondicoesDeVenda c;
    // The three wholesale conditions are switched together, so these cases do not show what
    // happens when just one or two of them hold.
    c.empresaAtacadista = c.clienteAtacado = c.direitoAtacado = k.atacado;
    ItemDoPedido i;
    i.qtdeSol_iv = d(k.quantidade);
    // Package, minimum and wholesale price are the same for all cases; a case varies only the
    // quantity, the typed price, the promotion and the wholesale flags.
    i.qtdemb = d("12");
    i.precmin_iv = d("8");
    i.precoatac = d("7");
    i.precopromo = d(k.promocao);
    i.precpra_iv = d(k.preco);
    AplicarPisoNaSaidaDoPreco(i, c);
    EXPECT_EQ(i.precpra_iv, d(k.esperado));
}

// In retail the floor is the minimum 8, or a promotion below it: 5 rises to 8, or to 6,5. In
// wholesale one full package of 12 brings the floor to 7, or to a promotion of 6. With 3 units,
// less than a package, a wholesale price of 5 stays although it is under the minimum.
INSTANTIATE_TEST_SUITE_P(
    Casos, PisoNaSaida,
    ::testing::Values(CasoDoPiso{"varejo_sobe_ao_minimo", false, "1", "5", "0", "8"},
                      CasoDoPiso{"promocao_abaixo_do_minimo_e_o_piso", false, "1", "5", "6,5", "6,5"},
                      CasoDoPiso{"acima_do_minimo_fica", false, "1", "9", "0", "9"},
                      CasoDoPiso{"atacado_de_um_pacote_ganha_o_preco_de_atacado", true, "12", "5", "0", "7"},
                      CasoDoPiso{"atacado_com_promocao_ate_o_atacado", true, "12", "5", "6", "6"},
                      CasoDoPiso{"atacado_abaixo_de_um_pacote_fica", true, "3", "5", "0", "5"}),
    [](const auto &info) { return std::string(info.param.nome); });

// A plain test beside the parameterized suite of the same name: it does not use that fixture and
// is not run once per case.
TEST(PisoNaSaida, QuemPodeVenderAbaixoDoMinimoFica)
{
    CondicoesDeVenda c;
    c.abaixoDoMinimo = true;
    ItemDoPedido i;
    i.precmin_iv = d("8");
    i.precpra_iv = d("5");
    AplicarPisoNaSaidaDoPreco(i, c);
    EXPECT_EQ(i.precpra_iv, d("5"));
}

TEST(FatorDeUnidade, ConverteSoAParteCarregadaEVoltaAoUm)
{
    ItemDoPedido i;
    i.precpra_iv = d("11");
    i.precven_iv = d("10");
    i.precmin_iv = d("8");
    i.precoatac = d("7");
    // Precomin is a different field from precmin_iv. Here it caps the converted wholesale price: 7
    // × 12 would be 84, and 50 is what remains.
    i.Precomin = d("50");
    i.custo_iv = d("5");
    i.precpra_ivoriginal = d("10");
    i.precven_ivoriginal = d("10");
    i.precmin_ivOriginal = d("8");
    i.precoatacoriginal = d("7");
    i.custo_ivoriginal = d("5");
    AplicarFatorDeUnidade(i, d("12"), u"CX"_s, u"UN"_s, u"12"_s);
    // The factor applies to the loaded price, not to what was added to it: 10 × 12 = 120, plus the
    // raise of 1, gives 121. Multiplying the charged 11 would give 132.
    EXPECT_EQ(i.precpra_iv, d("121"));
    EXPECT_EQ(i.precven_iv, d("120"));
    // The wholesale price never above the registered minimum.
    EXPECT_EQ(i.precoatac, d("50"));
    EXPECT_EQ(i.NumSerie, u"CX COM 12 UN"_s);
    EXPECT_EQ(i.Fator, d("12"));
    // Back at factor 1 only Fator is checked; the way back for prices and notes has its own suite,
    // VoltaAUnidadeDoItem.
    AplicarFatorDeUnidade(i, d("1"), u"UN"_s, u"UN"_s, u"1,00"_s);
    EXPECT_EQ(i.Fator, d("1"));
}

struct CasoDaRegra
{
    const char *nome;
    bool abaixo;
    bool atacado;
    bool praCima;
    const char *promocao;
    const char *quantidade;
    const char *preco;
    const char *esperado;
};

class RegraDePrecoNaGravacao : public ::testing::TestWithParam<CasoDaRegra>
{
};

TEST_P(RegraDePrecoNaGravacao, DecideOPrecoAManter)
{
    const CasoDaRegra &k = GetParam();
    CondicoesDeVenda c;
    c.abaixoDoMinimo = k.abaixo;
    c.empresaAtacadista = c.clienteAtacado = c.direitoAtacado = k.atacado;
    c.alterarPrecosPraCima = k.praCima;
    PrecosDoProduto p;
    // The fixed figures behind the cases: list price 10, minimum 8, wholesale 7,5 and a package of
    // 12.
    p.preco = d("10");
    p.precomin = d("8");
    p.precoatac = d("7,5");
    p.qtembitem = d("12");
    p.menorPromocao = d(k.promocao);
    // This rule returns the price to keep instead of writing it to a row, so a caller has to store
    // the result.
    EXPECT_EQ(AplicarRegraDePrecoDoItem(p, c, d(k.quantidade), d(k.preco)), d(k.esperado));
}

// A typed 6 rises to the minimum 8, stays with the right to sell below it, falls to a promotion of
// 5, or rises to 7,5 for a full wholesale package. With 2 units the wholesale customer goes to the
// minimum 8, whereas AplicarPisoNaSaidaDoPreco leaves such a price alone. With
// alterarPrecosPraCima even 9, above the minimum, goes back to the list price 10.
INSTANTIATE_TEST_SUITE_P(
    Casos, RegraDePrecoNaGravacao,
    ::testing::Values(CasoDaRegra{"abaixo_do_minimo_volta_ao_minimo", false, false, false, "0", "1", "6", "8"},
                      CasoDaRegra{"direito_abaixo_do_minimo_mantem", true, false, false, "0", "1", "6", "6"},
                      CasoDaRegra{"promocao_menor_que_o_preco_vale", false, false, false, "5", "1", "6", "5"},
                      CasoDaRegra{"atacado_sobe_ao_preco_de_atacado", false, true, false, "0", "12", "6", "7,5"},
                      CasoDaRegra{"atacado_abaixo_de_um_pacote_vai_ao_minimo", false, true, false, "0", "2", "6", "8"},
                      CasoDaRegra{"pra_cima_volta_ao_preco", false, false, true, "0", "1", "9", "10"},
                      CasoDaRegra{"acima_do_minimo_sem_direito_fica", false, false, false, "0", "1", "9", "9"}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(PrecoMinimoComLiberacao, PedeLiberacaoComAsFigurasERespeitaAResposta)
{
    CondicoesDeVenda c;
    PrecosDoProduto p;
    p.preco = d("10");
    p.precomin = d("8");
    ItemDoPedido i;
    i.qtdeSol_iv = d("1");
    i.precpra_iv = d("7");
    LiberacaoDeTeste recusa(false);
    EXPECT_FALSE(VerificarPrecoMinimoComLiberacao(p, i, c, recusa));
    ASSERT_EQ(recusa.pedidos.size(), 1);
    // Mode 0 marks the request about price; the balance requests in this file carry mode 3.
    EXPECT_EQ(recusa.pedidos[0].modo, 0);
    // The first figure is the discount the minimum allows, 10 − 8 = 2 or 20 % of the list price.
    // The second is the discount being asked for, 10 − 7 = 3 or 30 %.
    EXPECT_EQ(recusa.pedidos[0].figura, u"R$ 2,00 => 20,00 %"_s);
    EXPECT_EQ(recusa.pedidos[0].figura2, u"R$ 3,00 => 30,00 %"_s);
    LiberacaoDeTeste libera(true);
    EXPECT_TRUE(VerificarPrecoMinimoComLiberacao(p, i, c, libera));
    // A price exactly at the minimum passes without a request, so the refusing dialog makes no
    // difference.
    i.precpra_iv = d("8");
    LiberacaoDeTeste nenhuma(false);
    EXPECT_TRUE(VerificarPrecoMinimoComLiberacao(p, i, c, nenhuma));
    EXPECT_TRUE(nenhuma.pedidos.isEmpty());
}

TEST(RegrasAntesDeGravar, AvaliacaoRecusadaVoltaAoPisoEMarcaOMinimoAutorizado)
{
    CondicoesDeVenda c;
    c.avaliarDescontoNoItem = true;
    c.empresaAtacadista = true;
    PrecosDoProduto p;
    p.preco = d("10");
    p.precomin = d("8");
    ItemDoPedido i;
    i.qtdeSol_iv = d("1");
    // Ample stock keeps the balance rules out of the way, so the result comes from the price rule
    // alone.
    i.saldogeral = d("100");
    i.precven_iv = d("10");
    i.precmin_iv = d("8");
    i.precpra_iv = d("6");
    LiberacaoDeTeste recusa(false);
    RegrasAntesDeGravar(i, p, c, recusa);
    // The refusal does not drop the row or keep the typed 6; the price goes up to the minimum.
    EXPECT_EQ(i.precpra_iv, d("8"));
    EXPECT_EQ(i._PrcMinAut, d("8"));
}

TEST(RegrasAntesDeGravar, ItemSemNegativoNuncaPassaDoSaldoEmPacotes)
{
    CondicoesDeVenda c;
    LiberacaoDeTeste nunca(false);
    PrecosDoProduto p;
    // List, minimum and charged prices are equal, so no price rule has anything to correct and
    // only the quantity can change.
    p.preco = p.precomin = d("1");
    ItemDoPedido i;
    i.precpra_iv = i.precven_iv = d("1");
    i.Status_iv = u"N"_s;
    i.VendMultEmb = u"S"_s;
    i.qtdemb = d("12");
    i.qtdeSol_iv = d("48");
    i.saldogeral = d("30");
    RegrasAntesDeGravar(i, p, c, nunca);
    // The balance cuts 48 to 30, and then only whole packages that fit are kept: 2 × 12 = 24.
    // Rounding up, as ArredondarParaEmbalagens does on its own, would give 36 and pass the
    // balance.
    EXPECT_EQ(i.qtdeSol_iv, d("24"));
    EXPECT_EQ(i.NumSerie, u"2 Embalagens"_s);
}

// A service holds no stock: beyond its balance it asks no release, keeps
// its quantity and leaves nothing pending for a store to supply; a product
// that may go negative, on the same balance, still asks and still leaves
// its shortfall pending.
TEST(RegrasAntesDeGravar, UmServicoNaoPedeLiberacaoDeSaldoNemFicaPendente)
{
    CondicoesDeVenda c;
    c.pedsenger = true;
    PrecosDoProduto p;
    p.preco = p.precomin = d("150");
    // Both passes use the same figures and differ only in the servico flag, so any difference in
    // outcome comes from that flag.
    for (const bool servico : {true, false}) {
        SCOPED_TRACE(servico ? "service" : "product that may go negative");
        ItemDoPedido i;
        i.servico = servico;
        i.precpra_iv = i.precven_iv = d("150");
        i.Status_iv = u"S"_s;
        i.qtdeSol_iv = d("2");
        i.saldogeral = d("-1");
        i.saldolocal = d("-1");
        // One recorder serves both rules of a pass, so the count checked below is the total: a
        // product asks once in all, not once per rule.
        LiberacaoDeTeste recusa(false);
        EXPECT_FALSE(AplicarLimitesDeSaldo(i, c, recusa).removerLinha);
        RegrasAntesDeGravar(i, p, c, recusa);
        CalcularPendente(i);
        EXPECT_EQ(recusa.pedidos.size(), servico ? 0 : 1);
        EXPECT_EQ(i.qtdeSol_iv, servico ? d("2") : Decimal());
        // The refusal left the product at zero, so the 2 are restored to work out a pending amount
        // on a real quantity.
        i.qtdeSol_iv = d("2");
        CalcularPendente(i);
        // A negative store balance adds to what is missing: 2 − (−1) = 3.
        EXPECT_EQ(i.qtdepend, servico ? Decimal() : d("3"));
    }
}

struct CasoDoCodigo
{
    const char *nome;
    const char *digitado;
    bool mod2;
    int digitos;
    FormaDoCodigo forma;
    // Candidate item codes; their order counts in the comparison. The list is empty both for a bar
    // code and for a text that names no item, so the form has to be read first.
    QList<int> codigos;
    const char *qtde;
};

class InterpretacaoDoCodigo : public ::testing::TestWithParam<CasoDoCodigo>
{
};

TEST_P(InterpretacaoDoCodigo, SabeOQueProcurar)
{
    const CasoDoCodigo &k = GetParam();
    const CodigoInterpretado c = InterpretarCodigo(QString::fromLatin1(k.digitado), k.mod2, k.digitos);
    EXPECT_EQ(c.forma, k.forma);
    EXPECT_EQ(c.codigos, k.codigos);
    EXPECT_EQ(c.qtde, QString::fromLatin1(k.qtde));
}

// A typed code loses outer blanks and leading zeros, so " 0012 " is 12. In the first scale layout
// 2 000123 01250 8 gives item 123 and quantity 01,250. In the second, 2012300250000 reads as 0123
// or 012300: both codes are returned, and the configured length, 4 or 6, decides which comes
// first. That layout yields no quantity here.
INSTANTIATE_TEST_SUITE_P(
    Casos, InterpretacaoDoCodigo,
    ::testing::Values(CasoDoCodigo{"codigo_com_zeros", " 0012 ", false, 4, FormaDoCodigo::Codigo, {12}, "0,00"},
                      CasoDoCodigo{"codigo_com_ponto_nao_e_codigo", "12.5", false, 4, FormaDoCodigo::Nenhuma, {}, "0,00"},
                      CasoDoCodigo{"codigo_com_espaco_nao_e_codigo", "1 2", false, 4, FormaDoCodigo::Nenhuma, {}, "0,00"},
                      CasoDoCodigo{"letras_nao_procuram", "ABC", false, 4, FormaDoCodigo::Nenhuma, {}, "0,00"},
                      CasoDoCodigo{"barras", "7891000100103", false, 4, FormaDoCodigo::Barras, {}, "0,00"},
                      CasoDoCodigo{"balanca_primeiro_leiaute", "2000123012508", false, 4, FormaDoCodigo::Balanca1,
                                   {123}, "01,250"},
                      CasoDoCodigo{"balanca_segundo_leiaute_4", "2012300250000", true, 4, FormaDoCodigo::Balanca2,
                                   {123, 12300}, "0,00"},
                      CasoDoCodigo{"balanca_segundo_leiaute_6", "2012300250000", true, 6, FormaDoCodigo::Balanca2,
                                   {12300, 123}, "0,00"}),
    [](const auto &info) { return std::string(info.param.nome); });

struct CasoDaTabela
{
    const char *nome;
    const char *tipo;
    const char *esperado;
};

class FatorDeTabela : public ::testing::TestWithParam<CasoDaTabela>
{
};

TEST_P(FatorDeTabela, SoAAcrescentaOResto)
{
    const CasoDaTabela &k = GetParam();
    // A rate of 10 makes a factor of 1,1 for type A and 0,9 for the others, so 50 becomes 55 or
    // 45. An unknown type such as X therefore lowers the price.
    EXPECT_EQ((d("50") * FatorDaTabela(d("10"), QString::fromLatin1(k.tipo))).rounded(2), d(k.esperado));
}

INSTANTIATE_TEST_SUITE_P(Casos, FatorDeTabela,
                         ::testing::Values(CasoDaTabela{"acrescimo", "A", "55"}, CasoDaTabela{"desconto", "D", "45"},
                                           CasoDaTabela{"outro_tipo_tira", "X", "45"},
                                           CasoDaTabela{"vazio_tira", "", "45"}),
                         [](const auto &info) { return std::string(info.param.nome); });

// A row sold in another unit: the balances count the item's own unit, so
// two boxes of 12 need 24 of them.
struct CasoNaOutraUnidade
{
    const char *nome;
    const char *negativo;
    bool pedsenger, orcamento, libera;
    const char *fator, *quantidade, *saldogeral, *saldolocal;
    const char *esperada;
    const char *mensagem; // the balance shown after AbaixoDoSaldo; nullptr: none
    const char *figura;   // the shortfall the release shows; nullptr: not asked
    bool remove;
};

class LimitesNaOutraUnidade : public ::testing::TestWithParam<CasoNaOutraUnidade>
{
};

TEST_P(LimitesNaOutraUnidade, OSaldoContaAUnidadeDoItem)
{
    const CasoNaOutraUnidade &k = GetParam();
    CondicoesDeVenda c;
    c.pedsenger = k.pedsenger;
    c.orcamento = k.orcamento;
    ItemDoPedido i;
    i.Status_iv = QString::fromLatin1(k.negativo);
    // Number of the item's own units in one sold unit; the quantity is in sold units and both
    // balances are in own units.
    i.Fator = d(k.fator);
    i.qtdeSol_iv = d(k.quantidade);
    i.saldogeral = d(k.saldogeral);
    i.saldolocal = d(k.saldolocal);
    LiberacaoDeTeste liberacao(k.libera);
    const ResultadoDoSaldo r = AplicarLimitesDeSaldoNaUnidade(i, c, liberacao);
    EXPECT_EQ(i.qtdeSol_iv, d(k.esperada));
    // Without an expected message the result must be empty, so a quantity lowered by a refused
    // release is not reported as a balance message.
    EXPECT_EQ(r.mensagem, k.mensagem ? Mensagens::AbaixoDoSaldo + QString::fromUtf8(k.mensagem) : QString());
    EXPECT_EQ(r.removerLinha, k.remove);
    ASSERT_EQ(liberacao.pedidos.size(), k.figura ? 1 : 0);
    if (k.figura) {
        EXPECT_EQ(liberacao.pedidos[0].modo, 3);
        EXPECT_EQ(liberacao.pedidos[0].figura, QString::fromUtf8(k.figura));
    }
    // The balances of the row stay in the item's unit.
    EXPECT_EQ(i.saldogeral, d(k.saldogeral));
    // The rule has to convert the balances to compare them with the quantity; leaving converted
    // figures in the row would make a second pass divide by the factor again.
    EXPECT_EQ(i.saldolocal, d(k.saldolocal));
}

// 10 units cover 10 / 12 = 0,8333 box, cut to 0,83; 0,1 unit covers less than a hundredth, so the
// row is to be removed. At factor 1 this function leaves 20 against a balance of 10 alone, so it
// does not limit such a row by itself. The shortfall shown is in boxes, and a release lifts only
// the store's limit: with 18 units in general, 2 released boxes still come down to 1,5.
INSTANTIATE_TEST_SUITE_P(
    Casos, LimitesNaOutraUnidade,
    ::testing::Values(
        // 2 × 12 = 24 of 10: what 10 covers, 0,83 box (9,96 units), to the cent down.
        CasoNaOutraUnidade{"duas_caixas_de_doze_com_dez", "N", false, false, false, "12", "2", "10", "10", "0,83",
                           "0,83", nullptr, false},
        CasoNaOutraUnidade{"duas_caixas_de_doze_com_trinta", "N", false, false, false, "12", "2", "30", "30", "2",
                           nullptr, nullptr, false},
        CasoNaOutraUnidade{"exatamente_o_saldo", "N", false, false, false, "12", "2", "24", "24", "2", nullptr,
                           nullptr, false},
        CasoNaOutraUnidade{"menos_de_uma_centesima_sai", "N", false, false, false, "12", "2", "0,1", "0,1", "0", "0",
                           nullptr, true},
        CasoNaOutraUnidade{"pode_ficar_negativo", "S", false, false, false, "12", "2", "10", "10", "2", nullptr,
                           nullptr, false},
        CasoNaOutraUnidade{"orcamento_nao_limita", "N", false, true, false, "12", "2", "10", "10", "2", nullptr,
                           nullptr, false},
        CasoNaOutraUnidade{"na_propria_unidade_nada_se_refaz", "N", false, false, false, "1", "20", "10", "10", "20",
                           nullptr, nullptr, false},
        // With pedsenger: 2 boxes against a store of 12 units (1 box): 1 short.
        CasoNaOutraUnidade{"loja_recusada_fica_no_saldo_da_loja", "N", true, false, false, "12", "2", "60", "12", "1",
                           nullptr, "1,00", false},
        CasoNaOutraUnidade{"loja_liberada_fica", "N", true, false, true, "12", "2", "60", "12", "2", nullptr, "1,00",
                           false},
        CasoNaOutraUnidade{"loja_liberada_alem_do_geral", "N", true, false, true, "12", "2", "18", "12", "1,5", "1,5",
                           "1,00", false}),
    [](const auto &info) { return std::string(info.param.nome); });

// At posting too the balance counts the item's own unit: a row of boxes of
// 12 is held as the units it writes off, and the release asks for the
// units short.
struct CasoDaGravacaoNaOutraUnidade
{
    const char *nome;
    const char *negativo;
    bool pedsenger, libera;
    const char *fator, *quantidade, *saldogeral;
    const char *esperada;
    const char *figura; // the units short the release shows; nullptr: not asked
};

class GravacaoNaOutraUnidade : public ::testing::TestWithParam<CasoDaGravacaoNaOutraUnidade>
{
};

TEST_P(GravacaoNaOutraUnidade, OSaldoContaAUnidadeDoItem)
{
    const CasoDaGravacaoNaOutraUnidade &k = GetParam();
    CondicoesDeVenda c;
    c.pedsenger = k.pedsenger;
    PrecosDoProduto p;
    p.preco = p.precomin = d("1");
    ItemDoPedido i;
    i.precpra_iv = i.precven_iv = d("12");
    i.Status_iv = QString::fromLatin1(k.negativo);
    i.Fator = d(k.fator);
    // A package of 1 has no effect on the quantity, so the balance and the factor alone decide the
    // result.
    i.qtdemb = d("1");
    i.qtdeSol_iv = d(k.quantidade);
    i.saldogeral = d(k.saldogeral);
    LiberacaoDeTeste liberacao(k.libera);
    // Runs the full set of posting rules, not just the balance, which is why the prices above are
    // set so that they need no correction.
    RegrasAntesDeGravar(i, p, c, liberacao);
    EXPECT_EQ(i.qtdeSol_iv, d(k.esperada));
    ASSERT_EQ(liberacao.pedidos.size(), k.figura ? 1 : 0);
    if (k.figura) {
        EXPECT_EQ(liberacao.pedidos[0].figura, QString::fromUtf8(k.figura));
    }
}

// The shortfall here is in units: 2 × 12 − 10 = 14, not boxes. 2,3333 at factor 3 needs 6,9999 of
// 30, so it fits and keeps its four places; the cut to hundredths applies only when the balance
// lowers a converted row. At factor 1 a balance of 10,555 is kept uncut.
INSTANTIATE_TEST_SUITE_P(
    Casos, GravacaoNaOutraUnidade,
    ::testing::Values(
        CasoDaGravacaoNaOutraUnidade{"duas_caixas_com_dez_unidades", "N", false, false, "12", "2", "10", "0,83",
                                     nullptr},
        CasoDaGravacaoNaOutraUnidade{"duas_caixas_com_trinta_unidades", "N", false, false, "12", "2", "30", "2",
                                     nullptr},
        CasoDaGravacaoNaOutraUnidade{"a_terca_parte_fica_como_digitada", "N", false, false, "3", "2,3333", "30",
                                     "2,3333", nullptr},
        CasoDaGravacaoNaOutraUnidade{"recusada_fica_no_saldo", "S", true, false, "12", "2", "10", "0,83", "14,00"},
        CasoDaGravacaoNaOutraUnidade{"liberada_fica", "S", true, true, "12", "2", "10", "2", "14,00"},
        CasoDaGravacaoNaOutraUnidade{"na_propria_unidade", "N", false, false, "1", "12", "10", "10", nullptr},
        // In its own unit the balance is kept to the last place it has.
        CasoDaGravacaoNaOutraUnidade{"na_propria_unidade_todas_as_casas", "N", false, false, "1", "12", "10,555",
                                     "10,555", nullptr}),
    [](const auto &info) { return std::string(info.param.nome); });

// What the store's balance cannot serve is asked of the other stores in the
// item's own unit, as the stock is written off: two boxes of 12 against 10
// units leave 14 units pending, not nothing.
struct CasoDoPendente
{
    const char *nome;
    // The factor, quantity and pending amount do not share a unit: quantity is in sold units,
    // while balance and pending are in the item's own.
    const char *fator, *quantidade, *saldolocal, *pendente;
};

class PendenteNaOutraUnidade : public ::testing::TestWithParam<CasoDoPendente>
{
};

TEST_P(PendenteNaOutraUnidade, ContaAUnidadeDoItem)
{
    const CasoDoPendente &k = GetParam();
    ItemDoPedido i;
    i.Fator = d(k.fator);
    i.qtdeSol_iv = d(k.quantidade);
    i.saldolocal = d(k.saldolocal);
    CalcularPendente(i);
    // Quantity times factor less the store's balance, and never below zero: 2 × 12 − 10 = 14.
    EXPECT_EQ(i.qtdepend, d(k.pendente));
    EXPECT_EQ(i.qtdeSol_iv, d(k.quantidade)) << "the row keeps its quantity in its own unit";
}

// A balance of 30 against 24 leaves 0, not −6. Half a box against −1 leaves 6 + 1 = 7. A factor of
// zero counts as 1, so 12 against 10 leaves 2 and the need is not wiped out.
INSTANTIATE_TEST_SUITE_P(
    Casos, PendenteNaOutraUnidade,
    ::testing::Values(CasoDoPendente{"duas_caixas_com_dez_unidades", "12", "2", "10", "14"},
                      CasoDoPendente{"duas_caixas_com_trinta_unidades", "12", "2", "30", "0"},
                      CasoDoPendente{"o_saldo_exato_nada_pendente", "12", "2", "24", "0"},
                      CasoDoPendente{"meia_caixa_com_saldo_negativo", "12", "0,5", "-1", "7"},
                      CasoDoPendente{"na_propria_unidade", "1", "12", "10", "2"},
                      CasoDoPendente{"fator_zero_conta_um", "0", "12", "10", "2"}),
    [](const auto &info) { return std::string(info.param.nome); });

// A row given back its own unit after a factor: each price loses the
// factor's part of its first-loaded value and keeps a change made to it;
// the unit's note goes, the package note stays.
struct CasoDaVolta
{
    const char *nome;
    const char *fator, *unidade, *numSerie;
    // The loaded price is in the item's own unit while the charged one is in the sold unit, so at
    // factor 12 an unchanged price of 10 reads 120 and 10.
    const char *preco, *original; // price charged now and first loaded
    const char *precoEsperado, *numSerieEsperada, *fatorEsperado, *unidadeEsperada;
};

class VoltaAUnidadeDoItem : public ::testing::TestWithParam<CasoDaVolta>
{
};

TEST_P(VoltaAUnidadeDoItem, DesfazOFator)
{
    const CasoDaVolta &k = GetParam();
    ItemDoPedido i;
    i.Fator = d(k.fator);
    i.unditem_iv = QString::fromLatin1(k.unidade);
    i.NumSerie = QString::fromUtf8(k.numSerie);
    i.precpra_iv = d(k.preco);
    i.precpra_ivoriginal = d(k.original);
    i.precven_iv = d(k.preco);
    i.precven_ivoriginal = d(k.original);
    // Five per unit boxed at 12, the same relation as an unchanged price. The cases at factor 1
    // carry it too, to show that nothing is converted there.
    i.custo_iv = d("60");
    i.custo_ivoriginal = d("5");
    i.Precomin = d("1000");
    // Takes out the loaded price times the factor and puts the loaded price back: 121 − 120 + 10 =
    // 11, so a raise of 1 survives. Dividing 121 by 12 would lose it.
    VoltarAUnidadeDoItem(i, u"UN"_s);
    EXPECT_EQ(i.precpra_iv, d(k.precoEsperado));
    EXPECT_EQ(i.precven_iv, d(k.precoEsperado));
    EXPECT_EQ(i.NumSerie, QString::fromUtf8(k.numSerieEsperada));
    EXPECT_EQ(i.Fator, d(k.fatorEsperado));
    EXPECT_EQ(i.unditem_iv, QString::fromLatin1(k.unidadeEsperada));
    // The cost of 5,00 boxed at 12 goes back to 5,00; at a factor of 1 it
    // had nothing converted.
    EXPECT_EQ(i.custo_iv, d(std::string(k.fator) == "12" ? "5" : "60"));

    // Converted again at the same factor, the row is as the factor left it.
    if (std::string(k.fator) == "12") {
        // The round trip must lose nothing: 11 goes back to 121, and the unit's note is added
        // again after any package note that stayed.
        AplicarFatorDeUnidade(i, d("12"), u"CX"_s, u"UN"_s, u"12"_s);
        EXPECT_EQ(i.precpra_iv, d(k.preco));
        EXPECT_EQ(i.NumSerie, QString::fromUtf8(k.numSerie));
    }
}

// A row can be in another unit at factor 1: its note and unit are then reset though its price does
// not move. When the row is already in its own unit, the package note has to survive untouched.
INSTANTIATE_TEST_SUITE_P(
    Casos, VoltaAUnidadeDoItem,
    ::testing::Values(
        CasoDaVolta{"caixa_de_doze", "12", "CX", "CX COM 12 UN", "120", "10", "10", "", "1", "UN"},
        // 10,00 raised by 1,00 and then boxed at 12: 121,00 goes back to 11,00.
        CasoDaVolta{"o_aumento_fica", "12", "CX", "CX COM 12 UN", "121", "10", "11", "", "1", "UN"},
        CasoDaVolta{"a_nota_de_embalagens_fica", "12", "CX", "2 Embalagens CX COM 12 UN", "120", "10", "10",
                    "2 Embalagens", "1", "UN"},
        CasoDaVolta{"outra_unidade_de_fator_um", "1", "PC", "PC COM 1,00 UN", "10", "10", "10", "", "1", "UN"},
        CasoDaVolta{"na_propria_unidade_nada_muda", "1", "UN", "2 Embalagens", "11", "10", "11", "2 Embalagens",
                    "1", "UN"}),
    [](const auto &info) { return std::string(info.param.nome); });

} // namespace
} // namespace vx::sales::pedidos
