#include "core/db/InterrupcaoDaConsulta.h"
#include "core/db/LeiturasAoMesmoTempo.h"
#include "core/db/Session.h"
#include "tests/support/DbFixture.h"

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
        QSqlQuery q = observador.exec(u"SELECT COUNT(*) FROM pg_stat_activity WHERE state = 'active' AND query LIKE 'SELECT pg_sleep(%' "
                                      "AND pid <> pg_backend_pid()"_s);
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
        EXPECT_EQ(leituras.trabalhadores(3, 8), (QList<int>{8, 8, 8})) << caso;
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
    const struct
    {
        int leituras, maximo;
        QList<int> esperado;
    } casos[] = {
        {1, 8, {std::clamp(n, 1, 8)}},
        {2, 8, {std::clamp(n / 2, 1, 8), std::clamp(n - std::clamp(n / 2, 1, 8), 1, 8)}},
        {3, 8, {std::clamp(n / 3, 1, 8), std::clamp(n / 3, 1, 8), std::clamp(n - 2 * std::clamp(n / 3, 1, 8), 1, 8)}},
        // More reads than workers: one each all the same.
        {n + 2, 8, QList<int>(n + 2, 1)},
        {2, 1, {1, 1}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(leituras.trabalhadores(c.leituras, c.maximo), c.esperado) << c.leituras << " reads, " << c.maximo;
    // With the server's default of eight worker processes (one the launcher's), seven.
    if (n == 7)
        EXPECT_EQ(leituras.trabalhadores(3, 8), (QList<int>{2, 2, 3}));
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
        leituras.executar([&](Session &s) { s.exec(u"SELECT pg_sleep(30)"_s); },
                          {[&](Session &s) { s.exec(u"SELECT pg_sleep(30)"_s); },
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
    const std::unique_ptr<Session> observador = openSession();
    InterrupcaoDaConsulta interrupcao(db());
    std::atomic<bool> fim{false};
    // As a report's "Cancelar": sent to the caller's session once every read sleeps.
    std::thread cancelar([&] {
        // A connection belongs to the thread that opens it.
        Session daThread(info());
        daThread.open();
        esperar([&] { return fim.load() || dormindo(daThread) == 3; });
        interrupcao.interromper();
    });
    LeiturasAoMesmoTempo leituras(db());
    bool falhou = false;
    QElapsedTimer relogio;
    relogio.start();
    try {
        const auto dormir = [](Session &s) { s.exec(u"SELECT pg_sleep(30)"_s); };
        leituras.executar(dormir, {dormir, dormir});
    } catch (const DbError &) {
        falhou = true;
    }
    fim = true;
    cancelar.join();
    EXPECT_TRUE(falhou);
    // Stopped, not slept out.
    EXPECT_LT(relogio.elapsed(), 25000);
    EXPECT_TRUE(esperar([&] { return dormindo(*observador) == 0; }));
}

VX_DB_TEST_SUITE(LeiturasAoMesmoTempoTest);

} // namespace
