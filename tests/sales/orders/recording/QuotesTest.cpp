/*
 * Checks quotes against a real database: they are recorded, their rows are read back with SQL, and
 * they are loaded again and turned into an order being typed. The usual path is orcamento() to
 * GravarOrcamento, then carga() to CarregarOrcamento, then CarregarOrcamentoNoPedido. Between
 * recording and loading, many tests update the product register, the balances or the quote rows
 * directly, so that a loaded value reveals which source it came from. Quotes keep the order of
 * their lines, and the checks by position depend on that.
 */
#include "sales/orders/conclusion/MontagemDoPedido.h"
#include "sales/orders/recording/ArquivosDoPedido.h"
#include "sales/orders/recording/Orcamentos.h"

#include "tests/sales/orders/recording/PedidoParaGravarDeTeste.h"
#include "tests/core/db/roundtrips/ProxiedSale.h"

#include "core/util/Error.h"

#include <QSqlQuery>
#include <QFile>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vx;
using namespace vx::sales::pedidos;
using test::dinheiro;

namespace {

// Supplies a quote ready to record and a matching load request, both built anew on every call so
// that a test may alter its copy. The connection and the counting and balance helpers come from
// the base fixture.
class QuotesTest : public test::ProxiedSaleTest
{
protected:
    // Three lines: 4 of product 101, 2 of the composite 102 (made of 118,
    // 119 and 120), 6 of 103; 10.00 off 100.00; one vehicle.
    OrcamentoParaGravar orcamento()
    {
        OrcamentoParaGravar o;
        o.cdemp = 1;
        o.cdcli = 5;
        o.empcli = 1;
        o.nomcli = QStringLiteral("CLIENTE CINCO");
        o.cdven = 3;
        o.tpg = 1;
        o.fpg = 7;
        o.data = QDate(2024, 3, 25);
        o.entrega = QDateTime(QDate(2024, 3, 28), QTime(0, 0));
        o.usuario = QStringLiteral("VENDAS1");
        o.tipoDeEntrega = QStringLiteral("ENTREGAR");
        // One character more than the 60 expected back from the OBS column, so the cut is
        // exercised.
        o.obsven = QString(61, u'x');
        o.obslongorc = QStringLiteral("  OBSERVACAO LONGA  ");
        o.ip = QStringLiteral("10.0.0.7");
        // The lines come to 95.00 (4 × 10 + 2 × 20 + 6 × 2.5), so a recorded total of 90.00 shows
        // that it comes from these two header amounts and not from adding up the lines.
        o.totpro = dinheiro("100");
        o.vdesc = dinheiro("10");
        const auto linha = [](int cditem, const char *qtde, const char *preco) {
            LinhaDoOrcamento l;
            l.cdemp_iv = 1;
            l.cditem_iv = cditem;
            // Descriptions are numbered from product 101: 101 gives "PRODUTO 0" and raw material
            // 118 gives "PRODUTO 17", the name the refused recording must report.
            l.deitem_iv = QStringLiteral("PRODUTO %1").arg(cditem - 101);
            l.unditem_iv = QStringLiteral("UN");
            l.codcst_iv = QStringLiteral("000");
            l.qtdeSol_iv = dinheiro(qtde);
            l.precpra_iv = dinheiro(preco);
            l.precven_iv = dinheiro("2");
            l.pesoBruto = dinheiro("0.5");
            return l;
        };
        LinhaDoOrcamento composto = linha(102, "2", "20");
        composto.itprodSN = QStringLiteral("S");
        for (int mp : {118, 119, 120}) {
            MateriaPrimaDoOrcamento m;
            m.cdemp = 1;
            m.cditem = mp;
            m.empitem = 1;
            m.qtde = dinheiro("1.5");
            // Two separate fields whose names differ only in case; both are filled.
            m.preco = dinheiro("2");
            m.PRECO = dinheiro("2");
            m.DEITEM = QStringLiteral("PRODUTO %1").arg(mp - 101);
            m.UNDVEN = QStringLiteral("UN");
            composto.materiasPrimas << m;
        }
        // The composite line sits in the middle on purpose: its raw materials must land between it
        // and the next line, not at the end.
        o.linhas = {linha(101, "4", "10"), composto, linha(103, "6", "2.5")};
        o.veiculos = {test::veiculoDeTeste()};
        return o;
    }

