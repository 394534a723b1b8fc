#include "sales/orders/conclusion/MontagemDoPedido.h"
#include "sales/orders/recording/ArquivosDoPedido.h"
#include "sales/orders/recording/ConclusaoDoPedido.h"
#include "sales/orders/recording/GravacaoDoPedido.h"
#include "sales/orders/printouts/ImpressaoDoPedido.h"
#include "sales/orders/printouts/PedidoGravado.h"

#include "tests/sales/orders/recording/PedidoParaGravarDeTeste.h"
#include "tests/core/db/roundtrips/ProxiedSale.h"

#include "core/util/Error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cctype>
#include <future>
#include <iostream>
#include <optional>
#include <thread>

using namespace vx;
using namespace vx::sales::pedidos;

namespace {

// The shop of the whole-sale tests (products 101…120, 1000 of each) with two
// free lot boxes of product 103 and quote 50 of product 101.
class OrderRecordingTest : public test::ProxiedSaleTest
{
protected:
    void PrepararLoja(Session &s) override
    {
        s.command(QStringLiteral("INSERT INTO T_LOTE (AUTOCOD, CDITEM, LOTE, CAIXA, PESO, ENTREGUE) VALUES "
                                 "(1, 103, 12, 1, 2.5, 'N'), (2, 103, 12, 2, 2.75, NULL)"));
        s.command(QStringLiteral("INSERT INTO T_ORC (CDORC, CDEMP, CDCLI, TOTAL) VALUES (50, 1, 5, 50)"));
        s.command(QStringLiteral("INSERT INTO T_ITORC (SEQ, CDORC, EMPORC, CDITEM, EMPITEM, QTDE, QTDEATE, MP) "
                                 "VALUES (1, 50, 1, 101, 1, 5, 1, 'N')"));
    }

    void SetUp() override
    {
        ProxiedSaleTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        test::AlinharIdentidade(db(), QStringLiteral("T_LOTE"), QStringLiteral("AUTOCOD"));
        test::AlinharIdentidade(db(), QStringLiteral("T_ITORC"), QStringLiteral("SEQ"));
        qputenv("VENDRIX_HOME", m_home.path().toUtf8());
    }

    // The order of product 103 alone: `qtde` of it in a unit of factor
    // `fator`, 0.5 of raw material 119 for each unit of it, products worth
    // `total` less `desconto`.
    PedidoParaGravar compostoEmOutraUnidade(PedidoParaGravar p, const char *fator, const char *qtde, const char *total,
                                            const char *desconto) const
    {
        p.caixas.clear();
        p.itens = {p.itens.at(2)};
        p.itens[0].Fator = money(fator);
        p.itens[0].qtdeSol_iv = money(qtde);
        p.itens[0].materiasPrimas[1].QTDEMP = money("0.5");
        p.cabecalho.totpro_V = money(total);
        p.cabecalho.vdesc_v = money(desconto);
        return p;
    }

    PedidoParaGravar pedido(const QString &id = NovoIdDeVenda())
    {
        PedidoParaGravar p = test::pedidoDeTeste(m_clock.now());
        p.idTerminal = id;
        p.caixas = {{103, 12, 1, QDate(2025, 1, 31), test::dinheiro("2.5"), 1},
                    {103, 12, 2, QDate(2025, 2, 28), test::dinheiro("2.75"), 2}};
        p.nrorcam = 50;
        p.emporc = 1;
        return p;
    }

    // Rows that belong to orders, over every table the recording writes.
    qint64 linhasDosPedidos()
    {
        qint64 n = 0;
        for (const char *t : {"T_VENDAS", "T_ITSVEN", "T_ITSRQV", "T_MOVEST", "T_FORMULA_PEDIDO", "T_REC", "T_ENDENT",
                              "T_REQVEN", "T_VEICULOS"})
            n += countOf(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t)));
        return n + countOf(QStringLiteral("SELECT COUNT(*) FROM T_LOTE WHERE ENTREGUE = 'S'"))
               + countOf(QStringLiteral("SELECT COUNT(*) FROM T_ORC WHERE NRVEN IS NOT NULL"))
               + countOf(QStringLiteral("SELECT COUNT(*) FROM T_ITORC WHERE QTDEATE <> 1"));
    }

    QString texto(const QString &sql, const QVariantList &valores = {})
    {
        return db().scalar(sql, valores).toString();
    }

    QTemporaryDir m_home;
};

TEST_P(OrderRecordingTest, TheOrderIsRecordedWholeAsComputedByHand)
{
    ArquivosDoPedido arquivos(1, m_home.path());
    arquivos.gravaTxt({{{QStringLiteral("cditem_iv"), 101}}}, {});
    arquivos.gravaCaixa(pedido().caixas);
    ASSERT_TRUE(QFile::exists(arquivos.caminhoDosItens()));

    PedidoParaGravar p = pedido();
    p.veiculo = test::veiculoDeTeste();
    const PedidoGravado g = GravarPedido(db(), p, &arquivos, m_clock);
    ASSERT_GT(g.nrven, 0);
    EXPECT_FALSE(g.jaGravado);
    ASSERT_EQ(g.registros.size(), 5) << "three item rows and two raw-material lines";
    const QVariantList nr{g.nrven};

    // Header: 70.00 less 10 % is 63.00; the commissions and results of the
    // rows add up on it.
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT TOTVEN_V FROM T_VENDAS WHERE NRVEN_V = ?"), nr), money("63"));
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT COMVEN_V FROM T_VENDAS WHERE NRVEN_V = ?"), nr), money("3.15"));
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT LR FROM T_VENDAS WHERE NRVEN_V = ?"), nr), money("25.8305"));
    EXPECT_EQ(texto(QStringLiteral("SELECT TPENT FROM T_VENDAS WHERE NRVEN_V = ?"), nr), "E");
    EXPECT_EQ(texto(QStringLiteral("SELECT OBSLONGPED FROM T_VENDAS WHERE NRVEN_V = ?"), nr), "ENTREGAR PELA MANHA");
    EXPECT_EQ(texto(QStringLiteral("SELECT HOSTNAME FROM T_VENDAS WHERE NRVEN_V = ?"), nr), "TERMINAL-DE-VENDAS-N");
    EXPECT_EQ(texto(QStringLiteral("SELECT CODUSU_V FROM T_VENDAS WHERE NRVEN_V = ?"), nr), "VENDAS1");
    EXPECT_EQ(texto(QStringLiteral("SELECT PEDAUTSN FROM T_VENDAS WHERE NRVEN_V = ?"), nr), "S");

    // Items: the discount spread 2.00 + 2.00 + 3.00, the item rows linked to
    // the header's key, the raw materials marked.
    const QString item = QStringLiteral("SELECT %1 FROM T_ITSVEN WHERE NRVEN_IV = ? AND CDITEM_IV = ?");
    EXPECT_EQ(moneyOf(item.arg("VDESC_IV"), {g.nrven, 101}), money("2"));
    EXPECT_EQ(moneyOf(item.arg("VDESC_IV"), {g.nrven, 102}), money("2"));
    EXPECT_EQ(moneyOf(item.arg("VDESC_IV"), {g.nrven, 103}), money("3"));
    EXPECT_EQ(moneyOf(item.arg("COMISSAO"), {g.nrven, 101}), money("0.90"));
    EXPECT_EQ(moneyOf(item.arg("LR"), {g.nrven, 101}), money("4.36"));
    EXPECT_EQ(moneyOf(item.arg("CREDICMS"), {g.nrven, 101}), money("0.96"));
    EXPECT_EQ(moneyOf(item.arg("PESOBR_IV"), {g.nrven, 101}), money("1.5")) << "the unit gross weight";
    EXPECT_EQ(moneyOf(item.arg("PICMS_IV"), {g.nrven, 101}), money("18"));
    EXPECT_EQ(texto(item.arg("ENTREGAR"), {g.nrven, 101}), "S");
    EXPECT_EQ(texto(item.arg("ENTREGAR"), {g.nrven, 118}), "S");
    EXPECT_EQ(texto(item.arg("MP"), {g.nrven, 118}), "S");
    EXPECT_EQ(moneyOf(item.arg("QTDESOL_IV"), {g.nrven, 118}), money("2"));
    EXPECT_EQ(moneyOf(item.arg("LR"), {g.nrven, 118}), money("0.61"));
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_ITSVEN I JOIN T_VENDAS V ON V.AUTOCOD_V = I.AUTOCOD_V "
                                     "WHERE I.NRVEN_IV = ?"),
                      nr),
              5);

    // Formulas point at the composite row; stock taken for every row.
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_FORMULA_PEDIDO WHERE NRVEN = ? AND ID_ITSVEN = ?"),
                      {g.nrven, g.registros.at(2)}),
              2);
    EXPECT_EQ(balance(1, 101), money("998"));
    EXPECT_EQ(balance(1, 102), money("999"));
    EXPECT_EQ(balance(1, 103), money("999"));
    EXPECT_EQ(balance(1, 118), money("998"));
    EXPECT_EQ(balance(1, 119), money("999"));

    // Requisition of the row asked of another store.
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_REQVEN WHERE NRVEN = ? AND CDITEM = 102 AND QTDESOL = 1 "
                                     "AND ST = 'A' AND GERENTE = 'GERENTE'"),
                      nr),
              1);
    // The quote: its line served with the two units, the quote tied to the order.
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT QTDEATE FROM T_ITORC WHERE SEQ = 1")), money("3"));
    EXPECT_EQ(countOf(QStringLiteral("SELECT NRVEN FROM T_ORC WHERE CDORC = 50")), g.nrven);
    // Three titles of 21.00.
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_REC WHERE NRVEN = ?"), nr), 3);
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT MAX(VALTIT) FROM T_REC WHERE NRVEN = ?"), nr), money("21"));
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT MIN(VALTIT) FROM T_REC WHERE NRVEN = ?"), nr), money("21"));
    // Address with the caller's name, the vehicle, the boxes.
    EXPECT_EQ(texto(QStringLiteral("SELECT NOME FROM T_ENDENT WHERE NRVEN = ? AND CDEMP = 1"), nr), "MARIA DO TELEFONE");
    EXPECT_EQ(texto(QStringLiteral("SELECT PREF FROM T_ENDENT WHERE NRVEN = ? AND CDEMP = 1"), nr), "PORTAO AZUL");
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_VEICULOS WHERE NUMDOC = ? AND TD = 'V' AND PLACA = "
                                     "'ABC1D23'"),
                      nr),
              1);
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_LOTE WHERE ENTREGUE = 'S' AND PEDIDO = ?"), nr), 2);

    EXPECT_FALSE(QFile::exists(arquivos.caminhoDosItens()));
    EXPECT_FALSE(QFile::exists(arquivos.caminhoDaCaixa()));
}

struct Falha
{
    const char *passo;
    const char *tabela;
    const char *condicao;
};

const Falha Falhas[] = {
    {"header", "T_VENDAS", "NEW.CDEMP_V = 1"},
    {"item 2", "T_ITSVEN", "NEW.CDITEM_IV = 102"},
    {"write-off", "T_ITSRQV", "NEW.CDITEM = 103"},
    {"requisition", "T_REQVEN", ""},
    {"raw material", "T_ITSVEN", "NEW.MP = 'S'"},
    {"formula", "T_FORMULA_PEDIDO", ""},
    {"titles", "T_REC", ""},
    {"address", "T_ENDENT", ""},
};

TEST_P(OrderRecordingTest, AFailureAtAnyStepLeavesNoRowAndTheWorkFiles)
{
    ArquivosDoPedido arquivos(2, m_home.path());
    arquivos.gravaCaixa(pedido().caixas);
    const qint64 antes = linhasDosPedidos();
    for (const Falha &f : Falhas) {
        SCOPED_TRACE(f.passo);
        test::injectFailure(db(), QString::fromLatin1(f.tabela), QStringLiteral("INSERT"), QString::fromLatin1(f.condicao));
        EXPECT_THROW(GravarPedido(db(), pedido(), &arquivos, m_clock), Error);
        test::removeInjectedFailure(db(), QString::fromLatin1(f.tabela));
        EXPECT_EQ(linhasDosPedidos(), antes);
        EXPECT_EQ(balance(1, 118), money("1000"));
        EXPECT_TRUE(QFile::exists(arquivos.caminhoDaCaixa()));
    }
    // The quote's line and the boxes are updated, not inserted.
    for (const char *t : {"T_ITORC", "T_LOTE", "T_ORC"}) {
        SCOPED_TRACE(t);
        test::injectFailure(db(), QString::fromLatin1(t), QStringLiteral("UPDATE"));
        EXPECT_THROW(GravarPedido(db(), pedido(), &arquivos, m_clock), Error);
        test::removeInjectedFailure(db(), QString::fromLatin1(t));
        EXPECT_EQ(linhasDosPedidos(), antes);
    }
    EXPECT_NO_THROW(GravarPedido(db(), pedido(), &arquivos, m_clock));
}

