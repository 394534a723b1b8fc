#include "core/db/Session.h"
#include "sales/orders/entry/TabelasDePrecoDoPedido.h"
#include "tests/sales/orders/OrderFixture.h"

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace sales::pedidos;

Decimal d(const char *t) { return *LerNumeroDigitado(QString::fromLatin1(t)); }

class PriceTableTest : public OrderDbTest
{
};

TEST_P(PriceTableTest, PrecosDaMatrizEDaCidade)
{
    const auto m = PrecosParaTabela(db(), 12, 1, Matriz, Matriz);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->preco, d("10"));
    EXPECT_EQ(m->precomin, d("8"));
    const auto c = PrecosParaTabela(db(), 12, 1, Matriz, Filial);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->preco, d("11"));
    EXPECT_EQ(c->precomin, d("9,5"));
    const auto semLinha = PrecosParaTabela(db(), 14, 1, Matriz, Filial);
    ASSERT_TRUE(semLinha);
    EXPECT_EQ(semLinha->preco, d("7"));
    EXPECT_FALSE(PrecosParaTabela(db(), 999, 1, Matriz, Matriz));
}

TEST_P(PriceTableTest, TabelaAplicadaAoPedidoComOsPrecosDoBanco)
{
    PedidoEmDigitacao p;
    ItemDoPedido &i = p.novoItem();
    i.cditem_iv = 12;
    i.empitem = 1;
    i.deitem_iv = u"ARROZ"_s;
    i.qtdeSol_iv = d("5");
    i.precpra_iv = i.precven_iv = d("10");
    const LeitorDePrecos precos = [this](const ItemDoPedido &l) {
        return PrecosParaTabela(db(), l.cditem_iv, l.empitem, Matriz, Matriz);
    };
    AplicarTabelaDePreco(p, d("10"), u"A"_s, false, false, precos, {});
    EXPECT_EQ(p.item(0).precpra_iv, d("11"));
    EXPECT_EQ(p.item(0).precmin_iv, d("8,8"));
    EXPECT_EQ(p.cabecalho().totpro_V, *Currency::parse(u"55"_s));
}

VX_DB_TEST_SUITE(PriceTableTest);

} // namespace
} // namespace vx::test
