/*
 * Follows the data module's connection from the login's authorisation to an open session. The gate
 * refuses sessions until the login releases it, the first connect after a release runs the
 * migration, and a cancel locks it again. Around that, the tests cover connections opened ahead,
 * dropped and reopened, the separate consultation connection and the progress window. The first
 * suite uses a fake migration that counts its runs; the later ones run the real engine, first with
 * empty block lists and then with the program's own migration.
 */
#include "core/db/Conexao.h"
#include "core/db/ConnectionFile.h"
#include "core/dm/AtualizadorDaMigracao.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/support/DbFixture.h"
#include "tests/support/RoundTripProxy.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QThread>

#include <thread>

using namespace vx;

namespace {

class GateTest : public test::ArquivoNoBancoTest
{
protected:
    // Runs once the connection file points at the test database and before the test body, so the
    // hooks are in place for the first connect.
    void apontado() override
    {
        dm.DefinirAtualizadorDoBanco(atualizador);
        dm.DefinirStatusProcessamento(&status);
        // The flag is read when the module asks, so a story can go online halfway through.
        dm.DefinirIndicadorOnline([this] { return online; });
    }
    // One step of a login story, as the login dialog and other code make it.
    void passo(char c)
    {
        // A authorises, X cancels the login, D disconnects, O puts the main form online and C asks
        // for the connection.
        switch (c) {
        case 'A': dm.AutorizarConexaoPorLogin(); break;
        case 'X': dm.CancelarFluxoDeConexaoLogin(); break;
        case 'D': dm.Desconectar(); break;
        case 'O': online = true; break;
        case 'C':
            try {
                // Only the silent refusal is counted. Any other exception leaves the step and
                // fails the test, so a real connection error cannot pass for a locked gate.
                dm.Conexao();
            } catch (const AbortoSilencioso &) {
                ++recusas;
            }
            break;
        }
    }