// Each recorded row is completed: an item row with the commission kind
// chosen in the confirmation (here "G", the seller's being "V"), its
// promotional price and its ICMS rate and restriction; a raw-material line
// with the seller's kind, the raw material's minimum price (1.50) in the
// promotional price's place, its CST's rate and its restriction.
TEST_P(OrderRecordingTest, TheRecordedRowsAreCompletedWithKindPricesAndRates)
{
    PedidoParaGravar p = pedido();
    p.cabecalho.tipocomissao = QStringLiteral("G");
    p.itens[0].precopromo = money("9.5");
    p.itens[0].rest_icms = money("12");
    p.itens[2].materiasPrimas[0].precoPromocional = money("1.75");
    p.itens[2].materiasPrimas[0].RESTICMS = money("7");
    const PedidoGravado g = GravarPedido(db(), p, nullptr, m_clock);
    const QString linha = QStringLiteral("SELECT %1 FROM T_ITSVEN WHERE NRVEN_IV = ? AND CDITEM_IV = ?");
    EXPECT_EQ(texto(linha.arg("TPCOM"), {g.nrven, 101}), "G");
    EXPECT_EQ(texto(linha.arg("TPCOM"), {g.nrven, 103}), "G");
    EXPECT_EQ(moneyOf(linha.arg("PRECOPROMO"), {g.nrven, 101}), money("9.5"));
    EXPECT_EQ(moneyOf(linha.arg("PICMS_IV"), {g.nrven, 101}), money("18"));
    EXPECT_EQ(moneyOf(linha.arg("REST_ICMS_IV"), {g.nrven, 101}), money("12"));
    EXPECT_EQ(texto(linha.arg("TPCOM"), {g.nrven, 118}), "V");
    EXPECT_EQ(moneyOf(linha.arg("PRECOPROMO"), {g.nrven, 118}), money("1.5"));
    EXPECT_EQ(moneyOf(linha.arg("PICMS_IV"), {g.nrven, 118}), money("18"));
    EXPECT_EQ(moneyOf(linha.arg("REST_ICMS_IV"), {g.nrven, 118}), money("7"));
}

// The quote and requisition steps, each value of its own: the order comes
// from quote 50 of company 1 with a delivery fee of 5.00; its rows 1 and 4
// are both of product 101, whose quote line has no quantity served yet
// (NULL), so 2 + 3 is served; row 102 is asked of store 2 for 0.5 of its
// one unit, with a local balance of 3. An order from no quote leaves the
// quote untouched.
TEST_P(OrderRecordingTest, TheQuoteAndTheRequisitionAreWrittenWithTheirOwnValues)
{
    db().command(QStringLiteral("UPDATE T_ITORC SET QTDEATE = NULL WHERE SEQ = 1"));
    PedidoParaGravar p = pedido();
    p.caixas.clear();
    p.cabecalho.vlr_acresc = money("5");
    p.itens[1].cdemp_iv = 2;
    p.itens[1].qtdepend = money("0.5");
    p.itens[1].saldolocal = money("3");
    ItemParaGravar outra = p.itens[0];
    outra.item = 4;
    outra.qtdeSol_iv = money("3");
    p.itens << outra;
    p.cabecalho.totpro_V = money("100");
    p.cabecalho.vdesc_v = money("10");
    const PedidoGravado g = GravarPedido(db(), p, nullptr, m_clock);

    QSqlQuery r = db().exec(QStringLiteral("SELECT CDITEM, QTDE, CDEMP, EMPVEN, EMPITEM, QTDESOL, SLDLOC, ST, CODUSU, "
                                           "GERENTE, DATA FROM T_REQVEN WHERE NRVEN = ?"),
                            {g.nrven});
    ASSERT_TRUE(r.next()) << "the requisition of row 102";
    EXPECT_EQ(r.value(0).toInt(), 102);
    EXPECT_EQ(Currency::fromVariant(r.value(1)), Currency());
    EXPECT_EQ(r.value(2).toInt(), 2) << "the store asked to supply";
    EXPECT_EQ(r.value(3).toInt(), 1) << "the company that sells";
    EXPECT_EQ(r.value(4).toInt(), 1);
    EXPECT_EQ(Currency::fromVariant(r.value(5)), money("0.5"));
    EXPECT_EQ(Currency::fromVariant(r.value(6)), money("3"));
    EXPECT_EQ(r.value(7).toString().trimmed(), QStringLiteral("A"));
    EXPECT_EQ(r.value(8).toString().trimmed(), QStringLiteral("VENDAS1"));
    EXPECT_EQ(r.value(9).toString().trimmed(), QStringLiteral("GERENTE"));
    EXPECT_EQ(r.value(10).toDateTime().date(), m_clock.now().date());
    EXPECT_FALSE(r.next()) << "only the row with a pending quantity asks a store";
    r.finish();

    QSqlQuery o = db().exec(QStringLiteral("SELECT NRVEN, EMPVEN, TXENTREGA, DTALTORC FROM T_ORC WHERE CDORC = 50 AND CDEMP = 1"));
    ASSERT_TRUE(o.next());
    EXPECT_EQ(o.value(0).toLongLong(), g.nrven);
    EXPECT_EQ(o.value(1).toInt(), 1);
    EXPECT_EQ(Currency::fromVariant(o.value(2)), money("5"));
    EXPECT_EQ(o.value(3).toDateTime().date(), m_clock.now().date());
    o.finish();
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT QTDEATE FROM T_ITORC WHERE SEQ = 1")), money("5"))
        << "both rows of the quote's item, a served quantity of NULL counting 0";
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_REC WHERE NRVEN = ? AND STATIT = 'A'"), {g.nrven}), 3)
        << "no row bought back from the customer: the receivables stay open";

    db().command(QStringLiteral("UPDATE T_ORC SET NRVEN = NULL, EMPVEN = NULL, TXENTREGA = NULL"));
    p.nrorcam = 0;
    p.emporc = 0;
    p.idTerminal = NovoIdDeVenda();
    GravarPedido(db(), p, nullptr, m_clock);
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_ORC WHERE NRVEN IS NOT NULL OR EMPVEN IS NOT NULL "
                                     "OR TXENTREGA IS NOT NULL")),
              0);
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT QTDEATE FROM T_ITORC WHERE SEQ = 1")), money("5"));
}

// A service moves no stock: recorded beside stocked rows, its row (102,
// marked a service) is written, but its balance, its stock lines and the
// stock movements stay as they were, while the stocked rows and the raw
// materials are written off.
TEST_P(OrderRecordingTest, AServiceRowIsRecordedAndMovesNoStock)
{
    db().command(QStringLiteral("UPDATE T_ITENS SET SERVICOSN = 'S' WHERE CDITEM = 102"));
    PedidoParaGravar p = pedido();
    p.caixas.clear();
    p.itens[1].servico = true;
    p.itens[1].qtdepend = Currency(); // nothing of a service is asked of a store
    const qint64 movimentos = countOf(QStringLiteral("SELECT COUNT(*) FROM T_MOVEST WHERE CDITEM = 102"));
    const PedidoGravado g = GravarPedido(db(), p, nullptr, m_clock);
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_ITSVEN WHERE NRVEN_IV = ? AND CDITEM_IV = 102"), {g.nrven}),
              1);
    EXPECT_EQ(balance(1, 102), money("1000"));
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_ITSRQV WHERE NRVEN_V = ? AND CDITEM = 102"), {g.nrven}), 0);
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_MOVEST WHERE CDITEM = 102")), movimentos);
    EXPECT_EQ(balance(1, 101), money("998"));
    EXPECT_EQ(balance(1, 103), money("999"));
    EXPECT_EQ(balance(1, 118), money("998"));
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_ITSRQV WHERE NRVEN_V = ?"), {g.nrven}), 4)
        << "101, 103 and its two raw materials";
}

// The header's last values as the columns take them: the supervisor who
// released the discount, trimmed and cut to ten characters, the name for
// the cash register to forty, the change and the cash paid rounded to cents.
TEST_P(OrderRecordingTest, TheHeadersLastValuesAreTrimmedCutAndRounded)
{
    PedidoParaGravar p = pedido();
    p.cabecalho.GERAUTDESC = QStringLiteral("  SUPERVISORA GERAL ");
    p.cabecalho.UsuAutDesc = QStringLiteral(" GERENTE ");
    p.cabecalho.NomeIdCx = QStringLiteral("  MARIA DA SILVA SAURO PEREIRA DOS SANTOS FILHA  ");
    p.cabecalho.TROCREQ = QStringLiteral(" NAO ");
    p.cabecalho.VLRPGDINH = money("100.005");
    p.cabecalho.VLRTROCO = money("37.0049");
    p.cabecalho.nrpedcli_v = QStringLiteral("  PEDIDO DO CLIENTE NUMERO 1234567890  ");
    const PedidoGravado g = GravarPedido(db(), p, nullptr, m_clock);
    const QString cabecalho = QStringLiteral("SELECT %1 FROM T_VENDAS WHERE NRVEN_V = ?");
    const QVariantList nr{g.nrven};
    EXPECT_EQ(texto(cabecalho.arg("GERAUTDESC"), nr), "SUPERVISOR");
    EXPECT_EQ(texto(cabecalho.arg("USUAUTDESC"), nr), "GERENTE");
    EXPECT_EQ(texto(cabecalho.arg("NOMEIDCX"), nr), "MARIA DA SILVA SAURO PEREIRA DOS SANTOS ");
    EXPECT_EQ(texto(cabecalho.arg("TROCREQ"), nr), "N");
    EXPECT_EQ(moneyOf(cabecalho.arg("VLRPGDINH"), nr), money("100.01"));
    EXPECT_EQ(moneyOf(cabecalho.arg("VLRTROCO"), nr), money("37"));
    // The purchase-order number trimmed before it is cut to what its column holds.
    EXPECT_EQ(texto(cabecalho.arg("NRPEDCLI_V"), nr).toStdString(), "PEDIDO DO ");
}

// Stock leaves by the package factor and by the formula: two packages of
// product 101 with factor 12 take 24 units; three composites of 103 take
// three of it, 3 × 0.5 = 1.5 of raw material 118 and 3 × 1 of 119.
TEST_P(OrderRecordingTest, TheStockWrittenOffFollowsThePackageFactorAndTheFormula)
{
    PedidoParaGravar p = pedido();
    p.caixas.clear();
    p.itens[0].Fator = money("12");
    p.itens[2].qtdeSol_iv = money("3");
    p.itens[2].materiasPrimas[0].QTDEMP = money("0.5");
    p.cabecalho.totpro_V = money("130");
    p.cabecalho.vdesc_v = money("13");
    GravarPedido(db(), p, nullptr, m_clock);
    EXPECT_EQ(balance(1, 101), money("976"));
    EXPECT_EQ(balance(1, 102), money("999"));
    EXPECT_EQ(balance(1, 103), money("997"));
    EXPECT_EQ(balance(1, 118), money("998.5"));
    EXPECT_EQ(balance(1, 119), money("997"));
}

// A failure made to happen on the rows of `tabela` that meet `condicao`,
// for each of `eventos` ("INSERT", "UPDATE"): a failure the whole order's
// one round of statements meets where a value is written with its row, and
// a step written one at a time meets where it is written by an update.
void falharEm(Session &s, const QString &tabela, const QStringList &eventos, const QString &condicao)
{
    for (const QString &evento : eventos) {
        const QString nome = QStringLiteral("vx_passo_%1_%2").arg(tabela, evento);
        if (s.dialect().isSQLite()) {
            s.command(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 WHEN %4 BEGIN "
                                     "SELECT RAISE(ABORT, 'falha injetada'); END")
                          .arg(nome, evento, tabela, condicao));
        } else {
            s.command(QStringLiteral("CREATE OR REPLACE FUNCTION vx_falha() RETURNS trigger LANGUAGE plpgsql AS $$ "
                                     "BEGIN RAISE EXCEPTION 'falha injetada'; END $$"));
            s.command(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW WHEN (%4) EXECUTE FUNCTION vx_falha()")
                          .arg(nome, evento, tabela, condicao));
        }
    }
}

void deixarDeFalhar(Session &s, const QString &tabela, const QStringList &eventos)
{
    for (const QString &evento : eventos) {
        const QString nome = QStringLiteral("vx_passo_%1_%2").arg(tabela, evento);
        s.command(s.dialect().isSQLite() ? QStringLiteral("DROP TRIGGER %1").arg(nome)
                                         : QStringLiteral("DROP TRIGGER %1 ON %2").arg(nome, tabela));
    }
}

