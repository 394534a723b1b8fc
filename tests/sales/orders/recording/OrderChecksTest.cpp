#include "sales/orders/recording/ChecagemDoPedido.h"

#include "tests/sales/orders/recording/PedidoParaGravarDeTeste.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vx;
using namespace vx::sales::pedidos;
using test::dinheiro;

namespace {

// Answers as a test scripts them, remembering what was asked.
class Roteiro : public DecisoesDaChecagem
{
public:
    // Starts as yes, so a case that leaves it alone agrees to sell without stock;
    // raw_material_without_stock_sold_anyway passes on this default.
    bool vender = true;
    LiberacaoDoDesconto liberacao;
    QStringList perguntas, rotulos;
    bool VenderSemSaldo(const QString &p) override
    {
        perguntas << p;
        return vender;
    }
    LiberacaoDoDesconto Liberar(const QString &a, const QString &b) override
    {
        // Each call adds a pair, the allowed discount first and the given one second. Nothing here
        // empties the list, so a test that reuses the object must clear it between runs.
        rotulos << a << b;
        return liberacao;
    }
};

// One row of 100.00 (minimum 90.00) for customer 12, 5.00 off, over a
// boleto condition within the customer's credit.
EntradaDaChecagem pedido()
{
    EntradaDaChecagem e;
    LinhaDaChecagem l;
    l.item = 1;
    l.cditem = 101;
    l.deitem = QStringLiteral("PRODUTO");
    l.qtde = dinheiro("1");
    l.precpra = l.precoDeLista = dinheiro("100");
    l.precmin = dinheiro("90");
    l.precoatac = dinheiro("95");
    e.itens = {l};
    e.totpro_V = dinheiro("100");
    e.vdesc_v = dinheiro("5");
    // Amount and percentage are both 5 because the total is 100.00. The net is 95.00, the figure
    // the counter and credit limit cases sit on or one cent below.
    e.pdesc_v = dinheiro("5");
    // The code as text and the number below are set separately. The consumer cases change just the
    // text to 00001 and leave cdcli at 12.
    e.codigoDoCliente = QStringLiteral("00012");
    e.cdcli = 12;
    // The credit limit message quotes this text without its leading "007 - ".
    e.condicaoDePagamento = QStringLiteral("007 - 30/60/90 DIAS BOLETO");
    e.parcelasBoleto = 3;
    e.saldoComprar = dinheiro("1000");
    e.CODCONS = 1;
    e.cdemp = 1;
    return e;
}

struct Caso
{
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores, as GoogleTest requires.
    const char *nome;
    std::function<void(EntradaDaChecagem &, Roteiro &)> preparar;
    bool passa;
    // Compared whole, including a leading carriage return. Empty with passa false means the order
    // stops without a message; it must not be null, since it is compared with a std::string.
    const char *mensagem;
};

class OrderChecks : public ::testing::TestWithParam<Caso>
{
};

TEST_P(OrderChecks, StopWithTheirMessageOrPass)
{
    EntradaDaChecagem e = pedido();
    Roteiro roteiro;
    // Must come before Checar, as it edits both the order and the scripted answers.
    GetParam().preparar(e, roteiro);
    const ResultadoDaChecagem r = ChecagemDoPedido::Checar(e, roteiro);
    EXPECT_EQ(r.passou, GetParam().passa);
    EXPECT_EQ(r.mensagem.toStdString(), GetParam().mensagem);
}

void nada(EntradaDaChecagem &, Roteiro &) {}

INSTANTIATE_TEST_SUITE_P(
    Orders, OrderChecks,
    ::testing::Values(
        Caso{"a_plain_order_passes", nada, true, ""},
        Caso{"an_invalid_working_date_stops", [](auto &e, auto &) { e.dataValida = false; }, false,
             "A data do seu sistema é inválida!"},
        Caso{"no_rows_stop_silently", [](auto &e, auto &) { e.itens.clear(); }, false, ""},
        Caso{"discount_equal_to_the_limit_passes", [](auto &e, auto &) { e.LMTDESC = dinheiro("5"); }, true, ""},
        Caso{"discount_above_the_limit_stops", [](auto &e, auto &) { e.LMTDESC = dinheiro("4.99"); }, false,
             "Desconto não autorizado!"},
        Caso{"an_administrator_passes_any_discount",
             [](auto &e, auto &) {
                 e.LMTDESC = dinheiro("1");
                 e.administrador = true;
             },
             true, ""},
        Caso{"consumer_at_the_counter_limit_passes",
             [](auto &e, auto &) {
                 e.codigoDoCliente = QStringLiteral("00001");
                 e.MAXVENDBALCAO = dinheiro("95");
             },
             true, ""},
        Caso{"consumer_a_cent_above_the_counter_limit_stops",
             [](auto &e, auto &) {
                 e.codigoDoCliente = QStringLiteral("00001");
                 e.MAXVENDBALCAO = dinheiro("94.99");
             },
             false, "Para Venda acima de R$ 94,99, Favor Cadastrar o Cliente!"},
        Caso{"a_quote_above_the_counter_limit_passes",
             [](auto &e, auto &) {
                 e.codigoDoCliente = QStringLiteral("00001");
                 e.MAXVENDBALCAO = dinheiro("94.99");
                 e.orcamento = true;
             },
             true, ""},
        Caso{"no_customer", [](auto &e, auto &) { e.codigoDoCliente.clear(); }, false, "\rInforme o Cliente!"},
        Caso{"no_payment_condition", [](auto &e, auto &) { e.condicaoDePagamento.clear(); }, false,
             "\rPreencha a forma de pagamento!"},
        Caso{"purchase_order_required", [](auto &e, auto &) { e.exigeOC = true; }, false,
             "\rÉ preciso informar a (Ordem de Compra) do cliente!"},
        Caso{"purchase_order_given",
             [](auto &e, auto &) {
                 e.exigeOC = true;
                 e.nrpedcli_v = QStringLiteral("OC-1");
             },
             true, ""},
        Caso{"credit_limit", [](auto &e, auto &) { e.saldoComprar = dinheiro("94.99"); }, false,
             "Problemas com limite de crédito para o pagamento 30/60/90 DIAS BOLETO"},
        Caso{"credit_limit_not_for_a_card",
             [](auto &e, auto &) {
                 e.saldoComprar = dinheiro("94.99");
                 e.cartao = true;
             },
             true, ""},
        Caso{"release_granted",
             [](auto &e, auto &r) {
                 e.vdesc_v = dinheiro("15");
                 // The first flag is a cancelled release and the second a granted one, followed by
                 // the supervisor's limit and name. Refused (false, false) stops with a message,
                 // cancelled (true, false) stops silently. At 15.00 off, the price of 85.00 falls
                 // below the minimum of 90.00, so a release is needed.
                 r.liberacao = {false, true, dinheiro("20"), QStringLiteral("SUPER")};
             },
             true, ""},
        Caso{"release_refused",
             [](auto &e, auto &r) {
                 e.vdesc_v = dinheiro("15");
                 r.liberacao = {false, false, {}, {}};
             },
             false, "Desconto não autorizado!!!"},
        Caso{"release_cancelled",
             [](auto &e, auto &r) {
                 e.vdesc_v = dinheiro("15");
                 r.liberacao = {true, false, {}, {}};
             },
             false, ""},
        Caso{"release_above_the_supervisors_limit",
             [](auto &e, auto &r) {
                 // pdesc_v is still 5 here, equal to the supervisor's limit, so the expected stop
                 // has to come from the 15.00 in vdesc_v.
                 e.vdesc_v = dinheiro("15");
                 r.liberacao = {false, true, dinheiro("5"), QStringLiteral("SUPER")};
             },
             false, "O Desconto máximo permitido foi ultrapassado!!!"},
        Caso{"raw_material_without_stock_refused",
             [](auto &e, auto &r) {
                 e.materiasPrimas = {{1, 118, Currency(), false}};
                 r.vender = false;
             },
             false, ""},
        Caso{"raw_material_without_stock_sold_anyway",
             [](auto &e, auto &) { e.materiasPrimas = {{1, 118, Currency(), false}}; }, true, ""},
        Caso{"raw_material_allowed_negative",
             [](auto &e, auto &r) {
                 e.materiasPrimas = {{1, 118, dinheiro("-4"), true}};
                 // With a no scripted, the pass cannot come from a user agreeing to sell.
                 r.vender = false;
             },
             true, ""}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(OrderChecksRelease, LabelsAndTheAuthoriserOfAWholesaleOrder)
{
    EntradaDaChecagem e = pedido();
    e.vdesc_v = dinheiro("15");
    e.pdesc_v = dinheiro("15");
    Roteiro r;
    r.liberacao = {false, true, dinheiro("100"), QStringLiteral("SUPER")};
    ResultadoDaChecagem c = ChecagemDoPedido::Checar(e, r);
    ASSERT_TRUE(c.passou);
    // Allowed: 100.00 − 90.00; given: 100.00 − 0.85 × 100.00.
    EXPECT_EQ(r.rotulos, (QStringList{"R$ 10,00 => 10,00 %", "R$ 15,00 => 15,00 %"}));
    EXPECT_EQ(c.descricaoAnterior, "DESCONTO LIBERADO POR SUPER");
    EXPECT_TRUE(c.UsuAutDesc.isEmpty()) << "an ordinary customer's release is not written in the header";
    EXPECT_EQ(c.TOTVEN_V, dinheiro("85"));

    e.atacadista = true;
    // Without this, value(0) below would read the first run's label again.
    r.rotulos.clear();
    c = ChecagemDoPedido::Checar(e, r);
    ASSERT_TRUE(c.passou);
    EXPECT_EQ(c.UsuAutDesc, "SUPER");
    EXPECT_EQ(c.GERAUTDESC, "SUPER");
    // Still measured from the minimum of 90.00; the wholesale price of 95.00 would have given R$
    // 5,00.
    EXPECT_EQ(r.rotulos.value(0), "R$ 10,00 => 10,00 %");
}

TEST(OrderChecksRelease, TotalsCountRawMaterialRowsOnlyInTheMinimum)
{
    EntradaDaChecagem e = pedido();
    LinhaDaChecagem mp = e.itens.first();
    mp.materiaPrima = true;
    // The copied row keeps its price of 100.00 and wholesale price of 95.00, yet adds to the
    // minimum alone: 90 + 10 = 100, while the other totals stay at one row's worth.
    mp.precmin = dinheiro("10");
    e.itens << mp;
    ResultadoDaChecagem r;
    ChecagemDoPedido::Totais(e, r);
    EXPECT_EQ(r.TotalPreco, dinheiro("100"));
    EXPECT_EQ(r.TotalPraticado, dinheiro("100"));
    EXPECT_EQ(r.totalMin, dinheiro("100"));
    EXPECT_EQ(r.totalatac, dinheiro("95"));
    EXPECT_EQ(ChecagemDoPedido::Rotulo(dinheiro("5"), Currency()), "R$ 5,00 => 0,00 %") << "a zero total shows 0 %";
}

} // namespace
