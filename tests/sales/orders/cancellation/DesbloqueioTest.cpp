#include "sales/orders/cancellation/DesbloqueioDoPedido.h"
#include "sales/orders/recording/GravacaoDoPedido.h"

#include "tests/sales/orders/recording/PedidoParaGravarDeTeste.h"
#include "tests/core/db/roundtrips/ProxiedSale.h"

#include "core/dm/GravacaoDaVenda.h"
#include "core/util/Error.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace vx;
using namespace vx::sales::pedidos;

namespace {

// The shop of the whole-sale tests with condition 20 (three instalments of
// a third at 30, 60 and 90 days), condition 21 (two equal halves at 30
// days) and payment type 5, which splits by the condition and settles on
// payment.
class DesbloqueioTest : public test::ProxiedSaleTest
{
protected:
    void PrepararLoja(Session &s) override
    {
        s.command(QStringLiteral("INSERT INTO T_FPGTO (CDFPG, DEFPG, CODRED) VALUES (20, '30/60/90', 100), "
                                 "(21, '30/30', 100)"));
        s.command(QStringLiteral("INSERT INTO T_FPGTO2 (CDFPGTO, DIASVENCTO, SEQPARC, PERCPARC) VALUES "
                                 "(20, 60, 2, 33.3333), (20, 30, 1, 33.3333), (20, 90, 3, 33.3334), "
                                 "(21, 30, 1, 50), (21, 30, 2, 50)"));
        s.command(QStringLiteral("INSERT INTO T_TPGTO (CDTPG, DETPG, DUP_POR_PARCCND, QUITPG, FORTAXA, ATIVOSN) "
                                 "VALUES (5, 'BOLETO', 'P', 'S', 7, 'S'), (6, 'CARTEIRA', 'C', 'S', 7, 'S')"));
    }

    DesbloqueioDoPedido desbloqueio(Session &s) { return DesbloqueioDoPedido(s, 1, false, m_clock); }

    qint64 gravarPedido()
    {
        PedidoParaGravar p = test::pedidoDeTeste(m_clock.now());
        p.idTerminal = NovoIdDeVenda();
        return GravarPedido(db(), p, nullptr, m_clock).nrven;
    }

    AlteracaoDoDesbloqueio alteracao(const PedidoADesbloquear &p, qint64 cdfpg, qint64 cdtpg)
    {
        AlteracaoDoDesbloqueio a;
        a.cdcli = p.cdcli;
        a.cdven = 3;
        a.cdfpg = cdfpg;
        a.cdtpg = cdtpg;
        a.obs = QStringLiteral("LIBERADO");
        a.tpent = QStringLiteral("V");
        a.limite = QStringLiteral("1.000,00");
        a.aVencer = QStringLiteral("63,00");
        a.vencidos = QStringLiteral("0,00");
        a.maiorAtraso = QStringLiteral("0");
        a.chequesDevolvidos = QStringLiteral("0,00");
        return a;
    }

