/*
 * Checks the counter's rules in memory, without a database: price choice, picture scaling,
 * delivery address, sale totals, typed entries, scale labels, payment steps and line costing. Most
 * tests run a table of cases, each under a trace with its name, and compare exact currency values.
 * VendaDoPdv is the shared state: items, discounts and cancellations change its totals, and
 * PagamentoDoPdv reads those totals and writes its payment lines back into the same sale. The
 * cashier's answers come from a scripted implementation of the dialogs, so they have to be set
 * before the step that asks for them. The costing tests close the file and work on plain values,
 * apart from the discount shares, which are again taken from a sale.
 */
#include "core/util/Error.h"
#include "sales/counter/EntradaDoPdv.h"
#include "sales/counter/GravacaoDoPdv.h"
#include "sales/counter/PagamentoDoPdv.h"
#include "sales/counter/RegraDePreco.h"
#include "sales/counter/VendaDoPdv.h"
#include "tests/support/DinheiroDeTeste.h"

#include <gtest/gtest.h>

#include <deque>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::sales;

// The base price is chosen first, and the promotion then replaces it if it is strictly lower. With
// 12 units, a package of 12 and both sides wholesale the base is 9,00, so 8,50 wins and 9,00
// changes nothing; with 11 units the base is 10,00. A promotion or wholesale price of 0 means that
// there is none.
TEST(CounterPriceRuleTest, PromotionWholesaleAndRetailAsTheRuleChooses)
{
    struct Caso
    {
        const char *nome;
        bool empresa, cliente;
        const char *quantidade, *promo, *atacado;
        // When the wholesale command is visible, the cashier's choice decides; a full package
        // alone no longer gives the wholesale price.
        bool visivel, escolhido;
        const char *esperado;
    } casos[] = {
        {"wholesale: a lower promotion wins", true, true, "12", "8,50", "9,00", false, false, "8,50"},
        {"wholesale: an equal promotion keeps the wholesale price", true, true, "12", "9,00", "9,00", false, false, "9,00"},
        {"short of a package: retail, a lower promotion wins", true, true, "11", "8,50", "9,00", false, false, "8,50"},
        {"short of a package: an equal promotion keeps retail", true, true, "11", "10,00", "9,00", false, false, "10,00"},
        {"no wholesale price: retail rule", true, true, "12", "0", "0", false, false, "10,00"},
        {"no wholesale price: a lower promotion", true, true, "12", "9,99", "0", false, false, "9,99"},
        {"command shown and not chosen: retail", true, true, "12", "0", "9,00", true, false, "10,00"},
        {"command shown and chosen: wholesale", true, true, "12", "0", "9,00", true, true, "9,00"},
        {"retail customer: retail", true, false, "12", "0", "9,00", false, false, "10,00"},
        {"retail company: retail", false, true, "12", "0", "9,00", false, false, "10,00"},
        {"a promotion above the price is ignored", false, false, "1", "11,00", "0", false, false, "10,00"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        DadosDoPreco d;
        d.preco = Dinheiro("10,00");
        d.precoatac = Dinheiro(k.atacado);
        d.Precopromo = Dinheiro(k.promo);
        // Units in a package, the quantity from which the wholesale price applies.
        d.qtembitem = Dinheiro("12");
        d.empresaAtacadista = k.empresa;
        d.clienteAtacado = k.cliente;
        d.quantidade = Dinheiro(k.quantidade);
        d.comandoAtacadoVisivel = k.visivel;
        d.PrecoAtacado = k.escolhido;
        EXPECT_EQ(EncontraPrecoPDV(d), Dinheiro(k.esperado));
    }
}

// The size follows the exact ratio and not the rounded percentage: 800 x 1280 / 1420 is 721,1 and
// 600 x 1280 / 1420 is 540,8, hence 721 x 541. Scaling by the rounded 90 % would give 720 x 540.
TEST(CounterPriceRuleTest, WidthVariantsScaleByTheExactRule)
{
    struct Caso
    {
        const char *nome;
        int largura, altura;
        // Empty marks a screen that this rule leaves alone; the project width and size of such a
        // case are not compared.
        std::optional<int> percentual;
        int projeto;
        QSize novo;
    } casos[] = {
        {"1280 x 800: 90.14 % rounds to 90", 1280, 800, 90, 1420, QSize(721, 541)},
        {"1280 x 1024 is not rescaled by width", 1280, 1024, std::nullopt, 0, {}},
        {"1366 x 768 is not rescaled by width", 1366, 768, std::nullopt, 0, {}},
        {"1024 wide: 75.29 %", 1024, 768, 75, 1360, QSize(602, 452)},
        {"1440 wide: exactly 90 %", 1440, 900, 90, 1600, QSize(720, 540)},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        const auto e = EscalaPorLargura(QSize(k.largura, k.altura), QSize(800, 600));
        ASSERT_EQ(e.has_value(), k.percentual.has_value());
        // Both sides are empty here, and the comparisons below would dereference nothing.
        if (!e)
            continue;
        EXPECT_EQ(e->percentual, *k.percentual);
        EXPECT_EQ(e->larguraDeProjeto, k.projeto);
        EXPECT_EQ(e->tamanho, k.novo);
    }
    // Halves go to the even neighbour.
    EXPECT_EQ(DivideArredondandoParaPar(5, 2), 2);
    // 3,5 goes up to 4 while 2,5 goes down to 2, and -2,5 goes to -2 in the same way.
    EXPECT_EQ(DivideArredondandoParaPar(7, 2), 4);
    EXPECT_EQ(DivideArredondandoParaPar(-5, 2), -2);
}

// The minimum price defaults to 0, so lines built without it add nothing to TOTNF_V.
ProdutoDaLinha produto(int codigo, const char *minimo = "0")
{
    ProdutoDaLinha p;
    p.cditem = codigo;
    p.empitem = 1;
    p.deitem = u"PRODUTO %1"_s.arg(codigo);
    p.undven = u"UN"_s;
    p.precomin = Dinheiro(minimo);
    return p;
}

// The address of a customer found by phone: the configured consumer's
// delivery columns as they are; another customer's only where they differ
// from his main address (the street over the main one's length).
TEST(CounterDeliveryAddressTest, TheConsumerTakesEveryColumnAnotherCustomerOnlyWhatDiffers)
{
    EntregaDoCliente c;
    c.ENDCLI = u"RUA A"_s;
    // The trailing blanks here and in CEPENT check that the result is trimmed.
    c.ENDENT = u"RUA A, 10 "_s;
    c.COMPCLI = c.COMENT = u"CASA"_s;
    c.CEPCLI = u"80000-000"_s;
    c.CEPENT = u"81000-000 "_s;
    c.BAICLI = c.BAIENT = u"CENTRO"_s;
    c.CIDCLI = c.CIDENT = u"CURITIBA"_s;
    c.ESTCLI = u"PR"_s;
    c.ESTENT = u"SC"_s;
    // This value must not appear in either result: PREF is filled from OBSCLI1 for both kinds of
    // customer.
    c.PREFCLI = u"MERCADO"_s;
    c.OBSCLI1 = u"PORTAO AZUL"_s;
    c.OBSCLI3 = u"JOANA"_s;
    const EnderecoDeEntrega consumidor = EnderecoDoCliente(c, true);
    EXPECT_EQ(consumidor.ENDE, u"RUA A, 10"_s);
    EXPECT_EQ(consumidor.COMPLEM, u"CASA"_s);
    EXPECT_EQ(consumidor.CEP, u"81000-000"_s);
    EXPECT_EQ(consumidor.BAIR, u"CENTRO"_s);
    EXPECT_EQ(consumidor.UF, u"SC"_s);
    EXPECT_EQ(consumidor.PREF, u"PORTAO AZUL"_s);
    EXPECT_EQ(consumidor.NOME, u"JOANA"_s);

    const EnderecoDeEntrega outro = EnderecoDoCliente(c, false);
    // The first five characters of "RUA A, 10" equal the whole main street "RUA A", so the number
    // that follows is not seen as a difference.
    EXPECT_EQ(outro.ENDE, QString()) << "the delivery street starts with the main one";
    EXPECT_EQ(outro.COMPLEM, QString());
    EXPECT_EQ(outro.CEP, u"81000-000"_s);
    EXPECT_EQ(outro.BAIR, QString());
    EXPECT_EQ(outro.CIDA, QString());
    EXPECT_EQ(outro.UF, u"SC"_s);
    EXPECT_EQ(outro.PREF, u"PORTAO AZUL"_s);
    // OBSCLI3 is handed over as a name for the configured consumer and left empty for another
    // customer.
    EXPECT_EQ(outro.NOME, QString());
    // "AV B," differs from "RUA A" over the same five characters, so the complete delivery street
    // is taken.
    c.ENDENT = u"AV B, 20"_s;
    EXPECT_EQ(EnderecoDoCliente(c, false).ENDE, u"AV B, 20"_s);
}

TEST(CounterSaleTest, LinesAreCutToCentsAndTotalsFollowTheLiveLines)
{
    VendaDoPdv v;
    // The returned item number counts from 1, as CancelarItem expects it, while linha() counts
    // from 0.
    EXPECT_EQ(v.AdicionarItem(produto(1, "2,00"), Dinheiro("10,129"), Dinheiro("3"), 3, 1), 1);
    EXPECT_EQ(v.itens().linha(0).Preco, Dinheiro("10,12")) << "cut, not rounded";
    EXPECT_EQ(v.itens().linha(0).Total, Dinheiro("30,36"));
    v.AdicionarItem(produto(2, "5,00"), Dinheiro("0,333"), Dinheiro("3"), 3, 1);
    // 0,333 is cut to 0,33 and then multiplied by 3.
    EXPECT_EQ(v.itens().linha(1).Total, Dinheiro("0,99"));
    EXPECT_EQ(v.subtotal(), Dinheiro("31,35"));
    // The sum of quantity times minimum price over the live lines, not a sum of what is charged.
    EXPECT_EQ(v.cabecalho().TOTNF_V, Dinheiro("21,00")) << "3 x 2,00 + 3 x 5,00";

    v.definirDesconto(Dinheiro("1,35"));
    v.definirTaxaDeEntrega(Dinheiro("5,00"));
    // 31,35 less the discount of 1,35 plus the fee of 5,00.
    EXPECT_EQ(v.totalAPagar(), Dinheiro("35,00"));

    // Cancelling takes the line's total and its minimum-price share off once.
    EXPECT_EQ(v.CancelarItem(2), Dinheiro("0,99"));
    EXPECT_EQ(v.subtotal(), Dinheiro("30,36"));
    // The cancelled line's share was 3 x 5,00, so 21,00 falls to 6,00.
    EXPECT_EQ(v.cabecalho().TOTNF_V, Dinheiro("6,00"));
    EXPECT_EQ(v.linhasAtivas(), 1);
    EXPECT_EQ(v.itens().quantidade(), 2) << "a cancelled line stays in the list";
    // The wording is part of what is checked, so the exception is caught by hand instead of with
    // EXPECT_THROW.
    try {
        v.CancelarItem(2);
        FAIL() << "a second cancel must be refused";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"O item 2 já está cancelado!"_s);
    }
    // The refused second cancel must not take the 0,99 off again.
    EXPECT_EQ(v.subtotal(), Dinheiro("30,36"));
    // With two lines, 3 is past the end and 0 is before the first item number.
    EXPECT_THROW(v.CancelarItem(3), Error);
    EXPECT_THROW(v.CancelarItem(0), Error);
}

