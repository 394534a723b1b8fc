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

// A raw material the earlier order recorded that is gone from the register
// since is left out of the copied formula, as the recording leaves it out,
// instead of coming back without a description at a price of 0.
TEST_P(CopyItemsTest, ARawMaterialGoneFromTheRegisterIsLeftOutOfTheCopiedFormula)
{
    db().command(QStringLiteral("DELETE FROM T_SALDOIT WHERE CDITEM = 119"));
    db().command(QStringLiteral("DELETE FROM T_ITENS WHERE CDITEM = 119"));
    const ItensCopiados c = importar_itens(db(), copia());
    ASSERT_EQ(c.itens.size(), 3);
    ASSERT_EQ(c.itens.at(2).cditem_iv, 103);
    ASSERT_EQ(c.itens.at(2).formulas.size(), 1);
    EXPECT_EQ(c.itens.at(2).formulas.at(0).cditem, 118);
    EXPECT_FALSE(c.itens.at(2).formulas.at(0).deitem.isEmpty());

    PedidoEmDigitacao copiado;
    CarregarItensCopiadosNoPedido(c, copiado);
    const QList<MateriaPrimaDaLinha> mps = copiado.materiasPrimasDoItem(copiado.item(2).item);
    ASSERT_EQ(mps.size(), 1);
    EXPECT_EQ(mps.at(0).cditem, 118);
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

// The message of a row left out and of a row cut, read whole: code,
// description, the quantity asked and the balance less its active
// reservations, as the screen shows quantities.
TEST_P(CopyItemsTest, TheStockMessagesReadWhole)
{
    db().command(QStringLiteral("UPDATE T_ITSVEN SET QTDESOL_IV = 10 WHERE NRVEN_IV = ? AND CDITEM_IV = 101"), {m_nrven});
    db().command(QStringLiteral("UPDATE T_SALDOIT SET SALDO = CASE WHEN CDEMP = 1 THEN 4 ELSE 0 END WHERE CDITEM = 101"));
    db().command(QStringLiteral("UPDATE T_SALDOIT SET SALDO = CASE WHEN CDEMP = 1 THEN -2 ELSE 0 END WHERE CDITEM = 102"));
    db().command(QStringLiteral("INSERT INTO T_ITRESERV (CDITEM, EMPITEM, EMPSOLIC, QTDE, ST) VALUES (101, 1, 1, 1, 'A')"));
    const ItensCopiados c = importar_itens(db(), copia());
    ASSERT_EQ(c.itens.size(), 2);
    EXPECT_EQ(c.itens.at(0).qtdeSol_iv, money("3"));
    EXPECT_EQ(c.itens.at(1).cditem_iv, 103);
    EXPECT_EQ(c.itens.at(1).item, 2);
    EXPECT_EQ(c.avisos, (QStringList{QStringLiteral("2-Não Existe Saldo Disponível Para Este Item!\rCod.: 101 Desc.: PRODUTO 0"
                                                    "\r\rQtde Solicitada: 10\r\rQtde Disponível: 3"),
                                     QStringLiteral("2-Não Existe Saldo Disponível Para Este Item!\rCod.: 102 Desc.: PRODUTO 1"
                                                    "\r\rQtde Solicitada: 1\r\rQtde Disponível: -2")}));
}

// Each copied row's ICMS rate is that of its product's CST as the screen
// reads it: an empty or unknown code is the "000" one, and a code
// registered twice gives its latest row and copies the item once.
TEST_P(CopyItemsTest, EachRowTakesTheRateOfItsProductsValidCst)
{
    db().command(QStringLiteral("INSERT INTO T_CST (CODCST, DECST, PAGIMP, ICMS_L) VALUES ('000', 'TRIBUTADA', 'S', 18), "
                                "('020', 'ANTIGA', 'S', 5)"));
    db().command(QStringLiteral("INSERT INTO T_CST (CODCST, DECST, PAGIMP, ICMS_L) VALUES ('020', 'REDUZIDA', 'S', 7)"));
    db().command(QStringLiteral("UPDATE T_ITENS SET CODCST = '' WHERE CDITEM = 101"));
    db().command(QStringLiteral("UPDATE T_ITENS SET CODCST = 'ZZZ' WHERE CDITEM = 102"));
    db().command(QStringLiteral("UPDATE T_ITENS SET CODCST = '020' WHERE CDITEM = 103"));
    const ItensCopiados c = importar_itens(db(), copia());
    ASSERT_EQ(c.itens.size(), 3);
    const char *taxas[] = {"18", "18", "7"};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(c.itens.at(k).cditem_iv, 101 + k);
        EXPECT_EQ(c.itens.at(k).ICMS_L, money(taxas[k]));
    }
    EXPECT_EQ(c.itens.at(1).codcst_iv, QStringLiteral("ZZZ")) << "the row keeps its product's code";
}