    QList<Currency> titulosAbertos(qint64 nrven, qint64 *nrtit = nullptr)
    {
        QList<Currency> v;
        QSqlQuery q = db().exec(QStringLiteral("SELECT VALTIT, NRTIT FROM T_REC WHERE NRVEN = ? AND EMPVEN = 1 AND "
                                               "STATIT = 'A' ORDER BY SEQTIT"),
                                {nrven});
        while (q.next()) {
            v << Currency::fromVariant(q.value(0));
            if (nrtit)
                *nrtit = q.value(1).toLongLong();
        }
        return v;
    }
};

TEST_P(DesbloqueioTest, ParcelasPeloPlanoComAUltimaLevandoOResto)
{
    const DesbloqueioDoPedido d = desbloqueio(db());
    QList<Currency> valores;
    QList<int> dias;
    for (const ParcelaDoDesbloqueio &p : d.Parcelas(20, money("100"))) {
        valores << p.valor;
        dias << p.dias;
    }
    EXPECT_EQ(valores, (QList<Currency>{money("33.33"), money("33.33"), money("33.34")}));
    EXPECT_EQ(dias, (QList<int>{30, 60, 90})) << "in due order";
    EXPECT_EQ(d.Parcelas(21, money("10.01")).size(), 2) << "two equal plan rows are two titles";
    EXPECT_EQ(d.Parcelas(21, money("10.01")).last().valor, money("5"));
    EXPECT_TRUE(d.Parcelas(99, money("10")).isEmpty());
}

TEST_P(DesbloqueioTest, ConcluirReescreveOPedidoERefazOsTitulos)
{
    const qint64 nr = gravarPedido();
    qint64 antigo = 0;
    ASSERT_EQ(titulosAbertos(nr, &antigo).size(), 3);
    const DesbloqueioDoPedido d = desbloqueio(db());
    const PedidoADesbloquear p = d.Abrir(nr);
    EXPECT_EQ(p.totpro, money("70"));
    AlteracaoDoDesbloqueio a = alteracao(p, 20, 5);
    a.vdesc = money("10");
    a.pdesc = DesbloqueioDoPedido::PercentualDoValor(p.totpro, a.vdesc);
    const qint64 nrtit = d.Concluir(p, a, QStringLiteral("GERENTE"));
    ASSERT_GT(nrtit, 0);
    EXPECT_NE(nrtit, antigo);
    qint64 lido = 0;
    EXPECT_EQ(titulosAbertos(nr, &lido), (QList<Currency>{money("20"), money("20"), money("20")}));
    EXPECT_EQ(lido, nrtit);
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_REC WHERE NRTIT = ? AND STATIT = 'C' AND OBSTIT = "
                                     "'CANCELADO PELO DESBLOQUEIO DE VENDAS'"),
                      {antigo}),
              3);
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT TOTVEN_V FROM T_VENDAS WHERE NRVEN_V = ?"), {nr}), money("60"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT TPENT FROM T_VENDAS WHERE NRVEN_V = ?"), {nr}).toString(),
              QStringLiteral("V"));
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_DESB WHERE NRVEN = ? AND USUARIO = 'GERENTE' AND "
                                     "VENCER = '63,00'"),
                      {nr}),
              1);
    // The header's result is the sum of its sold lines' results.
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT LR FROM T_VENDAS WHERE NRVEN_V = ?"), {nr}),
              moneyOf(QStringLiteral("SELECT SUM(LR) FROM T_ITSVEN WHERE NRVEN_IV = ? AND ST = 'S'"), {nr}));
    // 101: 2 × 10 at 1/7 off less 2 × 4 of cost.
    const Currency v = money("20") * (Currency::fromInt(1) - money("10") / money("70"));
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT LR FROM T_ITSVEN WHERE NRVEN_IV = ? AND CDITEM_IV = 101 AND ST = 'S'"),
                      {nr}),
              v - money("8"));
}

TEST_P(DesbloqueioTest, TipoQueNaoDivideDeixaOsTitulosCancelados)
{
    const qint64 nr = gravarPedido();
    const DesbloqueioDoPedido d = desbloqueio(db());
    const PedidoADesbloquear p = d.Abrir(nr);
    EXPECT_EQ(d.Concluir(p, alteracao(p, 20, 6), QStringLiteral("GERENTE")), 0);
    EXPECT_TRUE(titulosAbertos(nr).isEmpty());
}

TEST_P(DesbloqueioTest, TituloRecebidoOuPedidoSemProdutosRecusam)
{
    const qint64 nr = gravarPedido();
    db().command(QStringLiteral("UPDATE T_REC SET PCTIT = 1 WHERE NRVEN = ? AND SEQTIT = 2"), {nr});
    const DesbloqueioDoPedido d = desbloqueio(db());
    const PedidoADesbloquear p = d.Abrir(nr);
    EXPECT_THROW(d.Concluir(p, alteracao(p, 20, 5), QStringLiteral("GERENTE")), Error);
    EXPECT_EQ(titulosAbertos(nr).size(), 3) << "nothing was written";
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_DESB")), 0);
    PedidoADesbloquear vazio = p;
    vazio.totpro = Currency();
    EXPECT_THROW(d.Concluir(vazio, alteracao(p, 20, 5), QStringLiteral("GERENTE")), Error);
}

TEST_P(DesbloqueioTest, DoisTerminaisDesbloqueandoTemNumerosDiferentes)
{
    const qint64 a = gravarPedido(), b = gravarPedido();
    qint64 na = 0, nb = 0;
    if (isPostgres()) {
        // The first terminal holds its transaction open while the second
        // releases: the second waits for the counter, not for a MAX + 1.
        Transaction tx(db());
        const DesbloqueioDoPedido da = desbloqueio(db());
        const PedidoADesbloquear pa = da.Abrir(a);
        na = da.Concluir(pa, alteracao(pa, 20, 5), QStringLiteral("T1"));
        QString erro;
        std::atomic<bool> terminou{false};
        std::thread segundo([&] {
            try {
                // A connection belongs to the thread that opens it.
                std::unique_ptr<Session> outro = openSession();
                const DesbloqueioDoPedido db2 = desbloqueio(*outro);
                const PedidoADesbloquear pb = db2.Abrir(b);
                nb = db2.Concluir(pb, alteracao(pb, 21, 5), QStringLiteral("T2"));
            } catch (const std::exception &e) {
                erro = QString::fromUtf8(e.what());
            }
            terminou = true;
        });
        const bool esperou = test::AlguemEsperaPelaTrava(db(), [&] { return terminou.load(); });
        EXPECT_TRUE(esperou || terminou) << "the second terminal neither waited for the counter nor ended";
        tx.commit();
        segundo.join();
        EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    } else {
        std::unique_ptr<Session> outro = openSession();
        const DesbloqueioDoPedido da = desbloqueio(db());
        const PedidoADesbloquear pa = da.Abrir(a);
        na = da.Concluir(pa, alteracao(pa, 20, 5), QStringLiteral("T1"));
        const DesbloqueioDoPedido db2 = desbloqueio(*outro);
        const PedidoADesbloquear pb = db2.Abrir(b);
        nb = db2.Concluir(pb, alteracao(pb, 21, 5), QStringLiteral("T2"));
    }
    EXPECT_GT(na, 0);
    EXPECT_GT(nb, 0);
    EXPECT_NE(na, nb);
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(DISTINCT NRTIT) FROM T_REC WHERE STATIT = 'A'")), 2);
}

