#include "sales/orders/recording/CopiaDeItens.h"
#include "sales/orders/conclusion/MontagemDoPedido.h"
#include "sales/orders/recording/GravacaoDoPedido.h"

#include "tests/sales/orders/recording/PedidoParaGravarDeTeste.h"
#include "tests/core/db/roundtrips/ProxiedSale.h"

#include <gtest/gtest.h>

using namespace vx;
using namespace vx::sales::pedidos;

namespace {

// The earlier order is the recording tests' one: 2 × 101 at 10.00, 1 × 102
// at 20.00 and the composite 103 made of 118 and 119.
class CopyItemsTest : public test::ProxiedSaleTest
{
protected:
    void SetUp() override
    {
        ProxiedSaleTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db().command(QStringLiteral("UPDATE T_ITENS SET ITPRODSN = 'S' WHERE CDITEM = 103"));
        db().command(QStringLiteral("UPDATE T_ITENS SET NEGATIVO = 'N'"));
        PedidoParaGravar p = test::pedidoDeTeste(m_clock.now());
        p.idTerminal = NovoIdDeVenda();
        m_nrven = GravarPedido(db(), p, nullptr, m_clock).nrven;
    }

    CopiaDoPedido copia()
    {
        CopiaDoPedido c;
        c.nrven = int(m_nrven);
        c.empven = 1;
        c.empresaLogada = 1;
        return c;
    }

