#include "core/db/ConnectionFile.h"
#include "core/dm/MontadorDeGraficos.h"
#include "core/dm/TDM.h"
#include "core/dm/THGeraGraficos.h"
#include "core/dm/Lembretes.h"
#include "core/entities/TT_CLI.h"
#include "core/entities/TT_LIGCLI.h"
#include "core/entities/Tables.h"
#include "core/orm/Ddl.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/support/DbFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QThread>

using namespace vx;
using namespace Qt::StringLiterals;

namespace {

// Records what the chart routines draw, and on which thread.
class PainelGravado : public IPainelDeGraficos
{
public:
    void LimparSerie(Serie s) override { marcar(); barras[s].clear(); }
    void AdicionarBarra(Serie s, double v, const QString &rotulo, std::optional<QColor> cor) override
    {
        marcar();
        barras[s] << qMakePair(v, rotulo);
        cores[s] << cor.value_or(QColor());
    }
    void DefinirTituloDaSerie(Serie s, const QString &t) override { marcar(); titulosDaSerie[s] = t; }
    void DefinirSerieAtiva(Serie, bool) override { marcar(); }
    void DefinirTituloDoGrafico(Grafico g, const QString &t, int) override { marcar(); titulos[g] = t; }
    void DefinirLegenda(Grafico, bool, PosicaoDaLegenda, bool, int) override { marcar(); }
    void marcar() { foraDaThreadDaTela |= QThread::currentThread() != QCoreApplication::instance()->thread(); }