    std::shared_ptr<test::AtualizadorFalso> atualizador = std::make_shared<test::AtualizadorFalso>();
    test::StatusFalso status;
    bool online = false;
    int recusas = 0;
    // Declared last so that it is destroyed first: the module holds a pointer to the status window
    // and a callback into this fixture, and both must outlive it.
    TDM dm{TDM::Migracao::Nenhuma};
};

// A login story with its steps, one letter each, and the totals expected once it has ended.
struct Historia
{
    const char *nome;
    const char *passos;
    int migracoes;
    int recusas;
    bool conectado;
};

TEST_P(GateTest, LoginStoriesOpenTheGateAndMigrateOncePerRelease)
{
    // In ACXAC the first C migrates, X withdraws the release, and the second A and C migrate
    // again, giving 2. In ACDC the module only disconnects in between; the release stands, so the
    // second C connects without migrating and the count stays 1.
    const Historia historias[] = {
        {"connect while locked is refused silently", "C", 0, 1, false},
        {"first connect after release migrates", "AC", 1, 0, true},
        {"reconnect without a new release does not migrate again", "ACDC", 1, 0, true},
        {"cancel then release migrates again", "ACXAC", 2, 0, true},
        {"cancel locks the gate again", "ACXC", 1, 1, false},
        {"online main form skips the migration", "OAC", 0, 0, true},
        {"second connect by other code while connected changes nothing", "ACC", 1, 0, true},
    };
    for (const Historia &h : historias) {
        SCOPED_TRACE(h.nome);
        // The stories share one module, so each starts from a cancelled login and cleared
        // counters. An online flag left set would make the following story skip its migration.
        dm.CancelarFluxoDeConexaoLogin();
        atualizador->execucoes = 0;
        recusas = 0;
        online = false;
        for (const char *p = h.passos; *p; ++p)
            passo(*p);
        EXPECT_EQ(atualizador->execucoes, h.migracoes);
        EXPECT_EQ(recusas, h.recusas);
        EXPECT_EQ(dm.Conectado(), h.conectado);
    }
}

// The start may open the embedded database ahead on a thread of its own; the
// login's first connect is offered it once, after the gate, and the rest of
// the story (the migration, the connection's use) is the same either way.
TEST_P(GateTest, AConnectionOpenedAheadIsOfferedOnceAndTheStoryStaysTheSame)
{
    int ofertas = 0;
    QString nomeDaAberta;
    std::unique_ptr<Session> aberta;
    dm.DefinirConexaoAntecipada([&](Session &sessao) {
        ++ofertas;
        // Taken before the helper thread starts, since inside that thread the current thread would
        // be the helper itself.
        QThread *destino = QThread::currentThread();
        // Qt allows a database connection to be used only by the thread that owns it, so the
        // helper opens it and hands it over before it ends. The join makes sure the handover is
        // complete before the session adopts it.
        std::thread([&] {
            aberta = std::make_unique<Session>(sessao.info());
            aberta->open();
            nomeDaAberta = aberta->connectionName();
            aberta->handTo(destino);
        }).join();
        return sessao.adoptConnection(*aberta);
    });
    // A refused connect must not use up the offer, which is made only once.
    passo('C');
    EXPECT_EQ(ofertas, 0) << "offered before the gate opened";
    passo('A');
    Session &s = dm.Conexao();
    EXPECT_EQ(ofertas, 1);
    // Only the embedded engine's connection is taken over.
    EXPECT_EQ(s.connectionName() == nomeDaAberta, !isPostgres());
    EXPECT_EQ(atualizador->execucoes, 1);
    EXPECT_EQ(s.scalar(QStringLiteral("SELECT 1")).toInt(), 1);
    // Dropping the session that opened the connection must not close it, since it now belongs to
    // the main session; the next query shows that it still works.
    aberta.reset();
    EXPECT_EQ(s.scalar(QStringLiteral("SELECT 2")).toInt(), 2);
    // The reconnect has to open a connection by itself. Were the callback asked again, the count
    // would reach 2.
    passo('D');
    passo('C');
    EXPECT_EQ(ofertas, 1);
    EXPECT_TRUE(dm.Conectado());
    EXPECT_EQ(dm.Conexao().scalar(QStringLiteral("SELECT 3")).toInt(), 3);
}

TEST_P(GateTest, LockedModuleHasNoParametersToOpenWith)
{
    // No name reaches the connection around the gate: while locked the
    // session is refused, and the module keeps no parameters to open with.
    EXPECT_THROW(dm.Conexao(), AbortoSilencioso);
    dm.AutorizarConexaoPorLogin();
    dm.Conexao();
    // Connecting first matters here: the module then has parameters, and the cancel must remove
    // them as well as close the session.
    dm.CancelarFluxoDeConexaoLogin();
    EXPECT_FALSE(dm.ConexaoConfigurada());
    EXPECT_THROW(dm.Conexao(), AbortoSilencioso);
}

TEST_P(GateTest, MigrationFailureReachesTheLoginWithThePrefix)
{
    // The fake throws this text from inside the connect, after its own query on the open
    // connection has succeeded.
    atualizador->falha = QStringLiteral("versao 1.0.3.238 falhou");
    dm.AutorizarConexaoPorLogin();
    try {
        dm.Conexao();
        FAIL() << "the connect should have failed";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Falha ao atualizar a estrutura do banco de dados: versao 1.0.3.238 falhou"));
    }
    // The connection had opened before the migration failed, so it must be closed again; a caller
    // must not be left working on a database that was not updated.
    EXPECT_FALSE(dm.Conectado());
    EXPECT_FALSE(dm.AtualizacaoBancoLiberadaPorLogin());
    dm.CancelarFluxoDeConexaoLogin();
    EXPECT_FALSE(dm.ConexaoConfigurada());
    EXPECT_FALSE(dm.ConexaoLiberadaPorLogin());
}

TEST_P(GateTest, ParametersComeFromTheConnectionFile)
{
    dm.AutorizarConexaoPorLogin();
    Session &s = dm.Conexao();
    EXPECT_EQ(s.dialect().engine(), engine());
    // Despite its name, bancouser gives the database and not a user.
    EXPECT_EQ(dm.bancouser(), info().Database);
    if (isPostgres()) {
        EXPECT_EQ(s.info().Server, info().Server);
        EXPECT_EQ(s.info().Port, info().Port);
        // The fixture writes no user to the connection file, so this name is supplied by the
        // program.
        EXPECT_EQ(s.info().UserName, QStringLiteral("webuser"));
        EXPECT_FALSE(dm.TunelConfigurado());
    } else {
        // For the embedded engine the file names just a database and a driver, and the server and
        // user must stay empty.
        EXPECT_TRUE(s.info().Server.isEmpty());
        EXPECT_TRUE(s.info().UserName.isEmpty());
    }
    EXPECT_FALSE(dm.TunelAtivo());
}

TEST_P(GateTest, AServerWrittenWithoutItsPortConnectsOnPORTA)
{
    // The installer's form of the file: the address alone in SERVIDOR and
    // the port apart in PORTA (the test server never listens on 5432).
    ConfiguracaoDeConexao c;
    c.Banco = info().Database;
    // The embedded case gets a port as well, to show that it is ignored: the session's port is
    // expected to be empty below.
    c.Porta = isPostgres() ? info().Port : QStringLiteral("5433");
    c.Driver = isPostgres() ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite");
    if (isPostgres())
        c.Servidor = info().Server;
    GravarConfiguracaoDeConexao(c);
    dm.AutorizarConexaoPorLogin();
    Session &s = dm.Conexao();
    EXPECT_EQ(s.scalar(QStringLiteral("SELECT 1")).toInt(), 1);
    if (isPostgres()) {
        EXPECT_EQ(s.info().Server, info().Server);
        EXPECT_EQ(s.info().Port, info().Port);
    } else {
        EXPECT_TRUE(s.info().Port.isEmpty());
    }
    // The entity layer's own connection reads the same file the same way.
    TSistemaControl::Terminar();
    // The shared instance was ended just before, so this connect has to read the file written
    // above and not reuse an earlier connection.
    EXPECT_EQ(TSistemaControl::GetInstance().Conexao->Connect().info().Port, s.info().Port);
    // Ended again so that no connection to this test's database is left for the tests that follow.
    TSistemaControl::Terminar();
}

TEST_P(GateTest, ConsultationConnectionIsSecondAndNeedsNoLogin)
{
    dm.AutorizarConexaoPorLogin();
    Session *principal = &dm.Conexao();
    // The gate is locked before the first request, so what follows shows that the consultation
    // connection does not depend on the login.
    dm.CancelarFluxoDeConexaoLogin();
    Session &c1 = dm.ConexaoDeConsulta();
    Session &c2 = dm.ConexaoDeConsulta();
    // Repeated requests from one thread share a session, and it is not the main one.
    EXPECT_EQ(&c1, &c2);
    EXPECT_NE(&c1, principal);
    EXPECT_TRUE(c1.isOpen());
    EXPECT_EQ(c1.scalar(QStringLiteral("SELECT 7")).toInt(), 7);
    EXPECT_FALSE(dm.Conectado());
    // A session closed from outside must come back open at the next request.
    c1.close();
    EXPECT_TRUE(dm.ConexaoDeConsulta().isOpen());
}

// A connection that went away (closed by other code, or cut by the network
// in front of the server) is opened again by the next use of the session,
// through the gate and without a second migration.
TEST_P(GateTest, ADroppedConnectionIsOpenedAgainByTheNextUse)
{
    // Cutting the network needs something between client and server, so for PostgreSQL the file is
    // pointed at a proxy. This comes before the first connect, because the fixture had pointed it
    // straight at the server.
    std::unique_ptr<test::RoundTripProxy> proxy;
    if (isPostgres()) {
        proxy = test::RoundTripProxy::forTestCluster();
        test::ApontarArquivoDeConexao(proxy->route(info()));
    }
    struct Queda
    {
        const char *nome;
        bool pelaRede;
    };
    const Queda quedas[] = {{"closed by other code", false}, {"cut by the network", true}};
    dm.AutorizarConexaoPorLogin();
    ASSERT_EQ(dm.Conexao().scalar(QStringLiteral("SELECT 1")).toInt(), 1);
    // Starts at 1 for the connect just made. On PostgreSQL the close brings it to 2 and the cut to
    // 3, and the proxy must have accepted exactly that many: no connection is retried or opened
    // twice.
    int aberturas = 1;
    for (const Queda &q : quedas) {
        if (q.pelaRede && !proxy)
            continue; // an embedded file has no network to cut
        SCOPED_TRACE(q.nome);
        if (q.pelaRede)
            proxy->cutAll();
        else
            dm.Conexao().close();
        // The first query after the drop must succeed; the caller sees neither an error nor a need
        // to connect again.
        EXPECT_EQ(dm.Conexao().scalar(QStringLiteral("SELECT 7")).toInt(), 7);
        EXPECT_TRUE(dm.Conectado());
        ++aberturas;
        if (proxy) {
            EXPECT_EQ(proxy->connectionsAccepted(), aberturas);
        }
    }
    // Reopening happens under the same release, so the migration from the first connect is still
    // the only one.
    EXPECT_EQ(atualizador->execucoes, 1);
}

TEST_P(GateTest, ConsultationConnectionBelongsToItsThread)
{
    dm.AutorizarConexaoPorLogin();
    dm.Conexao();
    Session *principal = &dm.ConexaoDeConsulta();
    Session *daThread = nullptr;
    int valor = 0;
    // The session is requested and queried inside the thread. Afterwards only its address and the
    // value read are looked at, so the main thread never uses a connection that belongs to
    // another.
    std::unique_ptr<QThread> t(QThread::create([&] {
        daThread = &dm.ConexaoDeConsulta();
        valor = daThread->scalar(QStringLiteral("SELECT 3")).toInt();
    }));
    t->start();
    ASSERT_TRUE(t->wait(30000));
    EXPECT_NE(daThread, principal);
    EXPECT_EQ(valor, 3);
}

TEST_P(GateTest, ProgressWindowShowsAndHides)
{
    dm.ExibirStatusProcessamento(QStringLiteral("Conexao Segura"),
                                 QStringLiteral("Preparando a conexao segura com o servidor..."));
    ASSERT_EQ(status.etapas.size(), 1);
    // The fake window joins step and message with a bar, which lets one string check both.
    EXPECT_EQ(status.etapas[0], QStringLiteral("Conexao Segura|Preparando a conexao segura com o servidor..."));
    EXPECT_TRUE(status.visivel);
    // Cancelling must take the window down even though no connection was ever made.
    dm.CancelarFluxoDeConexaoLogin();
    EXPECT_FALSE(status.visivel);
}

VX_DB_TEST_SUITE(GateTest);

} // namespace