    CargaDoOrcamento carga(int cdorc, bool todos = false)
    {
        CargaDoOrcamento c;
        c.cdorc = cdorc;
        c.todosOsItens = todos;
        c.empresaLogada = 1;
        return c;
    }
};

TEST_P(QuotesTest, RecordedInOneTransactionWithItsLinesInOrder)
{
    // Two recordings back to back: the exact step of one holds as long as nothing else takes a
    // quote number between them.
    const int primeiro = GravarOrcamento(db(), orcamento());
    const int n = GravarOrcamento(db(), orcamento());
    EXPECT_EQ(n, primeiro + 1) << "each quote its own number, from the same address too";
    QSqlQuery q = db().exec(QStringLiteral("SELECT CDITEM, MP, TEMFORM, SEQ FROM T_ITORC WHERE CDORC = ? ORDER BY SEQ"), {n});
    QStringList linhas;
    QList<qint64> seqs;
    while (q.next()) {
        linhas << QStringLiteral("%1 %2 %3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
        // The SEQ values are kept because formula rows point to their produced line through
        // ID_ITORC; index 1 is the row of product 102.
        seqs << q.value(3).toLongLong();
    }
    // Three quote lines become six rows: the composite is flagged in TEMFORM, and its three raw
    // materials follow it at once, flagged in MP.
    EXPECT_EQ(linhas, (QStringList{"101 N N", "102 N S", "118 S N", "119 S N", "120 S N", "103 N N"}));
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_FORMULA_ORC WHERE CDORC = ? AND ID_ITORC = ?"),
                      {n, seqs.value(1)}),
              3);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT OBS FROM T_ORC WHERE CDORC = ?"), {n}).toString(), QString(60, u'x'));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT OBSLONGORC FROM T_ORC WHERE CDORC = ?"), {n}).toString(),
              "OBSERVACAO LONGA");
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT TOTAL FROM T_ORC WHERE CDORC = ?"), {n}), money("90"));
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_VEICULOS WHERE NUMDOC = ? AND TD = 'O'"), {n}), 1);
    EXPECT_EQ(balance(1, 101), money("1000")) << "a quote moves no stock";

    // A line that cannot be written leaves no quote at all.
    const qint64 antes = countOf(QStringLiteral("SELECT COUNT(*) FROM T_ORC"))
                         + countOf(QStringLiteral("SELECT COUNT(*) FROM T_ITORC"));
    // Placed after the successful recordings, which need to insert into this same table. Refusing
    // the formula row makes the recording fail after the quote has been accepted as valid input,
    // so the unchanged row counts below show that nothing partial was kept.
    test::injectFailure(db(), QStringLiteral("T_FORMULA_ORC"), QStringLiteral("INSERT"));
    try {
        GravarOrcamento(db(), orcamento());
        FAIL() << "the formula row was refused";
    } catch (const Error &e) {
        // Looks for the text anywhere in the message, since other words may surround it. PRODUTO
        // 17 is product 118, the first raw material of the composite line.
        EXPECT_NE(e.message().indexOf(QStringLiteral("Erro Gravar a Materia prima: PRODUTO 17 do Orçamento!")), -1)
            << e.message().toStdString();
    }
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_ORC")) + countOf(QStringLiteral("SELECT COUNT(*) FROM T_ITORC")),
              antes);
}

