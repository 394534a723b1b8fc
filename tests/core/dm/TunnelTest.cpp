#include "core/db/ConnectionFile.h"
#include "core/dm/TDM.h"
#include "core/dm/TunelSsh.h"
#include "core/util/IniFile.h"
#include "core/util/TLog.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/core/dm/SshdStandIn.h"
#include "tests/support/DbFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>

using namespace vx;

namespace {

// The tunnel goes to the PostgreSQL test cluster through a test sshd; the
// connection file names port 15531, which selects the tunnel.
class TunnelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EsquecerConfiguracaoDeConexao();
        // A machine without sshd cannot run these; a stand-in that did not
        // start is a failure to see, not a reason to pass over them.
        if (sshd.semSshd())
            GTEST_SKIP() << sshd.problema().toStdString();
        ASSERT_TRUE(sshd.problema().isEmpty()) << sshd.problema().toStdString();
        pg = test::postgresAdminInfo();
        if (pg.Server.isEmpty()) {
            if (qEnvironmentVariableIsSet("VENDRIX_TEST_REQUIRE_PG"))
                FAIL() << "no PostgreSQL test cluster";
            GTEST_SKIP() << "no PostgreSQL test cluster (run through scripts/test)";
        }
        ConfiguracaoDeConexao c;
        c.Servidor = QStringLiteral("db.loja.example,15531");
        c.Porta = QStringLiteral("15531");
        c.Banco = pg.Database;
        c.Driver = QStringLiteral("PostgreSQL");
        GravarConfiguracaoDeConexao(c);
        portaLocal = test::PortaLivre();
        escreverTunel(sshd.chaveDoHost());
        QDir().mkpath(home.path() + QStringLiteral("/ssh"));
        const QString key = TConfiguracaoDoTunel::ArquivoDaChave();
        QFile::copy(sshd.chavePrivadaDoCliente(), key);
        QFile::setPermissions(key, QFile::ReadOwner | QFile::WriteOwner);
    }
    void TearDown() override { EsquecerConfiguracaoDeConexao(); }

    void escreverTunel(const QString &chaveDoHost)
    {
        m_chaveDoHost = chaveDoHost;
        IniFile ini;
        const QString s = QStringLiteral("TUNEL");
        ini.setValue(s, QStringLiteral("USUARIO"), test::SshdStandIn::usuarioAtual());
        ini.setValue(s, QStringLiteral("SERVIDOR"), QStringLiteral("127.0.0.1"));
        ini.setValue(s, QStringLiteral("PORTA_SSH"), QString::number(sshd.porta()));
        ini.setValue(s, QStringLiteral("CHAVE_DO_HOST"), chaveDoHost);
        ini.setValue(s, QStringLiteral("PORTA_LOCAL"), QString::number(portaLocal));
        ini.setValue(s, QStringLiteral("PORTA_REMOTA"), pg.Port);
        // Beside a full test run the stand-in's key exchange can take longer
        // than a shop's link; a client that gives up still ends the wait.
        ini.setValue(s, QStringLiteral("ESPERA_DA_ABERTURA"), QStringLiteral("20000"));
        QDir().mkpath(home.path() + QStringLiteral("/ssh"));
        ini.save(TConfiguracaoDoTunel::ArquivoDeConfiguracao());
    }
    // The login's error, empty when it connected. The forward's port is
    // chosen before ssh binds it (ssh cannot bind port 0 and say which it
    // got), so another test may take it first: then the login is tried
    // again on another port. Our own client is gone after a failure, so
    // whatever still answers on the port is someone else's.
    QString loginFalha()
    {
        const int tentativas = 5;
        for (int i = 1;; ++i) {
            const QString falha = umLogin();
            if (falha.isEmpty() || i == tentativas || !alguemOuveNaPortaLocal())
                return falha;
            portaLocal = test::PortaLivre();
            escreverTunel(m_chaveDoHost);
        }
    }
    QString umLogin()
    {
        dm.AutorizarConexaoPorLogin();
        try {
            dm.Conexao();
        } catch (const Error &e) {
            dm.CancelarFluxoDeConexaoLogin();
            return e.message();
        }
        return {};
    }
    bool alguemOuveNaPortaLocal() const
    {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, quint16(portaLocal));
        // A guard only: a port nobody listens on refuses at once.
        return s.waitForConnected(30000);
    }
    QString logDeHoje()
    {
        QFile f(TLog::ArquivoDoDia(QDate::currentDate()));
        f.open(QIODevice::ReadOnly);
        return QString::fromLatin1(f.readAll());
    }

    test::ScopedHome home;
    test::SshdStandIn sshd;
    TVendrixDbConnectionInfo pg;
    int portaLocal = 0;
    QString m_chaveDoHost;
    test::StatusFalso status;
    TDM dm{TDM::Migracao::Nenhuma};
};