TEST(CounterSaleTest, HeaderFillAndAmountRefill)
{
    VendaDoPdv v;
    // Filled before there is an item: the percentage must come out as 0 and not from a division by
    // the empty subtotal.
    v.PreencherCabecalhoVenda(5, 1, 1, 3, u"caixa1"_s, Dinheiro("0"));
    EXPECT_EQ(v.cabecalho().PDESC_V, Currency()) << "no subtotal, no percentage";

    v.AdicionarItem(produto(1), Dinheiro("100,00"), Dinheiro("1"), 3, 1);
    EXPECT_FALSE(v.ValorParaRecarga(Dinheiro("20,00"))) << "no discount: the box stays";
    v.definirDesconto(Dinheiro("5,00"));
    // 100,00 less the discount of 5,00 less the 20,00 passed in.
    EXPECT_EQ(v.ValorParaRecarga(Dinheiro("20,00")), Dinheiro("75,00"));

    // The header takes its totals when it is filled, so it is filled again after the item and the
    // discount: 5,00 on 100,00 gives 5 % and a sale total of 95,00.
    v.PreencherCabecalhoVenda(5, 1, 1, 3, u"caixa1"_s, Dinheiro("60,00"));
    const CabecalhoDoPdv &c = v.cabecalho();
    EXPECT_EQ(c.STATUS_V, u"A"_s);
    EXPECT_EQ(c.TOTPRO_V, Dinheiro("100,00"));
    EXPECT_EQ(c.TOTVEN_V, Dinheiro("95,00"));
    EXPECT_EQ(c.PDESC_V, Dinheiro("5"));
    EXPECT_EQ(c.VLRPGDINH, Dinheiro("60,00"));
    EXPECT_EQ(c.CDCLI_V, 5);
}

