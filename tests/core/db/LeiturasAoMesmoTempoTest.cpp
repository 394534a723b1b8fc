#include "core/db/InterrupcaoDaConsulta.h"
#include "core/db/LeiturasAoMesmoTempo.h"
#include "core/db/Session.h"
#include "tests/support/DbFixture.h"
#include "tests/support/TestCluster.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

using namespace vx;
using namespace Qt::StringLiterals;

namespace {

class LeiturasAoMesmoTempoTest : public test::DbTest
{
protected:
    static qint64 pid(Session &s)
    {
        QSqlQuery q = s.exec(u"SELECT pg_backend_pid()"_s);
        return q.next() ? q.value(0).toLongLong() : -1;
    }
    // The sleeping statement of this test program's reads. Every test of
    // the run shares one server, and a program beside this one sleeps too:
    // the statement carries the program's process id, so the count below
    // sees only this program's reads.
    static QString sono()
    {
        return u"SELECT pg_sleep(30), %1"_s.arg(QCoreApplication::applicationPid());
    }
    // Waits (up to 20 s) until `condicao` holds.
    static bool esperar(const std::function<bool()> &condicao)
    {
        for (int i = 0; i < 2000; ++i) {
            if (condicao())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    // How many statements of connections other than `observador` sleep in the server now.
    static int dormindo(Session &observador)
    {
        QSqlQuery q = observador.exec(
            u"SELECT COUNT(*) FROM pg_stat_activity WHERE state = 'active' AND query = '%1' AND pid <> pg_backend_pid()"_s
                .arg(sono()));
        return q.next() ? q.value(0).toInt() : -1;
    }
};

TEST_P(LeiturasAoMesmoTempoTest, OnPostgreSQLEachReadHasAConnectionOfItsOwnAndTheyRunAtOnce)
{
    if (!isPostgres())
        GTEST_SKIP() << "SQLite reads its own slices (LeituraEmFatias)";
    // A lock held elsewhere that the read beside blocks on: the caller's
    // own read lets it go only once it sees that read waiting, which it
    // never would if the reads ran one after the other.
    const std::unique_ptr<Session> dono = openSession();
    const std::unique_ptr<Session> observador = openSession();
    dono->exec(u"SELECT pg_advisory_lock(4242)"_s);
    LeiturasAoMesmoTempo leituras(db());
    ASSERT_TRUE(leituras.simultaneas());
    const qint64 doChamador = pid(db());
    qint64 aqui = 0, aoLado = 0, outro = 0;
    bool viuEsperando = false;
    leituras.executar(
        [&](Session &s) {
            aqui = pid(s);
            viuEsperando = esperar([&] {
                QSqlQuery q = observador->exec(u"SELECT COUNT(*) FROM pg_locks WHERE locktype = 'advisory' "
                                               "AND objid = 4242 AND NOT granted"_s);
                return q.next() && q.value(0).toInt() == 1;
            });
            dono->exec(u"SELECT pg_advisory_unlock(4242)"_s);
        },
        {[&](Session &s) {
             aoLado = pid(s);
             s.exec(u"SELECT pg_advisory_lock(4242)"_s);
             s.exec(u"SELECT pg_advisory_unlock(4242)"_s);
         },
         [&](Session &s) { outro = pid(s); }});
    EXPECT_TRUE(viuEsperando);
    EXPECT_EQ(aqui, doChamador);
    EXPECT_NE(aoLado, doChamador);
    EXPECT_NE(outro, doChamador);
    EXPECT_NE(aoLado, outro);
}

TEST_P(LeiturasAoMesmoTempoTest, OnSQLiteOrInsideATransactionEveryReadRunsOnTheCallersSessionInOrder)
{
    const auto naOrdem = [this](const char *caso) {
        LeiturasAoMesmoTempo leituras(db());
        EXPECT_FALSE(leituras.simultaneas()) << caso;
        QList<int> ordem;
        QList<Session *> sessoes;
        leituras.executar([&](Session &s) { ordem << 0; sessoes << &s; },
                          {[&](Session &s) { ordem << 1; sessoes << &s; }, [&](Session &s) { ordem << 2; sessoes << &s; }});
        EXPECT_EQ(ordem, (QList<int>{0, 1, 2})) << caso;
        EXPECT_EQ(sessoes, (QList<Session *>{&db(), &db(), &db()})) << caso;
        // One after the other, each read may take every worker it asks for.
        EXPECT_EQ(leituras.trabalhadores({4, 2, 1}, 8), (QList<int>{8, 8, 8})) << caso;
    };
    if (!isPostgres())
        naOrdem("SQLite");
    // Other connections would not see what the caller has not committed.
    Transaction t(db());
    naOrdem("inside a transaction");
    t.rollback();
}

TEST_P(LeiturasAoMesmoTempoTest, TheServersWorkersAreSharedOutAmongTheReads)
{
    if (!isPostgres())
        GTEST_SKIP() << "SQLite has no parallel workers";
    QSqlQuery q = db().exec(u"SELECT LEAST(CAST(current_setting('max_parallel_workers') AS INTEGER), "
                            "CAST(current_setting('max_worker_processes') AS INTEGER) - 1)"_s);
    ASSERT_TRUE(q.next());
    const int n = q.value(0).toInt();
    q.finish();
    LeiturasAoMesmoTempo leituras(db());
    // At least one each, at most `maximo`; with enough workers every one
    // of them goes to some read, and a heavier read never gets fewer.
    const struct
    {
        QList<int> pesos;
        int maximo;
    } casos[] = {{{1}, 8}, {{1, 1}, 8}, {{1, 1, 1}, 8}, {{4, 2, 1}, 8}, {{3, 4}, 8}, {{4, 3}, 2}, {QList<int>(n + 2, 1), 8}};
    for (const auto &c : casos) {
        const QList<int> dados = leituras.trabalhadores(c.pesos, c.maximo);
        ASSERT_EQ(dados.size(), c.pesos.size());
        int soma = 0;
        for (qsizetype i = 0; i < dados.size(); ++i) {
            EXPECT_GE(dados[i], 1);
            EXPECT_LE(dados[i], c.maximo);
            soma += dados[i];
            for (qsizetype j = 0; j < dados.size(); ++j)
                if (c.pesos[i] > c.pesos[j])
                    EXPECT_GE(dados[i], dados[j]) << i << " over " << j;
        }
        if (c.pesos.size() <= n && c.maximo >= n)
            EXPECT_EQ(soma, n) << c.pesos.size() << " reads";
    }
    // With the server's default of eight worker processes (one the
    // launcher's), seven: every one of them goes to some read.
    if (n == 7) {
        EXPECT_EQ(leituras.trabalhadores({1, 1, 1}, 8), (QList<int>{3, 2, 2}));
        EXPECT_EQ(leituras.trabalhadores({4, 2, 1}, 8), (QList<int>{4, 2, 1}));
        EXPECT_EQ(leituras.trabalhadores({3, 4}, 8), (QList<int>{3, 4}));
        EXPECT_EQ(leituras.trabalhadores(QList<int>(9, 1), 8), QList<int>(9, 1));
    }
}

TEST_P(LeiturasAoMesmoTempoTest, AReadThatFailsStopsTheOthersAndTheRunFailsWithItsMessage)
{
    if (!isPostgres())
        GTEST_SKIP() << "on SQLite the reads run in order on the caller's session";
    const std::unique_ptr<Session> observador = openSession();
    LeiturasAoMesmoTempo leituras(db());
    bool falhou = false;
    QElapsedTimer relogio;
    relogio.start();
    try {
        leituras.executar([&](Session &s) { s.exec(sono()); },
                          {[&](Session &s) { s.exec(sono()); },
                           [&](Session &s) {
                               // Once both others sleep, this one fails.
                               esperar([&] { return dormindo(s) == 2; });
                               s.exec(u"SELECT * FROM tabela_que_nao_existe"_s);
                           }});
    } catch (const DbError &e) {
        falhou = true;
        EXPECT_TRUE(e.detail().contains(u"tabela_que_nao_existe"_s) || e.message().contains(u"tabela_que_nao_existe"_s))
            << e.message().toStdString();
    }
    EXPECT_TRUE(falhou);
    // Stopped, not slept out.
    EXPECT_LT(relogio.elapsed(), 25000);
    // No read is left running, and the caller's session reads on.
    EXPECT_TRUE(esperar([&] { return dormindo(*observador) == 0; }));
    QSqlQuery q = db().exec(u"SELECT 1"_s);
    EXPECT_TRUE(q.next());
}

TEST_P(LeiturasAoMesmoTempoTest, InterruptingTheCallersSessionStopsEveryRead)
{
    if (!isPostgres())
        GTEST_SKIP() << "on SQLite the reads run in order on the caller's session";
    const auto dormir = [](Session &s) { s.exec(sono()); };
    const auto ler = [](Session &s) { s.exec(u"SELECT 1"_s); };
    const struct
    {
        const char *nome;
        LeiturasAoMesmoTempo::Leitura aqui;
        int dormindo; // reads asleep when the cancel goes
    } casos[] = {
        {"while the caller's own read runs", dormir, 3},
        {"after the caller's own read ended", ler, 2},
    };
    const std::unique_ptr<Session> observador = openSession();
    for (const auto &c : casos) {
        InterrupcaoDaConsulta interrupcao(db());
        std::atomic<bool> fim{false};
        // As a report's "Cancelar": sent to the caller's session once the
        // reads sleep, and again until the run ends.
        std::thread cancelar([&] {
            // A connection belongs to the thread that opens it.
            Session daThread(info());
            daThread.open();
            esperar([&] { return fim.load() || dormindo(daThread) == c.dormindo; });
            while (!fim.load()) {
                interrupcao.interromper();
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
        LeiturasAoMesmoTempo leituras(db());
        bool falhou = false;
        QElapsedTimer relogio;
        relogio.start();
        try {
            leituras.executar(c.aqui, {dormir, dormir});
        } catch (const DbError &) {
            falhou = true;
        }
        fim = true;
        cancelar.join();
        EXPECT_TRUE(falhou) << c.nome;
        // Stopped, not slept out.
        EXPECT_LT(relogio.elapsed(), 25000) << c.nome;
        EXPECT_TRUE(esperar([&] { return dormindo(*observador) == 0; })) << c.nome;
    }
}

TEST_P(LeiturasAoMesmoTempoTest, AReadWithoutAConnectionOfItsOwnRunsOnTheCallersSessionAfter)
{
    if (!isPostgres())
        GTEST_SKIP() << "on SQLite the reads run in order on the caller's session";
    // A login the server lets open one connection: the caller's.
    const QString papel = u"vx_uma_conexao_%1"_s.arg(QCoreApplication::applicationPid());
    QSqlQuery q = db().exec(u"SELECT current_schema()"_s);
    ASSERT_TRUE(q.next());
    const QString esquema = q.value(0).toString();
    q.finish();
    // Making a login is the cluster administrator's work, not the program's.
    Session admin(test::postgresAdminInfo());
    admin.open();
    admin.command(u"CREATE ROLE %1 LOGIN CONNECTION LIMIT 1"_s.arg(papel));
    db().command(u"GRANT USAGE ON SCHEMA %1 TO %2"_s.arg(esquema, papel));
    // Roles outlive the test's schema: this one goes with the test.
    struct Remover
    {
        Session &s, &admin;
        QString papel, esquema;
        ~Remover()
        {
            s.command(u"REVOKE USAGE ON SCHEMA %1 FROM %2"_s.arg(esquema, papel));
            admin.command(u"DROP ROLE IF EXISTS %1"_s.arg(papel));
        }
    } remover{db(), admin, papel, esquema};
    QList<int> ordem;
    QList<qint64> pids;
    {
        TVendrixDbConnectionInfo limitada = info();
        limitada.UserName = papel;
        Session chamador(limitada);
        chamador.open();
        LeiturasAoMesmoTempo leituras(chamador);
        ASSERT_TRUE(leituras.simultaneas());
        leituras.executar([&](Session &s) { ordem << 0; pids << pid(s); },
                          {[&](Session &s) { ordem << 1; pids << pid(s); }, [&](Session &s) { ordem << 2; pids << pid(s); }});
    }
    EXPECT_EQ(ordem, (QList<int>{0, 1, 2}));
    ASSERT_EQ(pids.size(), 3);
    EXPECT_EQ(pids[1], pids[0]);
    EXPECT_EQ(pids[2], pids[0]);
}

VX_DB_TEST_SUITE(LeiturasAoMesmoTempoTest);

} // namespace
