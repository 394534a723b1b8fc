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
    AplicarTabelaDePreco(p, d("10"), u"A"_s, false, false, precos, {}, {});
    EXPECT_EQ(p.item(0).precpra_iv, d("11"));
    EXPECT_EQ(p.item(0).precmin_iv, d("8,8"));
    EXPECT_EQ(p.cabecalho().totpro_V, *Currency::parse(u"55"_s));
}

// A raw material's list price is read as a row's, the city's where the
// company lies outside the head office's city; its minimum, cost and
// wholesale prices are the register's, with the promotion running today.
TEST_P(PriceTableTest, PrecosDaMateriaPrimaDoCadastroEDaCidade)
{
    const QDate hoje = agora().date();
    const auto m = PrecosDaMateriaPrimaParaTabela(db(), 12, 1, Matriz, Matriz, hoje);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->preco, d("10"));
    EXPECT_EQ(m->precomin, d("8"));
    EXPECT_EQ(m->custo, d("6"));
    EXPECT_EQ(m->precoatac, d("9"));
    EXPECT_EQ(m->precopromo, d("9"));
    const auto c = PrecosDaMateriaPrimaParaTabela(db(), 12, 1, Matriz, Filial, hoje);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->preco, d("11"));
    EXPECT_EQ(c->precomin, d("8"));
    // No promotion after the last one ends.
    EXPECT_EQ(PrecosDaMateriaPrimaParaTabela(db(), 12, 1, Matriz, Matriz, hoje.addDays(2))->precopromo, Decimal());
    // Taken from a company that has no row of it: the product's own row.
    const auto outra = PrecosDaMateriaPrimaParaTabela(db(), 21, 1, Matriz, Matriz, hoje);
    ASSERT_TRUE(outra);
    EXPECT_EQ(outra->preco, d("3"));
    EXPECT_EQ(outra->precomin, d("2"));
    EXPECT_FALSE(PrecosDaMateriaPrimaParaTabela(db(), 999, 1, Matriz, Matriz, hoje));
}

VX_DB_TEST_SUITE(PriceTableTest);

} // namespace
} // namespace vx::test