TEST(CounterSaleTest, StockInTheListCountsOnlyLiveLines)
{
    VendaDoPdv v;
    v.AdicionarItem(produto(7), Dinheiro("1"), Dinheiro("2"), 3, 1);
    v.AdicionarItem(produto(7), Dinheiro("1"), Dinheiro("1,5"), 3, 1);
    v.AdicionarItem(produto(8), Dinheiro("1"), Dinheiro("4"), 3, 1);
    // The two lines of product 7 are added together, 2 + 1,5; product 8 stays out of it.
    EXPECT_EQ(v.QuantidadeDoItemNaLista(7), Dinheiro("3,5"));
    v.CancelarItem(1);
    EXPECT_EQ(v.QuantidadeDoItemNaLista(7), Dinheiro("1,5"));
    // A product that is not in the list counts as 0 and is no error.
    EXPECT_EQ(v.QuantidadeDoItemNaLista(9), Currency());
}

TEST(CounterSaleTest, MultiplierReadsAsTypedOrRefusesWithAMessage)
{
    VendaDoPdv v;
    // A new sale has a multiplier of one before anything is typed.
    EXPECT_EQ(v.quantidadePendente(), Dinheiro("1"));
    v.definirMultiplicador(u"2,5"_s);
    EXPECT_EQ(v.quantidadePendente(), Dinheiro("2,5"));
    // The point separates thousands and the comma decimals.
    v.definirMultiplicador(u"1.000,5"_s);
    EXPECT_EQ(v.quantidadePendente(), Dinheiro("1000,5"));
    // Any text can be set; the refusal comes when the quantity is read.
    v.definirMultiplicador(u"DUAS"_s);
    EXPECT_THROW(v.quantidadePendente(), Error);
    v.limpar();
    // This is one with three decimals, not a thousand, so clearing the sale brings the pending
    // quantity back to 1.
    EXPECT_EQ(v.multiplicador(), u"1,000"_s);
}