// The wholesale price is for a wholesale customer of a wholesale company
// buying at least a package; a promotion not above it wins; a wholesale
// price above the minimum counts as the minimum.
TEST_P(CopyItemsTest, TheWholesaleRuleByPackageAndPromotion)
{
    db().command(QStringLiteral("UPDATE T_ITENS SET PRECOMIN = 12, PRECOATAC = 11.5 WHERE CDITEM = 101"));
    struct Caso
    {
        const char *nome;
        bool empresa, cliente;
        const char *embalagem, *atacado, *promocao, *preco;
    } casos[] = {
        {"a package of 2, bought 2", true, true, "2", "11.5", nullptr, "11.5"},
        {"a package of 3, bought 2", true, true, "3", "11.5", nullptr, "10"},
        {"a promotion under the wholesale price", true, true, "2", "11.5", "10.8", "10.8"},
        {"a promotion over the wholesale price", true, true, "2", "11.5", "11.8", "11.5"},
        {"a wholesale price over the minimum", true, true, "2", "13", nullptr, "12"},
        {"a wholesale customer of a retail company", false, true, "2", "11.5", nullptr, "10"},
        {"a retail customer of a wholesale company", true, false, "2", "11.5", nullptr, "12"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        db().command(QStringLiteral("DELETE FROM T_ITPROMO"));
        db().command(QStringLiteral("UPDATE T_ITENS SET QTEMBITEM = ?, PRECOATAC = ? WHERE CDITEM = 101"),
                     {money(k.embalagem).toVariant(), money(k.atacado).toVariant()});
        if (k.promocao)
            db().command(QStringLiteral("INSERT INTO T_ITPROMO (CDITEM, EMPROMO, PRECOPROMO, DATA_PROMO) VALUES (101, 1, ?, ?)"),
                         {money(k.promocao).toVariant(), QDateTime(QDate::currentDate().addDays(5), QTime(0, 0))});
        CopiaDoPedido c = copia();
        c.vendeAtacado = k.empresa;
        c.clienteAtacadista = k.cliente;
        EXPECT_EQ(importar_itens(db(), c).itens.at(0).precpra_iv, money(k.preco));
    }
}

// A copied row is a row like a typed one: it may be sold below a package
// where the company allows it, and its first increment over the list price
// is kept, so that a price table with a rate starts from it.
TEST_P(CopyItemsTest, ACopiedRowCarriesThePackageOptionAndItsFirstIncrement)
{
    db().command(QStringLiteral("UPDATE T_ITSVEN SET PRECPRA_IV = 12.5 WHERE NRVEN_IV = ? AND CDITEM_IV = 101"), {m_nrven});
    for (const bool permite : {true, false}) {
        SCOPED_TRACE(permite);
        CopiaDoPedido c = copia();
        c.abaixoDaEmbalagem = permite;
        PedidoEmDigitacao pedido;
        CarregarItensCopiadosNoPedido(importar_itens(db(), c), pedido);
        ASSERT_EQ(pedido.quantidade(), 3);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(pedido.item(k).AutVendAbxQteEmb, permite ? QStringLiteral("S") : QStringLiteral("N"));
        EXPECT_EQ(ParaMoeda(pedido.item(0).precopig), money("2.5"));
        EXPECT_EQ(ParaMoeda(pedido.item(0).oldprecopig), money("2.5"));
        EXPECT_EQ(ParaMoeda(pedido.item(1).oldprecopig), money("0"));
    }
}

// A row sold from another store's stock keeps that store where the stores
// serve each other's orders, and takes the logged one otherwise; its
// balance is that store's either way. With representatives every row may
// go negative, so none is left out for stock.
TEST_P(CopyItemsTest, TheStoreOfACopiedRowAndTheRepresentativesNegativeStock)
{
    db().command(QStringLiteral("UPDATE T_ITSVEN SET CDEMP_IV = 2 WHERE NRVEN_IV = ? AND CDITEM_IV = 102"), {m_nrven});
    db().command(QStringLiteral("DELETE FROM T_SALDOIT WHERE CDITEM = 102 AND CDEMP = 2"));
    db().command(QStringLiteral("INSERT INTO T_SALDOIT (CDITEM, CDEMP, EMPITEM, SALDO) VALUES (102, 2, 1, 5)"));
    for (const bool porLoja : {false, true}) {
        SCOPED_TRACE(porLoja);
        CopiaDoPedido c = copia();
        c.estoquePorLoja = porLoja;
        const ItensCopiados copiados = importar_itens(db(), c);
        ASSERT_EQ(copiados.itens.size(), 3);
        EXPECT_EQ(copiados.itens.at(0).cdemp_iv, 1);
        EXPECT_EQ(copiados.itens.at(1).cdemp_iv, porLoja ? 2 : 1);
        EXPECT_EQ(copiados.itens.at(1).saldolocal, money("5"));
    }

    db().command(QStringLiteral("UPDATE T_SALDOIT SET SALDO = 0 WHERE CDITEM = 102"));
    for (const bool representante : {false, true}) {
        SCOPED_TRACE(representante);
        CopiaDoPedido c = copia();
        c.representante = representante;
        const ItensCopiados copiados = importar_itens(db(), c);
        ASSERT_EQ(copiados.itens.size(), representante ? 3 : 2);
        EXPECT_EQ(copiados.avisos.size(), representante ? 0 : 1);
        if (representante) {
            EXPECT_TRUE(copiados.itens.at(1).negativo);
            EXPECT_EQ(copiados.itens.at(1).qtdeSol_iv, money("1"));
        }
    }
}

// Every column a copied row takes, each from a value of its own: the
// earlier row's unit, brand, notes and serial (trimmed) and its increment;
// the product's commission, minimum, list price (cut to cents, kept whole
// as the old price), weight, purchase price, cost, package, complement
// flag and wholesale price; the group's two commissions; the balance of the
// row's store and of every store less the active reservations in that
// store; the highest running promotion of the logged company.
TEST_P(CopyItemsTest, EveryColumnOfACopiedRowComesFromItsOwnSource)
{
    db().command(QStringLiteral("INSERT INTO T_GRITENS (CDGRU, DEGRU, PERCCOMGRU, COMLINHA) VALUES (77, 'FERRAGENS', 2.5, 1.25)"));
    db().command(QStringLiteral("UPDATE T_ITENS SET CDGRUIT = 77, PERCOM = 2.75, PRECOMIN = 1.5, PRECO = 2.3456, "
                                "PESOBR = 0.35, VALCMP = 1.1, CUSTO = 1.2, PEDCOMPLSN = 'S', PCOMPRCMIN = 0.5, "
                                "QTEMBITEM = 6, VENDMULTEMB = 'S', PRECOATAC = 1.4 WHERE CDITEM = 101"));
    db().command(QStringLiteral("UPDATE T_ITSVEN SET UNDITEM_IV = 'KG', MARCA_IV = 'ACME', OBS = '  NOTA  ', "
                                "OBS2 = ' OUTRA ', NUMSERIE = '  SN-1  ', PRECVEN_IV = 9.6 WHERE NRVEN_IV = ? AND "
                                "CDITEM_IV = 101"),
                 {m_nrven});
    db().command(QStringLiteral("UPDATE T_SALDOIT SET SALDO = 40 WHERE CDITEM = 101 AND CDEMP = 1"));
    db().command(QStringLiteral("DELETE FROM T_SALDOIT WHERE CDITEM = 101 AND CDEMP = 2"));
    db().command(QStringLiteral("INSERT INTO T_SALDOIT (CDITEM, CDEMP, EMPITEM, SALDO) VALUES (101, 2, 1, 60)"));
    db().command(QStringLiteral("INSERT INTO T_ITRESERV (CDITEM, EMPITEM, EMPSOLIC, QTDE, ST) VALUES (101, 1, 1, 1, 'A'), "
                                "(101, 1, 1, 5, 'E'), (101, 1, 2, 3, 'A')"));
    const QDateTime amanha(QDate::currentDate().addDays(1), QTime(0, 0));
    db().command(QStringLiteral("INSERT INTO T_ITPROMO (CDITEM, EMPROMO, PRECOPROMO, DATA_PROMO) VALUES (101, 1, 1.45, ?), "
                                "(101, 1, 1.42, ?), (101, 2, 1.9, ?), (101, 1, 1.8, ?)"),
                 {amanha, amanha.addDays(1), amanha, amanha.addDays(-3)});
    PedidoEmDigitacao pedido;
    CarregarItensCopiadosNoPedido(importar_itens(db(), copia()), pedido);
    ASSERT_EQ(pedido.quantidade(), 3);
    const ItemDoPedido &i = pedido.item(0);
    ASSERT_EQ(i.cditem_iv, 101);
    EXPECT_EQ(i.cdemp_iv, 1);
    EXPECT_EQ(i.empitem, 1);
    EXPECT_EQ(i.cdgru_iv, 77);
    EXPECT_EQ(i.unditem_iv, QStringLiteral("KG"));
    EXPECT_EQ(i.marca_iv, QStringLiteral("ACME"));
    EXPECT_EQ(i.obs, QStringLiteral("NOTA"));
    EXPECT_EQ(i.obs2, QStringLiteral("OUTRA"));
    EXPECT_EQ(i.NumSerie, QStringLiteral("SN-1"));
    EXPECT_EQ(i.VendMultEmb, QStringLiteral("S"));
    EXPECT_EQ(i.pedcomplSN, QStringLiteral("S"));
    EXPECT_EQ(i.Status_iv, QStringLiteral("N"));
    const struct
    {
        const char *nome;
        Decimal valor;
        const char *esperado;
    } valores[] = {
        {"qtdeSol_iv", i.qtdeSol_iv, "2"},       {"precpra_iv", i.precpra_iv, "10"},
        {"precopig", i.precopig, "0.4"},         {"embitem_iv", i.embitem_iv, "2.75"},
        {"precmin_iv", i.precmin_iv, "1.5"},     {"Precomin", i.Precomin, "1.5"},
        {"precven_iv", i.precven_iv, "2.35"},    {"oldpreco", i.oldpreco, "2.3456"},
        {"QtdeAte_iv", i.QtdeAte_iv, "0.35"},    {"compra_iv", i.compra_iv, "1.1"},
        {"custo_iv", i.custo_iv, "1.2"},         {"PComPrcMin", i.PComPrcMin, "0.5"},
        {"qtdemb", i.qtdemb, "6"},               {"precoatac", i.precoatac, "1.4"},
        {"precopromo", i.precopromo, "1.45"},    {"comgru_iv", i.comgru_iv, "2.5"},
        {"comgru2_iv", i.comgru2_iv, "1.25"},    {"saldolocal", i.saldolocal, "39"},
        {"saldogeral", i.saldogeral, "99"},
    };
    for (const auto &v : valores) {
        SCOPED_TRACE(v.nome);
        EXPECT_EQ(ParaMoeda(v.valor).toString(4).toStdString(), money(v.esperado).toString(4).toStdString());
    }
}

// A product with a fixed formula is copied as a typed one is: composite,
// its formula the register's, so that the order recorded from the copy
// writes its raw materials off as the order typed by hand does.
TEST_P(CopyItemsTest, AProductWithAFixedFormulaIsRecordedWithItsRegistersRawMaterials)
{
    db().command(QStringLiteral("UPDATE T_ITENS SET FIXAFORM = 'S' WHERE CDITEM = 103"));
    db().command(QStringLiteral("DELETE FROM T_FORMULAS WHERE CDITEM = 103"));
    db().command(QStringLiteral("INSERT INTO T_FORMULAS (CDITEM, EMPITEM, MATPRIMA, EMPITEMMP, QTDEMP, CDEMP, DEITEM_IV) "
                                "VALUES (103, 1, 118, 1, 3, 1, 'PRODUTO 2'), (103, 1, 119, 1, 0.5, 1, 'PRODUTO 2')"));
    PedidoEmDigitacao copiado;
    CarregarItensCopiadosNoPedido(importar_itens(db(), copia()), copiado);
    ASSERT_EQ(copiado.quantidade(), 3);
    const ItemDoPedido &i = copiado.item(2);
    ASSERT_EQ(i.cditem_iv, 103);
    EXPECT_EQ(i.itprodSN, QStringLiteral("S"));
    EXPECT_EQ(i.FixaForm, QStringLiteral("S"));
    EXPECT_TRUE(copiado.materiasPrimasDoItem(i.item).isEmpty()) << "the register's formula, not a copy of it";
    EXPECT_EQ(copiado.item(0).FixaForm, QStringLiteral("N"));

    SessaoDaConclusao se;
    se.cdemp = 1;
    se.agora = m_clock.now();
    CachesDaTela caches;
    const PedidoParaGravar p = MontarPedidoParaGravar(db(), copiado, SituacaoDaTela{}, se, ClienteDoPedido{}, {}, caches);
    ASSERT_EQ(p.itens.size(), 3);
    const QList<MateriaPrimaDoPedido> &mps = p.itens.at(2).materiasPrimas;
    ASSERT_EQ(mps.size(), 2);
    EXPECT_EQ(mps.at(0).MATPRIMA, 118);
    EXPECT_EQ(mps.at(0).QTDEMP, money("3"));
    EXPECT_EQ(mps.at(1).MATPRIMA, 119);
    EXPECT_EQ(mps.at(1).QTDEMP, money("0.5"));
    EXPECT_TRUE(p.itens.at(0).materiasPrimas.isEmpty());
}

VX_DB_TEST_SUITE(CopyItemsTest);

} // namespace