TEST_P(QuotesTest, LoadedBackWithWhatIsLeftToOrder)
{
    const int n = GravarOrcamento(db(), orcamento());
    // 101 ordered whole, 103 half.
    db().command(QStringLiteral("UPDATE T_ITORC SET QTDEATE = QTDE WHERE CDORC = ? AND CDITEM = 101"), {n});
    // QTDEATE is the quantity already ordered. Three of the six units of 103 leave three, while
    // product 101 has nothing left.
    db().command(QStringLiteral("UPDATE T_ITORC SET QTDEATE = 3 WHERE CDORC = ? AND CDITEM = 103"), {n});

    OrcamentoCarregado o = CarregarOrcamento(db(), carga(n));
    ASSERT_TRUE(o.encontrado);
    EXPECT_EQ(o.nrpedcli, QStringLiteral("PROP%1").arg(n));
    // The percentage is taken on the value before the discount: 10.00 over 90.00 + 10.00 is 10 %,
    // whereas 10.00 over 90.00 would give 11.11 %.
    EXPECT_EQ(o.pdesc, money("10")) << "10.00 off a total of 90.00";
    EXPECT_EQ(o.obslongorc, "OBSERVACAO LONGA");
    ASSERT_EQ(o.linhas.size(), 3) << "raw materials come back only as formulas";
    // A line ordered in full is not dropped: it comes back with 4 − 4 = 0, so the positions of the
    // others do not shift.
    EXPECT_EQ(o.linhas.at(0).qtde, money("0"));
    EXPECT_EQ(o.linhas.at(1).qtde, money("2"));
    EXPECT_EQ(o.linhas.at(2).qtde, money("3"));
    EXPECT_EQ(o.linhas.at(1).materiasPrimas.size(), 3);
    // The quantity is the one recorded for the raw material, not multiplied by the two units of
    // its line.
    EXPECT_EQ(o.linhas.at(1).materiasPrimas.first().qtde, money("1.5"));
    EXPECT_EQ(o.linhas.at(0).preco, money("10"));
    EXPECT_EQ(o.linhas.at(0).precoDeLista, money("2")) << "today's list price";
    ASSERT_EQ(o.veiculos.size(), 1);
    EXPECT_EQ(o.veiculos.first().placa, "ABC1D23");

    // The same quote with every item asked for: the quantities already ordered no longer reduce
    // the lines.
    o = CarregarOrcamento(db(), carga(n, true));
    ASSERT_EQ(o.linhas.size(), 3);
    EXPECT_EQ(o.linhas.at(0).qtde, money("4"));
    EXPECT_EQ(o.linhas.at(2).qtde, money("6"));

    // A number with no quote is reported through the flag, without an exception.
    EXPECT_FALSE(CarregarOrcamento(db(), carga(n + 100)).encontrado);
}

// An order made from a quote takes the raw materials the quote kept for its
// produced line: they go with that line's row, at today's register price.
TEST_P(QuotesTest, ALoadedProducedLineBringsItsRawMaterialsToItsRow)
{
    const int n = GravarOrcamento(db(), orcamento());
    // Changed after the quote was recorded with a price of 2, so 3.25 can only have been read from
    // the register at loading time.
    db().command(QStringLiteral("UPDATE T_ITENS SET PRECO = 3.25 WHERE CDITEM = 119"));
    const OrcamentoCarregado o = CarregarOrcamento(db(), carga(n, true));
    ASSERT_EQ(o.linhas.size(), 3);
    PedidoEmDigitacao pedido;
    CarregarOrcamentoNoPedido(o, pedido);
    ASSERT_EQ(pedido.quantidade(), 3);
    // Raw materials are looked up by the row's own item number, not by its position in the order.
    EXPECT_TRUE(pedido.materiasPrimasDoItem(pedido.item(0).item).isEmpty());
    EXPECT_TRUE(pedido.materiasPrimasDoItem(pedido.item(2).item).isEmpty());
    const QList<MateriaPrimaDaLinha> mps = pedido.materiasPrimasDoItem(pedido.item(1).item);
    ASSERT_EQ(mps.size(), 3);
    // The order's whole list also holds three, so none was attached to another row or added twice.
    EXPECT_EQ(pedido.materiasPrimas().size(), 3);
    EXPECT_EQ(mps.at(0).cditem, 118);
    EXPECT_EQ(mps.at(1).cditem, 119);
    EXPECT_EQ(mps.at(2).cditem, 120);
    for (const MateriaPrimaDaLinha &m : mps) {
        EXPECT_EQ(m.cdemp, 1);
        // The order being typed keeps decimals of another type, so the expected amount is
        // converted with DeMoeda before comparing.
        EXPECT_EQ(m.qtde, DeMoeda(dinheiro("1.5")));
        EXPECT_FALSE(m.deitem.isEmpty());
    }
    EXPECT_EQ(mps.at(1).preco, DeMoeda(dinheiro("3.25"))) << "today's register price";
}