TEST(CounterEntryTest, KeyFilterAndValidation)
{
    // Accented letters are refused below although plain ones pass, so the filter is narrower than
    // a test for letters.
    for (QChar c : u"09AZaz*,% "_s)
        EXPECT_TRUE(TeclaAceitaNaPesquisa(c, false)) << QString(c).toStdString();
    for (QChar c : u"áÇã.-/#@"_s)
        EXPECT_FALSE(TeclaAceitaNaPesquisa(c, false)) << QString(c).toStdString();
    EXPECT_TRUE(TeclaAceitaNaPesquisa(u'á', true)) << "Ctrl lets every key pass";

    // The whole text is judged apart from the single keys: the star passes the key filter, yet
    // "*3" is refused here. A comma is fine among words but gets its own answer inside a number,
    // so the caller can tell the two apart.
    struct Caso
    {
        QString texto;
        ValidacaoDaPesquisa esperado;
    } casos[] = {
        {u""_s, ValidacaoDaPesquisa::Aceita},        {u"123"_s, ValidacaoDaPesquisa::Aceita},
        {u"ARROZ"_s, ValidacaoDaPesquisa::Aceita},   {u"ARROZ, TIPO 1"_s, ValidacaoDaPesquisa::Aceita},
        {u"2,5"_s, ValidacaoDaPesquisa::VirgulaEmNumero}, {u"*3"_s, ValidacaoDaPesquisa::Recusada},
        {u"'; DROP"_s, ValidacaoDaPesquisa::Recusada}, {u"=1"_s, ValidacaoDaPesquisa::Recusada},
        {u"~A"_s, ValidacaoDaPesquisa::Recusada},
    };
    for (const Caso &k : casos)
        EXPECT_EQ(ValidarPesquisa(k.texto), k.esperado) << k.texto.toStdString();
    // Points, dashes and slashes are taken out and the digits close up.
    EXPECT_EQ(LimparEntrada(u"789.123-45/6"_s), u"789123456"_s);
}

TEST(CounterEntryTest, SalespersonAndKindOfEntry)
{
    EXPECT_EQ(VendedorDaEntrada(u"V012"_s), 12);
    // A prefix without a usable number still counts as a salesperson entry with code 0. "V1" lacks
    // the 0 after the V and gives no value at all.
    EXPECT_EQ(VendedorDaEntrada(u"V0"_s), 0) << "V0 alone falls back";
    EXPECT_EQ(VendedorDaEntrada(u"V0AB"_s), 0);
    EXPECT_FALSE(VendedorDaEntrada(u"V1"_s));
    EXPECT_FALSE(VendedorDaEntrada(u"123"_s));

    EXPECT_EQ(ClassificarEntrada(u"ARROZ"_s), TipoDeEntrada::Descricao);
    // Seven digits are a code and thirteen a bar code, unless the thirteen start with 2 or 3,
    // which makes them a scale label.
    EXPECT_EQ(ClassificarEntrada(u"1234567"_s), TipoDeEntrada::Codigo);
    EXPECT_EQ(ClassificarEntrada(u"7891000100103"_s), TipoDeEntrada::CodigoDeBarras);
    EXPECT_EQ(ClassificarEntrada(u"2000123012503"_s), TipoDeEntrada::Etiqueta);
    EXPECT_EQ(ClassificarEntrada(u"3000120003507"_s), TipoDeEntrada::Etiqueta);
}