    QMap<int, QList<QPair<double, QString>>> barras;
    QMap<int, QList<QColor>> cores;
    QMap<int, QString> titulos, titulosDaSerie;
    bool foraDaThreadDaTela = false;
};

class DashboardTest : public test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char *name : {"T_VENDAS", "T_ITSVEN", "T_NFS", "T_FLUXOCX", "T_PAG", "T_REC", "T_CLI", "T_PGCAIXA",
                                 "T_CXABE", "T_TPGTO", "T_PLACON", "T_VENDE", "T_LIGCLI", "T_CONFIG"})
            for (const orm::TableDef *t : entities::allTables())
                if (t->tableName().compare(QLatin1String(name), Qt::CaseInsensitive) == 0 && !t->isSecondary())
                    db().command(orm::Ddl::createTable(*t, dialect()));
        hoje = QDate::currentDate();
        agora = hoje.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 10:30:00");
        db().command(QStringLiteral("INSERT INTO t_config (coddin) VALUES (1)"));
        // Company 1 sells a drill and a saw today; company 2 one hammer.
        venda(1, 1, 10, 7, QStringLiteral("250.00"));
        item(1, 1, 100, QStringLiteral("FURADEIRA"), QStringLiteral("BOSCH"), QStringLiteral("200.00"), 1);
        item(1, 1, 101, QStringLiteral("SERROTE"), QStringLiteral("TRAMONTINA"), QStringLiteral("25.00"), 2);
        venda(2, 2, 20, 8, QStringLiteral("40.00"));
        item(2, 2, 200, QStringLiteral("MARTELO"), QStringLiteral("VONDER"), QStringLiteral("40.00"), 1);
        // A cancelled sale counts nowhere.
        venda(3, 1, 10, 7, QStringLiteral("999.00"), QStringLiteral("C"));
        item(3, 1, 100, QStringLiteral("FURADEIRA"), QStringLiteral("BOSCH"), QStringLiteral("999.00"), 1);
        db().command(QStringLiteral("INSERT INTO t_vende (cdven, cdemp, deven) VALUES (7, 1, 'ANA'), (8, 2, 'BETO')"));
        db().command(QStringLiteral("INSERT INTO t_cli (cdcli, cdemp, decli) VALUES (10, 1, 'CLIENTE UM'), (20, 2, 'CLIENTE DOIS')"));
        db().command(QStringLiteral("INSERT INTO t_tpgto (cdtpg, detpg) VALUES (1, 'DINHEIRO')"));
        db().command(QStringLiteral("INSERT INTO t_cxabe (codemp, codabe, databe) VALUES (1, 5, ?)"), {agora});
        db().command(QStringLiteral("INSERT INTO t_pgcaixa (cdemp, nrcx, cdtpg, valor) VALUES (1, 5, 1, 250)"));
        db().command(QStringLiteral("INSERT INTO t_rec (codemp, nrtit, codcli, empcli, valtit, pctit, ventit, statit) "
                                    "VALUES (1, 1, 10, 1, 80, 0, ?, 'A')"), {agora});
        db().command(QStringLiteral("INSERT INTO t_fluxocx (cdemp, datalan, cdtpg, histo, valor, status, transfsn) "
                                    "VALUES (1, ?, 1, 'VENDAS EM  DINHEIRO CAIXA 5', 250, 'C', 'N')"), {agora});
    }
    void venda(int nr, int emp, int cli, int ven, const QString &total, const QString &status = QStringLiteral("A"))
    {
        db().command(QStringLiteral("INSERT INTO t_vendas (nrven_v, cdemp_v, emisven_v, totven_v, status_v, cdcli_v, "
                                    "empcli, cdven_v) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                     {nr, emp, agora, total, status, cli, emp, ven});
    }
    void item(int nr, int emp, int cod, const QString &desc, const QString &marca, const QString &preco, int qtde)
    {
        db().command(QStringLiteral("INSERT INTO t_itsven (nrven_iv, empven, cditem_iv, empitem, deitem_iv, marca_iv, "
                                    "precpra_iv, qtdesol_iv, vdesc_iv, st) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 'S')"),
                     {nr, emp, cod, emp, desc, marca, preco, qtde});
    }
    TDadosDosGraficosPtr atualizar(int cdemp)
    {
        TAtualizacaoDosGraficos a([&](TVendrixDbConnectionInfo &i, TGeradorDeGraficos::Parametros &p) {
            i = info();
            p.cdemp = cdemp;
            p.hoje = hoje;
            return true;
        });
        QSignalSpy spy(&a, &TAtualizacaoDosGraficos::DadosProntos);
        bool naThreadDaTela = false;
        QObject::connect(&a, &TAtualizacaoDosGraficos::DadosProntos, &a, [&](TDadosDosGraficosPtr dados) {
            naThreadDaTela = QThread::currentThread() == QCoreApplication::instance()->thread();
            TMontadorDeGraficos(painel, *dados).MontarTodos();
        });
        EXPECT_TRUE(a.Iniciar());
        EXPECT_FALSE(a.Iniciar()) << "one refresh at a time";
        EXPECT_TRUE(spy.wait(30000));
        EXPECT_TRUE(naThreadDaTela);
        EXPECT_FALSE(painel.foraDaThreadDaTela);
        return a.UltimosDados();
    }
    QDate hoje;
    QString agora;
    test::ScopedHome home;
    PainelGravado painel;
};

TEST_P(DashboardTest, TwoCompaniesInOneDatabaseGetTheirOwnFigures)
{
    const TDadosDosGraficosPtr um = atualizar(1);
    ASSERT_TRUE(um);
    ASSERT_EQ(um->itemDia.size(), 2);
    EXPECT_EQ(um->itemDia[0].nome, QStringLiteral("FURADEIRA"));
    EXPECT_EQ(um->itemDia[0].total, Currency::fromInt(200));
    EXPECT_EQ(um->itemDia[1].total, Currency::fromInt(50));
    ASSERT_EQ(um->fatVen.size(), 1);
    EXPECT_EQ(um->fatVen[0].nome, QStringLiteral("ANA"));
    EXPECT_EQ(um->fatVen[0].total, Currency::fromInt(250));
    EXPECT_EQ(um->mesAMes[hoje.month() - 1].total, Currency::fromInt(250));
    EXPECT_EQ(um->diaADia[hoje.day() - 1].total, Currency::fromInt(250));
    ASSERT_EQ(um->fatCli.size(), 1);
    EXPECT_EQ(um->fatCli[0].nome, QStringLiteral("CLIENTE UM"));
    EXPECT_EQ(um->fatMrc.size(), 2);
    ASSERT_EQ(um->caixa.size(), 1);
    EXPECT_EQ(um->caixa[0].nome, QStringLiteral("DINHEIRO"));
    EXPECT_EQ(um->recDia[hoje.day() - 1].total, Currency::fromInt(80));
    EXPECT_EQ(um->fluxo[hoje.day() - 1].AvMes, Currency::fromInt(250));
    EXPECT_EQ(um->fluxo[hoje.day() - 1].ARec, Currency::fromInt(80));
    // The cash-flow bar of today accumulates today's receivable and cash sale.
    EXPECT_EQ(painel.barras[IPainelDeGraficos::BarSeries11][hoje.day() - 1].first, 330.0);
    // The charts show it: the product ranking in ascending order.
    ASSERT_EQ(painel.barras[IPainelDeGraficos::BarSeries3].size(), 2);
    EXPECT_EQ(painel.barras[IPainelDeGraficos::BarSeries3][1].second, QStringLiteral("100-FURADEIRA"));
    EXPECT_EQ(painel.titulos[IPainelDeGraficos::Chart2], QStringLiteral("Ranking de Produtos"));

    const TDadosDosGraficosPtr dois = atualizar(2);
    ASSERT_TRUE(dois);
    ASSERT_EQ(dois->itemDia.size(), 1);
    EXPECT_EQ(dois->itemDia[0].nome, QStringLiteral("MARTELO"));
    EXPECT_EQ(dois->fatVen[0].nome, QStringLiteral("BETO"));
    EXPECT_EQ(dois->mesAMes[hoje.month() - 1].total, Currency::fromInt(40));
    // Company 1's figures were not touched by company 2's refresh.
    EXPECT_EQ(um->itemDia.size(), 2);
    // No builder failed on this engine.
    QFile log(TGeradorDeGraficos::ArquivoDeLog());
    EXPECT_FALSE(log.exists()) << (log.open(QIODevice::ReadOnly) ? log.readAll().toStdString() : std::string());
}

// Every sale the customer ranking counts is in the salesperson ranking too,
// each under a label of its own: a salesperson registered in another company,
// one no longer registered and a sale with no salesperson.
TEST_P(DashboardTest, TheSalespersonRankingCountsEverySaleTheCustomerRankingCounts)
{
    venda(4, 1, 10, 8, QStringLiteral("30.00"));
    item(4, 1, 100, QStringLiteral("FURADEIRA"), QStringLiteral("BOSCH"), QStringLiteral("30.00"), 1);
    venda(5, 1, 10, 99, QStringLiteral("20.00"));
    item(5, 1, 100, QStringLiteral("FURADEIRA"), QStringLiteral("BOSCH"), QStringLiteral("20.00"), 1);
    db().command(QStringLiteral("INSERT INTO t_vendas (nrven_v, cdemp_v, emisven_v, totven_v, status_v, cdcli_v, empcli) "
                                "VALUES (6, 1, ?, 10, 'A', 10, 1)"),
                 {agora});
    item(6, 1, 100, QStringLiteral("FURADEIRA"), QStringLiteral("BOSCH"), QStringLiteral("10.00"), 1);
    const TDadosDosGraficosPtr um = atualizar(1);
    ASSERT_TRUE(um);
    Currency clientes, vendedores;
    for (const auto &b : um->fatCli)
        clientes += b.total;
    for (const auto &b : um->fatVen)
        vendedores += b.total;
    EXPECT_EQ(clientes, Currency::fromInt(310));
    EXPECT_EQ(vendedores, clientes);
    QStringList rotulos;
    for (const auto &b : painel.barras[IPainelDeGraficos::BarSeries6])
        rotulos << b.second;
    rotulos.sort();
    EXPECT_EQ(rotulos, QStringList({u"ANA"_s, u"BETO"_s, u"SEM VENDEDOR"_s, u"VENDEDOR 99"_s}));
}

TEST_P(DashboardTest, NoSalesShowsCallsAndMonthReceivables)
{
    const TDadosDosGraficosPtr d = atualizar(3);
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->itemDia.isEmpty());
    EXPECT_EQ(d->ligDia.size(), 31);
    EXPECT_EQ(d->fluxo.size(), 31);
    EXPECT_EQ(painel.titulos[IPainelDeGraficos::Chart2], QStringLiteral("Gráfico de Atendimentos"));
    EXPECT_EQ(painel.barras[IPainelDeGraficos::BarSeries3].size(), 31);
    EXPECT_EQ(painel.titulosDaSerie[IPainelDeGraficos::BarSeries3], QStringLiteral("Ligações"));
    EXPECT_EQ(painel.titulos[IPainelDeGraficos::Chart8], QStringLiteral("Ranking de Despesas"));
    EXPECT_EQ(painel.titulos[IPainelDeGraficos::Chart5], QStringLiteral("Clientes por Segmentos"));
}