// Each step of the recording that fails is named to the user, with the
// writer whose error it was where there is one, then told that nothing was
// written and why; the order leaves no row.
TEST_P(OrderRecordingTest, EachStepThatFailsIsNamedAndNothingIsWritten)
{
    // The customer sold material back (row 102) and has a supplier record:
    // the receivables step lowers and cancels the titles and enters a payable.
    db().command(QStringLiteral("INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR, CADCLI) VALUES (40, 1, 'CLIENTE CINCO', 5)"));
    const struct
    {
        const char *passo;
        const char *tabela;
        QStringList eventos;
        const char *condicao;
        const char *mensagem;
    } casos[] = {
        {"header", "T_VENDAS", {"INSERT"}, "NEW.CDEMP_V = 1",
         "Erro ao gravar o cabeçalho da venda! Nada foi gravado. GravaCabecalhoDaVenda "},
        {"quote linked to the order", "T_ORC", {"UPDATE"}, "NEW.CDORC = 50",
         "Erro ao gravar o cabeçalho da venda! Nada foi gravado. "},
        {"vehicle", "T_VEICULOS", {"INSERT"}, "NEW.TD = 'V'", "Erro ao gravar referências da venda! Nada foi gravado. "},
        {"item 2", "T_ITSVEN", {"INSERT"}, "NEW.CDITEM_IV = 102", "Erro ao Gravar Itens da Venda! Nada foi gravado. "},
        {"stock", "T_ITSRQV", {"INSERT"}, "NEW.CDITEM = 103", "Erro ao Atualizar o estoque da Venda! Nada foi gravado. "},
        {"item values", "T_ITSVEN", {"INSERT", "UPDATE"}, "NEW.CDITEM_IV = 101 AND NEW.PICMS_IV = 18",
         "Erro ao atualizar os dados dos itens Venda! Nada foi gravado. AtualizaT_ItsVen "},
        {"requisition", "T_REQVEN", {"INSERT"}, "NEW.CDITEM = 102",
         "Erro ao gerar requisição da venda! Nada foi gravado. "},
        {"quote line", "T_ITORC", {"UPDATE"}, "NEW.CDORC = 50",
         "Erro ao gravar dados do orçamento da venda! Nada foi gravado. "},
        {"raw material", "T_ITSVEN", {"INSERT"}, "NEW.MP = 'S'",
         "Erro ao gravar matéria-prima da venda! Nada foi gravado. "},
        {"raw material values", "T_ITSVEN", {"INSERT", "UPDATE"}, "NEW.MP = 'S' AND NEW.PICMS_IV = 18",
         "Erro ao Atualizar dados da Materia Prima da Venda! Nada foi gravado. "},
        {"raw material stock", "T_ITSRQV", {"INSERT"}, "NEW.CDITEM = 119",
         "Erro ao Baixar o Estoque da Materia Prima Venda! Nada foi gravado. "},
        {"formula", "T_FORMULA_PEDIDO", {"INSERT"}, "NEW.MATPRIMA = 118",
         "Erro ao Gravar Formulas da Venda! Nada foi gravado. "},
        {"receivables", "T_REC", {"INSERT"}, "NEW.SEQTIT = 2",
         "Erro ao Gravar Titulos da Venda! Nada foi gravado. GravaContasReceber "},
        {"recyclables over the receivables", "T_REC", {"UPDATE"}, "NEW.STATIT = 'C'",
         "Erro ao Gravar Titulos da Venda! Nada foi gravado. "},
        {"recyclables payable", "T_PAG", {"INSERT"}, "NEW.CODRED = 19",
         "Erro ao Gravar Titulos da Venda! Nada foi gravado. "},
        {"address", "T_ENDENT", {"INSERT"}, "NEW.CDEMP = 1",
         "Erro ao gravar o endereço de entrega da venda! Nada foi gravado. "},
        {"last values of the header", "T_VENDAS", {"INSERT", "UPDATE"}, "NEW.NOMEIDCX = 'JOANA'",
         "AtualizacaoFinalDaVenda "},
    };
    PedidoParaGravar p = pedido();
    p.veiculo = test::veiculoDeTeste();
    p.itens[1].GeraCtaPag = true;
    const qint64 antes = linhasDosPedidos();
    const qint64 pagar = countOf(QStringLiteral("SELECT COUNT(*) FROM T_PAG"));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.passo);
        const QString tabela = QString::fromLatin1(c.tabela);
        falharEm(db(), tabela, c.eventos, QString::fromLatin1(c.condicao));
        QString mensagem;
        try {
            GravarPedido(db(), p, nullptr, m_clock);
        } catch (const Error &e) {
            mensagem = e.message();
        }
        deixarDeFalhar(db(), tabela, c.eventos);
        EXPECT_TRUE(mensagem.startsWith(QString::fromUtf8(c.mensagem))) << mensagem.toStdString();
        EXPECT_NE(mensagem.indexOf(QStringLiteral("falha injetada")), -1) << mensagem.toStdString();
        EXPECT_NE(mensagem.indexOf(QStringLiteral("Nada foi gravado.")), -1) << mensagem.toStdString();
        EXPECT_EQ(linhasDosPedidos(), antes);
        EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_PAG")), pagar);
        EXPECT_EQ(balance(1, 118), money("1000"));
    }
    // A box another sale took is the box's own refusal.
    db().command(QStringLiteral("UPDATE T_LOTE SET ENTREGUE = 'S' WHERE AUTOCOD = 2"));
    try {
        GravarPedido(db(), p, nullptr, m_clock);
        ADD_FAILURE() << "the box was taken";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Caixa 2 do Lote 12 do Item 103 Já Entregue/Reservada. Por "
                                                          "favor refaça o pedido!")))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().endsWith(QStringLiteral("Nada foi gravado."))) << e.message().toStdString();
    }
    db().command(QStringLiteral("UPDATE T_LOTE SET ENTREGUE = NULL WHERE AUTOCOD = 2"));
    EXPECT_EQ(linhasDosPedidos(), antes);
    EXPECT_NO_THROW(GravarPedido(db(), p, nullptr, m_clock));
}

// The order's vehicle: without a model nothing is written; a birth date on
// or before 01/01/1900 leaves DATANASC unwritten, a later one is written;
// a vehicle that has its row already (CDVEIC) has that row updated with the
// order's number instead of a new row.
TEST_P(OrderRecordingTest, TheVehicleNeedsAModelKeepsARealBirthDateAndUpdatesItsOwnRow)
{
    db().command(QStringLiteral("INSERT INTO T_VEICULOS (PLACA, MODELO, TD, NUMDOC, EMPDOC) VALUES "
                                "('OLD1A11', 'PALIO', 'V', 999, 1)"));
    const qint64 existente = db().scalar(QStringLiteral("SELECT CDVEIC FROM T_VEICULOS WHERE PLACA = 'OLD1A11'"))
                                 .toLongLong();
    const struct
    {
        const char *caso, *modelo;
        QDate nascimento;
        qint64 cdveic;
        int linhas;          // rows of the order's number afterwards
        bool dataGravada;
    } casos[] = {
        {"no model", "  ", QDate(1990, 5, 1), 0, 0, false},
        {"born on 01/01/1900", "UNO", QDate(1900, 1, 1), 0, 1, false},
        {"born later", "UNO", QDate(1990, 5, 1), 0, 1, true},
        {"a row of its own", "STRADA", QDate(1990, 5, 1), existente, 1, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        PedidoParaGravar p = pedido();
        p.caixas.clear();
        p.nrorcam = 0;
        VeiculoDoPedido v = test::veiculoDeTeste();
        v.modelo = QString::fromLatin1(c.modelo);
        v.DataNasc = c.nascimento;
        v.CDVEIC = c.cdveic;
        p.veiculo = v;
        const PedidoGravado g = GravarPedido(db(), p, nullptr, m_clock);
        const QVariantList nr{g.nrven};
        EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_VEICULOS WHERE NUMDOC = ? AND EMPDOC = 1 AND TD = 'V'"),
                          nr),
                  c.linhas);
        if (c.linhas == 0)
            continue;
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT DATANASC FROM T_VEICULOS WHERE NUMDOC = ?"), nr).isNull(),
                  !c.dataGravada);
        if (c.cdveic > 0) {
            EXPECT_EQ(db().scalar(QStringLiteral("SELECT CDVEIC FROM T_VEICULOS WHERE NUMDOC = ?"), nr).toLongLong(),
                      existente);
            EXPECT_EQ(texto(QStringLiteral("SELECT MODELO FROM T_VEICULOS WHERE CDVEIC = ?"), {existente}), "STRADA");
        }
    }
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_VEICULOS")), 3) << "two new rows and the one updated";
}

// A delivery fee of 6,00 is kept beside the order's total of 63,00, as
// every sale keeps it: the titles of the boleto condition are what the
// customer pays (69,00, three of 23,00), and so is the printout's "VALOR A
// PAGAR", which names the fee once.
TEST_P(OrderRecordingTest, TheDeliveryFeeIsPaidOnceBesideTheTotalInTheTitlesAndThePrintout)
{
    PedidoParaGravar p = pedido();
    p.cabecalho.vlr_acresc = money("6");
    const PedidoGravado g = GravarPedido(db(), p, nullptr, m_clock);
    const QVariantList nr{g.nrven};
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT TOTVEN_V FROM T_VENDAS WHERE NRVEN_V = ?"), nr), money("63"));
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT VLR_ACRESC FROM T_VENDAS WHERE NRVEN_V = ?"), nr), money("6"));
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_REC WHERE NRVEN = ?"), nr), 3);
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT SUM(VALTIT) FROM T_REC WHERE NRVEN = ?"), nr), money("69"));
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT MIN(VALTIT) FROM T_REC WHERE NRVEN = ?"), nr), money("23"));

    sales::impressos::AmbienteDeImpressao a;
    a.modo = QStringLiteral("MODO TEXTO 40 cols");
    a.empresa = 1;
    a.agora = m_clock.now();
    const QStringList linhas =
        sales::impressos::LinhasDoPedido40Normal(sales::impressos::LerPedidoGravado(db(), g.nrven, 1), a, false);
    const auto linha = [&linhas](const QString &rotulo) {
        for (const QString &l : linhas)
            if (l.contains(rotulo))
                return l;
        return QString();
    };
    EXPECT_TRUE(linha(QStringLiteral("TAXA DE ENTREGA -->")).contains(QStringLiteral("6,00")))
        << linhas.join(u'\n').toStdString();
    EXPECT_TRUE(linha(QStringLiteral("VALOR A PAGAR -->")).contains(QStringLiteral("69,00")))
        << linhas.join(u'\n').toStdString();
}

// Material the customer sold back (rows marked as making a payable) is paid
// out of the order's receivables: row 102 of 20.00 less its own 12.5 % is
// 17.50; the three titles of 21.00 (63.00) become 45.50 / 3 = 15.16, 15.16
// and, with the cent the cut leaves, 15.18; they are then cancelled, and
// the customer's lowest supplier record gets a payable of 17.50.
TEST_P(OrderRecordingTest, RecyclablesLowerAndCancelTheReceivablesAndEnterAPayable)
{
    db().command(QStringLiteral("INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR, CADCLI) VALUES (41, 1, 'CLIENTE CINCO B', 5), "
                                "(40, 1, 'CLIENTE CINCO', 5), (30, 1, 'OUTRO', 6)"));
    PedidoParaGravar p = pedido();
    p.itens[1].GeraCtaPag = true;
    p.itens[1].perdes_iv = money("12.5");
    const PedidoGravado g = GravarPedido(db(), p, nullptr, m_clock);
    const QVariantList nr{g.nrven};
    const QString titulo = QStringLiteral("SELECT %1 FROM T_REC WHERE NRVEN = ? AND SEQTIT = ?");
    EXPECT_EQ(moneyOf(titulo.arg("VALTIT"), {g.nrven, 1}), money("15.16"));
    EXPECT_EQ(moneyOf(titulo.arg("VALTIT"), {g.nrven, 2}), money("15.16"));
    EXPECT_EQ(moneyOf(titulo.arg("VALTIT"), {g.nrven, 3}), money("15.18"));
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_REC WHERE NRVEN = ? AND STATIT = 'C' AND "
                                     "OBSTIT = 'CANCELADO PELO SISTEMA DE VENDAS' AND USUSTA = 'VENDAS1'"),
                      nr),
              3);
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_PAG")), 1);
    QSqlQuery q = db().exec(QStringLiteral("SELECT CDEMP, CDTIT, SEQTIT, CDFOR, CDPOR, VALTIT, STATIT, USUSTA, OBSTIT, "
                                           "CODRED, EMPFOR, VLDESC, DTREG, VENTIT, PEDCOM FROM T_PAG"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1).toString(), QString::number(g.nrven));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("1"));
    EXPECT_EQ(q.value(3).toInt(), 40) << "the lowest supplier record of the customer";
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("001"));
    EXPECT_EQ(Currency::fromVariant(q.value(5)), money("17.5"));
    EXPECT_EQ(q.value(6).toString(), QStringLiteral("A"));
    EXPECT_EQ(q.value(7).toString(), QStringLiteral("VENDAS1"));
    EXPECT_EQ(q.value(8).toString(), QStringLiteral("Lancado Pela Compra de Reciclaveis"));
    EXPECT_EQ(q.value(9).toInt(), 19);
    EXPECT_EQ(q.value(10).toInt(), 1);
    EXPECT_EQ(Currency::fromVariant(q.value(11)), Currency());
    EXPECT_EQ(q.value(12).toDateTime().date(), m_clock.now().date());
    EXPECT_EQ(q.value(13).toDateTime().date(), m_clock.now().date());
    EXPECT_TRUE(q.value(14).isNull());
}