    qint64 m_nrven = 0;
};

// A raw material whose register price changed since (to 7.25) comes back at
// today's price, not at the one its formula was recorded with.
TEST_P(CopyItemsTest, TheRowsComeBackWithTheirFormulasButNotTheRawMaterialLines)
{
    const Currency gravado = moneyOf(QStringLiteral("SELECT PRECO FROM T_FORMULA_PEDIDO WHERE NRVEN = ? AND MATPRIMA = 118"),
                                     {m_nrven});
    db().command(QStringLiteral("UPDATE T_ITENS SET PRECO = 7.25 WHERE CDITEM = 118"));
    ASSERT_NE(gravado, money("7.25"));
    const ItensCopiados c = importar_itens(db(), copia());
    ASSERT_EQ(c.itens.size(), 3);
    EXPECT_EQ(c.itens.at(0).cditem_iv, 101);
    EXPECT_EQ(c.itens.at(0).qtdeSol_iv, money("2"));
    EXPECT_EQ(c.itens.at(0).precpra_iv, money("10"));
    EXPECT_EQ(c.itens.at(0).precven_iv, money("2")) << "today's list price";
    EXPECT_EQ(c.itens.at(0).saldolocal, money("998"));
    EXPECT_EQ(c.itens.at(2).item, 3);
    ASSERT_EQ(c.itens.at(2).formulas.size(), 2);
    EXPECT_EQ(c.itens.at(2).formulas.at(0).cditem, 118);
    EXPECT_EQ(c.itens.at(2).formulas.at(0).qtde, money("2"));
    EXPECT_EQ(c.itens.at(2).formulas.at(0).item, 3);
    EXPECT_EQ(c.itens.at(2).formulas.at(0).preco, money("7.25"));
    EXPECT_TRUE(c.avisos.isEmpty());
}

TEST_P(CopyItemsTest, StockLeavesOutOrCutsRowsExceptInQuoteMode)
{
    db().command(QStringLiteral("UPDATE T_SALDOIT SET SALDO = 0 WHERE CDITEM = 102"));
    db().command(QStringLiteral("UPDATE T_SALDOIT SET SALDO = CASE WHEN CDEMP = 1 THEN 2 ELSE 0 END WHERE CDITEM = 101"));
    db().command(QStringLiteral("INSERT INTO T_ITRESERV (CDITEM, EMPITEM, EMPSOLIC, QTDE, ST) VALUES (101, 1, 1, 1, 'A'), "
                                "(101, 1, 1, 5, 'B')"));
    ItensCopiados c = importar_itens(db(), copia());
    ASSERT_EQ(c.itens.size(), 2);
    EXPECT_EQ(c.itens.at(0).cditem_iv, 101);
    EXPECT_EQ(c.itens.at(0).qtdeSol_iv, money("1")) << "2 in stock less 1 reserved";
    EXPECT_EQ(c.itens.at(1).cditem_iv, 103);
    EXPECT_EQ(c.itens.at(1).item, 2);
    ASSERT_EQ(c.avisos.size(), 2);
    EXPECT_TRUE(c.avisos.at(0).startsWith(QStringLiteral("2-Não Existe Saldo Disponível Para Este Item!\rCod.: 101")));
    EXPECT_TRUE(c.avisos.at(0).endsWith(QStringLiteral("Qtde Solicitada: 2\r\rQtde Disponível: 1")));
    EXPECT_TRUE(c.avisos.at(1).contains(QStringLiteral("Cod.: 102")));

    CopiaDoPedido orcamento = copia();
    orcamento.modoOrcamento = true;
    c = importar_itens(db(), orcamento);
    EXPECT_EQ(c.itens.size(), 3);
    EXPECT_EQ(c.itens.at(0).qtdeSol_iv, money("2"));
    EXPECT_TRUE(c.avisos.isEmpty());
}

// A service holds no stock: neither left out without a balance nor cut to a
// short one; a product beside it still is.
TEST_P(CopyItemsTest, AServiceIsCopiedWholeWhateverItsBalance)
{
    db().command(QStringLiteral("UPDATE T_ITENS SET SERVICOSN = 'S' WHERE CDITEM IN (101, 102)"));
    db().command(QStringLiteral("UPDATE T_SALDOIT SET SALDO = 0 WHERE CDITEM IN (102, 118)"));
    db().command(QStringLiteral("UPDATE T_SALDOIT SET SALDO = CASE WHEN CDEMP = 1 THEN 1 ELSE 0 END WHERE CDITEM = 101"));
    db().command(QStringLiteral("UPDATE T_SALDOIT SET SALDO = 0 WHERE CDITEM = 103"));
    const ItensCopiados c = importar_itens(db(), copia());
    ASSERT_EQ(c.itens.size(), 2);
    EXPECT_EQ(c.itens.at(0).cditem_iv, 101);
    EXPECT_EQ(c.itens.at(0).qtdeSol_iv, money("2")) << "not cut to the balance of 1";
    EXPECT_TRUE(c.itens.at(0).negativo);
    EXPECT_TRUE(c.itens.at(0).servico);
    EXPECT_EQ(c.itens.at(1).cditem_iv, 102);
    EXPECT_EQ(c.itens.at(1).qtdeSol_iv, money("1"));
    EXPECT_EQ(c.itens.at(1).item, 2);
    ASSERT_EQ(c.avisos.size(), 1);
    EXPECT_TRUE(c.avisos.at(0).contains(QStringLiteral("Cod.: 103"))) << "the product without stock is left out";
}

// The items of an earlier order are copied while the screen imports, so a
// produced row keeps the price it was sold at (30,00) even when its
// register says its prices follow its formula; its raw materials still come
// with it, numbered to its row, at today's register price.
TEST_P(CopyItemsTest, AProducedRowWhosePriceFollowsItsFormulaKeepsItsCopiedPrice)
{
    db().command(QStringLiteral("UPDATE T_ITENS SET RECPRCFORM = 'S' WHERE CDITEM = 103"));
    db().command(QStringLiteral("UPDATE T_ITENS SET PRECO = 7.25 WHERE CDITEM = 118"));
    PedidoEmDigitacao pedido;
    CarregarItensCopiadosNoPedido(importar_itens(db(), copia()), pedido);
    ASSERT_EQ(pedido.quantidade(), 3);
    const ItemDoPedido &i = pedido.item(2);
    EXPECT_EQ(i.cditem_iv, 103);
    EXPECT_EQ(i.itprodSN, QStringLiteral("S"));
    EXPECT_EQ(ParaMoeda(i.precpra_iv), money("30"));
    const QList<MateriaPrimaDaLinha> mps = pedido.materiasPrimasDoItem(i.item);
    ASSERT_EQ(mps.size(), 2);
    EXPECT_EQ(mps.at(0).cditem, 118);
    EXPECT_EQ(ParaMoeda(mps.at(0).preco), money("7.25"));
}

TEST_P(CopyItemsTest, APriceBelowTodaysMinimumIsRaised)
{
    db().command(QStringLiteral("UPDATE T_ITENS SET PRECOMIN = 12 WHERE CDITEM = 101"));
    EXPECT_EQ(importar_itens(db(), copia()).itens.at(0).precpra_iv, money("12"));

    db().command(QStringLiteral("INSERT INTO T_ITPROMO (CDITEM, EMPROMO, PRECOPROMO, DATA_PROMO) VALUES (101, 1, 11, ?)"),
                 {QDateTime(QDate::currentDate().addDays(5), QTime(0, 0))});
    EXPECT_EQ(importar_itens(db(), copia()).itens.at(0).precpra_iv, money("11")) << "a running promotion";

    CopiaDoPedido admin = copia();
    admin.administrador = true;
    EXPECT_EQ(importar_itens(db(), admin).itens.at(0).precpra_iv, money("10"));
    CopiaDoPedido direito = copia();
    direito.podeVenderAbaixoDoMinimo = true;
    EXPECT_EQ(importar_itens(db(), direito).itens.at(0).precpra_iv, money("10"));

    // A wholesale customer buying a whole package pays the wholesale price.
    db().command(QStringLiteral("DELETE FROM T_ITPROMO"));
    db().command(QStringLiteral("UPDATE T_ITENS SET PRECOATAC = 11.5, QTEMBITEM = 2 WHERE CDITEM = 101"));
    CopiaDoPedido atacado = copia();
    atacado.vendeAtacado = atacado.clienteAtacadista = true;
    EXPECT_EQ(importar_itens(db(), atacado).itens.at(0).precpra_iv, money("11.5"));
}

VX_DB_TEST_SUITE(CopyItemsTest);

} // namespace