// A loaded row keeps the product's balance in every store as its general
// balance and that of the row's own store as its local one, as a row typed
// on the screen does: 5 here and 25 in each other store.
TEST_P(QuotesTest, ALoadedRowTakesTheGeneralAndTheLocalBalanceEachInItsPlace)
{
    const int n = GravarOrcamento(db(), orcamento());
    // The two values differ so that a sum over the stores, the own store's balance and another
    // store's balance cannot be mistaken for one another.
    db().command(QStringLiteral("UPDATE T_SALDOIT SET SALDO = CASE WHEN CDEMP = 1 THEN 5 ELSE 25 END WHERE CDITEM = 101"));
    const qint64 lojas = db().scalar(QStringLiteral("SELECT COUNT(*) FROM T_SALDOIT WHERE CDITEM = 101")).toLongLong();
    ASSERT_GT(lojas, 1) << "the product is stocked in more than one store";
    const OrcamentoCarregado o = CarregarOrcamento(db(), carga(n, true));
    ASSERT_FALSE(o.linhas.isEmpty());
    ASSERT_EQ(o.linhas.at(0).cditem, 101);
    // The number of stores is counted, not assumed: with two stores this expects 5 + 25 = 30, with
    // three 55.
    EXPECT_EQ(o.linhas.at(0).sldAtual, money(QByteArray::number(5 + 25 * (lojas - 1)).constData()));
    EXPECT_EQ(o.linhas.at(0).saldo, money("5"));
    PedidoEmDigitacao pedido;
    CarregarOrcamentoNoPedido(o, pedido);
    ASSERT_GT(pedido.quantidade(), 0);
    const ItemDoPedido &i = pedido.item(0);
    // The names do not match across the two types: sldAtual feeds saldogeral, and saldo feeds
    // saldolocal.
    EXPECT_EQ(i.saldogeral, DeMoeda(o.linhas.at(0).sldAtual));
    EXPECT_EQ(i.saldolocal, DeMoeda(money("5")));
}

// Each loaded row keeps its quote line's notes and serial number, trimmed,
// so the order made from the quote records them as they were offered.
TEST_P(QuotesTest, ALoadedRowKeepsItsLinesNotesAndSerialNumber)
{
    OrcamentoParaGravar gravado = orcamento();
    // One case for each quote line, by position: all three texts padded with blanks, only the
    // first note, and only the second note with a serial number. An empty text must stay empty and
    // not take its neighbour's value.
    const struct
    {
        const char *obs, *obs2, *serie;
    } casos[] = {{"  ENTREGAR NA PORTA 2  ", "  EMBALAR SEPARADO  ", " SN-0417 "},
                 {"MONTADO", "", ""},
                 {"", "  SO A SEGUNDA NOTA", "SN-9"}};
    // Guards the indexing below: the cases and the quote lines are walked with the same index.
    ASSERT_EQ(gravado.linhas.size(), qsizetype(std::size(casos)));
    for (int k = 0; k < int(std::size(casos)); ++k) {
        gravado.linhas[k].obs = QString::fromUtf8(casos[k].obs);
        gravado.linhas[k].obs2 = QString::fromUtf8(casos[k].obs2);
        gravado.linhas[k].NumSerie = QString::fromUtf8(casos[k].serie);
    }
    const int n = GravarOrcamento(db(), gravado);
    PedidoEmDigitacao pedido;
    CarregarOrcamentoNoPedido(CarregarOrcamento(db(), carga(n, true)), pedido);
    ASSERT_EQ(pedido.quantidade(), int(std::size(casos)));
    for (int k = 0; k < pedido.quantidade(); ++k) {
        SCOPED_TRACE(k);
        const ItemDoPedido &i = pedido.item(k);
        // Case k still matches row k because the raw materials of the composite line do not become
        // rows of the order.
        EXPECT_EQ(i.obs, QString::fromUtf8(casos[k].obs).trimmed());
        EXPECT_EQ(i.obs2, QString::fromUtf8(casos[k].obs2).trimmed());
        EXPECT_EQ(i.NumSerie, QString::fromUtf8(casos[k].serie).trimmed());
    }
}

