/*
 * Fixes the rules of an optical order through small tables of cases, without a database or a
 * screen. It starts with the customer's price and the search text, goes on to PedidoOtico, which
 * takes items in, refuses or adjusts them and keeps its totals up to date, and ends with
 * commissions, taxes, the checks before conclusion and the work file. item() builds the search
 * result that the order tests change and pass to one of the incluir methods; the outcome is read
 * back through linhas() and totais(). Amounts are written as text with a dot and turned into
 * Currency, so the comparisons are exact.
 */
#include "sales/optical/GravacaoOtica.h"
#include "sales/optical/ImpostosDaLinha.h"
#include "sales/optical/PedidoOtico.h"
#include "sales/optical/PesquisaOtica.h"
#include "sales/optical/PrecoDoCliente.h"
#include "tests/support/DinheiroDeTeste.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QFile>

using namespace Qt::StringLiterals;
using namespace vx;
using namespace vx::sales::otica;
using vx::test::DinheiroInvariante;

namespace {

// --- customer prices --------------------------------------------------------

struct CasoDePreco
{
    const char *nome;
    // The price column the customer buys by.
    const char *tabela;
    int diasDepoisDoFim;     // today relative to the promotion's last day
    // The item's promotion flag, which decides column 2 alone: the dated promotions of columns 1
    // and 3 apply in the cases below although it is "N".
    const char *promocao;
    const char *esperado;
};

// Holds no state; it ties the case struct to the parameterised test and to the suite instantiated
// below.
class PrecoDoClienteTest : public ::testing::TestWithParam<CasoDePreco>
{
};

TEST_P(PrecoDoClienteTest, PrecoPelaColunaEPelaData)
{
    // One item carries every price, each with a different value, so the result shows which field
    // was picked. Column 1 gives promoLocal within the dates and preco outside them; column 3 does
    // the same with promoRR and preco3. Column 2 gives promoPara when the flag is "S" and preco2
    // otherwise, whatever the date.
    const CasoDePreco &k = GetParam();
    PrecosDoItem p;
    p.preco = DinheiroInvariante("100");
    p.preco2 = DinheiroInvariante("90");
    p.preco3 = DinheiroInvariante("80");
    // Three decimals make the rounding visible: 95,555 has to come back as 95,56.
    p.promoLocal = DinheiroInvariante("95.555");
    p.promoPara = DinheiroInvariante("85");
    p.promoRR = DinheiroInvariante("75");
    p.inipromo = QDate(2024, 3, 1);
    p.finpromo = QDate(2024, 3, 10);
    p.promocao = QString::fromLatin1(k.promocao);
    // The day is counted from finpromo: 0 is the last day and still inside, 1 is 11 March and
    // outside, and -10 is 29 February 2024, the day before inipromo.
    EXPECT_EQ(PrecoDoCliente(p, QString::fromLatin1(k.tabela), p.finpromo.addDays(k.diasDepoisDoFim)), DinheiroInvariante(k.esperado));
}

// The lambda turns nome into the test's name, so each nome must be unique and hold only letters,
// digits and underscores, unlike the free text used in the tables further down.
INSTANTIATE_TEST_SUITE_P(
    Colunas, PrecoDoClienteTest,
    ::testing::Values(CasoDePreco{"coluna1_ultimo_dia_da_promocao_arredondado_em_dinheiro", "1", 0, "N", "95.56"},
                      CasoDePreco{"coluna1_dia_seguinte", "1", 1, "N", "100"},
                      CasoDePreco{"coluna_vazia_como_a_1", "", 0, "N", "95.56"},
                      CasoDePreco{"coluna2_item_em_promocao", "2", 5, "S", "85"},
                      CasoDePreco{"coluna2_sem_promocao", "2", 0, "N", "90"},
                      CasoDePreco{"coluna3_ultimo_dia", "3", 0, "N", "75"},
                      CasoDePreco{"coluna3_dia_seguinte", "3", 1, "N", "80"},
                      CasoDePreco{"coluna3_antes_do_inicio", "3", -10, "N", "80"}),
    [](const auto &i) { return std::string(i.param.nome); });

// --- search grammar ---------------------------------------------------------

TEST(PesquisaOticaTest, GramaticaDaPesquisa)
{
    struct Caso
    {
        const char *texto;
        CondicaoDaPesquisa::Campo campo;
        const char *padrao;
    };
    // The start of the text picks the field. Two spaces have to be recognised before one, or "
    // AZUL" would be taken for a Fabricante search. "#" and "/" are dropped and the rest must
    // match whole, so it gets no %. Plain text matches the start of the description, and its
    // trailing spaces go: "LENTE  %" would find only descriptions with two spaces after the word.
    for (const Caso &k : {Caso{"  AZUL", CondicaoDaPesquisa::Campo::Marca, "%AZUL%"},
                          Caso{" 123", CondicaoDaPesquisa::Campo::Fabricante, "%123%"},
                          Caso{"#4711", CondicaoDaPesquisa::Campo::CodigoAntigo, "4711"},
                          Caso{"/4711", CondicaoDaPesquisa::Campo::CodigoAntigo, "4711"},
                          Caso{"LENTE", CondicaoDaPesquisa::Campo::Descricao, "LENTE%"},
                          Caso{"LENTE  ", CondicaoDaPesquisa::Campo::Descricao, "LENTE%"}}) {
        const CondicaoDaPesquisa r = InterpretarPesquisa(QString::fromLatin1(k.texto));
        EXPECT_EQ(r.campo, k.campo) << k.texto;
        EXPECT_EQ(r.padrao, QString::fromLatin1(k.padrao)) << k.texto;
    }
}

// --- the order's rows and totals ---------------------------------------------

ItemDaPesquisa item(qint64 codigo, const char *preco, const char *saldo = "10", const char *negativo = "S")
{
    // The defaults describe an item that is accepted: a balance of 10, and negativo "S", which
    // lets it be sold beyond the balance. List price and customer's price start out equal, so a
    // test that has to tell them apart changes one of them afterwards.
    ItemDaPesquisa i;
    i.cditem = codigo;
    i.empitem = 1;
    i.deitem = u"LENTE %1"_s.arg(codigo);
    i.unditem = u"UN"_s;
    i.precos.preco = DinheiroInvariante(preco);
    i.precoDoCliente = DinheiroInvariante(preco);
    i.saldoLocal = DinheiroInvariante(saldo);
    i.negativo = QString::fromLatin1(negativo);
    return i;
}

TEST(PedidoOticoTest, DescontoPorValorDaOPercentualEOTotal)
{
    PedidoOtico p;
    RegrasDaInclusao r;
    ASSERT_TRUE(p.incluirPeloCodigo(item(1, "100"), r).isEmpty());
    ASSERT_TRUE(p.incluirPeloCodigo(item(2, "100"), r).isEmpty());
    // The value is turned into a percentage of the products: 20 / 200 = 10 %. The second argument
    // is the index of the current row.
    p.descontoPorValor(DinheiroInvariante("20"), 1);
    EXPECT_EQ(p.totais().totpro, DinheiroInvariante("200"));
    EXPECT_EQ(p.totais().pdesc, DinheiroInvariante("10"));
    EXPECT_EQ(p.totais().total, DinheiroInvariante("180"));
    // A surcharge after the discount adds to the total; the discount stays.
    p.definirAcrescimo(DinheiroInvariante("5"));
    // The surcharge does not lead to a new discount: 200 - 20 + 5 = 185.
    EXPECT_EQ(p.totais().vdesc, DinheiroInvariante("20"));
    EXPECT_EQ(p.totais().total, DinheiroInvariante("185"));
}

TEST(PedidoOticoTest, DescontoPorValorSoNaLinhaAtual)
{
    // Rows that came with their own discount keep it; only the current row
    // takes the order's percentage (an empty value gives it 0).
    struct Caso
    {
        const char *nome;
        const char *valor;
        int atual;
        const char *perdes0, *perdes1, *perdes2;
    };
    for (const Caso &k : {Caso{"atual_a_ultima", "30", 2, "7", "3", "10"},
                          Caso{"atual_a_primeira", "30", 0, "10", "3", "0"},
                          Caso{"valor_vazio_zera_so_a_atual", "0", 1, "7", "0", "0"},
                          Caso{"sem_linha_atual", "30", -1, "7", "3", "0"}}) {
        PedidoOtico p;
        RegrasDaInclusao r;
        ASSERT_TRUE(p.incluirPeloCodigo(item(1, "100"), r).isEmpty());
        ASSERT_TRUE(p.incluirPeloCodigo(item(2, "150"), r).isEmpty());
        ASSERT_TRUE(p.incluirPeloCodigo(item(3, "50"), r).isEmpty());
        // These have to be set before the order's discount, which overwrites the current row's
        // perdes. The third row gets none of its own and stays at 0 unless it is the current one.
        p.definirDescontoDaLinha(0, DinheiroInvariante("7"));
        p.definirDescontoDaLinha(1, DinheiroInvariante("3"));
        // The products add up to 100 + 150 + 50 = 300, so 30 gives 10 %. With the first row
        // current its 7 becomes 10 and the other two stay; with -1 there is no current row and no
        // perdes changes.
        p.descontoPorValor(DinheiroInvariante(k.valor), k.atual);
        EXPECT_EQ(p.linhas().at(0).perdes, DinheiroInvariante(k.perdes0)) << k.nome;
        EXPECT_EQ(p.linhas().at(1).perdes, DinheiroInvariante(k.perdes1)) << k.nome;
        EXPECT_EQ(p.linhas().at(2).perdes, DinheiroInvariante(k.perdes2)) << k.nome;
    }
}

TEST(PedidoOticoTest, TabelaDeTotais)
{
    struct Caso
    {
        const char *nome;
        const char *percentual;   // typed in "Desc%", null when not
        const char *acrescimo;
        // The highest percentage allowed; 0 means there is no limit, which is why sem_limite
        // accepts 15.
        const char *limite;
        bool administrador;
        // total is written without the surcharge, which the check below adds to it.
        const char *vdesc, *total;
        bool recusado;
    };
    for (const Caso &k : {Caso{"cinco_por_cento_de_200", "5", "0", "0", false, "10", "190", false},
                          Caso{"acrescimo_sem_desconto", nullptr, "5", "0", false, "0", "200", false},
                          Caso{"limite_10_a_15_recusado", "15", "0", "10", false, "30", "170", true},
                          Caso{"limite_10_a_15_administrador", "15", "0", "10", true, "30", "170", false},
                          Caso{"sem_limite", "15", "0", "0", false, "30", "170", false},
                          Caso{"percentual_limpo_zera", "0", "0", "10", false, "0", "200", false}}) {
        PedidoOtico p;
        RegrasDaInclusao r;
        p.incluirPeloCodigo(item(1, "150"), r);
        p.incluirPeloCodigo(item(2, "50"), r);
        p.definirAcrescimo(DinheiroInvariante(k.acrescimo));
        QString recusa;
        // Null means the method is not called at all; "0" is a call that clears the discount. The
        // products are 150 + 50 = 200, so 15 % takes off 30.
        if (k.percentual)
            recusa = p.descontoPorPercentual(DinheiroInvariante(k.percentual), DinheiroInvariante(k.limite), k.administrador);
        EXPECT_EQ(p.totais().vdesc, DinheiroInvariante(k.vdesc)) << k.nome;
        EXPECT_EQ(p.totais().total, DinheiroInvariante(k.total) + DinheiroInvariante(k.acrescimo)) << k.nome;
        // Going over the limit returns the refusal text, yet the totals already hold the discount:
        // 30 off and 170 left, the same as for an administrator. The returned text is the only
        // sign of the refusal, so a caller cannot learn of it from the totals.
        EXPECT_EQ(recusa, k.recusado ? u"Desconto não autorizado!"_s : QString()) << k.nome;
    }
}

TEST(PedidoOticoTest, AcrescimoSobreCem)
{
    PedidoOtico p;
    p.incluirPeloCodigo(item(1, "100"), RegrasDaInclusao{});
    p.definirAcrescimo(DinheiroInvariante("5"));
    EXPECT_EQ(p.totais().total, DinheiroInvariante("105"));
}

TEST(PedidoOticoTest, InclusaoRecusaRepetidosESemSaldo)
{
    PedidoOtico p;
    RegrasDaInclusao r;
    EXPECT_TRUE(p.incluirPeloCodigo(item(1, "10"), r).isEmpty());
    // The two ways of adding word this refusal differently, so the texts cannot be exchanged.
    EXPECT_EQ(p.incluirPeloCodigo(item(1, "10"), r), u"Este item ja encontra-se na lista."_s);
    EXPECT_EQ(p.incluirDaPesquisa(item(1, "10"), r), u"Este item encontra-se na lista."_s);
    // A balance of 0 with negativo "N" is refused; verTodosOsSaldos then lets the very same item
    // in.
    EXPECT_EQ(p.incluirPeloCodigo(item(2, "10", "0", "N"), r), u"Este Item não pode ser vendido sem saldo no estoque!!!"_s);
    r.verTodosOsSaldos = true;
    EXPECT_TRUE(p.incluirPeloCodigo(item(2, "10", "0", "N"), r).isEmpty());
    // The three refused calls added no row.
    EXPECT_EQ(p.linhas().size(), 2);
    // No minimum price: by code 0,01, from the search 0.
    EXPECT_EQ(p.linhas().at(0).precmin, DinheiroInvariante("0.01"));
    PedidoOtico q;
    q.incluirDaPesquisa(item(3, "10"), r);
    EXPECT_EQ(q.linhas().at(0).precmin, Currency());
}

// Several search rows at once, in the order chosen: an item already on the
// order adds nothing; each new row takes quantity 1, the brand only with
// the right to see it, the list price rounded, and as minimum price the
// search's (0,01 when it has none) or, on promotion, the price it is sold at.
TEST(PedidoOticoTest, InclusaoMultipla)
{
    ItemDaPesquisa ja = item(5, "10");
    // Each row's own minimum apart from the one worked out from the
    // customer's price, so that the row shows which it took.
    ItemDaPesquisa semMinimo = item(7, "20");
    semMinimo.marca = u"ZEISS"_s;
    semMinimo.precos.preco = DinheiroInvariante("20.456");
    semMinimo.precoMinimo = DinheiroInvariante("18");
    ItemDaPesquisa comMinimo = item(3, "30");
    comMinimo.precomin = DinheiroInvariante("25");
    comMinimo.precoMinimo = DinheiroInvariante("27");
    // The item carries 33, 35, 38 and 40 as possible prices, so the 38 expected as its minimum can
    // only come from precoDoCliente.
    ItemDaPesquisa promocao = item(9, "40");
    promocao.promocao = u"S"_s;
    promocao.precomin = DinheiroInvariante("33");
    promocao.precoMinimo = DinheiroInvariante("35");
    promocao.precoDoCliente = DinheiroInvariante("38");
    for (const bool fabricante : {false, true}) {
        SCOPED_TRACE(fabricante ? "brand seen" : "brand withheld");
        PedidoOtico p;
        RegrasDaInclusao r;
        r.empresa = 4;
        r.verFabricante = fabricante;
        ASSERT_TRUE(p.incluirPeloCodigo(ja, r).isEmpty());
        p.definirQuantidade(0, DinheiroInvariante("3"));
        // The item already on the order stands between new ones, so the test also shows that
        // skipping it does not stop the rows after it.
        p.incluirVarios({semMinimo, ja, comMinimo, promocao}, r);
        const QList<LinhaOtica> &l = p.linhas();
        // Stops the test on a wrong count, since at() needs an existing row.
        ASSERT_EQ(l.size(), 4);
        QList<qint64> codigos;
        for (const LinhaOtica &x : l)
            codigos << x.cditem;
        // The parentheses round the expected list are needed: braces do not protect commas from
        // the preprocessor, which would count too many macro arguments.
        EXPECT_EQ(codigos, (QList<qint64>{5, 7, 3, 9})) << "in the order chosen, the one on the order skipped";
        EXPECT_EQ(l.at(0).quantidade, DinheiroInvariante("3")) << "the row already there is left alone";
        for (int k = 1; k < 4; ++k) {
            EXPECT_EQ(l.at(k).quantidade, DinheiroInvariante("1"));
            // item() sets empitem to 1, so the 4 shows that cdemp is taken from the rules and not
            // from the item.
            EXPECT_EQ(l.at(k).cdemp, 4) << "the logged company";
        }
        EXPECT_EQ(l.at(1).marca, fabricante ? u"ZEISS"_s : QString());
        EXPECT_EQ(l.at(1).precven, DinheiroInvariante("20.46"));
        // The item's precoMinimo of 18 is not used: with precomin empty the row takes 0,01. In the
        // next row precomin 25 likewise wins over precoMinimo 27.
        EXPECT_EQ(l.at(1).precmin, DinheiroInvariante("0.01")) << "no minimum of its own";
        EXPECT_EQ(l.at(2).precmin, DinheiroInvariante("25")) << "the item's own minimum";
        EXPECT_EQ(l.at(3).precmin, DinheiroInvariante("38")) << "on promotion: its price";
    }
}

// The row an item becomes, by its code and from the search: a customer's
// price of four decimals, a promotional list price apart from it, a
// purchase value, a stock row and the note the item complements give.
TEST(PedidoOticoTest, LinhaPeloCodigoEDaPesquisa)
{
    ItemDaPesquisa i = item(5, "120.456");
    i.precoDoCliente = DinheiroInvariante("99.9951");
    i.precomin = DinheiroInvariante("80");
    i.marca = u"ZEISS"_s;
    // The spaces at both ends have to be trimmed, as the note below expects single spaces between
    // brand, code and obsitem.
    i.codDoFab = u" ZX-1 "_s;
    i.obsitem = u"ANTIRREFLEXO"_s;
    i.valcmp = DinheiroInvariante("45");
    i.locEst = 33;
    i.promocao = u"N"_s;
    RegrasDaInclusao r;
    r.complementos = true;
    r.verFabricante = false;
    struct Caso
    {
        const char *nome;
        bool daPesquisa;
        const char *precpra, *precven, *valcmp, *marca, *obs, *locEst;
    } casos[] = {
        {"by code: the price as it is, the list price kept, no note", false, "99.9951", "120.46", "45", "", "", ""},
        {"from the search: the price rounded and kept, the brand and the note", true, "100", "100", "0", "ZEISS",
         "ZEISS ZX-1 ANTIRREFLEXO", "33"},
    };
    for (const Caso &c : casos) {
        PedidoOtico p;
        // The same item and rules go through both paths. With verFabricante false the search path
        // still fills marca, while incluirVarios under the same setting leaves it empty.
        const QString recusa = c.daPesquisa ? p.incluirDaPesquisa(i, r) : p.incluirPeloCodigo(i, r);
        ASSERT_TRUE(recusa.isEmpty()) << c.nome;
        const LinhaOtica &l = p.linhas().at(0);
        // From the search, 99,9951 is rounded to 100,00 and precven takes that price too, not the
        // list price. By code precpra keeps its four decimals, and precven is the list price of
        // 120,456 rounded to 120,46.
        EXPECT_EQ(l.precpra, DinheiroInvariante(c.precpra)) << c.nome;
        EXPECT_EQ(l.precven, DinheiroInvariante(c.precven)) << c.nome;
        EXPECT_EQ(l.valcmp, DinheiroInvariante(c.valcmp)) << c.nome;
        EXPECT_EQ(l.marca, QString::fromLatin1(c.marca)) << c.nome;
        EXPECT_EQ(l.obs, QString::fromLatin1(c.obs)) << c.nome;
        EXPECT_EQ(l.locEst, QString::fromLatin1(c.locEst)) << c.nome;
        // Both paths take the item's own precomin, as it has one and is not on promotion.
        EXPECT_EQ(l.precmin, DinheiroInvariante("80")) << c.nome;
        EXPECT_EQ(l.quantidade, DinheiroInvariante("1")) << c.nome;
    }
    // The requisition path gives the note by code as well.
    PedidoOtico q;
    q.incluirRequisicao(i, {{3, DinheiroInvariante("5"), DinheiroInvariante("2"), DinheiroInvariante("8")}}, r, false);
    ASSERT_EQ(q.linhas().size(), 1);
    EXPECT_EQ(q.linhas().at(0).obs, u"ZEISS ZX-1 ANTIRREFLEXO"_s);
    EXPECT_EQ(q.linhas().at(0).precpra, DinheiroInvariante("99.9951")) << "not rounded";
}

TEST(PedidoOticoTest, ComplementoCabeEmSessentaEPodeRepetirOItem)
{
    PedidoOtico p;
    RegrasDaInclusao r;
    ItemDaPesquisa i = item(7, "10");
    i.deitem = QString(50, u'A');
    // "S" lets the item stand on the order more than once, as long as the complement differs.
    i.pedcomplSN = u"S"_s;
    // A description holds 60 characters and one goes to the space in between: 60 - 50 - 1 = 9.
    EXPECT_EQ(PedidoOtico::EspacoDoComplemento(i.deitem), 9);
    EXPECT_TRUE(p.incluirDaPesquisa(i, r, u"COMPLEMENTO LONGO"_s).isEmpty());
    // A complement that is too long is cut, not refused: the first nine characters of "COMPLEMENTO
    // LONGO" are kept.
    EXPECT_EQ(p.linhas().at(0).deitem, QString(50, u'A') + u" COMPLEMEN"_s);
    EXPECT_EQ(p.linhas().at(0).deitem.size(), 60);
    EXPECT_TRUE(p.incluirDaPesquisa(i, r, u"OUTRO"_s).isEmpty());
    // The same item with the same complement counts as repeated, even with pedcomplSN "S".
    EXPECT_EQ(p.incluirDaPesquisa(i, r, u"OUTRO"_s), u"Este item encontra-se na lista."_s);
}

TEST(PedidoOticoTest, RequisicaoUmaLinhaPorLoja)
{
    PedidoOtico p;
    RegrasDaInclusao r;
    const ItemDaPesquisa i = item(9, "10");
    // Each entry starts with the store, and its third number is the quantity asked of it. Store 4
    // is asked for 0 and gets no row, so the second row belongs to store 5.
    p.incluirRequisicao(i, {{3, DinheiroInvariante("5"), DinheiroInvariante("2"), DinheiroInvariante("8")}, {4, DinheiroInvariante("5"), DinheiroInvariante("0"), DinheiroInvariante("8")}, {5, DinheiroInvariante("1"), DinheiroInvariante("1"), DinheiroInvariante("8")}}, r,
                        true);
    ASSERT_EQ(p.linhas().size(), 2);
    EXPECT_EQ(p.linhas().at(0).cdemp, 3);
    EXPECT_EQ(p.linhas().at(0).quantidade, DinheiroInvariante("2"));
    EXPECT_EQ(p.linhas().at(1).cdemp, 5);
    EXPECT_EQ(p.linhas().at(1).quantidade, DinheiroInvariante("1"));
    // "Sair" in the dialog: every store asked for nothing.
    PedidoOtico q;
    q.incluirRequisicao(i, {{3, DinheiroInvariante("5"), DinheiroInvariante("0"), DinheiroInvariante("8")}, {5, DinheiroInvariante("1"), DinheiroInvariante("0"), DinheiroInvariante("8")}}, r, true);
    EXPECT_TRUE(q.vazio());
}

TEST(PedidoOticoTest, QuantidadeLimitadaAoSaldoLocal)
{
    PedidoOtico p;
    RegrasDaInclusao r;
    p.incluirPeloCodigo(item(1, "10", "2", "N"), r);
    // Asking for 5 with a balance of 2 returns the message and still changes the row, cutting the
    // quantity to 2. The totals follow at once: 2 x 10 = 20.
    EXPECT_EQ(p.definirQuantidade(0, DinheiroInvariante("5")),
              u"1-Este item não pode ser vendido abaixo do saldo de estoque!\nQuantidade Disponível: 2"_s);
    EXPECT_EQ(p.linhas().at(0).quantidade, DinheiroInvariante("2"));
    EXPECT_EQ(p.totais().totpro, DinheiroInvariante("20"));
    // A quantity of zero takes the row off the order instead of keeping it at 0.
    p.definirQuantidade(0, Currency());
    EXPECT_TRUE(p.vazio());
}

TEST(PedidoOticoTest, VoltarAoPrecoNormal)
{
    PedidoOtico p;
    ItemDaPesquisa i = item(1, "10");
    i.precoDoCliente = DinheiroInvariante("9");
    p.incluirPeloCodigo(i, RegrasDaInclusao{});
    // List 10, customer 9 and typed 7 are all different, so the result shows that the normal price
    // is the list price and not the customer's.
    p.definirPreco(0, DinheiroInvariante("7"));
    p.voltarAoPrecoNormal();
    EXPECT_EQ(p.linhas().at(0).precpra, DinheiroInvariante("10"));
}

// --- commissions and taxes --------------------------------------------------

TEST(ComissaoOticaTest, PorTipoDeComissao)
{
    struct Caso
    {
        const char *tipo;
        const char *totpro;
        const char *naoComissiona;
        const char *esperado;
    };
    for (const Caso &k : {Caso{"G", "200", "N", "9"}, Caso{"L", "200", "N", "18"}, Caso{"I", "200", "N", "27"},
                          Caso{"V", "200", "N", "9"}, Caso{"V", "200", "S", "0"}, Caso{"X", "200", "N", "0"},
                          Caso{"V", "0", "N", "0"}, Caso{"G", "0", "N", "0"}}) {
        PedidoOticoParaGravar p;
        p.tipocomissao = QString::fromLatin1(k.tipo);
        p.tpgnaogeracomis = QString::fromLatin1(k.naoComissiona);
        p.comissaoVendedor = DinheiroInvariante("5");
        p.totais.totpro = DinheiroInvariante(k.totpro);
        p.totais.vdesc = DinheiroInvariante(k.totpro) / 10;
        p.totais.comvenG = DinheiroInvariante("10");
        p.totais.comvenL = DinheiroInvariante("20");
        p.totais.comvenI = DinheiroInvariante("30");
        // With no products there is no proportion to take, so G gives 0 although comvenG still
        // holds 10; a type that is not known, such as X, gives 0 as well.
        EXPECT_EQ(ComissaoDoPedido(p), DinheiroInvariante(k.esperado)) << k.tipo << " " << k.totpro << " " << k.naoComissiona;
    }
    // The four amounts are 1 to 4, so the result tells which argument the type picked; without a
    // type the answer is zero.
    EXPECT_EQ(ComissaoDoItem(u"G"_s, DinheiroInvariante("1"), DinheiroInvariante("2"), DinheiroInvariante("3"), DinheiroInvariante("4")), DinheiroInvariante("1"));
    EXPECT_EQ(ComissaoDoItem(u"L"_s, DinheiroInvariante("1"), DinheiroInvariante("2"), DinheiroInvariante("3"), DinheiroInvariante("4")), DinheiroInvariante("2"));
    EXPECT_EQ(ComissaoDoItem(u"I"_s, DinheiroInvariante("1"), DinheiroInvariante("2"), DinheiroInvariante("3"), DinheiroInvariante("4")), DinheiroInvariante("3"));
    EXPECT_EQ(ComissaoDoItem(u"V"_s, DinheiroInvariante("1"), DinheiroInvariante("2"), DinheiroInvariante("3"), DinheiroInvariante("4")), DinheiroInvariante("4"));
    EXPECT_EQ(ComissaoDoItem(QString(), DinheiroInvariante("1"), DinheiroInvariante("2"), DinheiroInvariante("3"), DinheiroInvariante("4")), Currency());
}

TEST(ImpostosOticosTest, TabelaDeImpostos)
{
    struct Caso
    {
        const char *nome;
        const char *ufCliente;
        bool temCst;
        const char *restIcms;   // null: no classification row
        const char *icms;
    };
    // 2 × 50,00 with 10 % off: net 90,00; rates 18 in the state, 12 outside.
    for (const Caso &k : {Caso{"no_estado", "SP", true, nullptr, "16.2"},
                          Caso{"fora_do_estado", "RJ", true, nullptr, "10.8"},
                          Caso{"reducao_abaixo_da_aliquota", "SP", true, "9", "8.1"},
                          Caso{"reducao_igual_a_aliquota_usa_51_765", "SP", true, "18", "8.3859"},
                          Caso{"sem_cst_sem_aliquota", "SP", false, "9", "0"}}) {
        BaseDosImpostos b;
        // The first rate applies when customer and company are in the same state, the second when
        // they are not: 90 x 18 % = 16,20 and 90 x 12 % = 10,80. Without this entry there is no
        // rate, and a restIcms of 9 does not bring one in: the ICMS is 0.
        if (k.temCst)
            b.cst = BaseDosImpostos::Cst{DinheiroInvariante("18"), DinheiroInvariante("12")};
        // A restIcms below the rate takes its place: 90 x 9 % = 8,10. One equal to the rate
        // reduces the base to 51,765 % instead: 90 x 0,51765 x 18 % = 8,3859.
        if (k.restIcms)
            b.restIcms = DinheiroInvariante(k.restIcms);
        b.estadoDoCliente = QString::fromLatin1(k.ufCliente);
        b.estadoDaEmpresa = u"SP"_s;
        b.custoper = DinheiroInvariante("10");
        b.custo = DinheiroInvariante("20");
        b.notifica = DinheiroInvariante("10");
        const ImpostosDaLinha r = CalcularImpostos(DinheiroInvariante("2"), DinheiroInvariante("50"), DinheiroInvariante("10"), b);
        EXPECT_EQ(r.icms, DinheiroInvariante(k.icms)) << k.nome;
        // custoper is taken on the net value, 10 % of 90, whatever the state or the
        // classification.
        EXPECT_EQ(r.custOp, DinheiroInvariante("9")) << k.nome;
        // The credit is 10 % of the cost, 2 x 20 = 40, and is given only when the line has ICMS.
        const Currency credito = r.icms > Currency() ? DinheiroInvariante("4") : Currency();
        EXPECT_EQ(r.credIcms, credito) << k.nome;
        // Net value less cost, custOp and ICMS, plus the credit. In the state that is 90 - 40 - 9
        // - 16,20 + 4 = 28,80; without a rate both ICMS and credit drop out and 41 remain.
        EXPECT_EQ(r.lr, DinheiroInvariante("90") - DinheiroInvariante("40") - DinheiroInvariante("9") - r.icms + credito) << k.nome;
    }
}

// --- conclusion checks and the price floor --------------------------------------

TEST(ConclusaoOticaTest, ChecagensNaOrdem)
{
    // A check returns only the first problem it meets, so the fields are filled one at a time in
    // the order they are asked for. The result converts to true when there is something to report,
    // hence EXPECT_FALSE where the check passes.
    ConclusaoNaTela t;
    EXPECT_EQ(ChecarCabecalho(t).mensagem, u"Informe o Vendedor."_s);
    t.vendedor = u"ANA"_s;
    EXPECT_EQ(ChecarCabecalho(t).mensagem, u"Informe o tipo de pagamento"_s);
    t.tipo = u"01-DINHEIRO"_s;
    EXPECT_EQ(ChecarCabecalho(t).foco, u"dbprazo"_s);
    t.prazo = u"001 - A VISTA"_s;
    EXPECT_FALSE(ChecarCabecalho(t));
    EXPECT_EQ(ChecarPedido(t).mensagem, u"\nInforme o Cliente!"_s);
    t.cliente = u"50"_s;
    EXPECT_EQ(ChecarPedido(t).mensagem, u"\nEsta venda está Incorreta!"_s);
    t.itens = 1;
    // Set together with itens, so that the next refusal is the one about the receita; filling that
    // in clears the last check.
    t.exigeOC = true;
    EXPECT_EQ(ChecarPedido(t).foco, u"DBEdit3"_s);
    t.receita = u"7"_s;
    EXPECT_FALSE(ChecarPedido(t));
}

// The delivery kind marks what the customer takes at once: all of it when
// taken now or fetched, only what was marked so when it is delivered.
TEST(ConclusaoOticaTest, EntregaImediataPeloTipoDeEntrega)
{
    struct Caso
    {
        const char *entrega;
        const char *antes;
        const char *depois;
    } casos[] = {
        {"IMEDIATA", "", "S"},  {"IMEDIATA", "N", "S"}, {"VEM BUSCAR", "", "S"},
        {"ENTREGAR", "S", "S"}, {"ENTREGAR", "", "N"},  {"ENTREGAR", "N", "N"},
    };
    for (const Caso &c : casos) {
        LinhaOtica l;
        l.entimed = QString::fromLatin1(c.antes);
        // In these cases an empty mark does not survive: it becomes "S" or "N" according to the
        // kind of delivery.
        const QList<LinhaOtica> linhas = LinhasComEntrega({l}, QString::fromLatin1(c.entrega));
        ASSERT_EQ(linhas.size(), 1);
        EXPECT_EQ(linhas.first().entimed, QString::fromLatin1(c.depois)) << c.entrega << " " << c.antes;
    }
}

TEST(ConclusaoOticaTest, PisoDoPrecoEChecagemDoMinimo)
{
    // The floor is the 10 less 10 %, that is 9, so a price of 8 is raised to it. The last argument
    // switches the floor off, and 9,50 is above it and stays as it is.
    EXPECT_EQ(PrecoComPiso(DinheiroInvariante("8"), DinheiroInvariante("10"), DinheiroInvariante("10"), false), DinheiroInvariante("9"));
    EXPECT_EQ(PrecoComPiso(DinheiroInvariante("8"), DinheiroInvariante("10"), DinheiroInvariante("10"), true), DinheiroInvariante("8"));
    EXPECT_EQ(PrecoComPiso(DinheiroInvariante("9.5"), DinheiroInvariante("10"), DinheiroInvariante("10"), false), DinheiroInvariante("9.5"));

    LinhaOtica l;
    l.cditem = 1;
    l.quantidade = DinheiroInvariante("2");
    l.precpra = DinheiroInvariante("9");
    l.precmin = DinheiroInvariante("8");
    ItensDoPedido itens;
    // The key is the item code, so it has to match the cditem of the row.
    itens[1].preco = DinheiroInvariante("10");
    itens[1].precomin = DinheiroInvariante("8");
    ChecagemDoMinimo ok = analizamin({l}, itens, u"SP"_s);
    EXPECT_TRUE(ok.aprovado);
    // The row's own precmin stays at 8 while the item's minimum rises above the 9 charged. The
    // result turns to refused, so the item's figure decides and not the one stored in the row.
    itens[1].precomin = DinheiroInvariante("9.5");
    const ChecagemDoMinimo abaixo = analizamin({l}, itens, u"SP"_s);
    EXPECT_FALSE(abaixo.aprovado);
    // The difference for one unit is 10 - 9 = 1,00; over the quantity of 2 it is 2,00, which is 10
    // % of the 20,00 at full price.
    EXPECT_EQ(abaixo.label3(), u"1,00"_s);
    EXPECT_EQ(abaixo.label4(), u"2,00 = 10%"_s);
}

TEST(ArquivoDeTrabalhoTest, RemoveSoOArquivoDaTela)
{
    QTemporaryDir dir;
    for (const char *nome : {"itens000.sys", "itens001.sys"}) {
        // The file is closed when f goes out of scope, before the removal below; some systems do
        // not delete an open file.
        QFile f(dir.filePath(QString::fromLatin1(nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    RemoverArquivoDeTrabalho(dir.path());
    EXPECT_FALSE(QFile::exists(dir.filePath(u"itens000.sys"_s)));
    EXPECT_TRUE(QFile::exists(dir.filePath(u"itens001.sys"_s)));
    // A missing folder is no error.
    RemoverArquivoDeTrabalho(dir.filePath(u"nao_existe"_s));
}

// The order's weight and its three commissions follow each row's own
// weight and percentages over the quantity as typed; the products take the
// quantity to two decimals. Every percentage differs, so a swap shows.
TEST(PedidoOticoTest, PesoEComissoesPorLinha)
{
    struct Linha
    {
        qint64 codigo;
        const char *preco, *quantidade, *peso, *grupo, *linha, *item;
    };
    PedidoOtico p;
    // The second quantity has three decimals so that the two uses of it part: 1,505 for weight and
    // commissions, 1,51 for the products.
    for (const Linha &l : {Linha{1, "100", "2", "0.25", "2", "3", "4"}, Linha{2, "80", "1.505", "0.3", "5", "1", "0.5"}}) {
        ItemDaPesquisa i = item(l.codigo, l.preco);
        // perccomgru, comlinha and percom feed comvenG, comvenL and comvenI in that order.
        i.pesobr = DinheiroInvariante(l.peso);
        i.perccomgru = DinheiroInvariante(l.grupo);
        i.comlinha = DinheiroInvariante(l.linha);
        i.percom = DinheiroInvariante(l.item);
        ASSERT_TRUE(p.incluirPeloCodigo(i, RegrasDaInclusao{}).isEmpty());
        // The row just added is the last one, hence size() - 1.
        p.definirQuantidade(int(p.linhas().size()) - 1, DinheiroInvariante(l.quantidade));
    }
    const TotaisOticos &t = p.totais();
    // 200 + 80 x 1,51; 0,25 x 2 + 0,3 x 1,505; 200 x 2 % + 120,4 x 5 %;
    // 200 x 3 % + 120,4 x 1 %; 200 x 4 % + 120,4 x 0,5 %.
    EXPECT_EQ(QStringList({t.totpro.toString(4), t.pesovol.toString(4), t.comvenG.toString(4), t.comvenL.toString(4),
                           t.comvenI.toString(4), t.total.toString(4)})
                  .join(u" "_s)
                  .toStdString(),
              "320,8000 0,9515 10,0200 7,2040 8,6020 320,8000");
}

} // namespace
