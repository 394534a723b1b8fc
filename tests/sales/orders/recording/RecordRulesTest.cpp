/*
 * Checks the arithmetic and the decisions behind recording an order, working on values in memory
 * without a database. Tables of cases cover the spread of the discount, the commission percentage
 * and the taxes of a row; single tests cover the header totals and the plan that MontarPedido
 * builds. That plan is inspected as data: optional parts such as the receivables, the address or
 * the stock write-off must be present or absent according to the order's flags. Amounts are
 * compared exactly, so the expected figures also fix where rounding or cutting takes place.
 */
#include "sales/orders/recording/GravacaoDoPedido.h"
#include "sales/orders/recording/RegrasDoPedido.h"

#include "tests/sales/orders/recording/PedidoParaGravarDeTeste.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace vx;
using namespace vx::sales::pedidos;
using test::dinheiro;

namespace {

// Sets only quantity and price; the tests rely on the remaining fields keeping their defaults, for
// instance a row not being marked as making a payable.
ItemParaGravar linha(const char *qtde, const char *preco)
{
    ItemParaGravar i;
    i.qtdeSol_iv = dinheiro(qtde);
    i.precpra_iv = dinheiro(preco);
    return i;
}

// Holds the rows, the order's discount as percentage and as amount, and one expected share for
// each row in the same order.
struct CasoDeCotas
{
    const char *nome;
    QList<ItemParaGravar> itens;
    const char *pdesc;
    const char *vdesc;
    QList<const char *> cotas;
};

class DiscountSpread : public ::testing::TestWithParam<CasoDeCotas>
{
};

TEST_P(DiscountSpread, SharesAddUpToTheOrderDiscount)
{
    const CasoDeCotas &c = GetParam();
    const QList<Currency> cotas = CotasDoDesconto(c.itens, dinheiro(c.pdesc), dinheiro(c.vdesc));
    // Stops here on a mismatch, since the loop reads both lists with one index.
    ASSERT_EQ(cotas.size(), c.cotas.size());
    for (qsizetype k = 0; k < cotas.size(); ++k)
        EXPECT_EQ(cotas.at(k), dinheiro(c.cotas.at(k))) << "row " << k + 1;
}

// Shares are rounded to cents and the last row takes the remainder, so the sum stays exact. For
// 33.33, 33.33 and 33.34 at 10 % the first two get 3.33 and the last 10 − 6.66 = 3.34. A row of
// 0.05 gives 0.005, rounded up to 0.01, leaving 0.99; one of 0.04 gives 0.004, rounded to 0,
// leaving the full 1.00. A free last row receives 0 because 5 + 5 already uses up the discount.
INSTANTIATE_TEST_SUITE_P(
    Orders, DiscountSpread,
    ::testing::Values(
        CasoDeCotas{"one_row_takes_the_whole_discount", {linha("3", "7.77")}, "10", "2.33", {"2.33"}},
        CasoDeCotas{"ten_percent_over_33_33_33_33_33_34",
                    {linha("1", "33.33"), linha("1", "33.33"), linha("1", "33.34")},
                    "10",
                    "10",
                    {"3.33", "3.33", "3.34"}},
        CasoDeCotas{"a_share_under_a_cent_is_kept", {linha("1", "0.05"), linha("1", "10")}, "10", "1.00", {"0.01", "0.99"}},
        CasoDeCotas{"a_share_under_half_a_cent_is_kept_as_its_column_keeps_it",
                    {linha("1", "0.04"), linha("1", "10")},
                    "10",
                    "1.00",
                    {"0", "1"}},
        CasoDeCotas{"a_free_last_row_gets_what_is_left",
                    {linha("1", "50"), linha("1", "50"), linha("1", "0")},
                    "10",
                    "10",
                    {"5", "5", "0"}}),
    [](const auto &info) { return std::string(info.param.nome); });

// Amounts are kept as text and parsed in the test body; faixas pairs a markup with the percentage
// it earns and counts only with porMarkup on.
struct CasoDeComissao
{
    const char *nome;
    const char *tipo;         // seller's kind
    const char *precpra;
    bool porMarkup;
    QList<FaixaDeComissao> faixas;
    const char *custo;
    const char *esperado;
};

class ItemCommission : public ::testing::TestWithParam<CasoDeComissao>
{
};

TEST_P(ItemCommission, FollowsTheKindAndTheMarkupBands)
{
    const CasoDeComissao &c = GetParam();
    ItemParaGravar i = linha("1", c.precpra);
    // The minimum price is set to 10 in both fields that carry it, so the cases at 10 and 10.01
    // stand exactly on and just above the limit.
    i.precmin_iv = dinheiro("10");
    i.PRECOMIN = dinheiro("10");
    i.CUSTO = dinheiro(c.custo);
    // Each source has its own percentage (4, 3, 6, 1.5 and the seller's 7), so the result tells
    // which one was used.
    i.PERCCOMGRU = dinheiro("4");
    i.COMLINHA = dinheiro("3");
    i.PERCOM = dinheiro("6");
    i.PComPrcMin = dinheiro("1.5");
    EmpresaDoPedido e;
    e.COMISSAOPORMARKUP = c.porMarkup;
    const VendedorDoPedido v{3, QString::fromLatin1(c.tipo), dinheiro("7"), false};
    EXPECT_EQ(PercentualDoItem(i, v, e, c.faixas), dinheiro(c.esperado));
}

// Deliberately out of order: a markup of 25 reaches the bands of 10 and 20 but not 30, and must
// take the 2 % of the highest one reached wherever it stands in the list.
const QList<FaixaDeComissao> Bandas{{dinheiro("20"), dinheiro("2")}, {dinheiro("10"), dinheiro("1")},
                                    {dinheiro("30"), dinheiro("3")}};

// Markup is the gain over cost: (12.50 − 10) / 10 is 25 %. Below the minimum price's markup the
// result is 0 even if a band is reached: 9.60 on a cost of 8 is 20 %, under the 25 % of the
// minimum. A cost of 0 allows no such division, so the kind's own percentage stands; without bands
// it stands too, even for a price under the minimum.
INSTANTIATE_TEST_SUITE_P(
    Orders, ItemCommission,
    ::testing::Values(CasoDeComissao{"group", "G", "12", false, {}, "8", "4"},
                      CasoDeComissao{"line", "L", "12", false, {}, "8", "3"},
                      CasoDeComissao{"product_above_the_minimum", "I", "10.01", false, {}, "8", "6"},
                      CasoDeComissao{"product_exactly_at_the_minimum", "I", "10", false, {}, "8", "1.5"},
                      CasoDeComissao{"seller", "V", "12", false, {}, "8", "7"},
                      CasoDeComissao{"unknown_kind", "X", "12", false, {}, "8", "0"},
                      // cost 10: 12.50 is a markup of 25, 10.50 of 5; the minimum price 10 is markup 0.
                      CasoDeComissao{"markup_25_takes_the_band_of_20", "G", "12.5", true, Bandas, "10", "2"},
                      CasoDeComissao{"markup_5_below_every_band_keeps_the_kind", "G", "10.5", true, Bandas, "10", "4"},
                      // cost 8: minimum 10 is markup 25; 9.60 is markup 20, below it.
                      CasoDeComissao{"below_the_minimum_prices_markup_gets_0", "G", "9.6", true, Bandas, "8", "0"},
                      CasoDeComissao{"cost_0_has_no_markup", "G", "12.5", true, Bandas, "0", "4"},
                      CasoDeComissao{"no_bands_no_band_rule", "G", "9.6", true, {}, "8", "4"}),
    [](const auto &info) { return std::string(info.param.nome); });

// Only the ICMS rate and the restriction vary between cases; the last three fields are the
// expected tax, purchase credit and real profit.
struct CasoDeIcms
{
    const char *nome;
    const char *icms_l;
    const char *rest;
    const char *icms;
    const char *credito;
    const char *lr;
};

class ItemTaxes : public ::testing::TestWithParam<CasoDeIcms>
{
};

// 2 × 50.00 with 10 % off: a net value of 90.00; cost 20.00 a unit, 12 %
// of ICMS paid on the purchase; 10 % operating cost, 5 % federal, 3 % PIS/COFINS.
TEST_P(ItemTaxes, SharesAndRealProfit)
{
    const CasoDeIcms &c = GetParam();
    ItemParaGravar i = linha("2", "50");
    i.custo_iv = dinheiro("20");
    i.custo_l = dinheiro("20");
    i.IcmsNtf = dinheiro("12");
    i.ICMS_L = dinheiro(c.icms_l);
    i.rest_icms = dinheiro(c.rest);
    EmpresaDoPedido e;
    e.CUSTOPER = dinheiro("10");
    e.TRIBFED = dinheiro("5");
    e.PISCOFINS = dinheiro("3");
    const ValoresDaLinha r = ValoresDoItem(i, dinheiro("10"), {3, QStringLiteral("V"), dinheiro("5"), false}, e, {});
    // The shares are taken on the net 90.00: 10 % is 9.00, 5 % is 4.50 and 3 % is 2.70.
    EXPECT_EQ(r.CustOp, dinheiro("9"));
    EXPECT_EQ(r.TribFed, dinheiro("4.5"));
    EXPECT_EQ(r.PisCofins, dinheiro("2.7"));
    EXPECT_EQ(r.icms, dinheiro(c.icms));
    // The credit is 12 % of the purchase cost, 2 × 20 = 40, hence 4.80; a product with no ICMS
    // rate gets none.
    EXPECT_EQ(r.CredIcms, dinheiro(c.credito));
    EXPECT_EQ(r.Lr, dinheiro(c.lr));
    // The seller's 5 % of 90.00. It is not among the amounts taken from the real profit.
    EXPECT_EQ(r.comissao, dinheiro("4.5"));
}

// Cost and fixed shares come to 56.20 throughout, so the profit is 33.80 less the tax plus the
// credit. With the restriction of 7 the tax is 35.00 at 18 %, or 6.30, and 33.80 − 6.30 + 4.80 =
// 32.30.
INSTANTIATE_TEST_SUITE_P(
    Orders, ItemTaxes,
    ::testing::Values(
        // 90 − (40 + 9 + 4.5 + 2.7 + 16.2) + 4.8
        CasoDeIcms{"full_rate", "18", "0", "16.2", "4.8", "22.4"},
        // a restriction of 7 under 18: the base is 7/18 of 90, the tax 7 % of it
        CasoDeIcms{"restriction_below_the_rate", "18", "7", "6.3", "4.8", "32.3"},
        // a restriction at or above the rate: 51.765 % of 90 = 46.5885, × 18 %
        CasoDeIcms{"restriction_at_the_rate", "18", "18", "8.3859", "4.8", "30.2141"},
        CasoDeIcms{"no_icms_no_credit", "0", "0", "0", "0", "33.8"}),
    [](const auto &info) { return std::string(info.param.nome); });

// The last seller value turns the commission off: the row still records 5 %, but the amount is
// zero.
TEST(OrderRecords, ASellerWithoutCommissionKeepsThePercentage)
{
    ItemParaGravar i = linha("1", "100");
    const ValoresDaLinha r = ValoresDoItem(i, {}, {3, QStringLiteral("V"), dinheiro("5"), true}, {}, {});
    EXPECT_EQ(r.comgru, dinheiro("5"));
    EXPECT_EQ(r.comissao, Currency());
}

TEST(OrderRecords, HeaderCommissionByKind)
{
    CabecalhoParaGravar c;
    c.totpro_V = dinheiro("200");
    c.pdesc_v = dinheiro("10");
    // These three are amounts already summed by kind, and only the 10 % discount is taken off
    // them: 8 becomes 7.2. For kind V the seller's 5 % applies to the discounted total instead:
    // 180 gives 9.
    c.comven_g = dinheiro("8");
    c.comven_l = dinheiro("6");
    c.comven_i = dinheiro("4");
    const VendedorDoPedido v{3, QStringLiteral("V"), dinheiro("5"), false};
    const QList<QPair<const char *, const char *>> casos{{"G", "7.2"}, {"L", "5.4"}, {"I", "3.6"}, {"V", "9"}};
    for (const auto &[kind, esperado] : casos) {
        c.tipocomissao = QString::fromLatin1(kind);
        EXPECT_EQ(ComissaoDoCabecalho(c, v), dinheiro(esperado)) << kind;
    }
    // The kind is still V from the last pass, which would give 9; the payment type overrides it.
    c.tpgnaogeracomis = QStringLiteral("S");
    EXPECT_EQ(ComissaoDoCabecalho(c, v), Currency()) << "a payment type without commission";
    // Cleared first, so that the next zero can come only from the order's total, although comven_i
    // still holds 4.
    c.tpgnaogeracomis.clear();
    c.totpro_V = Currency();
    c.tipocomissao = QStringLiteral("I");
    EXPECT_EQ(ComissaoDoCabecalho(c, v), Currency());
}

// The order's total leaves the delivery fee in its own column, as every
// sale keeps it (the printouts, the counter and the invoice add it once);
// what the customer pays, on which the change is figured, has it.
TEST(OrderRecords, TheOrderTotalIsCutToCentsAndTheFeeIsPaidBesideIt)
{
    CabecalhoParaGravar c;
    c.totpro_V = dinheiro("100");
    c.vdesc_v = dinheiro("3.333");
    c.descicms_v = dinheiro("1.111");
    // 100 − 3.333 − 1.111 is 95.556, and the expected 95.55 shows the third decimal dropped;
    // rounding would give 95.56.
    EXPECT_EQ(TotalDoPedido(c), dinheiro("95.55"));
    EXPECT_EQ(TotalAPagar(c), dinheiro("95.55"));
    c.vlr_acresc = dinheiro("5.00");
    EXPECT_EQ(TotalDoPedido(c), dinheiro("95.55")) << "the delivery fee is not in the order's total";
    EXPECT_EQ(TotalAPagar(c), dinheiro("100.55")) << "the delivery fee is paid with the order";
}

TEST(OrderRecords, DeliveryKindsDecideTheFlagsAndTheAddress)
{
    PedidoParaGravar p = test::pedidoDeTeste(QDateTime(QDate(2024, 3, 25), QTime(10, 0)));
    // The expected flags are, in order: delivery of the row, delivery of its raw materials, and
    // immediate delivery of the row. DELIVERY is the one kind where the row is delivered but its
    // raw materials are not marked so.
    const QList<QPair<const char *, QList<const char *>>> casos{
        {"ENTREGAR", {"S", "S", "N"}},  {"DELIVERY", {"S", "N", "N"}}, {"FORA OU PORTO", {"S", "S", "N"}},
        {"IMEDIATA", {"N", "N", "S"}},  {"VEM BUSCAR", {"N", "N", "N"}}};
    for (const auto &[tipo, esperado] : casos) {
        SCOPED_TRACE(tipo);
        p.cabecalho.tipoDeEntrega = QString::fromLatin1(tipo);
        const VendaCompleta v = MontarPedido(p);
        // The third row is the composite one, needed here to compare a row with its raw materials.
        const ItemDaVendaCompleta &m = v.itens.at(2);
        EXPECT_EQ(m.item.value(QStringLiteral("entregar")).toString(), esperado.at(0));
        EXPECT_EQ(m.materiasPrimas.first().value(QStringLiteral("entregar")).toString(), esperado.at(1));
        EXPECT_EQ(m.item.value(QStringLiteral("entimed_sn")).toString(), esperado.at(2));
        EXPECT_EQ(m.materiasPrimas.first().value(QStringLiteral("entimed_sn")).toString(), "N");
        // The address is present exactly when the row is marked for delivery. The byte array makes
        // this a comparison of text; two bare character pointers would compare addresses.
        EXPECT_EQ(v.endereco.has_value(), QByteArray(esperado.at(0)) == "S");
    }
}

// Only rows marked as making a payable count: 1.5 × 3.3333 = 4.99995,
// rounded to three decimals 5.000, less its own 10 % is 4.50; 2 × 1.2345 =
// 2.469 with no discount. The unmarked row of 100.00 counts nothing.
TEST(OrderRecords, TheRecyclablesTotalIsTheMarkedRowsLessTheirOwnDiscount)
{
    ItemParaGravar a = linha("1.5", "3.3333");
    a.GeraCtaPag = true;
    a.perdes_iv = dinheiro("10");
    ItemParaGravar b = linha("2", "1.2345");
    b.GeraCtaPag = true;
    const ItemParaGravar c = linha("1", "100");
    EXPECT_EQ(TotalDosReciclaveis({a, b, c}), dinheiro("6.969"));
    EXPECT_EQ(TotalDosReciclaveis({c}), Currency());
    // With a supplier record the plan spreads the value, cancels the
    // order's titles and enters the payable; without one, no payable.
    PedidoParaGravar p = test::pedidoDeTeste(QDateTime(QDate(2024, 3, 25), QTime(10, 0)));
    // Marks the row of one unit at 20.00, which has no discount of its own, so the value to spread
    // over the titles is 20.
    p.itens[1].GeraCtaPag = true;
    const VendaCompleta v = MontarPedido(p, 40);
    ASSERT_TRUE(v.descontoNosTitulos.has_value());
    EXPECT_EQ(v.descontoNosTitulos->valor, dinheiro("20"));
    EXPECT_EQ(v.descontoNosTitulos->cliente, 5);
    EXPECT_EQ(std::count_if(v.linhas.begin(), v.linhas.end(), [](const LinhaDaVenda &l) { return l.tabela == u"T_PAG"; }),
              1);
    // Without the supplier number the discount on the titles remains and only the payable is
    // missing.
    const VendaCompleta semFornecedor = MontarPedido(p);
    EXPECT_TRUE(semFornecedor.descontoNosTitulos.has_value());
    EXPECT_EQ(std::count_if(semFornecedor.linhas.begin(), semFornecedor.linhas.end(),
                            [](const LinhaDaVenda &l) { return l.tabela == u"T_PAG"; }),
              0);
    // With nothing settled at once the order has no titles, so there is nothing to spread the
    // discount over.
    p.pagamento.quitaNaHora = false;
    EXPECT_FALSE(MontarPedido(p, 40).descontoNosTitulos.has_value());
}

TEST(OrderRecords, ReceivablesOnlyForABoletoConditionThatSettlesAtOnce)
{
    PedidoParaGravar p = test::pedidoDeTeste(QDateTime(QDate(2024, 3, 25), QTime(10, 0)));
    EXPECT_TRUE(MontarPedido(p).titulos.has_value());
    p.pagamento.quitaNaHora = false;
    EXPECT_FALSE(MontarPedido(p).titulos.has_value());
    // Put back so that the next check depends on the number of instalments alone.
    p.pagamento.quitaNaHora = true;
    p.pagamento.parcelasBoleto = 0;
    EXPECT_FALSE(MontarPedido(p).titulos.has_value());
    p.pagamento.parcelasBoleto = 3;
    // An account holder pays for the customer: the titles name the customer.
    p.cabecalho.conv = 77;
    // The padding and the length test two steps: outer blanks go, and the note is cut to 59
    // characters, 22 of lead-in and 37 of name, ending without a trailing blank.
    p.cabecalho.nomeDoCliente = QStringLiteral("  UM NOME DE CLIENTE MUITO COMPRIDO QUE PASSA DO LIMITE  ");
    const VendaCompleta v = MontarPedido(p);
    EXPECT_EQ(v.titulos->value(QStringLiteral("cdcli")).toInt(), 77);
    EXPECT_EQ(v.titulos->value(QStringLiteral("obstit")).toString(),
              "Venda para o cliente: UM NOME DE CLIENTE MUITO COMPRIDO QUE");
    EXPECT_EQ(v.titulos->value(QStringLiteral("database")).toDateTime().date(), QDate(2024, 3, 25))
        << "without the delivery-date box the titles are dated today";
    p.pagamento.considerarDataDeEntrega = true;
    // The delivery date in the test order is three days after its date, so the base moves from the
    // 25th to the 28th.
    EXPECT_EQ(MontarPedido(p).titulos->value(QStringLiteral("database")).toDateTime().date(), QDate(2024, 3, 28));
}

// A representative company passes its commission, rounded to a whole
// percentage, where the receivables take the company; with no commission
// it asks for no receivables. Other companies pass their own code.
TEST(OrderRecords, ARepresentativeCompanysReceivablesTakeItsCommission)
{
    PedidoParaGravar p = test::pedidoDeTeste(QDateTime(QDate(2024, 3, 25), QTime(10, 0)));
    p.representante = true;
    p.empresa.REPRESN = true;
    // A half on purpose: 7.5 must round up to 8 in the company field.
    p.comissaoDoRepresentado = dinheiro("7.5");
    const VendaCompleta v = MontarPedido(p);
    ASSERT_TRUE(v.titulos.has_value());
    EXPECT_EQ(Currency::fromVariant(v.titulos->value(QStringLiteral("cdemp"))), dinheiro("8"));
    p.comissaoDoRepresentado = Currency();
    EXPECT_FALSE(MontarPedido(p).titulos.has_value());
    // The commission is still zero here, yet the receivables return with company 1: the amount
    // matters only for a representative.
    p.representante = p.empresa.REPRESN = false;
    EXPECT_EQ(MontarPedido(p).titulos->value(QStringLiteral("cdemp")).toInt(), 1);
}

// A delivery with no street typed records no address; a row whose
// register company is blank is recorded, written off and requisitioned
// as of company 1.
TEST(OrderRecords, AnEmptyAddressIsNotRecordedAndABlankItemCompanyIsOne)
{
    PedidoParaGravar p = test::pedidoDeTeste(QDateTime(QDate(2024, 3, 25), QTime(10, 0)));
    // The other address fields stay filled, and the delivery kind still asks for one; a street of
    // blanks alone is enough to leave the address out.
    p.endereco.ENDE = QStringLiteral("   ");
    // This is the row asked of another store, so one plan shows the blank company replaced in the
    // item, the write-off and the requisition.
    p.itens[1].empitem = 0;
    const VendaCompleta v = MontarPedido(p);
    EXPECT_FALSE(v.endereco.has_value());
    EXPECT_EQ(v.itens.at(1).item.value(QStringLiteral("empitem")).toInt(), 1);
    ASSERT_TRUE(v.itens.at(1).baixa.has_value());
    EXPECT_EQ(v.itens.at(1).baixa->value(QStringLiteral("empitem")).toInt(), 1);
    int requisicoes = 0;
    for (const LinhaDaVenda &l : v.linhas) {
        if (l.tabela != u"T_REQVEN")
            continue;
        ++requisicoes;
        for (const auto &[coluna, valor] : l.colunas) {
            if (coluna == u"EMPITEM") {
                EXPECT_EQ(valor.toInt(), 1);
            }
        }
    }
    // The checks inside the loop run only if a requisition is found; this count keeps the test
    // from passing with none.
    EXPECT_EQ(requisicoes, 1) << "the row asked of another store";
}

TEST(OrderRecords, RepresentativesWriteNoStockNorFormulas)
{
    PedidoParaGravar p = test::pedidoDeTeste(QDateTime(QDate(2024, 3, 25), QTime(10, 0)));
    // Only the company's flag is set; it alone must suppress the write-offs and formulas of every
    // row, the composite one included.
    p.empresa.REPRESN = true;
    const VendaCompleta v = MontarPedido(p);
    for (const ItemDaVendaCompleta &i : v.itens) {
        EXPECT_FALSE(i.baixa.has_value());
        EXPECT_TRUE(i.baixasDasMateriasPrimas.isEmpty());
        EXPECT_TRUE(i.formulas.isEmpty());
    }
    EXPECT_EQ(v.itens.at(2).materiasPrimas.size(), 2) << "the raw-material lines are still recorded";
}

} // namespace