// Without a supplier record the receivables are still lowered and
// cancelled but no payable is entered; a payment that does not settle at
// once, or a term without boletos, touches neither; a company that makes
// no receivables with the order still enters the payable; an order without
// a row bought back keeps its receivables open.
TEST_P(OrderRecordingTest, RecyclablesFollowThePaymentAndTheCustomersSupplierRecord)
{
    const struct
    {
        const char *caso;
        bool marcado, fornecedor, quita, gera;
        int boletos;
        int titulos, cancelados, pagar;
    } casos[] = {
        {"no supplier record", true, false, true, true, 3, 3, 3, 0},
        {"does not settle at once", true, true, false, true, 3, 0, 0, 0},
        {"no boleto instalments", true, true, true, true, 0, 0, 0, 0},
        {"no receivables with the order", true, true, true, false, 3, 0, 0, 1},
        {"no row bought back", false, true, true, true, 3, 3, 0, 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        db().command(QStringLiteral("DELETE FROM T_FOR WHERE CDFOR = 40"));
        if (c.fornecedor)
            db().command(QStringLiteral("INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR, CADCLI) VALUES (40, 1, 'CLIENTE', 5)"));
        const qint64 pagar = countOf(QStringLiteral("SELECT COUNT(*) FROM T_PAG"));
        PedidoParaGravar p = pedido();
        p.caixas.clear();
        p.itens[1].GeraCtaPag = c.marcado;
        p.pagamento.quitaNaHora = c.quita;
        p.pagamento.parcelasBoleto = c.boletos;
        p.empresa.GERTITNAVEND = c.gera;
        const PedidoGravado g = GravarPedido(db(), p, nullptr, m_clock);
        const QVariantList nr{g.nrven};
        EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_REC WHERE NRVEN = ?"), nr), c.titulos);
        EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_REC WHERE NRVEN = ? AND STATIT = 'C'"), nr),
                  c.cancelados);
        if (c.cancelados > 0) {
            EXPECT_EQ(moneyOf(QStringLiteral("SELECT SUM(VALTIT) FROM T_REC WHERE NRVEN = ?"), nr), money("43"));
        }
        EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_PAG")) - pagar, c.pagar);
    }
}

// The zone on the header is that of the district typed in the
// confirmation, in the city typed there: a district of the same name in
// another city is not it, a district without a zone gives 0, an unknown one
// leaves the header's 0.
TEST_P(OrderRecordingTest, TheHeadersZoneIsTheTypedDistrictsInTheTypedCity)
{
    db().command(QStringLiteral("INSERT INTO T_CID (AUTOCOD, DECID, UF) VALUES (900, 'JOINVILLE', 'SC'), "
                                "(901, 'BLUMENAU', 'SC')"));
    db().command(QStringLiteral("INSERT INTO T_BAI (AUTOCOD, CODCID, DEBAI, CODZONA) VALUES (900, 901, 'CENTRO', 9), "
                                "(901, 900, 'CENTRO', 7), (902, 900, 'ITAUM', NULL)"));
    EXPECT_EQ(ZonaDaEntrega(db(), QStringLiteral(" CENTRO "), QStringLiteral("JOINVILLE ")), QStringLiteral("7"));
    EXPECT_EQ(ZonaDaEntrega(db(), QStringLiteral("CENTRO"), QStringLiteral("BLUMENAU")), QStringLiteral("9"));
    EXPECT_EQ(ZonaDaEntrega(db(), QStringLiteral("ITAUM"), QStringLiteral("JOINVILLE")), QStringLiteral("0"));
    EXPECT_EQ(ZonaDaEntrega(db(), QStringLiteral("CENTRO"), QStringLiteral("ITAJAI")), QString());

    PedidoParaGravar p = pedido();
    p.caixas.clear();
    p.cabecalho.zona = ZonaDaEntrega(db(), QStringLiteral("CENTRO"), QStringLiteral("JOINVILLE"));
    const PedidoGravado g = GravarPedido(db(), p, nullptr, m_clock);
    EXPECT_EQ(texto(QStringLiteral("SELECT ZONA FROM T_VENDAS WHERE NRVEN_V = ?"), {g.nrven}).trimmed(), "7");
    p = pedido();
    p.caixas.clear();
    p.cabecalho.zona = ZonaDaEntrega(db(), QStringLiteral("CENTRO"), QStringLiteral("ITAJAI"));
    const PedidoGravado h = GravarPedido(db(), p, nullptr, m_clock);
    EXPECT_EQ(texto(QStringLiteral("SELECT ZONA FROM T_VENDAS WHERE NRVEN_V = ?"), {h.nrven}).trimmed(), "0");
}

TEST_P(OrderRecordingTest, ABoxAnotherTerminalTookFirstRefusesTheOrder)
{
    auto outro = openSession();
    PedidoParaGravar primeiro = pedido();
    primeiro.caixas.removeLast();
    const PedidoGravado g = GravarPedido(*outro, primeiro, nullptr, m_clock);
    const qint64 antes = linhasDosPedidos();
    try {
        GravarPedido(db(), pedido(), nullptr, m_clock);
        FAIL() << "the box was taken";
    } catch (const Error &e) {
        EXPECT_NE(e.message().indexOf(QStringLiteral("Caixa 1 do Lote 12 do Item 103")), -1) << e.message().toStdString();
        EXPECT_NE(e.message().indexOf(QStringLiteral("Por favor refaça o pedido!")), -1);
    }
    EXPECT_EQ(linhasDosPedidos(), antes);
    EXPECT_EQ(countOf(QStringLiteral("SELECT PEDIDO FROM T_LOTE WHERE AUTOCOD = 1")), g.nrven);
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_LOTE WHERE AUTOCOD = 2 AND ENTREGUE = 'S'")), 0);
}

TEST_P(OrderRecordingTest, TwoTerminalsTakingOneBoxAtOnceLeaveItToTheFirst)
{
    if (!isPostgres())
        GTEST_SKIP() << "one writer at a time on SQLite: the terminals cannot overlap";
    // The other terminal holds the box in its open transaction while this
    // one records: this one waits for that commit and is then refused.
    auto outro = openSession();
    std::optional<Transaction> aberta;
    aberta.emplace(*outro);
    ASSERT_EQ(outro->command(QStringLiteral("UPDATE T_LOTE SET ENTREGUE = 'S', PEDIDO = 99 WHERE AUTOCOD = 1 AND "
                                            "COALESCE(ENTREGUE, 'N') <> 'S'")),
              1);
    const qint64 antes = linhasDosPedidos();
    std::promise<QString> resultado;
    const PedidoParaGravar p = pedido();
    std::thread t([&] {
        try {
            // A connection belongs to the thread that opened it.
            auto terminal = openSession();
            GravarPedido(*terminal, p, nullptr, m_clock);
            resultado.set_value(QStringLiteral("gravado"));
        } catch (const Error &e) {
            resultado.set_value(e.message());
        }
    });
    aberta->commit();
    aberta.reset();
    const QString r = resultado.get_future().get();
    t.join();
    EXPECT_NE(r.indexOf(QStringLiteral("Por favor refaça o pedido!")), -1) << r.toStdString();
    EXPECT_EQ(linhasDosPedidos(), antes + 1) << "only the other terminal's box mark";
    EXPECT_EQ(countOf(QStringLiteral("SELECT PEDIDO FROM T_LOTE WHERE AUTOCOD = 1")), 99);
}

TEST_P(OrderRecordingTest, TheSameIdSentAgainReturnsTheOrderAndWritesNothing)
{
    const QString id = NovoIdDeVenda();
    const PedidoGravado g = GravarPedido(db(), pedido(id), nullptr, m_clock);
    const qint64 antes = linhasDosPedidos();
    const PedidoGravado outra = GravarPedido(db(), pedido(id), nullptr, m_clock);
    EXPECT_TRUE(outra.jaGravado);
    EXPECT_EQ(outra.nrven, g.nrven);
    EXPECT_EQ(linhasDosPedidos(), antes);
    EXPECT_EQ(balance(1, 118), money("998"));
}

TEST_P(OrderRecordingTest, AnOrderFromAFollowUpResolvesIt)
{
    const int linha = db().scalar(QStringLiteral("INSERT INTO t_ligcli (cdcli, empcli, cdemp, st, assunto) VALUES (1, 1, 1, 'A', "
                                  "'VISITA') RETURNING autocod"))
                          .toInt();
    const int outra = db().scalar(QStringLiteral("INSERT INTO t_ligcli (cdcli, empcli, cdemp, st, assunto) VALUES (1, 1, 1, 'A', "
                                  "'OUTRA') RETURNING autocod"))
                          .toInt();
    PedidoParaGravar p = pedido();
    p.agenda = linha;
    p.empAgenda = 1;
    const PedidoGravado g = GravarPedido(db(), p, nullptr, m_clock);
    QSqlQuery q = db().exec(QStringLiteral("SELECT st, nrped, empped, dtst FROM t_ligcli WHERE autocod = ?"), {linha});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("R"));
    EXPECT_EQ(q.value(1).toLongLong(), g.nrven);
    EXPECT_EQ(q.value(2).toInt(), 1);
    EXPECT_FALSE(q.value(3).isNull());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT st FROM t_ligcli WHERE autocod = ?"), {outra}).toString(), QStringLiteral("A"));
}

// The works site and the carrier typed in the confirmation reach every
// order's header; freight and consignee only a representative's.
TEST_P(OrderRecordingTest, TheConfirmationsCarrierAndConsigneeReachTheHeaderOfARepresentative)
{
    const struct
    {
        const char *caso;
        bool representante;
        const char *frete, *transporte, *consignataria, *local;
    } casos[] = {
        {"representative", true, "FOB", "AÉREO", "77", "CURITIBA"},
        {"own shop", false, "", "", "0", ""},
    };
    for (const auto &c : casos) {
        PedidoParaGravar p = pedido();
        p.caixas.clear();
        p.nrorcam = 0;
        DadosDaConfirmacao d;
        d.tipoDeEntrega = QStringLiteral("IMEDIATA");
        d.representacao.obra = QStringLiteral(" 12 ");
        d.representacao.transportadora = QStringLiteral("45 ");
        d.representacao.freteTransp = QStringLiteral("FOB");
        d.representacao.transporte = QStringLiteral("AÉREO");
        d.representacao.localEntregaTransp = QStringLiteral("CURITIBA");
        d.representacao.consignataria = QStringLiteral(" 77");
        d.representacao.freteConsig = QStringLiteral("CIF");
        d.representacao.transporteConsig = QStringLiteral("FLUVIAL");
        d.representacao.localEntregaConsig = QStringLiteral("CURITIBA");
        p.representante = c.representante;
        AplicarConfirmacao(d, ClienteDaConclusao{}, p);
        const PedidoGravado g = GravarPedido(db(), p, nullptr, m_clock);
        QSqlQuery q = db().exec(QStringLiteral("SELECT cdobra, cdtrsp_v, fretetransp, tipotransporte, codconsig, "
                                               "localentregaconsig FROM t_vendas WHERE nrven_v = ?"),
                                {g.nrven});
        ASSERT_TRUE(q.next()) << c.caso;
        EXPECT_EQ(q.value(0).toString().trimmed(), QStringLiteral("12")) << c.caso;
        EXPECT_EQ(q.value(1).toString().trimmed(), QStringLiteral("45")) << c.caso;
        EXPECT_EQ(q.value(2).toString().trimmed(), QString::fromUtf8(c.frete)) << c.caso;
        EXPECT_EQ(q.value(3).toString().trimmed(), QString::fromUtf8(c.transporte)) << c.caso;
        EXPECT_EQ(q.value(4).toInt(), QByteArray(c.consignataria).toInt()) << c.caso;
        EXPECT_EQ(q.value(5).toString().trimmed(), QString::fromUtf8(c.local)) << c.caso;
    }
}