// A quote is loaded as it was offered: a produced line whose register says
// its prices follow its formula keeps the prices it was quoted at, and its
// raw materials still come with it, at today's register price.
TEST_P(QuotesTest, ALoadedProducedRowFollowingItsFormulaKeepsItsQuotedPricesAndBringsItsRawMaterials)
{
    const int n = GravarOrcamento(db(), orcamento());
    // These register changes come before the first load, so both loads read the same prices and
    // the only difference between them is the RECPRCFORM mark set later.
    db().command(QStringLiteral("UPDATE T_ITENS SET PRECOMIN = 1.20, CUSTO = 1, PRECOATAC = 1.60 WHERE CDITEM = 118"));
    db().command(QStringLiteral("UPDATE T_ITENS SET PRECO = 3.25, PRECOMIN = 2.50, CUSTO = 1.40, PRECOATAC = 3 "
                                "WHERE CDITEM = 119"));
    db().command(QStringLiteral("UPDATE T_ITENS SET PRECOMIN = 0, PRECOATAC = 0 WHERE CDITEM = 120"));
    db().command(QStringLiteral("UPDATE T_ITENS SET PRECOMIN = 5 WHERE CDITEM = 102"));
    PedidoEmDigitacao semMarca;
    CarregarOrcamentoNoPedido(CarregarOrcamento(db(), carga(n, true)), semMarca);
    ASSERT_EQ(semMarca.quantidade(), 3);
    // The row as loaded without the mark is the reference for the comparisons below.
    const ItemDoPedido cotado = semMarca.item(1);
    EXPECT_EQ(cotado.precpra_iv, DeMoeda(dinheiro("20")));

    // Product 101 is marked too although its line has no formula; the checks look at the row of
    // 102.
    db().command(QStringLiteral("UPDATE T_ITENS SET RECPRCFORM = 'S' WHERE CDITEM IN (101, 102)"));
    PedidoEmDigitacao pedido;
    CarregarOrcamentoNoPedido(CarregarOrcamento(db(), carga(n, true)), pedido);
    ASSERT_EQ(pedido.quantidade(), 3);
    const ItemDoPedido &i = pedido.item(1);
    EXPECT_EQ(i.RecPrcForm, QStringLiteral("S"));
    EXPECT_EQ(i.precmin_iv, cotado.precmin_iv);
    // Priced from its formula the row would be 1.5 × 2 + 1.5 × 3.25 + 1.5 × 2 = 10.875; the quoted
    // 20 must remain.
    EXPECT_EQ(i.precpra_iv, DeMoeda(dinheiro("20"))) << "not the raw materials' 10.875";
    EXPECT_EQ(i.precven_iv, cotado.precven_iv);
    EXPECT_EQ(i.precopromo, cotado.precopromo);
    EXPECT_EQ(i.custo_iv, cotado.custo_iv);
    EXPECT_EQ(i.precoatac, cotado.precoatac);
    const QList<MateriaPrimaDaLinha> mps = pedido.materiasPrimasDoItem(i.item);
    ASSERT_EQ(mps.size(), 3) << "the raw materials still come with the row";
    // Prices are looked up by product code, so this check does not depend on the order in which
    // the raw materials arrive.
    QHash<int, Decimal> precos;
    for (const MateriaPrimaDaLinha &m : mps)
        precos.insert(m.cditem, m.preco);
    EXPECT_EQ(precos.value(119), DeMoeda(dinheiro("3.25"))) << "at today's register price";
}

TEST_P(QuotesTest, ALineWithoutStockIsLeftOutOrCutToTheBalance)
{
    const int n = GravarOrcamento(db(), orcamento());
    db().command(QStringLiteral("UPDATE T_SALDOIT SET SALDO = 0 WHERE CDITEM = 101"));
    // Four units in company 1 against six quoted: enough to keep the line, not enough to keep it
    // whole.
    db().command(QStringLiteral("UPDATE T_SALDOIT SET SALDO = CASE WHEN CDEMP = 1 THEN 4 ELSE 0 END WHERE CDITEM = 103"));
    // A short balance alone is not the whole setup: the restriction is tested with NEGATIVO at 'N'
    // for both products.
    db().command(QStringLiteral("UPDATE T_ITENS SET NEGATIVO = 'N' WHERE CDITEM IN (101, 103)"));
    OrcamentoCarregado o = CarregarOrcamento(db(), carga(n));
    // Product 101 is gone, so 103 moves from the third to the second place and is cut from 6 to 4.
    ASSERT_EQ(o.linhas.size(), 2);
    EXPECT_EQ(o.linhas.at(1).cditem, 103);
    EXPECT_EQ(o.linhas.at(1).qtde, money("4"));
    ASSERT_EQ(o.avisos.size(), 2);
    // One notice for the line left out and one for the line cut. The leading 3 is the line's place
    // in the quote, although it is now second among the loaded ones.
    EXPECT_TRUE(o.avisos.at(1).startsWith(QStringLiteral("3-Não Existe Saldo Disponível Para Este Item!\rCod.: 103")));

    CargaDoOrcamento c = carga(n);
    // The stock is unchanged since the load above; this switch alone brings back the full list
    // without notices.
    c.modoOrcamento = true;
    o = CarregarOrcamento(db(), c);
    EXPECT_EQ(o.linhas.size(), 3) << "in quote mode every line comes back";
    EXPECT_TRUE(o.avisos.isEmpty());
}