TEST_F(TunnelTest, TunnelComesUpAndCarriesThePostgreSQLConnection)
{
    dm.DefinirStatusProcessamento(&status);
    ASSERT_TRUE(dm.TunelConfigurado());
    ASSERT_EQ(loginFalha(), QString());
    Session &s = dm.Conexao();
    EXPECT_EQ(s.info().Server, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(s.info().Port, QString::number(portaLocal));
    EXPECT_TRUE(dm.TunelAtivo());
    EXPECT_TRUE(dm.VerificarTunelAtivo());
    // The server sees the connection arrive on its own port, from the tunnel.
    EXPECT_EQ(s.scalar(QStringLiteral("SELECT inet_server_port()")).toString(), pg.Port);
    EXPECT_TRUE(status.etapas.contains(QStringLiteral("Conexao Segura|Estabelecendo o tunel SSH com o servidor...")));

    dm.CancelarFluxoDeConexaoLogin();
    EXPECT_FALSE(dm.TunelAtivo());
    EXPECT_FALSE(dm.PortaDoTunelAcessivel());
}

TEST_F(TunnelTest, WrongHostKeyIsRefused)
{
    escreverTunel(sshd.outraChave());
    EXPECT_EQ(loginFalha(), QStringLiteral("Falha ao estabelecer a conexao segura com o servidor."));
    EXPECT_FALSE(dm.TunelAtivo());
    EXPECT_FALSE(dm.PortaDoTunelAcessivel());
    EXPECT_TRUE(logDeHoje().contains(QStringLiteral("Tunel SSH nao permaneceu ativo apos a abertura.")));
}

TEST_F(TunnelTest, ForeignListenerOnThePortIsRefusedAndLeftAlone)
{
    // The intruder takes a port the kernel gives it, and the tunnel is told
    // that one: no other test can hold it.
    QTcpServer intruso;
    ASSERT_TRUE(intruso.listen(QHostAddress::LocalHost, 0));
    portaLocal = intruso.serverPort();
    escreverTunel(sshd.chaveDoHost());
    EXPECT_EQ(umLogin(),
              QStringLiteral("Falha ao iniciar a conexao segura: a porta local %1 ja esta em uso por outro programa.")
                  .arg(portaLocal));
    EXPECT_FALSE(dm.TunelAtivo());
    EXPECT_TRUE(intruso.isListening());
}

TEST_F(TunnelTest, MissingKeyFileIsReportedWithItsPath)
{
    QFile::remove(TConfiguracaoDoTunel::ArquivoDaChave());
    EXPECT_EQ(loginFalha(), QStringLiteral("Falha ao iniciar a conexao segura: chave SSH nao encontrada."));
    EXPECT_TRUE(logDeHoje().contains(QStringLiteral("Chave SSH nao encontrada: ") + TConfiguracaoDoTunel::ArquivoDaChave()));
}

TEST_F(TunnelTest, RefusedClientKeyFailsAfterTheWait)
{
    // Another key than the one the server knows.
    QFile::remove(TConfiguracaoDoTunel::ArquivoDaChave());
    sshd.outraChave();
    escreverTunel(sshd.chaveDoHost());
    QFile::copy(QFileInfo(sshd.chavePrivadaDoCliente()).absolutePath() + QStringLiteral("/other_key"),
                TConfiguracaoDoTunel::ArquivoDaChave());
    QFile::setPermissions(TConfiguracaoDoTunel::ArquivoDaChave(), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(loginFalha(), QStringLiteral("Falha ao estabelecer a conexao segura com o servidor."));
}

class TunnelSelectionTest : public ::testing::Test
{
protected:
    void TearDown() override { EsquecerConfiguracaoDeConexao(); }
    test::ScopedHome home;
};

TEST_F(TunnelSelectionTest, OnlyPort15531SelectsTheTunnel)
{
    struct Caso
    {
        const char *servidor;
        bool tunel;
    } casos[] = {
        {"db.loja,15531", true},
        {"db.loja, 15531 ", true},
        {"db.loja,1433", false},
        {"db.loja", false},
        {"db.loja,155310", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.servidor);
        ConfiguracaoDeConexao cfg;
        cfg.Servidor = QString::fromLatin1(c.servidor);
        cfg.Banco = QStringLiteral("vendrix");
        cfg.Driver = QStringLiteral("PostgreSQL");
        GravarConfiguracaoDeConexao(cfg);
        TDM dm{TDM::Migracao::Nenhuma};
        EXPECT_EQ(dm.TunelConfigurado(), c.tunel);
        if (!c.tunel) {
            // No tunnel, no process: the server is used as written.
            EXPECT_TRUE(dm.ConectarFiredac());
            EXPECT_FALSE(dm.TunelAtivo());
            EXPECT_EQ(dm.ParametrosDaConexao().Server, QStringLiteral("db.loja"));
        }
    }
}

// The main connection logs in as the login the file names, the shop's own
// on a shared server; a file from before the key logs in as before.
TEST_F(TunnelSelectionTest, TheMainConnectionLogsInAsTheFilesLogin)
{
    struct Caso
    {
        const char *usuario;
        const char *esperado;
    } casos[] = {{"loja_centro", "loja_centro"}, {"", "webuser"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.usuario);
        QFile::remove(ArquivoZipDeConexao());
        EsquecerConfiguracaoDeConexao();
        ConfiguracaoDeConexao cfg;
        cfg.Servidor = QStringLiteral("db.loja");
        cfg.Banco = QStringLiteral("centro");
        cfg.Driver = QStringLiteral("PostgreSQL");
        cfg.Usuario = QString::fromLatin1(c.usuario);
        GravarConfiguracaoDeConexao(cfg);
        TDM dm{TDM::Migracao::Nenhuma};
        EXPECT_TRUE(dm.ConectarFiredac());
        EXPECT_EQ(dm.ParametrosDaConexao().UserName, QString::fromLatin1(c.esperado));
    }
}

TEST_F(TunnelSelectionTest, TheOpeningWaitIsASettingWithItsDefault)
{
    struct Caso
    {
        const char *valor;
        int espera;
    } casos[] = {
        {nullptr, 1500}, {"4000", 4000}, {" 250 ", 250}, {"0", 1500}, {"-5", 1500}, {"dois", 1500}, {"70000", 1500},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.valor ? c.valor : "(none)");
        IniFile ini;
        ini.setValue(QStringLiteral("TUNEL"), QStringLiteral("USUARIO"), QStringLiteral("loja"));
        if (c.valor)
            ini.setValue(QStringLiteral("TUNEL"), QStringLiteral("ESPERA_DA_ABERTURA"), QString::fromLatin1(c.valor));
        QDir().mkpath(home.path() + QStringLiteral("/ssh"));
        ini.save(TConfiguracaoDoTunel::ArquivoDeConfiguracao());
        EXPECT_EQ(TConfiguracaoDoTunel::Carregar().EsperaDaAbertura, c.espera);
    }
}

} // namespace