// On the 1st of January the previous month is December and the previous
// year the last one; a year or month with no sale falls back to the cash
// book's credits; a company billing by invoice counts its live invoices only.
TEST_P(DashboardTest, TheFirstOfJanuaryTheInvoiceModeAndTheCashBookFallback)
{
    const QDate anoNovo(2026, 1, 1);
    agora = u"2025-12-15 09:00:00"_s;
    venda(90, 9, 10, 7, u"100.00"_s);
    db().command(u"INSERT INTO t_nfs (cdemp, vlnf, st, emis) VALUES (9, 70, 'A', '2025-12-20 10:00:00'), "
                 "(9, 5, NULL, '2025-12-20 11:00:00'), (9, 500, 'C', '2025-12-21 10:00:00')"_s);
    db().command(u"INSERT INTO t_fluxocx (cdemp, datalan, cdtpg, histo, valor, status, transfsn) VALUES "
                 "(9, '2026-01-01 08:00:00', 1, 'SUPRIMENTO', 30, 'C', 'N'), "
                 "(9, '2026-01-01 08:10:00', 1, 'ENTRE CONTAS', 400, 'C', 'S'), "
                 "(9, '2026-01-01 08:20:00', 1, 'SANGRIA', 9, 'D', 'N'), "
                 "(9, '2025-12-03 08:00:00', 1, 'SUPRIMENTO', 11, 'C', 'N')"_s);

    const struct
    {
        const char *regra;
        bool porNota;
        const char *dezembro; // the previous year's December and the previous month's 15th / 20th
    } casos[] = {
        {"sales are the sales of the company", false, "100"},
        {"invoices leave the cancelled ones out and no sale counts", true, "75"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        TGeradorDeGraficos g(db(), {9, c.porNota, anoNovo});
        const auto d = g.Executar(nullptr, {});
        ASSERT_TRUE(d);
        ASSERT_EQ(d->mesAMes.size(), 12);
        EXPECT_EQ(d->mesAMes[11].anoFatAnt, 2025);
        EXPECT_EQ(d->mesAMes[11].totFatAnt, *Currency::parseInvariant(QString::fromLatin1(c.dezembro)));
        EXPECT_EQ(d->mesAMes[0].ano, 2026);
        EXPECT_EQ(d->mesAMes[0].total, Currency::fromInt(30)) << "no sale this year: the cash book's own credits";
        ASSERT_EQ(d->diaADia.size(), 31);
        EXPECT_EQ(d->diaADia[0].mes, 1);
        EXPECT_EQ(d->diaADia[0].ano, 2026);
        EXPECT_EQ(d->diaADia[0].mesFatAnt, 12);
        EXPECT_EQ(d->diaADia[0].anoFatAnt, 2025);
        EXPECT_EQ(d->diaADia[0].total, Currency::fromInt(30));
        const int dia = c.porNota ? 20 : 15;
        EXPECT_EQ(d->diaADia[dia - 1].totFatAnt, *Currency::parseInvariant(QString::fromLatin1(c.dezembro)));
        EXPECT_TRUE(d->diaADia[2].totFatAnt.isZero()) << "December had sales: its credits do not count";
    }
    QFile log(TGeradorDeGraficos::ArquivoDeLog());
    EXPECT_FALSE(log.exists()) << (log.open(QIODevice::ReadOnly) ? log.readAll().toStdString() : std::string());
}

TEST_P(DashboardTest, StoppedRefreshGivesNothing)
{
    TGeradorDeGraficos g(db(), {1, false, hoje});
    EXPECT_EQ(g.Executar(nullptr, [] { return true; }), nullptr);
    int chamadas = 0;
    EXPECT_EQ(g.Executar(nullptr, [&] { return ++chamadas > 3; }), nullptr);
    EXPECT_EQ(chamadas, 4);
}

TEST_P(DashboardTest, ConnectFailureIsLogged)
{
    TAtualizacaoDosGraficos a([&](TVendrixDbConnectionInfo &i, TGeradorDeGraficos::Parametros &p) {
        i.Driver = tddSQLite;
        i.Database = QStringLiteral("/nao/existe/pasta/x.db");
        p.cdemp = 1;
        return true;
    });
    ASSERT_TRUE(a.Iniciar());
    a.Encerrar();
    QFile log(TGeradorDeGraficos::ArquivoDeLog());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("[ERRO Execute] "));
}