namespace {

class RealMigrationTest : public GateTest
{
};

TEST_P(RealMigrationTest, LoginRunsTheEngineOnceAndStoresTheVersion)
{
    // The real engine keeps the version in T_CONFIG, so the table and a row must be there before
    // the login.
    test::CriarTabelas(db(), {&TT_CONFIG::definition()});
    db().command(QStringLiteral("INSERT INTO T_CONFIG (CODCONS) VALUES (1)"));
    int blocos = 0;
    // The callback supplies the update blocks and counts how often it is asked, which stands for
    // the number of runs. With no blocks to apply, the run must still store the current version.
    dm.DefinirAtualizadorDoBanco(std::make_shared<TAtualizadorDaMigracao>([&] {
        ++blocos;
        return QList<BlocoDeAtualizacao>{};
    }));
    dm.AutorizarConexaoPorLogin();
    Session &s = dm.Conexao();
    EXPECT_EQ(blocos, 1);
    EXPECT_EQ(s.scalar(QStringLiteral("SELECT VERSAO_DB FROM T_CONFIG")).toString(), QStringLiteral("1.0.3.690"));
    // The same release covers this reconnect, so the blocks must not be asked for again.
    dm.Desconectar();
    dm.Conexao();
    EXPECT_EQ(blocos, 1);
}

// The run's steps reach the user in the shared progress window: the check
// of the version, then the versions it goes between. At the end the window
// goes; one the login had up stays, with the login's step again.
TEST_P(RealMigrationTest, TheRunShowsItsStepsInTheProgressWindow)
{
    test::CriarTabelas(db(), {&TT_CONFIG::definition()});
    // The row has no version yet, which the progress text below shows as 0.0.0.0.
    db().command(QStringLiteral("INSERT INTO T_CONFIG (CODCONS) VALUES (1)"));
    dm.DefinirAtualizadorDoBanco(std::make_shared<TAtualizadorDaMigracao>([] { return QList<BlocoDeAtualizacao>{}; }));
    dm.AutorizarConexaoPorLogin();
    dm.Conexao();
    const QString validando =
        QStringLiteral("Atualizacao do Banco|Validando a versao e os ajustes necessarios do banco de dados...");
    EXPECT_EQ(status.etapas, (QStringList{validando, QStringLiteral("Atualização do seu banco de dados|Atualizando banco: "
                                                                    "0.0.0.0 -> 1.0.3.690")}));
    EXPECT_FALSE(status.visivel);

    dm.Desconectar();
    // The recorded steps are cleared so that the second login's list starts with its own window.
    status.etapas.clear();
    const QString login = QStringLiteral("Conexao Segura|Preparando a conexao segura com o servidor...");
    dm.ExibirStatusProcessamento(QStringLiteral("Conexao Segura"),
                                 QStringLiteral("Preparando a conexao segura com o servidor..."));
    dm.AutorizarConexaoPorLogin();
    dm.Conexao();
    EXPECT_EQ(status.etapas, (QStringList{login, validando,
                                          QStringLiteral("Atualização do seu banco de dados|Atualizando banco: "
                                                         "1.0.3.690 -> 1.0.3.690"),
                                          login}));
    EXPECT_TRUE(status.visivel) << "the login hides it when its own step ends";
    dm.OcultarStatusProcessamento();
    EXPECT_FALSE(status.visivel);
}

VX_DB_TEST_SUITE(RealMigrationTest);

} // namespace

