#include "core/db/InterrupcaoDaConsulta.h"
#include "core/db/LeituraEmFatias.h"
#include "core/db/Session.h"
#include "tests/support/DbFixture.h"

#include <QSqlQuery>

#include <sqlite3.h>

#include <atomic>
#include <thread>

using namespace vx;
using namespace Qt::StringLiterals;

namespace {

class LeituraEmFatiasTest : public test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db().command(u"CREATE TABLE fat_t (n INTEGER PRIMARY KEY, grupo INTEGER, texto VARCHAR(20))"_s);
        for (int n = 1; n <= 40; ++n)
            db().command(u"INSERT INTO fat_t (n, grupo, texto) VALUES (?, ?, ?)"_s, {n, n % 4, u"linha %1"_s.arg(n)});
    }

    // Slice k reads the rows whose n lies in [10k + 1, 10k + 10], in order.
    static QList<FatiaDaLeitura> quatroFaixas()
    {
        QList<FatiaDaLeitura> f;
        for (int k = 0; k < 4; ++k)
            f << FatiaDaLeitura{u"SELECT n, texto FROM fat_t WHERE n > ? AND n <= ? ORDER BY n"_s, {10 * k, 10 * k + 10}};
        return f;
    }
    static QList<QList<QVariantList>> esperadoDasFaixas()
    {
        QList<QList<QVariantList>> e(4);
        for (int n = 1; n <= 40; ++n)
            e[(n - 1) / 10] << QVariantList{n, u"linha %1"_s.arg(n)};
        return e;
    }
    static QList<QList<QVariantList>> comoInteiros(QList<QList<QVariantList>> l)
    {
        // Read as the engine gives them: the numbers compared as numbers.
        for (auto &fatia : l)
            for (auto &linha : fatia)
                linha[0] = linha[0].toInt();
        return l;
    }
    // A statement that runs far longer than any test: only an interruption ends it.
    static QString semFim()
    {
        return u"WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 4000000000) "
               "SELECT MAX(x) FROM c"_s;
    }
};

TEST_P(LeituraEmFatiasTest, EachSliceGivesBackItsOwnRowsInTheSlicesOrder)
{
    for (int quantas : {1, 2, 4, 6}) {
        LeituraEmFatias leitura(db(), quantas);
        // SQLite reads a committed file beside the caller; PostgreSQL reads alone.
        EXPECT_EQ(leitura.fatias(), isPostgres() ? 1 : quantas) << quantas;
        EXPECT_EQ(comoInteiros(leitura.linhas(quatroFaixas())), esperadoDasFaixas()) << quantas << " slices";
    }
    // The rows handed to the reader on each slice's thread, counted per slice and group.
    LeituraEmFatias leitura(db(), 4);
    QList<QList<int>> porGrupo(4, QList<int>(4, 0));
    leitura.executar(quatroFaixas(), [&](int fatia, const QSqlQuery &q) { ++porGrupo[fatia][q.value(0).toInt() % 4]; });
    EXPECT_EQ(porGrupo, (QList<QList<int>>{{2, 3, 3, 2}, {3, 2, 2, 3}, {2, 3, 3, 2}, {3, 2, 2, 3}}));
}

TEST_P(LeituraEmFatiasTest, ASliceThatFailsFailsTheWholeRunWithItsOwnMessage)
{
    const struct
    {
        const char *regra;
        QString sql;
        QString mensagem; // a part of the run's failure
    } casos[] = {
        {"an unknown column", u"SELECT nenhuma FROM fat_t"_s, u"nenhuma"_s},
        {"an unknown table", u"SELECT 1 FROM fat_nenhuma"_s, u"fat_nenhuma"_s},
    };
    for (const auto &c : casos) {
        QList<FatiaDaLeitura> fatias = quatroFaixas();
        // The others would run on and on: the failure stops them.
        fatias[0].sql = fatias[3].sql = semFim();
        fatias[0].valores = fatias[3].valores = {};
        fatias[2] = FatiaDaLeitura{c.sql, {}};
        if (isPostgres())
            fatias = {fatias[1], fatias[2]}; // one after the other: the endless ones are SQLite's case
        LeituraEmFatias leitura(db(), 4);
        try {
            leitura.linhas(fatias);
            ADD_FAILURE() << c.regra << ": the run did not fail";
        } catch (const DbError &e) {
            EXPECT_TRUE(e.message().contains(c.mensagem)) << c.regra << ": " << qPrintable(e.message());
        }
    }
}