// A quoted service holds no stock: its line comes back whole without a
// balance, and its row on the order knows it is a service (so nothing of it
// is asked of a store nor written off); the product beside it does not.
TEST_P(QuotesTest, AQuotedServiceComesBackWholeAndItsRowKnowsItIsAService)
{
    const int n = GravarOrcamento(db(), orcamento());
    db().command(QStringLiteral("UPDATE T_SALDOIT SET SALDO = 0 WHERE CDITEM = 103"));
    // Must run before the next update: it clears the service mark on both products, and in the
    // reverse order it would undo the mark of 103.
    db().command(QStringLiteral("UPDATE T_ITENS SET NEGATIVO = 'N', SERVICOSN = 'N' WHERE CDITEM IN (101, 103)"));
    db().command(QStringLiteral("UPDATE T_ITENS SET SERVICOSN = 'S' WHERE CDITEM = 103"));
    const OrcamentoCarregado o = CarregarOrcamento(db(), carga(n, true));
    ASSERT_EQ(o.linhas.size(), 3);
    // With no balance and NEGATIVO at 'N', an ordinary product would have been left out with a
    // notice.
    EXPECT_TRUE(o.avisos.isEmpty());
    EXPECT_EQ(o.linhas.at(2).cditem, 103);
    EXPECT_EQ(o.linhas.at(2).qtde, money("6")) << "whole, whatever its balance";
    EXPECT_TRUE(o.linhas.at(2).servico);
    EXPECT_FALSE(o.linhas.at(0).servico);
    PedidoEmDigitacao pedido;
    CarregarOrcamentoNoPedido(o, pedido);
    ASSERT_EQ(pedido.quantidade(), 3);
    EXPECT_TRUE(pedido.item(2).servico);
    EXPECT_FALSE(pedido.item(0).servico);
}

TEST_P(QuotesTest, AQuoteOfTotalAndDiscountZeroLoadsWithNoDiscount)
{
    OrcamentoParaGravar z = orcamento();
    // With both amounts at zero there is no value to take a percentage of; the load must answer
    // zero and still find the quote.
    z.totpro = Currency();
    z.vdesc = Currency();
    const int n = GravarOrcamento(db(), z);
    const OrcamentoCarregado o = CarregarOrcamento(db(), carga(n));
    ASSERT_TRUE(o.encontrado);
    EXPECT_EQ(o.pdesc, Currency());
}

// The company of the quote: a quote number is one quote (its key), so a
// number loads that quote and takes its company, whatever company is
// logged; the company the picker exported loads it too.
TEST_P(QuotesTest, AQuoteNumberLoadsItsQuoteAndTakesItsCompany)
{
    OrcamentoParaGravar daFilial = orcamento();
    // Company and customer both differ from the usual ones, so values taken from the logged
    // company 1 would show.
    daFilial.cdemp = 2;
    daFilial.cdcli = 6;
    const int n = GravarOrcamento(db(), daFilial);
    // Zero stands for a request that names no company, 2 for one that names the quote's own.
    for (int exportada : {0, 2}) {
        CargaDoOrcamento k = carga(n);
        k.emporc = exportada;
        k.empresaLogada = 1;
        const OrcamentoCarregado o = CarregarOrcamento(db(), k);
        ASSERT_TRUE(o.encontrado) << exportada;
        EXPECT_EQ(o.emporc, 2) << exportada;
        EXPECT_EQ(o.cdcli, 6) << exportada;
        EXPECT_EQ(o.linhas.size(), 3) << exportada;
    }
}