// The client is a stand-in that writes the arguments it was given: the
// destination always comes after "--", and an account or a server that
// starts with "-" (an option to ssh) is refused before anything runs.
TEST_F(TunnelSelectionTest, TheDestinationIsNeverReadAsAnOption)
{
    struct Caso
    {
        const char *nome;
        const char *usuario, *servidor;
        bool recusado;
    } casos[] = {
        {"an ordinary account", "loja", "tunel.example", false},
        {"an option in the account", "-oProxyCommand=touch x", "tunel.example", true},
        {"an option in the server", "loja", "-oProxyCommand=touch x", true},
        {"a dash inside the account is a name", "loja-centro", "tunel.example", false},
    };
    QDir().mkpath(home.path() + QStringLiteral("/ssh"));
    QFile chave(TConfiguracaoDoTunel::ArquivoDaChave());
    ASSERT_TRUE(chave.open(QIODevice::WriteOnly));
    chave.close();
    const QString argumentos = home.path() + QStringLiteral("/argumentos.txt");
    const QString cliente = home.path() + QStringLiteral("/ssh-falso.sh");
    {
        QFile f(cliente);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\nexit 1\n").arg(argumentos).toUtf8());
    }
    QFile::setPermissions(cliente, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QFile::remove(argumentos);
        TConfiguracaoDoTunel cfg;
        cfg.Usuario = QString::fromLatin1(c.usuario);
        cfg.Servidor = QString::fromLatin1(c.servidor);
        cfg.ChaveDoHost = QStringLiteral("ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAIFalsa");
        // The stand-in never forwards: a port that refuses for the test's
        // life, which no other test can take and make "in use".
        const test::PortaRecusada recusada;
        cfg.PortaLocal = recusada.porta();
        cfg.ExecutavelSsh = cliente;
        TTunelSsh tunel;
        try {
            tunel.Abrir(cfg);
            ADD_FAILURE() << "the stand-in never forwards";
        } catch (const Error &e) {
            if (c.recusado)
                EXPECT_EQ(e.message(), QStringLiteral("Falha ao iniciar a conexão segura: o usuário ou o servidor SSH "
                                                      "não pode começar com \"-\"."));
        }
        if (c.recusado) {
            EXPECT_FALSE(QFile::exists(argumentos)) << "ssh was not started";
            continue;
        }
        QFile f(argumentos);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "ssh was started";
        const QStringList a = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
        ASSERT_GE(a.size(), 2);
        EXPECT_EQ(a.at(a.size() - 2), QStringLiteral("--"));
        EXPECT_EQ(a.last(), cfg.Usuario + u'@' + cfg.Servidor);
    }
}