// A label has thirteen digits, and the last one is not part of the value. In mode 1, 2001234012503
// splits into 2, 001234, 01250 and 3: code 001234 and 1,250 kg. In mode 2, 2012300025009 holds the
// amount 02500, or 25,00, which at a price of 10,00 gives 2,5. With prefix 3 in mode 2, 035000 is
// the quantity itself, 35,000, and the price plays no part.
TEST(CounterEntryTest, ScaleLabelsInEachMode)
{
    struct Caso
    {
        const char *nome;
        QString etiqueta;
        bool modo2;
        // The configured number of code digits. Empty gives four for prefix 2, and a 6 still gives
        // five, since the sixth digit is skipped and does not enter the amount either.
        QString digitos;
        const char *preco;
        QString codigo;
        // Empty means that the label carries no quantity and the caller keeps the multiplier.
        std::optional<const char *> quantidade;
    } casos[] = {
        {"mode 1: six code digits, kilograms with three decimals", u"2001234012503"_s, false, {}, "10,00",
         u"001234"_s, "1,250"},
        {"mode 1, prefix 3: the multiplier stays", u"3001234012503"_s, false, {}, "10,00", u"001234"_s,
         std::nullopt},
        {"mode 2, prefix 2: four digits, amount over the price", u"2012300025009"_s, true, {}, "10,00", u"0123"_s,
         "2,5"},
        {"mode 2, prefix 2 with five digits set", u"2012340025009"_s, true, u"5"_s, "10,00", u"01234"_s, "2,5"},
        {"mode 2, prefix 2 with six digits set keeps five", u"2123456025009"_s, true, u"6"_s, "10,00", u"12345"_s,
         "2,5"},
        {"mode 2, prefix 3: five digits, six of quantity", u"3012340350000"_s, true, {}, "10,00", u"01234"_s,
         "35"},
        {"mode 2, prefix 2: an amount that divides to four decimals", u"2012300001009"_s, true, {}, "3,00",
         u"0123"_s, "0,3333"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        const ModoDaEtiqueta modo{k.modo2, k.digitos};
        EXPECT_EQ(CodigoDaEtiqueta(k.etiqueta, modo), k.codigo);
        const std::optional<Currency> q = QuantidadeDaEtiqueta(k.etiqueta, modo, Dinheiro(k.preco));
        // Must hold before the value is compared, as one of the two could otherwise be empty.
        ASSERT_EQ(q.has_value(), k.quantidade.has_value());
        if (q) {
            EXPECT_EQ(*q, Dinheiro(*k.quantidade));
        }
    }
    try {
        // The quantity would be 25,00 divided by 0, so an error with a message takes its place.
        QuantidadeDaEtiqueta(u"2012300025009"_s, {true, {}}, Currency());
        FAIL() << "a mode-2 amount label at price 0 has no quantity";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().contains(u"não tem preço"_s));
    }
}

// The dialogs as a cashier would answer them, in order.
class RespostasDoCaixa : public DialogosDoPagamento
{
public:
    bool LiberarTipoDePagamento(const TipoDePagamento &) override
    {
        // Counted before the answer, so refused requests are in the number too.
        ++liberacoes;
        return libera;
    }
    std::optional<int> QuantidadeDeParcelas(const TipoDePagamento &, Currency) override
    {
        // An empty queue stands for a cashier who closes the question without an answer. A test
        // that wants a card payment to go through has to queue a number first.
        if (parcelas.empty())
            return std::nullopt;
        const int n = parcelas.front();
        parcelas.pop_front();
        return n;
    }
    // A confirmed PIX returns the full amount asked for; 0 means that nothing was received.
    Currency ReceberPix(const TipoDePagamento &, Currency valor) override { return pixConfirma ? valor : Currency(); }

    bool libera = true;
    int liberacoes = 0;
    std::deque<int> parcelas;
    bool pixConfirma = true;
};

TipoDePagamento tipo(int codigo, const char *nome, const char *t = "Nenhum")
{
    TipoDePagamento p;
    p.cdtpg = codigo;
    p.detpg = QString::fromUtf8(nome);
    p.TIPO = QString::fromUtf8(t);
    return p;
}

// The sale and the dialogs belong to the fixture and are handed to each PagamentoDoPdv, so a test
// reads the payment lines from m_venda and can change the answers between two steps.
class CounterPaymentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ProdutoDaLinha p = produto(1);
        // One line of 100,00, the amount that the payments below have to reach.
        m_venda.AdicionarItem(p, Dinheiro("100,00"), Dinheiro("1"), 3, 1);
        m_dinheiro = tipo(1, "DINHEIRO");
        m_cartao = tipo(2, "CARTAO", "Crédito");
        m_cartao.QUITPG = u"S"_s;
        m_cartao.DUP_POR_PARCCND = u"C"_s;
        m_cartao.COMPLCHEQ = u"S"_s;
        m_saldo = tipo(9, "SALDO");
        m_pix = tipo(4, "PIX");
        m_pix.PIX = m_pix.TEF = u"S"_s;
    }
    // 1 and 9 are the codes of the cash and balance types built in SetUp; the last value allows a
    // partial receipt.
    PagamentoDoPdv pagamento() { return PagamentoDoPdv(m_venda, {1, 9, true}, m_dialogos); }

    VendaDoPdv m_venda;
    RespostasDoCaixa m_dialogos;
    TipoDePagamento m_dinheiro, m_cartao, m_saldo, m_pix;
};