TEST_P(DesbloqueioTest, PainelPorClienteEEmpresaComOVencimentoDeHojeEmDia)
{
    const QDateTime hoje = QDateTime(m_clock.now().date(), QTime(0, 0));
    db().command(QStringLiteral("UPDATE T_CLI SET LMTCREDCLI = 500 WHERE CDCLI = 5"));
    db().command(QStringLiteral("INSERT INTO T_REC (NRTIT, SEQTIT, CODEMP, CODCLI, EMPCLI, VALTIT, PCTIT, STATIT, VENTIT) "
                                "VALUES (900, 1, 1, 5, 1, 40, 0, 'A', ?), (900, 2, 1, 5, 1, 30, 10, 'A', ?), "
                                "(900, 3, 1, 5, 1, 25, 0, 'A', ?), (901, 1, 1, 5, 2, 99, 0, 'A', ?), "
                                "(902, 1, 1, 5, 1, 77, 0, 'C', ?)"),
                 {hoje, hoje.addDays(-3), hoje.addDays(10), hoje.addDays(-30), hoje.addDays(-30)});
    db().command(QStringLiteral("INSERT INTO T_CHEQUES (CDCLI, EMPCLI, VALOR, STATUS) VALUES (5, 1, 12, 'D'), "
                                "(5, 1, 8, 'A'), (5, 2, 100, 'D')"));
    db().command(QStringLiteral("INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, STATUS_V, RESTRINGE_V, "
                                "TOTVEN_V, EMISVEN_V) VALUES (700, 1, 5, 1, 'A', 'S', 15, ?), "
                                "(701, 1, 5, 1, 'A', 'N', 15, ?), (702, 1, 5, 1, 'C', 'S', 99, ?)"),
                 {hoje, hoje.addDays(-5), hoje});
    const CreditoDoDesbloqueio c = desbloqueio(db()).Painel(5, 1);
    EXPECT_EQ(c.aVencer, money("65")) << "due today counts as to fall due";
    EXPECT_EQ(c.vencidos, money("20")) << "what is left of the title three days late";
    EXPECT_EQ(c.maiorAtraso, 3);
    EXPECT_EQ(c.ultimoVencimento, hoje.date().addDays(10));
    EXPECT_EQ(c.pendentes, money("15"));
    EXPECT_EQ(c.chequesDevolvidos, money("12"));
    EXPECT_EQ(c.chequesAbertos, money("8"));
    EXPECT_EQ(c.totalDeVendas, money("30")) << "two orders of 15 are 30, not one distinct total";
    EXPECT_EQ(c.usado(), money("120"));
    EXPECT_EQ(c.disponivel(), money("380"));
    EXPECT_EQ(c.primeiroPedido, hoje.date().addDays(-5));
}

TEST(DescontoDoDesbloqueio, ValorEPercentual)
{
    const auto m = [](const char *t) { return *Currency::parseInvariant(QString::fromLatin1(t)); };
    EXPECT_EQ(DesbloqueioDoPedido::PercentualDoValor(m("70"), m("7")), m("10"));
    EXPECT_EQ(DesbloqueioDoPedido::PercentualDoValor(Currency(), m("7")), Currency());
    struct Caso
    {
        const char *pdesc, *vdescAtual, *esperado;
    };
    for (const Caso &c : {Caso{"10", "7", "7"}, Caso{"10", "7.01", "7.01"}, Caso{"10", "7.02", "7"},
                          Caso{"3.333", "0", "2.33"}}) {
        SCOPED_TRACE(c.pdesc);
        EXPECT_EQ(DesbloqueioDoPedido::ValorDoPercentual(m("70"), m(c.pdesc), m(c.vdescAtual)), m(c.esperado));
    }
    EXPECT_EQ(DesbloqueioDoPedido::TotalDaVenda(m("70"), m("2.3331")), m("67.67"));
}

} // namespace

VX_DB_TEST_SUITE(DesbloqueioTest);