// A line quoted below today's list price carries its stored difference in
// proportion (-2 at 8 on a list of 10: -2 × 1,8); at the list price or above
// it stays. A company working with representatives loads a line without
// stock whole.
TEST_P(QuotesTest, TheQuotedDifferenceFollowsTodaysListPriceAndARepresentativeIgnoresStock)
{
    const struct
    {
        const char *regra, *preco, *precopig;
    } casos[] = {
        {"below the list price", "8", "-3.6"},
        {"at the list price", "10", "-2"},
        {"above the list price", "12", "-2"},
    };
    const int n = GravarOrcamento(db(), orcamento());
    db().command(QStringLiteral("UPDATE T_ITENS SET PRECO = 10 WHERE CDITEM = 101"));
    for (const auto &c : casos) {
        // One quote serves the three cases: each pass sets the price and puts the stored
        // difference back to -2, so no case builds on the one before.
        db().command(QStringLiteral("UPDATE T_ITORC SET PRECO = ?, PRECOPIG = -2 WHERE CDORC = ? AND CDITEM = 101"),
                     {QString::fromLatin1(c.preco), n});
        const OrcamentoCarregado o = CarregarOrcamento(db(), carga(n));
        ASSERT_FALSE(o.linhas.isEmpty()) << c.regra;
        EXPECT_EQ(o.linhas.at(0).precopig, money(c.precopig)) << c.regra;
    }
    db().command(QStringLiteral("UPDATE T_SALDOIT SET SALDO = 0 WHERE CDITEM = 101"));
    db().command(QStringLiteral("UPDATE T_ITENS SET NEGATIVO = 'N', SERVICOSN = 'N' WHERE CDITEM = 101"));
    // With 101 left out, the first loaded line is the next one of the quote.
    EXPECT_NE(CarregarOrcamento(db(), carga(n)).linhas.at(0).cditem, 101) << "left out without stock";
    CargaDoOrcamento r = carga(n);
    // The same empty balance as above; only this flag differs, and the line returns with its four
    // units and no notice.
    r.representante = true;
    const OrcamentoCarregado o = CarregarOrcamento(db(), r);
    ASSERT_EQ(o.linhas.size(), 3);
    EXPECT_EQ(o.linhas.at(0).cditem, 101);
    EXPECT_EQ(o.linhas.at(0).qtde, money("4"));
    EXPECT_TRUE(o.avisos.isEmpty());
}

// A quote recorded on order screen 1 removes that screen's work files
// ("itens001.sys", "VendSug001.sys" and the rest); those of screens 2 and 3
// stay. One that cannot be recorded leaves them all.
TEST_P(QuotesTest, ARecordedQuoteRemovesTheWorkFilesOfItsScreenOnly)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // Creates twelve files, four names for each of three screens. A failed ASSERT_TRUE leaves only
    // this lambda, not the test, but the count of twelve further down would then fail.
    const auto criar = [&pasta] {
        for (int tela : {1, 2, 3})
            for (const char *nome : {"itens", "VendSug", "formula", "caixa"}) {
                // The screen number is padded with zeros to three digits, so screen 1 gives
                // "itens001.sys".
                QFile f(pasta.filePath(QStringLiteral("%1%2.sys").arg(QLatin1String(nome)).arg(tela, 3, 10, QChar(u'0'))));
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write("x\r\n");
            }
    };
    const auto restantes = [&pasta] { return QDir(pasta.path()).entryList(QDir::Files, QDir::Name); };
    criar();
    ArquivosDoPedido tela1(1, pasta.path());
    OrcamentoParaGravar vazio = orcamento();
    // A quote without lines is refused with an Error, which gives the failed recording the file
    // check needs.
    vazio.linhas.clear();
    EXPECT_THROW(GravarOrcamento(db(), vazio, &tela1), Error);
    EXPECT_EQ(restantes().size(), 12) << "nothing recorded, nothing removed";
    GravarOrcamento(db(), orcamento(), &tela1);
    // Eight files remain, 12 − 4. The listing is sorted with regard to case, so "VendSug" comes
    // before the names in lower case.
    EXPECT_EQ(restantes(), (QStringList{"VendSug002.sys", "VendSug003.sys", "caixa002.sys", "caixa003.sys",
                                        "formula002.sys", "formula003.sys", "itens002.sys", "itens003.sys"}));
}

// Tests written with TEST_P do not run until their suite is instantiated with parameters.
VX_DB_TEST_SUITE(QuotesTest);

} // namespace