TEST_F(CounterPaymentTest, CardThenCashWithChange)
{
    PagamentoDoPdv p = pagamento();
    p.Abrir(7, {});
    // Queued before the card is entered, because Entrar asks for the instalments while it handles
    // the payment.
    m_dialogos.parcelas = {1};
    auto passo = p.Entrar(m_cartao, Dinheiro("50,00"));
    EXPECT_EQ(passo.proximo, PagamentoDoPdv::Proximo::Tipo);
    // The box offers what is still open, 100,00 less 50,00.
    EXPECT_EQ(passo.valorNaCaixa, Dinheiro("50,00"));
    passo = p.Entrar(m_dinheiro, Dinheiro("60,00"));
    EXPECT_EQ(passo.proximo, PagamentoDoPdv::Proximo::Finalizar);
    ASSERT_EQ(m_venda.pagamentos().quantidade(), 2);
    EXPECT_EQ(m_venda.pagamentos().linha(0).valor, Dinheiro("50,00"));
    EXPECT_EQ(m_venda.pagamentos().linha(1).valor, Dinheiro("50,00")) << "the surplus is change";
    EXPECT_EQ(p.troco(), Dinheiro("10,00"));
    // The cash handed over, 60,00, is kept apart from the 50,00 booked on the line; the difference
    // is the change.
    EXPECT_EQ(p.PagoEmDinheiro(), Dinheiro("60,00"));
    EXPECT_EQ(p.ultimoTipo(), 1);
}

TEST_F(CounterPaymentTest, OnlyCashMayExceedWhatIsLeft)
{
    PagamentoDoPdv p = pagamento();
    p.Abrir(7, {});
    // No instalments are queued, and the message about the maximum comes back all the same with no
    // line written.
    auto passo = p.Entrar(m_cartao, Dinheiro("120,00"));
    EXPECT_EQ(passo.proximo, PagamentoDoPdv::Proximo::Valor);
    EXPECT_EQ(passo.mensagem, u"Valor máximo para este tipo de pagamento: R$ 100,00"_s);
    EXPECT_EQ(passo.valorNaCaixa, Dinheiro("100,00"));
    EXPECT_EQ(m_venda.pagamentos().quantidade(), 0);
    m_dialogos.parcelas = {3};
    // The proposed amount from the refusal is entered as it stands and closes the payment.
    passo = p.Entrar(m_cartao, passo.valorNaCaixa);
    EXPECT_EQ(passo.proximo, PagamentoDoPdv::Proximo::Finalizar);
    EXPECT_EQ(m_venda.pagamentos().linha(0).parcelas, 3);
}

TEST_F(CounterPaymentTest, CreditUpToTheBalanceOnly)
{
    struct Caso
    {
        const char *nome, *valor;
        PagamentoDoPdv::Proximo proximo;
        bool mensagem;
    } casos[] = {
        {"at the balance", "40,00", PagamentoDoPdv::Proximo::Tipo, false},
        {"a cent above is tolerated", "40,01", PagamentoDoPdv::Proximo::Tipo, false},
        {"two cents above is refused", "40,02", PagamentoDoPdv::Proximo::Valor, true},
    };
    // Each round opens a new payment on the same sale. The last one expects nothing received, so
    // the amounts taken in the rounds before do not carry over.
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        PagamentoDoPdv p = pagamento();
        p.Abrir(7, Dinheiro("40,00"));
        const auto passo = p.Entrar(m_saldo, Dinheiro(k.valor));
        EXPECT_EQ(passo.proximo, k.proximo);
        EXPECT_EQ(passo.mensagem.isEmpty(), !k.mensagem);
        if (k.mensagem) {
            EXPECT_EQ(passo.mensagem, u"Saldo Insuficiente para o Tipo de Pagamento Escolhido!"_s);
            EXPECT_EQ(passo.valorNaCaixa, Dinheiro("40,00"));
            EXPECT_EQ(p.TotalRecebido(), Currency());
        }
    }
    PagamentoDoPdv semSaldo = pagamento();
    semSaldo.Abrir(7, {});
    EXPECT_FALSE(semSaldo.TipoOferecido(9)) << "no credit, no credit type";
    EXPECT_TRUE(semSaldo.TipoOferecido(1));
    // Entered despite not being offered, the type sends the cashier back to the list.
    EXPECT_EQ(semSaldo.Entrar(m_saldo, Dinheiro("1,00")).proximo, PagamentoDoPdv::Proximo::Tipo);
}