// A representative's order is billed to the customer record of its first
// product's supplier, in that supplier's company; without such a record
// (or outside representative mode) the order's customer pays.
TEST_P(OrderRecordingTest, ARepresentativesOrderIsBilledToTheRepresentedSupplier)
{
    db().command(QStringLiteral("INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR, CADCLI) VALUES (70, 2, 'FABRICA', 9), "
                                "(71, 1, 'SEM CADASTRO', 0)"));
    const struct
    {
        const char *caso;
        bool representante;
        int fornecedor, cliente, empresa;
        int empresaDoCadastro = 1; // the company of the customer's register row
    } casos[] = {
        {"represented supplier", true, 70, 9, 2},
        {"supplier without a customer record", true, 71, 5, 1},
        {"own shop", false, 70, 5, 1},
        // A representative bills in the order's customer company, the shop
        // in the company of the customer's register row.
        {"supplier without a customer record, register row of company 3", true, 71, 5, 1, 3},
        {"own shop, register row of company 3", false, 70, 5, 3, 3},
    };
    for (const auto &c : casos) {
        db().command(QStringLiteral("UPDATE T_ITENS SET CDFOR = ? WHERE CDITEM = 101"), {c.fornecedor});
        PedidoParaGravar p = pedido();
        p.caixas.clear();
        p.nrorcam = 0;
        p.representante = c.representante;
        p.cabecalho.cdemp = c.empresaDoCadastro;
        sales::pedidos::AplicarRepresentacao(db(), p);
        const PedidoGravado g = GravarPedido(db(), p, nullptr, m_clock);
        EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_REC WHERE NRVEN = ?"), {g.nrven}), 3) << c.caso;
        EXPECT_EQ(countOf(QStringLiteral("SELECT MIN(CODCLI) FROM T_REC WHERE NRVEN = ?"), {g.nrven}), c.cliente) << c.caso;
        EXPECT_EQ(countOf(QStringLiteral("SELECT MAX(CODCLI) FROM T_REC WHERE NRVEN = ?"), {g.nrven}), c.cliente) << c.caso;
        EXPECT_EQ(countOf(QStringLiteral("SELECT MIN(EMPCLI) FROM T_REC WHERE NRVEN = ?"), {g.nrven}), c.empresa) << c.caso;
        EXPECT_EQ(countOf(QStringLiteral("SELECT CDCLI_V FROM T_VENDAS WHERE NRVEN_V = ?"), {g.nrven}), 5)
            << c.caso << ": the order stays its customer's";
    }
}

// A representative company's receivables are its commission on the order,
// billed to the represented supplier's customer record: the supplier's
// direct-sale 10 % of 63.00 is 6.30 (three titles of 2.10), his
// distribution 4 % for a resale 2.52 (0.84 each); a supplier who pays no
// commission leaves no receivable.
TEST_P(OrderRecordingTest, ARepresentativeCompanysReceivablesAreItsCommissionOnTheOrder)
{
    db().command(QStringLiteral("UPDATE T_EMP SET REPRESN = 'S' WHERE CDEMP = 1"));
    db().command(QStringLiteral("INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR, CADCLI, COMISSAO, COMDIST) VALUES "
                                "(70, 2, 'FABRICA', 9, 10, 4), (72, 2, 'SEM COMISSAO', 9, 0, 0)"));
    const struct
    {
        const char *caso;
        int fornecedor;
        const char *tipoDeVenda;
        int titulos;
        const char *total, *parcela;
    } casos[] = {
        {"direct sale", 70, "VENDA DIRETA", 3, "6.3", "2.1"},
        {"resale", 70, "REVENDA", 3, "2.52", "0.84"},
        {"no commission", 72, "VENDA DIRETA", 0, "0", "0"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        db().command(QStringLiteral("UPDATE T_ITENS SET CDFOR = ? WHERE CDITEM = 101"), {c.fornecedor});
        PedidoParaGravar p = pedido();
        p.caixas.clear();
        p.nrorcam = 0;
        p.representante = true;
        p.empresa.REPRESN = true;
        p.representacao.tipoDeVenda = QString::fromLatin1(c.tipoDeVenda);
        sales::pedidos::AplicarRepresentacao(db(), p);
        const PedidoGravado g = GravarPedido(db(), p, nullptr, m_clock);
        const QVariantList nr{g.nrven};
        EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_REC WHERE NRVEN = ? AND CODCLI = 9"), nr), c.titulos);
        if (c.titulos > 0) {
            EXPECT_EQ(moneyOf(QStringLiteral("SELECT SUM(VALTIT) FROM T_REC WHERE NRVEN = ?"), nr), money(c.total));
            EXPECT_EQ(moneyOf(QStringLiteral("SELECT MIN(VALTIT) FROM T_REC WHERE NRVEN = ?"), nr), money(c.parcela));
            EXPECT_EQ(countOf(QStringLiteral("SELECT MIN(CODEMP) FROM T_REC WHERE NRVEN = ?"), nr), 1)
                << "the titles are the company's";
        }
    }
}

// A representative's titles are dated on the delivery date when the box
// asks for it (here 3 days ahead: first due date today + 33). When the
// generation of the titles refuses that date, the order is written again
// with them dated today (first due date today + 30). Any other failure is
// reported as it is, even one that would pass with the titles dated today:
// the titles are never moved off the delivery date on the quiet.
TEST_P(OrderRecordingTest, OnlyARefusalOfTheTitlesDatesThemToday)
{
    db().command(QStringLiteral("UPDATE T_EMP SET REPRESN = 'S' WHERE CDEMP = 1"));
    db().command(QStringLiteral("INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR, CADCLI, COMISSAO, COMDIST) VALUES "
                                "(70, 2, 'FABRICA', 9, 10, 4)"));
    db().command(QStringLiteral("UPDATE T_ITENS SET CDFOR = 70 WHERE CDITEM = 101"));
    // The limit is bound as the due dates are: between the two possible
    // first due dates.
    db().command(QStringLiteral("CREATE TABLE VX_LIMITE (D TIMESTAMP)"));
    const QDate hoje = m_clock.now().date();
    db().command(QStringLiteral("INSERT INTO VX_LIMITE (D) VALUES (?)"), {hoje.addDays(31).startOfDay()});
    const auto falharSe = [this](const QString &tabela, const QString &condicao) {
        if (db().dialect().isSQLite()) {
            db().command(QStringLiteral("CREATE TRIGGER vx_data BEFORE INSERT ON %1 WHEN %2 BEGIN "
                                        "SELECT RAISE(ABORT, 'falha injetada'); END")
                             .arg(tabela, condicao));
        } else {
            db().command(QStringLiteral("CREATE OR REPLACE FUNCTION vx_falha_data() RETURNS trigger LANGUAGE plpgsql "
                                        "AS $$ BEGIN IF %1 THEN RAISE EXCEPTION 'falha injetada'; END IF; RETURN NEW; "
                                        "END $$")
                             .arg(condicao));
            db().command(QStringLiteral("CREATE TRIGGER vx_data BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION "
                                        "vx_falha_data()")
                             .arg(tabela));
        }
    };
    const auto deixarDeFalhar = [this](const QString &tabela) {
        db().command(db().dialect().isSQLite() ? QStringLiteral("DROP TRIGGER vx_data")
                                               : QStringLiteral("DROP TRIGGER vx_data ON %1").arg(tabela));
    };
    const auto pedidoDoRepresentante = [this] {
        PedidoParaGravar p = pedido();
        p.caixas.clear();
        p.nrorcam = 0;
        p.representante = true;
        p.empresa.REPRESN = true;
        p.representacao.tipoDeVenda = QStringLiteral("VENDA DIRETA");
        sales::pedidos::AplicarRepresentacao(db(), p);
        p.pagamento.considerarDataDeEntrega = true;
        return p;
    };
    const QString primeiroVencimento = QStringLiteral("SELECT MIN(VENTIT) FROM T_REC WHERE NRVEN = ?");

    // Without a failure the titles keep the delivery date.
    const PedidoGravado g = GravarPedido(db(), pedidoDoRepresentante(), nullptr, m_clock);
    EXPECT_EQ(db().scalar(primeiroVencimento, {g.nrven}).toDateTime().date(), hoje.addDays(33));
    db().command(QStringLiteral("DELETE FROM T_REC"));

    // The titles refuse the delivery date: they are dated today.
    falharSe(QStringLiteral("T_REC"), QStringLiteral("NEW.SEQTIT = 1 AND NEW.VENTIT > (SELECT D FROM VX_LIMITE)"));
    const PedidoGravado h = GravarPedido(db(), pedidoDoRepresentante(), nullptr, m_clock);
    deixarDeFalhar(QStringLiteral("T_REC"));
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_REC WHERE NRVEN = ?"), {h.nrven}), 3);
    EXPECT_EQ(db().scalar(primeiroVencimento, {h.nrven}).toDateTime().date(), hoje.addDays(30));

    // The delivery address refuses titles on the delivery date: the order
    // is refused by its address step and nothing is written.
    const qint64 antes = linhasDosPedidos();
    falharSe(QStringLiteral("T_ENDENT"),
             QStringLiteral("EXISTS (SELECT 1 FROM T_REC WHERE SEQTIT = 1 AND VENTIT > (SELECT D FROM VX_LIMITE))"));
    QString mensagem;
    try {
        GravarPedido(db(), pedidoDoRepresentante(), nullptr, m_clock);
    } catch (const Error &e) {
        mensagem = e.message();
    }
    deixarDeFalhar(QStringLiteral("T_ENDENT"));
    EXPECT_TRUE(mensagem.startsWith(QStringLiteral("Erro ao gravar o endereço de entrega da venda! Nada foi gravado.")))
        << mensagem.toStdString();
    EXPECT_EQ(linhasDosPedidos(), antes);
}

TEST_P(OrderRecordingTest, ATwentyItemOrderCrossesInThreeRoundTripsAndALostAcknowledgementLeavesOneOrder)
{
    if (!isPostgres())
        GTEST_SKIP() << "no network on SQLite";
    const auto vinte = [this](const QString &id) {
        PedidoParaGravar p = pedido(id);
        p.caixas.clear();
        p.nrorcam = 0;
        const ItemParaGravar modelo = p.itens.first();
        p.itens.clear();
        for (int i = 0; i < Items; ++i) {
            ItemParaGravar it = modelo;
            it.item = i + 1;
            it.cditem_iv = FirstProduct + i;
            it.qtdeSol_iv = Currency::fromInt(1);
            p.itens << it;
        }
        p.itens[5].qtdepend = Currency::fromInt(1);
        p.itens[19].materiasPrimas = pedido().itens.at(2).materiasPrimas;
        p.cabecalho.totpro_V = Currency::fromInt(200);
        p.cabecalho.vdesc_v = Currency::fromInt(20);
        return p;
    };
    auto terminal = openProxied();
    GravarPedido(*terminal, vinte(NovoIdDeVenda()), nullptr, m_clock);
    proxy().reset();
    GravarPedido(*terminal, vinte(NovoIdDeVenda()), nullptr, m_clock);
    const int idas = proxy().roundTrips();
    EXPECT_LE(idas, 3);
    std::cout << "[ round trips ] 20-item order: " << idas << "\n";

    const QString id = NovoIdDeVenda();
    const qint64 pedidos = countOf(QStringLiteral("SELECT COUNT(*) FROM T_VENDAS"));
    proxy().dropReplyOf(idas);
    const PedidoGravado perdido = GravarPedido(*terminal, vinte(id), nullptr, m_clock);
    proxy().dropReplyOf(0);
    EXPECT_TRUE(perdido.jaGravado);
    const PedidoGravado denovo = GravarPedido(*terminal, vinte(id), nullptr, m_clock);
    EXPECT_TRUE(denovo.jaGravado);
    EXPECT_EQ(denovo.nrven, perdido.nrven);
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_VENDAS")), pedidos + 1);
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_VENDAS WHERE ID_VENDA_TERMINAL = ?"), {id}), 1);
}

// The header as its last update leaves it, each value of its own: a note
// with a quote and a line break stored as typed inside, the finance rate,
// the delivery fee, the seller, the discount, the indicator and no
// invoice number yet, with the moment of the recording.
TEST_P(OrderRecordingTest, TheHeadersLastUpdateReadBackColumnByColumn)
{
    PedidoParaGravar p = pedido();
    p.caixas.clear();
    p.cabecalho.obslongped = QStringLiteral("ENTREGAR NO D'AVILA\nPORTAO 'AZUL'");
    p.cabecalho.txfin_v = money("2.5");
    p.cabecalho.vlr_acresc = money("4.75");
    p.cabecalho.INDICPOR = 7;
    p.cabecalho.tipoDeEntrega = QStringLiteral("retirar");
    const PedidoGravado g = GravarPedido(db(), p, nullptr, m_clock);
    QSqlQuery q = db().exec(QStringLiteral("SELECT OBSLONGPED, TXFIN_V, VLR_ACRESC, CDVEN_V, PDESC_V, VDESC_V, "
                                           "INDICPOR, NRNFVEN_V, DTSTAT_V, TPENTVEN, CODUSU_V, CDEMP_V "
                                           "FROM T_VENDAS WHERE NRVEN_V = ?"),
                            {g.nrven});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("ENTREGAR NO D'AVILA\nPORTAO 'AZUL'"));
    EXPECT_EQ(Currency::fromVariant(q.value(1)), money("2.5"));
    EXPECT_EQ(Currency::fromVariant(q.value(2)), money("4.75"));
    EXPECT_EQ(q.value(3).toInt(), 3);
    EXPECT_EQ(Currency::fromVariant(q.value(4)), money("10"));
    EXPECT_EQ(Currency::fromVariant(q.value(5)), money("7"));
    EXPECT_EQ(q.value(6).toInt(), 7);
    EXPECT_TRUE(q.value(7).isNull()) << "no invoice yet";
    EXPECT_EQ(q.value(8).toDateTime(), m_clock.now());
    EXPECT_EQ(q.value(9).toString().trimmed(), QStringLiteral("R"));
    EXPECT_EQ(q.value(10).toString().trimmed(), QStringLiteral("VENDAS1"));
    EXPECT_EQ(q.value(11).toInt(), 1);
    EXPECT_FALSE(q.next());
}

