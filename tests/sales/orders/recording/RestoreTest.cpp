#include "sales/orders/conclusion/MontagemDoPedido.h"
#include "sales/orders/recording/RestauracaoDoPedido.h"

#include "tests/sales/orders/recording/PedidoParaGravarDeTeste.h"
#include "tests/core/db/roundtrips/ProxiedSale.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vx;
using namespace vx::sales::pedidos;

namespace {

// Three rows of products 101, 102 and 103 (the fixture's "PRODUTO 0" to
// "PRODUTO 2", list price 2,00) charged at 2,50, the third composite with
// two raw materials, written to screen 1's work files.
class RestoreTest : public test::ProxiedSaleTest
{
protected:
    void SetUp() override
    {
        ProxiedSaleTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const QList<CamposDaLinha> itens =
            tresLinhas({{QStringLiteral("qtdeSol_iv"), test::dinheiro("2.5").toVariant()},
                        {QStringLiteral("precpra_iv"), test::dinheiro("2.5").toVariant()},
                        {QStringLiteral("precven_iv"), test::dinheiro("2").toVariant()},
                        {QStringLiteral("qtdemb"), test::dinheiro("6").toVariant()}});
        m_arquivos.gravaTxt(itens, {materiaPrima(118, "2", "2", 3), materiaPrima(119, "2", "2", 3)});
    }

    // Rows of products 101, 102 and 103, numbered 1 to 3, with `comum`.
    static QList<CamposDaLinha> tresLinhas(const CamposDaLinha &comum)
    {
        QList<CamposDaLinha> itens;
        for (int k = 0; k < 3; ++k) {
            CamposDaLinha l = comum;
            l.insert(QStringLiteral("cdemp_iv"), 1);
            l.insert(QStringLiteral("cditem_iv"), 101 + k);
            l.insert(QStringLiteral("deitem_iv"), QStringLiteral("PRODUTO %1").arg(k));
            l.insert(QStringLiteral("item"), k + 1);
            itens << l;
        }
        return itens;
    }
    // A raw material `mp` of row `item`, from company 1.
    static CamposDaLinha materiaPrima(int mp, const char *qtde, const char *preco, int item)
    {
        return {{QStringLiteral("cdemp"), 1},
                {QStringLiteral("cditem"), mp},
                {QStringLiteral("deitem"), QStringLiteral("PRODUTO %1").arg(mp - 101)},
                {QStringLiteral("qtde"), test::dinheiro(qtde).toVariant()},
                {QStringLiteral("preco"), test::dinheiro(preco).toVariant()},
                {QStringLiteral("item"), item}};
    }

    // The work files brought back whole into an order on the screen.
    PedidoEmDigitacao restaurado()
    {
        const PedidoRestaurado r = RestaurarPedido(db(), m_arquivos);
        EXPECT_FALSE(r.interrompido);
        EXPECT_TRUE(r.erro.isEmpty());
        EXPECT_TRUE(r.mensagens.isEmpty());
        PedidoEmDigitacao pedido;
        RestaurarNoPedido(r, pedido);
        return pedido;
    }