TEST_F(CounterPaymentTest, SupervisorInstalmentsAndPix)
{
    TipoDePagamento vale = tipo(5, "VALE");
    vale.PEDESENHA = u"S"_s;
    PagamentoDoPdv p = pagamento();
    p.Abrir(7, {});
    m_dialogos.libera = false;
    auto passo = p.Entrar(vale, Dinheiro("10,00"));
    EXPECT_EQ(passo.mensagem, u"\nÉ provável que o seu usuário ou senha estejão incorretos!"_s);
    EXPECT_EQ(p.TotalRecebido(), Currency());
    m_dialogos.libera = true;
    passo = p.Entrar(vale, Dinheiro("10,00"));
    EXPECT_EQ(p.TotalRecebido(), Dinheiro("10,00"));
    // Authorisation is asked for at each attempt; an earlier refusal is not remembered.
    EXPECT_EQ(m_dialogos.liberacoes, 2);

    // Instalments not confirmed: nothing is taken, back to the list.
    passo = p.Entrar(m_cartao, Dinheiro("30,00"));
    EXPECT_EQ(passo.proximo, PagamentoDoPdv::Proximo::Tipo);
    EXPECT_EQ(p.TotalRecebido(), Dinheiro("10,00"));

    m_dialogos.pixConfirma = false;
    passo = p.Entrar(m_pix, Dinheiro("30,00"));
    EXPECT_EQ(p.TotalRecebido(), Dinheiro("10,00")) << "a PIX not confirmed is no payment";
    m_dialogos.pixConfirma = true;
    // 10,00 of the voucher plus 90,00 reach the 100,00.
    passo = p.Entrar(m_pix, Dinheiro("90,00"));
    EXPECT_EQ(passo.proximo, PagamentoDoPdv::Proximo::Finalizar);
    // The refused voucher, the card and the unconfirmed PIX left no lines behind.
    EXPECT_EQ(m_venda.pagamentos().quantidade(), 2);
}

TEST_F(CounterPaymentTest, OpeningIsRefusedWithoutRegisterOrAmountAndPartialNeedsACustomer)
{
    PagamentoDoPdv p = pagamento();
    EXPECT_THROW(p.Abrir(0, {}), Error);
    // The fixture's sale loses its sole line here, which is why the rest of the test builds a sale
    // of its own.
    m_venda.CancelarItem(1);
    EXPECT_THROW(p.Abrir(7, {}), Error) << "a zero subtotal";

    VendaDoPdv outra;
    outra.AdicionarItem(produto(1), Dinheiro("100,00"), Dinheiro("1"), 3, 1);
    PagamentoDoPdv q(outra, {1, 9, true}, m_dialogos);
    q.Abrir(7, {});
    q.Entrar(m_dinheiro, Dinheiro("30,00"));
    // The argument says whether the customer is the anonymous consumer.
    EXPECT_TRUE(q.PodeReceberParcial(false));
    EXPECT_FALSE(q.PodeReceberParcial(true)) << "not for the anonymous consumer";
    // 100,00 less the 30,00 in cash: what remains open when the cashier leaves the payment.
    EXPECT_EQ(q.ValorAoSair(Currency()), Dinheiro("70,00"));
    PagamentoDoPdv semParcial(outra, {1, 9, false}, m_dialogos);
    EXPECT_FALSE(semParcial.PodeReceberParcial(false));
}