namespace {

class ProgramMigrationTest : public test::ArquivoNoBancoTest
{
};

TEST_P(ProgramMigrationTest, FirstLoginCreatesTheSchemaOfAnEmptyDatabase)
{
    // Built without arguments, the module brings the program's own migration, unlike the fixture
    // above, which asks for none and plugs in a fake.
    TDM dm;
    dm.AutorizarConexaoPorLogin();
    Session &s = dm.Conexao();
    EXPECT_EQ(s.scalar(QStringLiteral("SELECT VERSAO_DB FROM T_CONFIG")).toString(), QStringLiteral("1.0.3.690"));
    // Counting users fails if the table is missing, so a zero shows that the schema reaches beyond
    // T_CONFIG.
    EXPECT_EQ(s.scalar(QStringLiteral("SELECT COUNT(*) FROM t_users")).toInt(), 0);
}

// Rows that repeat a key the schema gained since do not stop the login:
// it connects, keeps them and carries the warning for the user to read.
TEST_P(ProgramMigrationTest, ALoginOverRowsThatRepeatANewKeyConnectsAndWarns)
{
    {
        TDM dm;
        dm.AutorizarConexaoPorLogin();
        Session &s = dm.Conexao();
        EXPECT_TRUE(dm.AvisosDaAtualizacao().isEmpty());
        // Without the unique index the two rows can share an idnfe, as in a database from before
        // that key existed. The first module then goes out of scope, and the second login meets
        // the rows with the index missing.
        s.command(QStringLiteral("DROP INDEX UX_T_PDC_IDNFE"));
        s.command(QStringLiteral("INSERT INTO T_PDC (CodFor, empfor, nrNFC, idnfe) VALUES "
                                 "(1, 1, 10, '35240112345678000195550010000001231000001234'), "
                                 "(2, 1, 11, '35240112345678000195550010000001231000001234')"));
    }
    TDM dm;
    dm.AutorizarConexaoPorLogin();
    Session &s = dm.Conexao();
    const QStringList avisos = dm.AvisosDaAtualizacao();
    // The repeated key gives a warning in place of an exception, and both rows must still be there
    // afterwards.
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos[0].startsWith(QStringLiteral("A chave única UX_T_PDC_IDNFE da tabela T_PDC não foi criada")))
        << avisos[0].toStdString();
    EXPECT_EQ(s.scalar(QStringLiteral("SELECT COUNT(*) FROM T_PDC")).toInt(), 2);
}

VX_DB_TEST_SUITE(ProgramMigrationTest);

TEST(EmbeddedDefaultTest, NoConnectionFileOpensTheEmbeddedDatabaseWithItsSchema)
{
    // A home of its own with no connection file written to it, so the module has to fall back on
    // its defaults.
    test::ScopedHome home;
    // Settings loaded by an earlier test would otherwise stand in for the missing file.
    EsquecerConfiguracaoDeConexao();
    {
        TDM dm;
        dm.AutorizarConexaoPorLogin();
        Session &s = dm.Conexao();
        EXPECT_TRUE(s.dialect().isSQLite());
        EXPECT_EQ(s.info().Database, home.path() + QStringLiteral("/vendrix.db"));
        EXPECT_EQ(s.scalar(QStringLiteral("SELECT VERSAO_DB FROM T_CONFIG")).toString(), QStringLiteral("1.0.3.690"));
        // Checkpoints run on the module's worker, never inside its commits.
        EXPECT_EQ(s.scalar(QStringLiteral("PRAGMA wal_autocheckpoint")).toInt(), 0);
    }
    // The settings used here belong to a home that is about to go, so the next test must read its
    // own.
    EsquecerConfiguracaoDeConexao();
}

} // namespace
