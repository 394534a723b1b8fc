#include "core/shell/ConexaoAntecipada.h"

#include "core/db/ConnectionFile.h"
#include "core/db/ConnectionInfo.h"
#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/migration/SchemaVersion.h"
#include "core/util/VendrixHome.h"
#include "tests/support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace vx;
using namespace vx::shell;
using namespace Qt::StringLiterals;

namespace {

// The settings the data module gives its main connection when the home has
// no connection file.
TVendrixDbConnectionInfo doModulo(const QString &arquivo)
{
    TVendrixDbConnectionInfo info;
    info.Driver = tddSQLite;
    info.DriverID = u"SQLite"_s;
    info.Database = arquivo;
    return info;
}

class EarlyConnectionTest : public ::testing::Test
{
protected:
    void SetUp() override { EsquecerConfiguracaoDeConexao(); }
    void TearDown() override { EsquecerConfiguracaoDeConexao(); }

    QString banco() const { return VendrixHome::file(u"vendrix.db"_s); }
    // The database file's header says WAL mode (its write and read versions 2).
    bool emWal() const
    {
        QFile f(banco());
        return f.open(QIODevice::ReadOnly) && f.read(20).mid(18, 2) == QByteArray("\x02\x02", 2);
    }
    // The shop's database, made as the program makes it.
    void criarBanco()
    {
        Session s;
        ConfiguraFDConnection(doModulo(banco()), &s);
        AtualizarEstruturaDoBanco(s);
    }