TEST(CounterCostingTest, CommissionRateByTypeAndMarkupTier)
{
    CusteioDoProduto prod;
    prod.PERCOM = Dinheiro("4");
    prod.PCOMPRCMIN = Dinheiro("1");
    prod.PERCCOMGRU = Dinheiro("3");
    prod.COMLINHA = Dinheiro("2,5");
    // The tiers are out of order on purpose, so the choice cannot rest on their position: a markup
    // of 30 % must find 20, the highest limit that it reaches, and one of exactly 40 % must find
    // 40.
    const QList<FaixaDeMarkup> faixas{{Dinheiro("20"), Dinheiro("2")}, {Dinheiro("40"), Dinheiro("3")}, {Dinheiro("0"), Dinheiro("1")}};
    // The discount is a percentage: 10 less 5 % is 9,50, under the minimum of 9,60, so the rate is
    // 1 % and the commission 0,095. With the markup rule on, 13 over a cost of 10 is 30 % and
    // earns 2 % of 13, or 0,26, in place of the salesperson's 5 %. With `naoSoma` the rate is
    // still reported while the commission is 0.
    struct Caso
    {
        const char *nome;
        const char *tipo;
        bool markup, naoSoma;
        const char *preco, *desconto, *minimo, *custo;
        int grupo;
        const char *taxa, *comissao;
    } casos[] = {
        {"I: 9,50 net at a minimum of 9,60 earns the minimum-price rate", "I", false, false, "10", "5", "9,60", "6", 0,
         "1", "0,095"},
        {"I: above the minimum earns the item rate", "I", false, false, "10", "0", "9,60", "6", 0, "4", "0,40"},
        {"G with a group", "G", false, false, "10", "0", "0", "6", 7, "3", "0,30"},
        {"G without a group keeps no rate", "G", false, false, "10", "0", "0", "6", 0, "0", "0"},
        {"L with a group", "L", false, false, "10", "0", "0", "6", 7, "2,5", "0,25"},
        {"V: the salesperson's rate", "V", false, false, "10", "0", "0", "6", 0, "5", "0,50"},
        {"NAOSOMAFAT earns nothing", "V", false, true, "10", "0", "0", "6", 0, "5", "0"},
        {"markup 30 % falls in the 20 % tier", "V", true, false, "13", "0", "10", "10", 0, "2", "0,26"},
        {"markup 40 % reaches the top tier", "V", true, false, "14", "0", "10", "10", 0, "3", "0,42"},
        {"below the minimum-price markup: nothing", "V", true, false, "9", "0", "11", "10", 0, "0", "0"},
        {"no cost: no markup rule, the type's rate stays", "V", true, false, "9", "0", "11", "0", 0, "5", "0,45"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        EmpresaDoPdv emp;
        emp.comissaoPorMarkup = k.markup;
        VendedorDoPdv ven{3, QString::fromLatin1(k.tipo), Dinheiro("5"), k.naoSoma};
        const CusteioDaLinha c = CustearLinha(Dinheiro(k.preco), Dinheiro("1"), Dinheiro(k.desconto), Dinheiro(k.custo), Dinheiro(k.minimo), {}, {},
                                              k.grupo, prod, emp, ven, faixas);
        EXPECT_EQ(c.COMGRU_IV, Dinheiro(k.taxa));
        EXPECT_EQ(c.COMISSAO, Dinheiro(k.comissao));
    }
}

TEST(CounterCostingTest, TaxesAndResultOfALine)
{
    CusteioDoProduto prod;
    prod.PAGIMP = true;
    prod.REST_ICMS = Dinheiro("7");
    EmpresaDoPdv emp;
    emp.CUSTOPER = Dinheiro("10");
    emp.IMPSTVEN = Dinheiro("5");
    emp.PISCOFINS = Dinheiro("3,65");
    const VendedorDoPdv ven{3, u"V"_s, Dinheiro("0"), false};
    // N = 20: operating 2, federal 1, PIS/COFINS 0,73, ICMS 3,60, credit 6 × 2 × 12 % = 1,44.
    CusteioDaLinha c = CustearLinha(Dinheiro("10"), Dinheiro("2"), {}, Dinheiro("6"), {}, Dinheiro("12"), Dinheiro("18"), 0, prod, emp, ven, {});
    EXPECT_EQ(c.PICMS_IV, Dinheiro("18"));
    EXPECT_EQ(c.REST_ICMS_IV, Dinheiro("7"));
    EXPECT_EQ(c.ICMS, Dinheiro("3,60"));
    EXPECT_EQ(c.CREDICMS, Dinheiro("1,44"));
    EXPECT_EQ(c.LR, Dinheiro("2,11"));
    // Nothing else changes for the second call, so the difference in the result comes from the
    // regime alone.
    emp.REGFISC = u"SN"_s;
    c = CustearLinha(Dinheiro("10"), Dinheiro("2"), {}, Dinheiro("6"), {}, Dinheiro("12"), Dinheiro("18"), 0, prod, emp, ven, {});
    EXPECT_EQ(c.PICMS_IV, Currency()) << "simplified regime: no ICMS on the line";
    EXPECT_EQ(c.REST_ICMS_IV, Currency());
    EXPECT_EQ(c.CREDICMS, Currency());
    // 20 - 12 - 2 - 1 - 0,73: without ICMS there is neither the charge nor the credit.
    EXPECT_EQ(c.LR, Dinheiro("4,27"));
}

// Each line's share is cut to cents and the last live line takes what is left: 10 % of 3,33 gives
// 0,33 twice, then 1,00 - 0,66 = 0,34. At 0,1 % the cut would leave 0, so the share keeps four
// decimals, 0,0033, and the last line gets 0,0067.
TEST(CounterCostingTest, DiscountSharesAddUpToTheDiscount)
{
    struct Caso
    {
        const char *nome;
        int linhas;
        // Item number counted from 1; 0 means that no line is cancelled.
        int cancelada;
        const char *pdesc, *vdesc;
        QList<const char *> cotas;
    } casos[] = {
        {"three lines of 3,33 at 10 %", 3, 0, "10", "1,00", {"0,33", "0,33", "0,34"}},
        {"the last line cancelled: the one before takes the rest", 4, 4, "10", "1,00", {"0,33", "0,33", "0,34"}},
        {"a share that cuts to 0 stays uncut", 2, 0, "0,1", "0,01", {"0,0033", "0,0067"}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        VendaDoPdv v;
        for (int i = 0; i < k.linhas; ++i)
            v.AdicionarItem(produto(i + 1), Dinheiro("3,33"), Dinheiro("1"), 3, 1);
        if (k.cancelada)
            v.CancelarItem(k.cancelada);
        const QList<Currency> cotas = CotasDeDesconto(v, Dinheiro(k.pdesc), Dinheiro(k.vdesc));
        // A cancelled line has no entry in the result, so four lines with one cancelled give three
        // shares. The loop below relies on equal lengths.
        ASSERT_EQ(cotas.size(), k.cotas.size());
        Currency soma;
        for (qsizetype i = 0; i < cotas.size(); ++i) {
            EXPECT_EQ(cotas.at(i), Dinheiro(k.cotas.at(i))) << i;
            soma += cotas.at(i);
        }
        // Checked against the discount itself, so that no cent is lost or gained by the cutting.
        EXPECT_EQ(soma, Dinheiro(k.vdesc));
    }
}

} // namespace
} // namespace vx::test