// A composite sold in another unit takes its raw materials for every unit
// of its own the row holds: two boxes of 12 of product 103 take 24 of it,
// 24 × 2 = 48 of raw material 118 and 24 × 0.5 = 12 of 119; in its own
// unit (factor 0 or 1) two take 4 and 1.
TEST_P(OrderRecordingTest, ACompositeInAnotherUnitTakesItsRawMaterialsByTheFactor)
{
    const struct
    {
        const char *fator;
        const char *produto, *mp118, *mp119;
    } casos[] = {{"12", "24", "48", "12"}, {"0", "2", "4", "1"}, {"1", "2", "4", "1"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.fator);
        const PedidoParaGravar p = compostoEmOutraUnidade(pedido(), c.fator, "2", "60", "6");
        const Currency antes103 = balance(1, 103), antes118 = balance(1, 118), antes119 = balance(1, 119);
        GravarPedido(db(), p, nullptr, m_clock);
        EXPECT_EQ(antes103 - balance(1, 103), money(c.produto));
        EXPECT_EQ(antes118 - balance(1, 118), money(c.mp118));
        EXPECT_EQ(antes119 - balance(1, 119), money(c.mp119));
    }
}

// The raw-material line of a composite sold in another unit holds what
// its write-off takes: two boxes of 12 of product 103 record 48 of raw
// material 118 and 12 of 119, as 24 units of it would, with the same
// values; in its own unit two record 4 and 1.
TEST_P(OrderRecordingTest, ACompositesRawMaterialLineHoldsWhatItsWriteOffTakes)
{
    const struct
    {
        const char *fator, *qtde, *total, *desconto;
        const char *mp118, *mp119;
    } casos[] = {{"12", "2", "60", "6", "48", "12"}, {"1", "24", "720", "72", "48", "12"}, {"0", "2", "60", "6", "4", "1"}};
    const QString linha = QStringLiteral("SELECT %1 FROM T_ITSVEN WHERE NRVEN_IV = ? AND CDITEM_IV = ? AND MP = 'S'");
    QList<Currency> lucros;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.fator);
        const PedidoParaGravar p = compostoEmOutraUnidade(pedido(), c.fator, c.qtde, c.total, c.desconto);
        const Currency antes118 = balance(1, 118);
        const PedidoGravado g = GravarPedido(db(), p, nullptr, m_clock);
        ASSERT_GT(g.nrven, 0);
        EXPECT_EQ(moneyOf(linha.arg("QTDESOL_IV"), {g.nrven, 118}), money(c.mp118));
        EXPECT_EQ(moneyOf(linha.arg("QTDESOL_IV"), {g.nrven, 119}), money(c.mp119));
        EXPECT_EQ(moneyOf(linha.arg("QTDESOL_IV"), {g.nrven, 118}), antes118 - balance(1, 118));
        lucros << moneyOf(linha.arg("LR"), {g.nrven, 118});
    }
    EXPECT_EQ(lucros.at(0), lucros.at(1)) << "two boxes of 12 are worth 24 units";
    EXPECT_NE(lucros.at(0), lucros.at(2));
}

// The header as the order and the confirmation leave it, each value of its
// own: no customer code (the default consumer 8, of company 2), the
// delivery date with its time, "FORA OU PORTO", the condition's
// restriction, a price table, the weight, the buyer's rate, the four tax
// discounts and their percentages (70.00 less 7.00, 1.11, 0.22, 0.33 and
// 0.44 is 60.90), the computer's address and an empty status.
TEST_P(OrderRecordingTest, TheHeaderIsWrittenValueByValue)
{
    db().command(QStringLiteral("INSERT INTO T_CLI (CDCLI, CDEMP, CODVENCLI, DIAVENCTO) VALUES (8, 2, NULL, 0)"));
    PedidoParaGravar p = pedido();
    p.caixas.clear();
    p.nrorcam = 0;
    p.pagamento.quitaNaHora = false;
    p.consumidor = 8;
    CabecalhoParaGravar &c = p.cabecalho;
    c.cdcli_v = 0;
    c.empcli = 2;
    c.cdemp = 2;
    c.nrpedcli_v = QStringLiteral("PROP77");
    c.przent_v = QDateTime(m_clock.now().date().addDays(4), QTime(14, 25));
    c.tipoDeEntrega = QStringLiteral("FORA OU PORTO");
    c.obsven_v = QStringLiteral("OBS DO PEDIDO");
    c.status_v = QString();
    c.descicms_v = money("1.11");
    c.descpis_v = money("0.22");
    c.desccofins_v = money("0.33");
    c.descipi_v = money("0.44");
    c.pdescicms_v = money("1.5");
    c.pdescpis_v = money("0.3");
    c.pdesccofins_v = money("0.45");
    c.pdescipi_v = money("0.6");
    c.cdtpg_v = 2;
    c.cdfpg_v = 8;
    c.codtab = 4;
    c.pesovol_v = money("12.34");
    c.comcli_v = money("2.5");
    c.restricaoDaCondicao = QStringLiteral("S");
    const PedidoGravado g = GravarPedido(db(), p, nullptr, m_clock);
    QSqlQuery q = db().exec(QStringLiteral("SELECT CDCLI_V, EMPCLI, CDFPG_V, RESTRINGE_V, NRPEDCLI_V, PRZENT_V, TPENT, "
                                           "CDMID, TOTPRO_V, OBSVEN_V, TOTVEN_V, STATUS_V, PESOVOL_V, COMCLI_V, "
                                           "CDTPG_V, CODTAB, IP, DESCICMS_V, DESCPIS_V, DESCCOFINS_V, DESCIPI_V, "
                                           "PDESCICMS_V, PDESCPIS_V, PDESCCOFINS_V, PDESCIPI_V, CDEMP_V, CDVEN_V "
                                           "FROM T_VENDAS WHERE NRVEN_V = ?"),
                            {g.nrven});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 8) << "the default consumer";
    EXPECT_EQ(q.value(1).toInt(), 2);
    EXPECT_EQ(q.value(2).toInt(), 8);
    EXPECT_EQ(q.value(3).toString().trimmed(), QStringLiteral("S"));
    EXPECT_EQ(q.value(4).toString().trimmed(), QStringLiteral("PROP77"));
    EXPECT_EQ(q.value(5).toDateTime(), QDateTime(m_clock.now().date().addDays(4), QTime(14, 25)));
    EXPECT_EQ(q.value(6).toString().trimmed(), QStringLiteral("F"));
    EXPECT_EQ(q.value(7).toInt(), 0);
    EXPECT_EQ(Currency::fromVariant(q.value(8)), money("70"));
    EXPECT_EQ(q.value(9).toString(), QStringLiteral("OBS DO PEDIDO"));
    EXPECT_EQ(Currency::fromVariant(q.value(10)), money("60.90"));
    EXPECT_EQ(q.value(11).toString().trimmed(), QStringLiteral("A"));
    EXPECT_EQ(Currency::fromVariant(q.value(12)), money("12.34"));
    EXPECT_EQ(Currency::fromVariant(q.value(13)), money("2.5"));
    EXPECT_EQ(q.value(14).toInt(), 2);
    EXPECT_EQ(q.value(15).toInt(), 4);
    EXPECT_EQ(q.value(16).toString().trimmed(), QStringLiteral("10.0.0.7"));
    EXPECT_EQ(Currency::fromVariant(q.value(17)), money("1.11"));
    EXPECT_EQ(Currency::fromVariant(q.value(18)), money("0.22"));
    EXPECT_EQ(Currency::fromVariant(q.value(19)), money("0.33"));
    EXPECT_EQ(Currency::fromVariant(q.value(20)), money("0.44"));
    EXPECT_EQ(Currency::fromVariant(q.value(21)), money("1.5"));
    EXPECT_EQ(Currency::fromVariant(q.value(22)), money("0.3"));
    EXPECT_EQ(Currency::fromVariant(q.value(23)), money("0.45"));
    EXPECT_EQ(Currency::fromVariant(q.value(24)), money("0.6"));
    EXPECT_EQ(q.value(25).toInt(), 1);
    EXPECT_EQ(q.value(26).toInt(), 3);
}