    test::ScopedHome m_home;
};

// What a start finds in the home, and whether it opens the database ahead.
struct Caso
{
    const char *nome;
    bool banco;         // the shop's database is there
    bool arquivoVazio;  // an empty file stands where it would be
    const char *arquivoDeConexao; // a connection file in the home, relative
    bool abre;
};

TEST_F(EarlyConnectionTest, OpensAheadOnlyTheEmbeddedDatabaseAlreadyMade)
{
    const Caso casos[] = {
        {"nothing yet: the start makes the database", false, false, nullptr, false},
        {"an empty file where the database goes", false, true, nullptr, false},
        {"the database, no connection file", true, false, nullptr, true},
        {"a connection file in NFC", true, false, "NFC/Conexao_Local.ini", false},
        {"a packed connection file in the home", true, false, "conexao_local.zip", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        test::ScopedHome home;
        EsquecerConfiguracaoDeConexao();
        if (c.banco)
            criarBanco();
        if (c.arquivoVazio) {
            QFile f(banco());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        if (c.arquivoDeConexao) {
            const QString caminho = VendrixHome::file(QString::fromLatin1(c.arquivoDeConexao));
            QDir().mkpath(QFileInfo(caminho).absolutePath());
            QFile f(caminho);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("[CNX_BD]\nSERVIDOR=\nDATABASE=outro.db\nDRIVER=SQLite\n");
        }
        const qint64 antes = QFileInfo(banco()).exists() ? QFileInfo(banco()).size() : -1;
        std::unique_ptr<ConexaoAntecipada> antecipada = ConexaoAntecipada::Iniciar();
        EXPECT_EQ(antecipada != nullptr, c.abre);
        antecipada.reset();
        // Nothing is made or changed where it did not open, and the loaded
        // settings are left to the data module.
        if (!c.abre) {
            EXPECT_EQ(QFileInfo(banco()).exists() ? QFileInfo(banco()).size() : -1, antes);
        }
        EXPECT_FALSE(ConfiguracaoDeConexaoAtual().Carregada);
    }
}

TEST_F(EarlyConnectionTest, TheLoginsSessionTakesTheConnectionOverWithItsSettings)
{
    criarBanco();
    std::unique_ptr<ConexaoAntecipada> antecipada = ConexaoAntecipada::Iniciar();
    ASSERT_TRUE(antecipada);
    Session login;
    ConfiguraFDConnection(doModulo(banco()), &login);
    ASSERT_TRUE(antecipada->Entregar(login));
    ASSERT_TRUE(login.isOpen());
    // The connection as the session opens its own: the program's functions
    // and settings are on it, and it works on this thread.
    EXPECT_EQ(login.scalar(u"PRAGMA foreign_keys"_s).toInt(), 1);
    EXPECT_EQ(login.scalar(u"PRAGMA journal_mode"_s).toString(), u"wal");
    EXPECT_EQ(login.scalar(u"SELECT NumberOnly('12.345-6')"_s).toString(), u"123456");
    EXPECT_GE(login.scalar(u"SELECT COUNT(*) FROM T_CONFIG"_s).toInt(), 0);
    {
        Transaction tx(login);
        login.command(u"CREATE TABLE T_TESTE_ANTECIPADA (A INTEGER)"_s);
        login.command(u"INSERT INTO T_TESTE_ANTECIPADA VALUES (?)"_s, {7});
        tx.commit();
    }
    EXPECT_EQ(login.scalar(u"SELECT A FROM T_TESTE_ANTECIPADA"_s).toInt(), 7);
    // Given once.
    Session outra;
    ConfiguraFDConnection(doModulo(banco()), &outra);
    EXPECT_FALSE(antecipada->Entregar(outra));
    EXPECT_FALSE(outra.isOpen());
    login.close();
    EXPECT_FALSE(login.isOpen());
    login.open();
    EXPECT_EQ(login.scalar(u"SELECT A FROM T_TESTE_ANTECIPADA"_s).toInt(), 7);
}

// Made before the application object (as the program's entry makes it), the
// connection is opened only once it is let go: by AplicacaoCriada, or by the
// hand-over itself. One never let go ends its thread without touching the
// database: the program's opening puts a database kept with a rollback
// journal into WAL mode, which its file's header keeps.
TEST_F(EarlyConnectionTest, MadeBeforeTheApplicationItOpensOnlyOnceLetGo)
{
    const struct
    {
        const char *nome;
        bool aplicacaoCriada; // AplicacaoCriada is called
        bool entregar;        // the login asks for it
    } casos[] = {
        {"let go when the application exists, then handed over", true, true},
        {"handed over without being let go first", false, true},
        {"let go, never asked for", true, false},
        {"never let go nor asked for", false, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        test::ScopedHome home;
        EsquecerConfiguracaoDeConexao();
        criarBanco();
        {
            Session s;
            ConfiguraFDConnection(doModulo(banco()), &s);
            s.scalar(u"PRAGMA journal_mode = DELETE"_s);
        }
        ASSERT_FALSE(emWal()) << "the database was left in WAL mode";
        std::unique_ptr<ConexaoAntecipada> antecipada = ConexaoAntecipada::IniciarAntesDaAplicacao();
        ASSERT_TRUE(antecipada);
        if (c.aplicacaoCriada)
            antecipada->AplicacaoCriada();
        if (c.entregar) {
            Session login;
            ConfiguraFDConnection(doModulo(banco()), &login);
            ASSERT_TRUE(antecipada->Entregar(login));
            ASSERT_TRUE(login.isOpen());
            ASSERT_TRUE(antecipada->Conferencia());
            EXPECT_TRUE(antecipada->Conferencia()->nadaAFazer());
            EXPECT_GE(login.scalar(u"SELECT COUNT(*) FROM T_CONFIG"_s).toInt(), 1);
            login.close();
        }
        antecipada.reset();
        EXPECT_EQ(emWal(), c.aplicacaoCriada || c.entregar);
        EsquecerConfiguracaoDeConexao();
    }
}

TEST_F(EarlyConnectionTest, SettingsThatDifferKeepTheSessionToItsOwnConnection)
{
    criarBanco();
    const QString copia = VendrixHome::file(u"copia.db"_s);
    ASSERT_TRUE(QFile::copy(banco(), copia));
    std::unique_ptr<ConexaoAntecipada> antecipada = ConexaoAntecipada::Iniciar();
    ASSERT_TRUE(antecipada);
    Session login;
    ConfiguraFDConnection(doModulo(copia), &login);
    EXPECT_FALSE(antecipada->Entregar(login));
    EXPECT_FALSE(login.isOpen());
    login.open();
    EXPECT_EQ(login.database().databaseName(), copia);
    // A session that is open already keeps what it has.
    Session aberta;
    ConfiguraFDConnection(doModulo(banco()), &aberta);
    aberta.open();
    const QString nome = aberta.connectionName();
    std::unique_ptr<ConexaoAntecipada> outra = ConexaoAntecipada::Iniciar();
    ASSERT_TRUE(outra);
    EXPECT_FALSE(outra->Entregar(aberta));
    EXPECT_EQ(aberta.connectionName(), nome);
}

TEST_F(EarlyConnectionTest, AFailedOpeningLeavesTheLoginToOpenAndTell)
{
    // A file that is not a database: the thread's opening fails, the login's
    // own opening then says so to the user.
    {
        QFile f(banco());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    std::unique_ptr<ConexaoAntecipada> antecipada = ConexaoAntecipada::Iniciar();
    ASSERT_TRUE(antecipada);
    Session login;
    ConfiguraFDConnection(doModulo(banco()), &login);
    // Taken over or not, the login's first reading fails as on a connection
    // of its own, with the driver's word for it.
    if (!antecipada->Entregar(login))
        login.open();
    try {
        login.scalar(u"SELECT COUNT(*) FROM sqlite_master"_s);
        ADD_FAILURE() << "a file that is not a database was read";
    } catch (const Error &e) {
        EXPECT_TRUE(e.detail().contains(u"not a database"_s)) << e.detail().toStdString();
    }
}

// The login's check at connect on the connection opened ahead: the look
// taken on its thread spares the reads of an up-to-date shop, and whatever
// it found to do the check on the main thread still does.
TEST_F(EarlyConnectionTest, TheLoginsCheckOnTheConnectionOpenedAheadDoesWhatItAlwaysDid)
{
    const struct
    {
        const char *nome;
        const char *sql; // run on the shop's database before the start
        bool nadaAFazer;
    } casos[] = {
        {"up to date", nullptr, true},
        {"an index to mend", "DROP INDEX IX_T_CLI_DECLI", false},
        {"a version step to run", "UPDATE T_CONFIG SET VERSAO_DB = '1.0.0.0'", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        test::ScopedHome home;
        EsquecerConfiguracaoDeConexao();
        criarBanco();
        if (c.sql) {
            Session s;
            ConfiguraFDConnection(doModulo(banco()), &s);
            s.command(QString::fromLatin1(c.sql));
        }
        std::unique_ptr<ConexaoAntecipada> antecipada = ConexaoAntecipada::Iniciar();
        ASSERT_TRUE(antecipada);
        TDM dm;
        dm.DefinirConexaoAntecipada([&](Session &sessao) { return antecipada->Entregar(sessao); });
        dm.DefinirConferenciaAntecipada([&] { return antecipada->Conferencia(); });
        dm.AutorizarConexaoPorLogin();
        Session &conexao = dm.Conexao();
        ASSERT_TRUE(antecipada->Conferencia());
        EXPECT_EQ(antecipada->Conferencia()->nadaAFazer(), c.nadaAFazer);
        EXPECT_TRUE(dm.AvisosDaAtualizacao().isEmpty());
        EXPECT_EQ(conexao.scalar(u"SELECT VERSAO_DB FROM T_CONFIG"_s).toString(), SchemaVersion::VersaoDoExecutavel());
        EXPECT_EQ(conexao.scalar(u"SELECT COUNT(*) FROM sqlite_master WHERE lower(name) = 'ix_t_cli_decli'"_s).toInt(),
                  1);
        dm.Desconectar();
        EsquecerConfiguracaoDeConexao();
    }
}

} // namespace