VX_DB_TEST_SUITE(DashboardTest);

} // namespace

namespace {

class ReminderTest : public test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        test::CriarTabelas(db(), {&TT_LIGCLI::definition()});
        const auto ligacao = [&](int cli, const char *op, const char *usu, const char *hora, const char *assunto) {
            db().command(QStringLiteral("INSERT INTO t_ligcli (cdcli, empcli, cdemp, operador, usuario, retorno, hragend, "
                                        "assunto, nomecli, fonecli) VALUES (?, 1, 1, ?, ?, ?, ?, ?, ?, ?)"),
                         {cli, QString::fromLatin1(op), QString::fromLatin1(usu), QStringLiteral("2026-03-10 00:00:00"),
                          QString::fromLatin1(hora), QString::fromLatin1(assunto),
                          cli == 1 ? QStringLiteral(" ANA ") : QStringLiteral("BIA"),
                          cli == 1 ? QStringLiteral("3333-0000") : QString()});
        };
        ligacao(1, "A", "X", "14:05", "orcamento");
        ligacao(2, "X", "A", "14:05", "entrega");
        ligacao(1, "B", "B", "14:05", "outro usuario");
    }
};

class NotificadorGravado : public INotificadorDesktop
{
public:
    void Notificar(const QString &t, const QString &x) override { avisos << t + u'|' + x; }
    QStringList avisos;
};

TEST_P(ReminderTest, CallBacksOfTheMinuteForTheUser)
{
    TMatrizDeLembretes m;
    EXPECT_EQ(TDMNotificaWin10::ChecaHorario(db(), QStringLiteral("A"), QStringLiteral("14:05"), QDate(2026, 3, 10), m), 2);
    ASSERT_EQ(m.size(), 2);
    EXPECT_EQ(m[0].size(), 4);
    EXPECT_TRUE((m[0][1] == u"ANA" && m[1][1] == u"BIA") || (m[0][1] == u"BIA" && m[1][1] == u"ANA"));
    TMatrizDeLembretes vazia{{QStringLiteral("antes")}};
    EXPECT_EQ(TDMNotificaWin10::ChecaHorario(db(), QStringLiteral("A"), QStringLiteral("14:06"), QDate(2026, 3, 10), vazia), 0);
    EXPECT_EQ(vazia.size(), 1);
    NotificadorGravado n;
    NotificarLembretes(n, m);
    EXPECT_EQ(n.avisos.size(), 2);
    EXPECT_TRUE(n.avisos.join(u'\n').contains(QStringLiteral("ANA - orcamento 3333-0000")));
}

VX_DB_TEST_SUITE(ReminderTest);

} // namespace