// An item row, a raw-material line and its formula line read back column
// by column, each value of its own. Row 101: 2 × 10.00 (list 11.00, its own
// 2.5 % off) with the order's 10 %: a net value of 18.00; 10 % operating
// cost 1.80, 2.5 % federal 0.45, 5 % PIS/COFINS 0.90, 18 % ICMS 3.24, the
// credit 2 × 4.00 × 12 % = 0.96, so a real profit of 18.00 − (8.00 + 1.80 +
// 0.45 + 0.90 + 3.24) + 0.96 = 4.57; the group's 4 % over the net price is
// 0.72. Raw material 118 of the composite 103: 2 × 2.00 less 10 % is 3.60;
// 0.36, 0.09, 0.18 and its CST's 10 % 0.36; the cost less 10 % too, 1.80:
// a real profit of 0.81, its group's 6 %, no commission value. Delivered,
// the item is to be delivered and its raw material is not; the raw
// material is dated on the working date (the day before), the item now.
TEST_P(OrderRecordingTest, AnItemRowAndItsRawMaterialAndFormulaLinesAreWrittenValueByValue)
{
    PedidoParaGravar p = pedido();
    p.caixas.clear();
    p.nrorcam = 0;
    p.empresa.TRIBFED = money("2.5");
    p.empresa.PISCOFINS = money("5");
    p.vendedor.TPCOMVEN = QStringLiteral("G");
    p.dataDeTrabalho = m_clock.now().date().addDays(-1);
    p.salvaFormula = true;
    p.cabecalho.tipoDeEntrega = QStringLiteral("DELIVERY");
    p.cabecalho.status_v = QString();
    p.cabecalho.pdescicms_v = money("1.5");
    p.cabecalho.pdescpis_v = money("0.3");
    p.cabecalho.pdesccofins_v = money("0.45");
    p.cabecalho.pdescipi_v = money("0.6");
    ItemParaGravar &a = p.itens[0];
    a.unditem_iv = QStringLiteral("PC");
    a.marca_iv = QStringLiteral("MARCA X");
    a.codcst_iv = QStringLiteral("020");
    a.cdgru_iv = 7;
    a.PERCCOMGRU = money("4");
    a.precven_iv = money("11");
    a.perdes_iv = money("2.5");
    a.QtdeEnt_iv = money("0.5");
    a.compra_iv = money("3.75");
    a.obs = QStringLiteral("OBS UM");
    a.obs2 = QStringLiteral("OBS DOIS");
    a.NumSerie = QStringLiteral("NS123");
    a.nrlista = 31;
    a.emplista = 2;
    ItemParaGravar &m = p.itens[2];
    m.unditem_iv = QStringLiteral("CJ");
    m.entimed_sn = QStringLiteral("S");
    m.custo_l = money("5");
    m.IcmsNtf = money("7");
    m.nrlista = 32;
    m.emplista = 2;
    MateriaPrimaDoPedido &mp = m.materiasPrimas[0];
    mp.UNDVEN = QStringLiteral("KG");
    mp.MRCITEM = QStringLiteral("MARCA MP");
    mp.CODCST = QStringLiteral("040");
    mp.CDGRUIT = 9;
    mp.PERCCOMGRU = money("6");
    mp.PESOBR = money("0.25");
    mp.VALCMP = money("0.8");
    mp.ICMS_L = money("10");
    mp.PAGIMP = true;
    const PedidoGravado g = GravarPedido(db(), p, nullptr, m_clock);

    QSqlQuery q = db().exec(
        QStringLiteral("SELECT CDEMP_IV, DEITEM_IV, UNDITEM_IV, MARCA_IV, EMBITEM_IV, CDGRU_IV, COMGRU_IV, PRECMIN_IV, "
                       "PRECVEN_IV, PRECPRA_IV, PRECOPIG, QTDESOL_IV, QTDEATE_IV, QTDEENT_IV, PERDES_IV, CODCST_IV, "
                       "EMISVEN_IV, ST, STATUS_IV, CDVEN_IV, PESOBR_IV, COMPRA_IV, CUSTO_IV, QTDEPEND, EMPITEM, EMPVEN, "
                       "ENTREGAR, ENTREGUE, ENTIMED_SN, OBS, OBS2, NUMSERIE, COMISSAO, DESCICMS_IV, DESCPIS_IV, "
                       "DESCCOFINS_IV, DESCIPI_IV, CUSTOP, TRIBFED, PISCOFINS, ICMS, CREDICMS, LR, MP, TEMFORM, "
                       "CUSTO_L, ICMSNTF, NRLISTA, EMPLISTA, VDESC_IV, CDITEM_IV "
                       "FROM T_ITSVEN WHERE NRVEN_IV = ? AND CDITEM_IV IN (101, 118) ORDER BY CDITEM_IV"),
        {g.nrven});
    const QDateTime ontem(m_clock.now().date().addDays(-1), QTime(0, 0));
    const QList<QVariantList> esperado{
        {1, "PRODUTO 0", "PC", "MARCA X", "0", 7, "4", "8", "11", "10", "-1", "2", "0", "0.5", "10", "020",
         m_clock.now(), "S", "A", 3, "1.5", "3.75", "4", "0", 1, 1, "S", "N", "N", "OBS UM", "OBS DOIS", "NS123", "0.72",
         "1.5", "0.3", "0.45", "0.6", "1.8", "0.45", "0.9", "3.24", "0.96", "4.57", "N", "N", "4", "12", 31, 2, "2", 101},
        {1, "PRODUTO 17", "KG", "MARCA MP", "0", 9, "6", "1.5", "2", "2", "0", "2", "0", "0", "10", "040", ontem, "S", "A",
         3, "0.25", "0.8", "1", "0", 1, 1, "N", "N", "S", "", "", "", "0", "1.5", "0.3", "0.45", "0.6", "0.36", "0.09",
         "0.18", "0.36", "0", "0.81", "S", "N", "5", "7", 32, 2, "0", 118}};
    for (const QVariantList &linha : esperado) {
        ASSERT_TRUE(q.next());
        const int produto = linha.last().toInt();
        for (int k = 0; k < linha.size(); ++k) {
            const QVariant e = linha.at(k), lido = q.value(k);
            SCOPED_TRACE(QStringLiteral("product %1, column %2").arg(produto).arg(k).toStdString());
            // Amounts are written as numbers, codes as integers, texts as texts.
            const QByteArray numero = e.toByteArray();
            const bool valor = e.typeId() != QMetaType::QDateTime && e.typeId() != QMetaType::Int &&
                               !numero.isEmpty() && std::isdigit(static_cast<unsigned char>(numero.back())) != 0 &&
                               (std::isdigit(static_cast<unsigned char>(numero.front())) != 0 || numero.front() == '-');
            if (e.typeId() == QMetaType::QDateTime)
                EXPECT_EQ(lido.toDateTime().toString(Qt::ISODate).toStdString(),
                          e.toDateTime().toString(Qt::ISODate).toStdString());
            else if (e.typeId() == QMetaType::Int)
                EXPECT_EQ(lido.toInt(), e.toInt());
            else if (valor)
                EXPECT_EQ(Currency::fromVariant(lido).toInvariantString().toStdString(),
                          money(numero.constData()).toInvariantString().toStdString());
            else
                EXPECT_EQ(lido.toString().trimmed().toStdString(), e.toString().toStdString());
        }
    }
    EXPECT_FALSE(q.next());

    QSqlQuery f = db().exec(QStringLiteral("SELECT CDEMP, EMPVEN, CDITEM_IV, QTDESOL_IV, UNDVEN, QTDEMP, UNDMP, DEITEM_IV, "
                                           "EMPITEM_IV, EMPITEMMP, PRECOMIN, PRECO, PRECPRA, CUSTO, ID_ITSVEN "
                                           "FROM T_FORMULA_PEDIDO WHERE NRVEN = ? AND MATPRIMA = 118"),
                            {g.nrven});
    ASSERT_TRUE(f.next());
    EXPECT_EQ(f.value(0).toInt(), 1);
    EXPECT_EQ(f.value(1).toInt(), 1);
    EXPECT_EQ(f.value(2).toInt(), 103);
    EXPECT_EQ(Currency::fromVariant(f.value(3)), money("1")) << "one unit of the sold item";
    EXPECT_EQ(f.value(4).toString().trimmed(), QStringLiteral("CJ"));
    EXPECT_EQ(Currency::fromVariant(f.value(5)), money("2"));
    EXPECT_EQ(f.value(6).toString().trimmed(), QStringLiteral("KG"));
    EXPECT_EQ(f.value(7).toString().trimmed(), QStringLiteral("PRODUTO 2"));
    EXPECT_EQ(f.value(8).toInt(), 1);
    EXPECT_EQ(f.value(9).toInt(), 1);
    EXPECT_EQ(Currency::fromVariant(f.value(10)), money("1.5"));
    EXPECT_EQ(Currency::fromVariant(f.value(11)), money("2"));
    EXPECT_EQ(Currency::fromVariant(f.value(12)), money("2"));
    EXPECT_EQ(Currency::fromVariant(f.value(13)), money("1"));
    EXPECT_EQ(f.value(14).toLongLong(), g.registros.at(2)) << "the composite row's register";
    EXPECT_FALSE(f.next());
}

// The receivables, the delivery address and the vehicle read back value by
// value. Customer 5 is paid for by account 6, whose titles name him and go
// to his bearer 4 in the company of his register row (2), of payment type
// 4; without an
// account the titles are the customer's, with no observation, and the
// vehicle of an order without a customer code is the default consumer's.
TEST_P(OrderRecordingTest, TheReceivablesAddressAndVehicleAreWrittenValueByValue)
{
    const struct
    {
        const char *caso;
        int cdcli, conv, portcli, cdemp;
        int titulos, empresaDosTitulos, clienteDoVeiculo;
        const char *obs;
    } casos[] = {
        {"an account pays for the customer", 5, 6, 4, 2, 6, 2, 5, "Venda para o cliente: CLIENTE CINCO"},
        {"the default consumer pays", 0, 0, 0, 1, 6, 1, 6, ""},
    };
    db().command(QStringLiteral("INSERT INTO T_TPGTO (CDTPG, DETPG, TAXA_ADM, CODRED, CDCLICART, ATIVOSN) VALUES "
                                "(4, 'BOLETO', 0, 100, NULL, 'S')"));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        PedidoParaGravar p = pedido();
        p.caixas.clear();
        p.nrorcam = 0;
        p.consumidor = 6;
        p.cabecalho.cdtpg_v = 4;
        p.cabecalho.cdcli_v = c.cdcli;
        p.cabecalho.conv = c.conv;
        p.cabecalho.portcli = c.portcli;
        p.cabecalho.cdemp = c.cdemp;
        p.pagamento.FORTAXA = 9;
        VeiculoDoPedido v = test::veiculoDeTeste();
        v.anofab = 2019;
        v.anomod = 2020;
        v.autrepet = QStringLiteral("S");
        v.idchassi = QStringLiteral("9BWZZZ377VT004251");
        v.cidorig = QStringLiteral("JOINVILLE");
        v.uforig = QStringLiteral("SC");
        v.ciddest = QStringLiteral("CURITIBA");
        v.ufdest = QStringLiteral("PR");
        v.DataNasc = QDate(1988, 7, 9);
        p.veiculo = v;
        const PedidoGravado g = GravarPedido(db(), p, nullptr, m_clock);
        const QVariantList nr{g.nrven};

        QSqlQuery t = db().exec(QStringLiteral("SELECT CODCLI, EMPCLI, CODPOR, CDTPG, VENCLI, EMPVEN, CODEMP, OBSTIT "
                                               "FROM T_REC WHERE NRVEN = ? ORDER BY SEQTIT"),
                                nr);
        int titulos = 0;
        while (t.next()) {
            ++titulos;
            EXPECT_EQ(t.value(0).toInt(), c.titulos);
            EXPECT_EQ(t.value(1).toInt(), c.empresaDosTitulos);
            EXPECT_EQ(t.value(2).toInt(), c.portcli > 0 ? c.portcli : 9) << "the customer's bearer, or the type's";
            EXPECT_EQ(t.value(3).toInt(), 4);
            EXPECT_EQ(t.value(4).toInt(), 3);
            EXPECT_EQ(t.value(5).toInt(), 1);
            EXPECT_EQ(t.value(6).toInt(), 1);
            EXPECT_EQ(t.value(7).toString().trimmed().toStdString(), c.obs);
        }
        EXPECT_EQ(titulos, 3);

        QSqlQuery e = db().exec(QStringLiteral("SELECT CDEMP, NOME, ENDE, COMPLEM, BAIR, CEP, CIDA, UF, PREF "
                                               "FROM T_ENDENT WHERE NRVEN = ?"),
                                nr);
        ASSERT_TRUE(e.next());
        const QStringList endereco{QStringLiteral("1"),         QStringLiteral("MARIA DO TELEFONE"),
                                   QStringLiteral("RUA DAS FLORES, 10"), QStringLiteral("FUNDOS"),
                                   QStringLiteral("CENTRO"),    QStringLiteral("01001-000"),
                                   QStringLiteral("SAO PAULO"), QStringLiteral("SP"),
                                   QStringLiteral("PORTAO AZUL")};
        for (int k = 0; k < endereco.size(); ++k)
            EXPECT_EQ(e.value(k).toString().trimmed().toStdString(), endereco.at(k).toStdString()) << "column " << k;
        EXPECT_FALSE(e.next());

        QSqlQuery q = db().exec(QStringLiteral("SELECT PLACA, MODELO, MARCAVEIC, ANOFAB, ANOMOD, AUTREPET, IDCHASSI, "
                                               "CIDORIG, UFORIG, CIDDEST, UFDEST, EMPDOC, TD, CDEMP, CDCLI, EMPCLI, "
                                               "DATANASC FROM T_VEICULOS WHERE NUMDOC = ?"),
                                nr);
        ASSERT_TRUE(q.next());
        const QStringList veiculo{QStringLiteral("ABC1D23"), QStringLiteral("UNO"),      QStringLiteral("FIAT"),
                                  QStringLiteral("2019"),    QStringLiteral("2020"),     QStringLiteral("S"),
                                  QStringLiteral("9BWZZZ377VT004251"), QStringLiteral("JOINVILLE"),
                                  QStringLiteral("SC"),      QStringLiteral("CURITIBA"), QStringLiteral("PR"),
                                  QStringLiteral("1"),       QStringLiteral("V"),        QStringLiteral("1"),
                                  QString::number(c.clienteDoVeiculo), QStringLiteral("1")};
        for (int k = 0; k < veiculo.size(); ++k)
            EXPECT_EQ(q.value(k).toString().trimmed().toStdString(), veiculo.at(k).toStdString()) << "column " << k;
        EXPECT_EQ(q.value(16).toDateTime().date(), QDate(1988, 7, 9));
        EXPECT_FALSE(q.next());
    }
}