    QTemporaryDir m_pasta;
    ArquivosDoPedido m_arquivos{1, m_pasta.path()};
};

TEST_P(RestoreTest, TodaysPricesAndBalancesComeBackWithThePriceCharged)
{
    db().command(QStringLiteral("UPDATE T_ITENS SET PRECO = 3, PRECOMIN = 2.2, PRECOATAC = 2.8 WHERE CDITEM = 101"));
    const PedidoRestaurado r = RestaurarPedido(db(), m_arquivos);
    EXPECT_FALSE(r.interrompido);
    EXPECT_TRUE(r.erro.isEmpty());
    ASSERT_EQ(r.itens.size(), 3);
    const CamposDaLinha &a = r.itens.at(0);
    EXPECT_EQ(Currency::fromVariant(a.value(QStringLiteral("precven_iv"))), money("3"));
    EXPECT_EQ(Currency::fromVariant(a.value(QStringLiteral("precmin_iv"))), money("2.2"));
    EXPECT_EQ(Currency::fromVariant(a.value(QStringLiteral("precoatac"))), money("2.2")) << "never above the minimum";
    EXPECT_EQ(Currency::fromVariant(a.value(QStringLiteral("precpra_iv"))), money("2.5"));
    EXPECT_EQ(Currency::fromVariant(a.value(QStringLiteral("qtdeSol_iv"))), money("2.5"));
    EXPECT_EQ(Currency::fromVariant(a.value(QStringLiteral("saldolocal"))), money("1000"));
    EXPECT_EQ(r.itens.at(2).value(QStringLiteral("registro")).toInt(), 3);
    ASSERT_EQ(r.formulas.size(), 2);
    EXPECT_EQ(r.formulas.at(1).value(QStringLiteral("cditem")).toInt(), 119);
}

TEST_P(RestoreTest, AProductWhoseDescriptionChangedStopsTheRestoreAtItsLine)
{
    db().command(QStringLiteral("UPDATE T_ITENS SET DEITEM = 'OUTRO NOME' WHERE CDITEM = 102"));
    const PedidoRestaurado r = RestaurarPedido(db(), m_arquivos);
    EXPECT_TRUE(r.interrompido);
    ASSERT_EQ(r.itens.size(), 1);
    EXPECT_EQ(r.itens.at(0).value(QStringLiteral("cditem_iv")).toInt(), 101);
    EXPECT_TRUE(r.formulas.isEmpty());
}

TEST_P(RestoreTest, AnUnreadableFormulaLineRemovesItsItemRow)
{
    QFile f(m_arquivos.caminhoDaFormula());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    f.close();
    bytes.replace(209, 9, "XXXXXXXXX"); // the first line's quantity
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    const PedidoRestaurado r = RestaurarPedido(db(), m_arquivos);
    ASSERT_EQ(r.mensagens.size(), 1);
    EXPECT_EQ(r.mensagens.first(), QStringLiteral("Houve um problema ao importar a fórmula do item: \r103-PRODUTO 2"));
    ASSERT_EQ(r.itens.size(), 2);
    EXPECT_EQ(r.formulas.size(), 1);
}

// A restored row of a service knows it is one, from today's register: the
// rows beside it do not.
TEST_P(RestoreTest, ARestoredServiceRowKnowsItIsAService)
{
    db().command(QStringLiteral("UPDATE T_ITENS SET SERVICOSN = 'N' WHERE CDITEM IN (101, 103)"));
    db().command(QStringLiteral("UPDATE T_ITENS SET SERVICOSN = 'S' WHERE CDITEM = 102"));
    const PedidoEmDigitacao pedido = restaurado();
    ASSERT_EQ(pedido.quantidade(), 3);
    EXPECT_FALSE(pedido.item(0).servico);
    EXPECT_TRUE(pedido.item(1).servico);
    EXPECT_FALSE(pedido.item(2).servico);
}

// A composite row whose price follows its formula was charged the sums
// over its raw materials: those come back, where a row whose price is the
// register's (or a composite one without raw materials) takes today's.
TEST_P(RestoreTest, ARowPricedByItsFormulaKeepsTheFormulasPrices)
{
    const QList<CamposDaLinha> itens = tresLinhas({{QStringLiteral("qtdeSol_iv"), test::dinheiro("1").toVariant()},
                                                   {QStringLiteral("precpra_iv"), test::dinheiro("8.4").toVariant()},
                                                   {QStringLiteral("precven_iv"), test::dinheiro("8").toVariant()},
                                                   {QStringLiteral("precmin_iv"), test::dinheiro("7.6").toVariant()},
                                                   {QStringLiteral("precoatac"), test::dinheiro("7.2").toVariant()},
                                                   {QStringLiteral("itprodSN"), QStringLiteral("S")}});
    m_arquivos.gravaTxt(itens, {materiaPrima(118, "2", "4.2", 2), materiaPrima(119, "2", "4.2", 2),
                                materiaPrima(118, "1", "8.4", 3)});
    db().command(QStringLiteral("UPDATE T_ITENS SET PRECO = 3, PRECOMIN = 2.2, PRECOATAC = 2.8, ITPRODSN = 'S', "
                                "RECPRCFORM = 'S' WHERE CDITEM IN (101, 102)"));
    db().command(QStringLiteral("UPDATE T_ITENS SET PRECO = 3, PRECOMIN = 2.2, PRECOATAC = 2.8, ITPRODSN = 'S', "
                                "RECPRCFORM = 'N' WHERE CDITEM = 103"));
    const PedidoEmDigitacao pedido = restaurado();
    ASSERT_EQ(pedido.quantidade(), 3);
    struct Caso
    {
        const char *nome;
        const char *lista, *minimo, *atacado;
    };
    const Caso casos[] = {
        {"composite, priced by the formula, without raw materials: today's register", "3", "2.2", "2.2"},
        {"priced by its two raw materials: the formula's", "8", "7.6", "7.2"},
        {"composite, priced by the register: today's register", "3", "2.2", "2.2"},
    };
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(casos[k].nome);
        const ItemDoPedido &i = pedido.item(k);
        EXPECT_EQ(i.precven_iv, DeMoeda(money(casos[k].lista)));
        EXPECT_EQ(i.precmin_iv, DeMoeda(money(casos[k].minimo)));
        EXPECT_EQ(i.precoatac, DeMoeda(money(casos[k].atacado)));
        EXPECT_EQ(i.Precomin, DeMoeda(money("2.2"))) << "the registered minimum is today's";
        EXPECT_EQ(i.precpra_iv, DeMoeda(money("8.4"))) << "the price charged stays";
    }
    ASSERT_EQ(pedido.materiasPrimas().size(), 3);
    EXPECT_EQ(pedido.materiasPrimas().at(0).item, pedido.item(1).item);
}

VX_DB_TEST_SUITE(RestoreTest);

} // namespace