TEST_P(LeituraEmFatiasTest, TheSlicesOnlyRead)
{
    if (isPostgres())
        GTEST_SKIP() << "PostgreSQL reads on the caller's own session";
    QList<FatiaDaLeitura> fatias = quatroFaixas();
    fatias[1] = FatiaDaLeitura{u"DELETE FROM fat_t"_s, {}};
    LeituraEmFatias leitura(db(), 4);
    EXPECT_THROW(leitura.linhas(fatias), DbError);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM fat_t"_s).toInt(), 40);
}

TEST_P(LeituraEmFatiasTest, TheSlicesShareNoMemoryStatisticsLock)
{
    if (isPostgres())
        GTEST_SKIP() << "PostgreSQL reads on the caller's own session";
    // SQLite counts its memory under one lock of the process, taken by every
    // allocation of every slice, unless told not to before it starts: the
    // sessions tell it, and it then counts nothing.
    LeituraEmFatias leitura(db(), 4);
    ASSERT_EQ(leitura.linhas(quatroFaixas()), esperadoDasFaixas());
    EXPECT_EQ(sqlite3_memory_used(), 0);
}

TEST_P(LeituraEmFatiasTest, InterruptingTheCallersSessionStopsEverySlice)
{
    if (isPostgres())
        GTEST_SKIP() << "PostgreSQL reads on the caller's own session, which its own cancel stops";
    InterrupcaoDaConsulta interrupcao(db());
    std::atomic<bool> fim = false;
    // As the report's "Cancelar" does: the request again and again until the work ends.
    std::thread cancelar([&] {
        while (!fim) {
            interrupcao.interromper();
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
    });
    QList<FatiaDaLeitura> fatias;
    for (int k = 0; k < 3; ++k)
        fatias << FatiaDaLeitura{semFim(), {}};
    LeituraEmFatias leitura(db(), 3);
    ASSERT_EQ(leitura.fatias(), 3);
    EXPECT_THROW(leitura.linhas(fatias), DbError);
    fim = true;
    cancelar.join();
    interrupcao.desligar();
    // The caller's session works on afterwards.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM fat_t"_s).toInt(), 40);
}

TEST_P(LeituraEmFatiasTest, WhatOthersCannotSeeIsReadOnTheCallersOwnSession)
{
    if (isPostgres())
        GTEST_SKIP() << "the fallbacks are SQLite's";
    {
        // Inside a transaction the caller's uncommitted writes count.
        Transaction t(db());
        db().command(u"DELETE FROM fat_t WHERE n = 12"_s);
        db().command(u"UPDATE fat_t SET texto = 'mudada' WHERE n = 33"_s);
        LeituraEmFatias leitura(db(), 4);
        EXPECT_EQ(leitura.fatias(), 1);
        auto esperado = esperadoDasFaixas();
        esperado[1].removeAt(1);
        esperado[3][2] = QVariantList{33, u"mudada"_s};
        EXPECT_EQ(comoInteiros(leitura.linhas(quatroFaixas())), esperado);
        t.rollback();
    }
    // A database in memory has no file for other connections.
    TVendrixDbConnectionInfo memoria = info();
    memoria.Database = u":memory:"_s;
    Session s(memoria);
    s.open();
    s.command(u"CREATE TABLE fat_t (n INTEGER PRIMARY KEY, texto VARCHAR(20))"_s);
    s.command(u"INSERT INTO fat_t (n, texto) VALUES (1, 'um'), (2, 'dois')"_s);
    LeituraEmFatias leitura(s, 4);
    EXPECT_EQ(leitura.fatias(), 1);
    EXPECT_EQ(comoInteiros(leitura.linhas({FatiaDaLeitura{u"SELECT n, texto FROM fat_t WHERE n = 2"_s, {}},
                                           FatiaDaLeitura{u"SELECT n, texto FROM fat_t WHERE n = 1"_s, {}}})),
              (QList<QList<QVariantList>>{{{2, u"dois"_s}}, {{1, u"um"_s}}}));
}

VX_DB_TEST_SUITE(LeituraEmFatiasTest);

} // namespace