// A row's commission by group or by line is that of the group the row
// holds (5: 4 % and 3 %), not of the group its product's register names now
// (6: 9 % and 8 %), as the row itself is recorded with its own group.
TEST_P(OrderRecordingTest, AnItemRowTakesTheCommissionsOfItsOwnGroup)
{
    db().command(QStringLiteral("INSERT INTO T_GRITENS (CDGRU, DEGRU, PERCCOMGRU, COMLINHA) VALUES "
                                "(5, 'GRUPO DA LINHA', 4, 3), (6, 'GRUPO DO CADASTRO', 9, 8)"));
    db().command(QStringLiteral("UPDATE T_ITENS SET CDGRUIT = 6 WHERE CDITEM = 101"));
    PedidoEmDigitacao digitado;
    ItemDoPedido &i = digitado.novoItem();
    i.cdemp_iv = 1;
    i.cditem_iv = 101;
    i.empitem = 1;
    i.cdgru_iv = 5;
    i.deitem_iv = QStringLiteral("PRODUTO 0");
    i.qtdeSol_iv = DeMoeda(money("2"));
    i.precpra_iv = i.precven_iv = DeMoeda(money("10"));
    SessaoDaConclusao se;
    se.cdemp = 1;
    se.agora = m_clock.now();
    CachesDaTela caches;
    PedidoParaGravar p = MontarPedidoParaGravar(db(), digitado, SituacaoDaTela{}, se, ClienteDoPedido{}, {}, caches);
    ASSERT_EQ(p.itens.size(), 1);
    const struct
    {
        const char *tipo, *percentual, *comissao;
    } casos[] = {{"G", "4", "0.8"}, {"L", "3", "0.6"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        p.vendedor = {3, QString::fromLatin1(c.tipo), money("7"), false};
        const VendaCompleta v = MontarPedido(p);
        const procedures::Parameters &r = v.itens.at(0).item;
        EXPECT_EQ(r.value(QStringLiteral("cdgru_iv")).toInt(), 5);
        EXPECT_EQ(Currency::fromVariant(r.value(QStringLiteral("comgru_iv"))).toInvariantString().toStdString(),
                  money(c.percentual).toInvariantString().toStdString());
        EXPECT_EQ(Currency::fromVariant(r.value(QStringLiteral("comissao"))).toInvariantString().toStdString(),
                  money(c.comissao).toInvariantString().toStdString());
    }
}

// The works site, the carrier and (for a representative) the consignee are
// codes: one typed that is not a whole number, has a minus sign or is wider
// than its column refuses the header, named, and nothing is written; blanks around a code, an empty consignee ("0")
// and the "000" of a consignee still to be confirmed are codes. A shop
// that is no representative writes no consignee, whatever was typed.
TEST_P(OrderRecordingTest, ACodeTypedInTheConfirmationThatIsNoNumberRefusesTheHeader)
{
    const struct
    {
        const char *caso;
        bool representante;
        const char *obra, *transportadora, *consignataria;
        const char *mensagem; // empty: recorded
    } casos[] = {
        {"carrier with a comma", true, "12", "1,5", "77",
         "Erro ao gravar o cabeçalho da venda! Nada foi gravado. '1,5' não é um código válido de transportadora."},
        {"works site of letters", true, "AB", "45", "77",
         "Erro ao gravar o cabeçalho da venda! Nada foi gravado. 'AB' não é um código válido de obra."},
        {"consignee with a point", true, "12", "45", "7.5",
         "Erro ao gravar o cabeçalho da venda! Nada foi gravado. '7.5' não é um código válido de consignatária."},
        {"codes with blanks around them", true, " 12 ", "45 ", " 77", ""},
        {"consignee still to be confirmed", true, "12", "45", "000", ""},
        {"no consignee", true, "", "", "", ""},
        {"a shop writes no consignee", false, "12", "45", "7.5", ""},
        {"a carrier code wider than its column", true, "12", "1234567", "77",
         "Erro ao gravar o cabeçalho da venda! Nada foi gravado. '1234567' não é um código válido de transportadora."},
        {"a consignee code wider than its column", true, "12", "45", "99999999999",
         "Erro ao gravar o cabeçalho da venda! Nada foi gravado. '99999999999' não é um código válido de consignatária."},
        {"a works site with a minus sign", true, "-7", "45", "77",
         "Erro ao gravar o cabeçalho da venda! Nada foi gravado. '-7' não é um código válido de obra."},
        {"a consignee with a minus sign", true, "12", "45", "-77",
         "Erro ao gravar o cabeçalho da venda! Nada foi gravado. '-77' não é um código válido de consignatária."},
        {"the widest consignee code", true, "12", "45", "2147483647", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        PedidoParaGravar p = pedido();
        p.caixas.clear();
        p.nrorcam = 0;
        p.representante = c.representante;
        p.cabecalho.cdobra = QString::fromLatin1(c.obra);
        p.cabecalho.cdtrsp_v = QString::fromLatin1(c.transportadora);
        p.representacao.consignataria = QString::fromLatin1(c.consignataria);
        const qint64 antes = linhasDosPedidos();
        if (*c.mensagem != '\0') {
            QString mensagem;
            try {
                GravarPedido(db(), p, nullptr, m_clock);
            } catch (const Error &e) {
                mensagem = e.message();
            }
            EXPECT_EQ(mensagem.toStdString(), std::string(c.mensagem));
            EXPECT_EQ(linhasDosPedidos(), antes);
            continue;
        }
        const PedidoGravado g = GravarPedido(db(), p, nullptr, m_clock);
        QSqlQuery q = db().exec(QStringLiteral("SELECT CDOBRA, CDTRSP_V, CODCONSIG FROM T_VENDAS WHERE NRVEN_V = ?"),
                                {g.nrven});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString().trimmed(), QString::fromLatin1(c.obra).trimmed());
        EXPECT_EQ(q.value(1).toString().trimmed(), QString::fromLatin1(c.transportadora).trimmed());
        const int consignataria = c.representante ? QByteArray(c.consignataria).trimmed().toInt() : 0;
        EXPECT_EQ(q.value(2).toInt(), consignataria);
    }
}

// A company that pays commission by markup takes its own bands, (10, 1),
// (20, 2) and (30, 3), never another company's (0, 9): product 101 of cost
// 10.00 and minimum price 10.50 (markup 5) sold at 12.50 (markup 25) gets
// 2 %, at 10.50 (markup 5, under every band) its group's 4 %, at 10.20
// (markup 2, under the minimum price's) nothing. Without the company's
// flag the group's 4 % stays.
TEST_P(OrderRecordingTest, TheCompanysMarkupBandsDecideTheRowsCommission)
{
    db().command(QStringLiteral("INSERT INTO T_GRITENS (CDGRU, DEGRU, PERCCOMGRU, COMLINHA) VALUES (5, 'GRUPO', 4, 3)"));
    db().command(QStringLiteral("UPDATE T_ITENS SET CDGRUIT = 5, CUSTO = 10, PRECOMIN = 10.5 WHERE CDITEM = 101"));
    db().command(QStringLiteral("INSERT INTO T_COMISSAOPORMAKUP (CDEMP, MAKUP, COMISSAO) VALUES (1, 20, 2), (1, 10, 1), "
                                "(2, 0, 9), (1, 30, 3)"));
    const struct
    {
        const char *caso, *marcado;
        QList<const char *> percentuais;
    } casos[] = {{"by markup", "S", {"2", "4", "0"}}, {"not by markup", "N", {"4", "4", "4"}}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        db().command(QStringLiteral("UPDATE T_EMP SET COMISSAOPORMARKUP = ? WHERE CDEMP = 1"),
                     {QString::fromLatin1(c.marcado)});
        PedidoEmDigitacao digitado;
        for (const char *preco : {"12.5", "10.5", "10.2"}) {
            ItemDoPedido &i = digitado.novoItem();
            i.cdemp_iv = 1;
            i.cditem_iv = 101;
            i.empitem = 1;
            i.cdgru_iv = 5;
            i.qtdeSol_iv = DeMoeda(money("1"));
            i.precpra_iv = i.precven_iv = DeMoeda(money(preco));
        }
        SessaoDaConclusao se;
        se.cdemp = 1;
        se.agora = m_clock.now();
        CachesDaTela caches;
        PedidoParaGravar p =
            MontarPedidoParaGravar(db(), digitado, SituacaoDaTela{}, se, ClienteDoPedido{}, {}, caches);
        p.vendedor = {3, QStringLiteral("G"), money("7"), false};
        const VendaCompleta v = MontarPedido(p);
        ASSERT_EQ(v.itens.size(), 3);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(Currency::fromVariant(v.itens.at(k).item.value(QStringLiteral("comgru_iv")))
                          .toInvariantString()
                          .toStdString(),
                      money(c.percentuais.at(k)).toInvariantString().toStdString())
                << "row " << k + 1;
    }
}

// The works site and the carrier are recorded as the numbers typed, as
// their registers number them: a code typed with zeros before it is the
// same code ("007" is works site 7), which the searches by works site and
// the grouping of orders by destination find.
TEST_P(OrderRecordingTest, ACodeTypedWithZerosBeforeItIsRecordedAsItsNumber)
{
    const struct
    {
        const char *caso;
        const char *obra, *transportadora, *consignataria;
        const char *obraGravada, *transportadoraGravada;
        int consignatariaGravada;
    } casos[] = {
        {"zeros before every code", "007", "0045", "077", "7", "45", 77},
        {"codes as the registers give them", "12", "45", "77", "12", "45", 77},
        {"a code of six digits", "123456", "000123", "0", "123456", "123", 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        PedidoParaGravar p = pedido();
        p.caixas.clear();
        p.nrorcam = 0;
        p.representante = true;
        p.cabecalho.cdobra = QString::fromLatin1(c.obra);
        p.cabecalho.cdtrsp_v = QString::fromLatin1(c.transportadora);
        p.representacao.consignataria = QString::fromLatin1(c.consignataria);
        const PedidoGravado g = GravarPedido(db(), p, nullptr, m_clock);
        QSqlQuery q = db().exec(QStringLiteral("SELECT CDOBRA, CDTRSP_V, CODCONSIG FROM T_VENDAS WHERE NRVEN_V = ?"),
                                {g.nrven});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString().trimmed().toStdString(), std::string(c.obraGravada));
        EXPECT_EQ(q.value(1).toString().trimmed().toStdString(), std::string(c.transportadoraGravada));
        EXPECT_EQ(q.value(2).toInt(), c.consignatariaGravada);
    }
}

// Each row's share of the order discount is kept by its column in whole
// cents: a share under a cent is taken as the column keeps it (0,005 as
// 0,01, 0,004 as 0,00) and the last row takes what the earlier rows keep,
// so that the rows as stored add up to the order's discount on either
// engine.
TEST_P(OrderRecordingTest, TheRowsDiscountsAsStoredAddUpToTheOrdersDiscount)
{
    const struct
    {
        const char *caso;
        QList<const char *> precos;
        const char *desconto;
        QList<const char *> cotas;
    } casos[] = {
        {"a share of half a cent", {"0.05", "10"}, "1.00", {"0.01", "0.99"}},
        {"two shares of half a cent", {"0.05", "0.05", "10"}, "1.01", {"0.01", "0.01", "0.99"}},
        {"a share under half a cent", {"0.04", "10"}, "1.00", {"0", "1"}},
        {"shares of whole cents", {"33.33", "33.33", "33.34"}, "10", {"3.33", "3.33", "3.34"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        PedidoParaGravar p = pedido();
        p.caixas.clear();
        p.nrorcam = 0;
        const ItemParaGravar modelo = p.itens.at(0);
        p.itens.clear();
        Currency total;
        for (qsizetype k = 0; k < c.precos.size(); ++k) {
            ItemParaGravar i = modelo;
            i.item = int(k) + 1;
            i.cditem_iv = 104 + int(k);
            i.qtdeSol_iv = money("1");
            i.precven_iv = i.precpra_iv = money(c.precos.at(k));
            total += i.precpra_iv;
            p.itens << i;
        }
        p.cabecalho.totpro_V = total;
        p.cabecalho.pdesc_v = money("10");
        p.cabecalho.vdesc_v = money(c.desconto);
        const PedidoGravado g = GravarPedido(db(), p, nullptr, m_clock);
        QSqlQuery q = db().exec(QStringLiteral("SELECT VDESC_IV FROM T_ITSVEN WHERE NRVEN_IV = ? AND MP = 'N' "
                                               "ORDER BY CDITEM_IV"),
                                {g.nrven});
        Currency soma;
        for (qsizetype k = 0; k < c.cotas.size(); ++k) {
            ASSERT_TRUE(q.next());
            const Currency gravada = Currency::fromVariant(q.value(0));
            EXPECT_EQ(gravada.toInvariantString().toStdString(), money(c.cotas.at(k)).toInvariantString().toStdString())
                << "row " << k + 1;
            EXPECT_EQ(g.descontos.value(k).toInvariantString().toStdString(), gravada.toInvariantString().toStdString())
                << "row " << k + 1 << " as the recording tells it";
            soma += gravada;
        }
        EXPECT_FALSE(q.next());
        EXPECT_EQ(soma.toInvariantString().toStdString(), money(c.desconto).toInvariantString().toStdString());
    }
}

VX_DB_TEST_SUITE(OrderRecordingTest);

} // namespace
