/*
 * Exercises the way from the connection file to an open session: loading and packing the file,
 * choosing engine, server and login, connecting, and reporting failures. The holder and the loaded
 * configuration are shared by the whole process, so the fixture drops both around each test and
 * gives it a home folder of its own. A typical test writes a file with writeIni, connects through
 * TSistemaControl and then looks at the session, the error caught or the daily log. Tests that
 * need a real PostgreSQL server skip themselves when none is set up.
 */
#include "core/db/Conexao.h"
#include "core/db/ConnectionFile.h"
#include "core/db/DailyLog.h"
#include "core/util/IniFile.h"
#include "core/util/VendrixHome.h"
#include "core/util/Zlib.h"
#include "tests/support/DbFixture.h"
#include "tests/support/PgAuthStandIn.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QScopeGuard>
#include <QSqlQueryModel>

using namespace vx;
using namespace Qt::StringLiterals;

namespace {

class ConexaoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A holder or configuration left by an earlier test would be used in place of the file
        // this test writes, so both go before anything else.
        TSistemaControl::Terminar();
        EsquecerConfiguracaoDeConexao();
    }
    void TearDown() override
    {
        // home is a member and is destroyed after TearDown, so the holder ends while the folder
        // with its database file still exists.
        TSistemaControl::Terminar();
        EsquecerConfiguracaoDeConexao();
        qunsetenv("VENDRIX_DB_PASSWORD");
    }
    // Writes the connection file in one of its two forms, compressed as .zip or plain as .ini, and
    // returns its path. The QFile closes when the function returns, so the content is on disk
    // before the caller loads it.
    QString writeIni(const QString &text, bool packed)
    {
        const QString folder = home.path() + QStringLiteral("/NFC");
        QDir().mkpath(folder);
        const QString name = folder + (packed ? QStringLiteral("/Conexao_Local.zip") : QStringLiteral("/Conexao_Local.ini"));
        QFile f(name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(packed ? Zlib::compress(text.toUtf8()) : text.toUtf8());
        return name;
    }
    // Gives an empty text when there is no log. A check that the password is absent would pass on
    // that, so the tests also look for text that must be there.
    QString todaysLog() const
    {
        QFile f(ArquivoDoLogDiario(QDate::currentDate()));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll());
    }
    test::ScopedHome home;
};

TEST_F(ConexaoTest, NoConnectionFileMeansTheEmbeddedDatabase)
{
    Session &s = TSistemaControl::GetInstance().Connect();
    EXPECT_TRUE(s.isOpen());
    EXPECT_TRUE(s.dialect().isSQLite());
    EXPECT_EQ(s.info().Database, home.path() + QStringLiteral("/vendrix.db"));
    EXPECT_TRUE(QFile::exists(home.path() + QStringLiteral("/vendrix.db")));
    // A new SQLite file starts without write-ahead logging, and SQLite leaves foreign keys off by
    // default for each connection, so these two values show that opening the session set them.
    EXPECT_EQ(s.scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
    EXPECT_EQ(s.scalar(QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
}

TEST_F(ConexaoTest, PackedFileIsReadAndStaysPacked)
{
    // DATABASE holds a bare file name, which is resolved against the home folder: loja.db becomes
    // home/loja.db.
    const QString zip = writeIni(QStringLiteral("[CNX_BD]\r\nDATABASE=loja.db\r\nDRIVER=SQLite\r\n"), true);
    Session &s = TSistemaControl::GetInstance().Connect();
    EXPECT_EQ(s.info().Database, home.path() + QStringLiteral("/loja.db"));
    EXPECT_TRUE(QFile::exists(zip));
    EXPECT_FALSE(QFile::exists(home.path() + QStringLiteral("/NFC/Conexao_Local.ini")));
}

TEST_F(ConexaoTest, PlainFileIsPackedAndRemoved)
{
    writeIni(QStringLiteral("[CNX_BD]\r\nSERVIDOR=db.loja,6543\r\nDATABASE=vendrix\r\nDRIVER=PostgreSQL\r\n"), false);
    // Loading has a side effect on disk: the plain file is replaced by a compressed one with the
    // same content.
    CarregarConfiguracaoDeConexao();
    const ConfiguracaoDeConexao &c = ConfiguracaoDeConexaoAtual();
    // Servidor keeps the text as the file has it, port included, while Porta receives the part
    // after the comma.
    EXPECT_EQ(c.Servidor, QStringLiteral("db.loja,6543"));
    EXPECT_EQ(c.Porta, QStringLiteral("6543"));
    EXPECT_EQ(c.Banco, QStringLiteral("vendrix"));
    EXPECT_FALSE(QFile::exists(home.path() + QStringLiteral("/NFC/Conexao_Local.ini")));
    QFile zip(home.path() + QStringLiteral("/NFC/Conexao_Local.zip"));
    ASSERT_TRUE(zip.open(QIODevice::ReadOnly));
    // Unpacks the new file and parses it again, so a damaged or incomplete copy is noticed even
    // though the configuration in memory is right.
    const IniFile back = IniFile::fromText(QString::fromUtf8(Zlib::decompress(zip.readAll())));
    EXPECT_EQ(back.value(QStringLiteral("CNX_BD"), QStringLiteral("SERVIDOR")), QStringLiteral("db.loja,6543"));
}

TEST_F(ConexaoTest, FileProblemsGiveTheirMessages)
{
    // The three cases are an empty file, a PostgreSQL file with no server, and a file with a
    // server but no database. The last two share one message.
    const struct
    {
        const char *text;
        const char16_t *message;
    } cases[] = {
        {"", u"Falha de conexao: arquivo ini vazio."},
        {"[CNX_BD]\r\nDRIVER=PostgreSQL\r\nDATABASE=vendrix\r\n", u"Falha de conexao: configuracoes invalidas no arquivo local."},
        {"[CNX_BD]\r\nSERVIDOR=host\r\n", u"Falha de conexao: configuracoes invalidas no arquivo local."},
    };
    for (const auto &c : cases) {
        EsquecerConfiguracaoDeConexao();
        // Loading may leave a packed copy behind. Removing it makes the plain file written next
        // the only one in the folder.
        QFile::remove(home.path() + QStringLiteral("/NFC/Conexao_Local.zip"));
        writeIni(QString::fromUtf8(c.text), false);
        try {
            CarregarConfiguracaoDeConexao();
            // ADD_FAILURE records the problem and lets the loop go on, where FAIL would leave the
            // test and skip the remaining cases.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), QString::fromUtf16(c.message));
        }
    }
}

TEST_F(ConexaoTest, UnreachableServerIsLoggedWithoutThePassword)
{
    qputenv("VENDRIX_DB_PASSWORD", "segredo-da-loja");
    // Port 1 on the loopback is closed: the connect is refused at once.
    writeIni(QStringLiteral("[CNX_BD]\r\nSERVIDOR=127.0.0.1,1\r\nDATABASE=vendrix\r\nDRIVER=PostgreSQL\r\n"), true);
    try {
        TSistemaControl::GetInstance().Connect();
        FAIL() << "connected to a closed port";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Não foi possível conectar ao banco de dados")))
            << e.message().toStdString();
    }
    const QString log = todaysLog();
    EXPECT_TRUE(log.contains(QStringLiteral("Procedimento: TConexao.Connect")));
    EXPECT_TRUE(log.contains(QStringLiteral("Detalhes    : Falha ao abrir conexao principal. Server=\"127.0.0.1\" "
                                            "Database=\"vendrix\" Port=\"1\" Driver=\"PG\" User=\"webuser\"")))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Erro        : vx::DbError")));
    EXPECT_FALSE(log.contains(QStringLiteral("segredo-da-loja")));
}

// A failure a shop can act on: in Portuguese, where it was tried and what
// to check, the driver's own words as the detail, all of it in the daily
// log, the password nowhere.
TEST_F(ConexaoTest, FailuresSayWhereTheyTriedAndWhatToCheck)
{
    const QString senha = QStringLiteral("senha-errada-da-loja");
    qputenv("VENDRIX_DB_PASSWORD", senha.toUtf8());
    // Must outlive the loop: its port goes into the case table, the second case connects to it,
    // and its counters are read at the end.
    test::PgAuthStandIn recusa;
    struct Case
    {
        const char *name;
        quint16 port;
        const char *starts;   // the message's first words
        const char *check;    // what it tells to check
        const char *code;     // the server's code of the refusal
        const char *driver;   // in the driver's words (the detail)
    };
    const Case cases[] = {
        // Port 1 on the loopback is closed: the connect is refused at once.
        {"closed port", 1, "Não foi possível conectar ao banco de dados \"vendrix\" no servidor 127.0.0.1, porta 1.",
         "Verifique se o servidor está ligado", "", "Connection refused"},
        {"password refused", recusa.port(), "O banco de dados \"vendrix\", no servidor 127.0.0.1, porta %1, recusou a "
         "senha do usuário \"webuser\".", "VENDRIX_DB_PASSWORD", "28P01", "password authentication failed"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The order matters little among these three, but all must come before Connect: a live
        // holder, a remembered configuration or the previous case's log would let this case pass
        // on old results.
        TSistemaControl::Terminar();
        EsquecerConfiguracaoDeConexao();
        QFile::remove(ArquivoDoLogDiario(QDate::currentDate()));
        writeIni(QStringLiteral("[CNX_BD]\r\nSERVIDOR=127.0.0.1,%1\r\nDATABASE=vendrix\r\nDRIVER=PostgreSQL\r\n").arg(c.port),
                 true);
        try {
            TSistemaControl::GetInstance().Connect();
            ADD_FAILURE() << "connected";
            // Without a failure there is no log entry to examine, so the checks after the catch
            // are skipped.
            continue;
        } catch (const DbError &e) {
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(c.starts).arg(c.port))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.check))) << e.message().toStdString();
            // A refused connection never reaches a server, so there is no code to report. 28P01 is
            // PostgreSQL's code for a wrong password.
            EXPECT_EQ(e.nativeCode(), QString::fromLatin1(c.code));
            EXPECT_TRUE(e.detail().contains(QString::fromLatin1(c.driver))) << e.detail().toStdString();
            // LOCATION is the line of PostgreSQL's verbose error output that points into the
            // server's source, which is of no use to a shop.
            EXPECT_FALSE(e.detail().contains(QStringLiteral("LOCATION"))) << e.detail().toStdString();
            EXPECT_FALSE(e.message().contains(QString::fromLatin1(c.driver))) << "the driver's words are the detail";
            for (const QString &t : {e.message(), e.detail()})
                EXPECT_FALSE(t.contains(senha));
        }
        const QString log = todaysLog();
        EXPECT_TRUE(log.contains(QStringLiteral("Procedimento: TConexao.Connect")));
        EXPECT_TRUE(log.contains(QStringLiteral("Server=\"127.0.0.1\" Database=\"vendrix\" Port=\"%1\"").arg(c.port)))
            << log.toStdString();
        EXPECT_TRUE(log.contains(QString::fromUtf8(c.starts).arg(c.port))) << log.toStdString();
        EXPECT_TRUE(log.contains(QString::fromLatin1(c.driver))) << log.toStdString();
        EXPECT_FALSE(log.contains(senha));
    }
    // The stand-in was asked as a server is: the application's login, its
    // database, a password given.
    EXPECT_EQ(recusa.startups(), 1);
    EXPECT_EQ(recusa.passwords(), 1);
    EXPECT_EQ(recusa.lastUser(), u"webuser");
    EXPECT_EQ(recusa.lastDatabase(), u"vendrix");
}

// Needs a real server, since the refusal comes from its list of databases. 3D000 is PostgreSQL's
// code for a database that does not exist, and the message must carry the name, server and port
// taken from the file.
TEST_F(ConexaoTest, ADatabaseTheServerDoesNotHaveIsNamed)
{
    const TVendrixDbConnectionInfo admin = test::postgresAdminInfo();
    if (admin.Server.isEmpty())
        GTEST_SKIP() << "no PostgreSQL test cluster";
    writeIni(QStringLiteral("[CNX_BD]\r\nSERVIDOR=%1,%2\r\nDATABASE=vx_nao_existe\r\nDRIVER=PostgreSQL\r\n")
                 .arg(admin.Server, admin.Port),
             true);
    try {
        TSistemaControl::GetInstance().Connect();
        FAIL() << "connected";
    } catch (const DbError &e) {
        EXPECT_EQ(e.nativeCode(), u"3D000");
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("O banco de dados \"vx_nao_existe\" não existe no servidor %1, "
                                                          "porta %2.").arg(admin.Server, admin.Port)))
            << e.message().toStdString();
    }
}

TEST_F(ConexaoTest, EngineNotCarriedIsRefusedBeforeAnyConnect)
{
    // The doubled backslash is C++ escaping; the file itself holds host\SQLEXPRESS,1433, the usual
    // form of a SQL Server instance with a port.
    writeIni(QStringLiteral("[CNX_BD]\r\nSERVIDOR=host\\SQLEXPRESS,1433\r\nDATABASE=vendrix\r\nDRIVER=MSSQL\r\n"), true);
    try {
        TSistemaControl::GetInstance().Connect();
        FAIL();
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("SQL Server não é suportado"))) << e.message().toStdString();
    }
    // The holder exists after the failed Connect, but its session must still be closed.
    EXPECT_FALSE(TSistemaControl::GetInstance().Conexao->GetConn().isOpen());
}

// The maker's central database "acessos": its address is a setting, a
// failure is logged as its own (no port in the details), and with no
// address the program never tries to reach it.
TEST_F(ConexaoTest, CentralDatabaseFailureIsLoggedAsItsOwn)
{
    // The fixture ends only the application's holder, so this guard looks after the central one.
    // Its destructor also runs when the test leaves early or an exception passes through, which
    // keeps the address out of later tests.
    struct Reset
    {
        Reset() { TControlerServidor::Terminar(); }
        ~Reset()
        {
            TControlerServidor::Terminar();
            qunsetenv("VENDRIX_CENTRAL_SERVER");
        }
    } reset;
    qputenv("VENDRIX_DB_PASSWORD", "segredo-central");
    // Set before the first GetInstance, so the holder is created with the address already in
    // place.
    qputenv("VENDRIX_CENTRAL_SERVER", "127.0.0.1,1");
    EXPECT_EQ(&TControlerServidor::GetInstance(), &TControlerServidor::GetInstance());
    EXPECT_FALSE(TControlerServidor::GetInstance().Conexao->GetConn().isOpen()) << "never connects by itself";
    EXPECT_THROW(TControlerServidor::GetInstance().Connect(), DbError);
    const QString log = todaysLog();
    EXPECT_TRUE(log.contains(QStringLiteral("Procedimento: TConectaServidor.Connect"))) << log.toStdString();
    // Between Database and Driver there is no Port, unlike in the application's own entry, and the
    // newline at the end shows that nothing follows the user.
    EXPECT_TRUE(log.contains(QStringLiteral("Detalhes    : Falha ao abrir conexao do servidor. Server=\"127.0.0.1\" "
                                            "Database=\"acessos\" Driver=\"PG\" User=\"webuser\"\n")))
        << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("segredo-central")));
    // Asked through Existe because GetInstance would create the very holder whose absence is being
    // checked.
    EXPECT_FALSE(TSistemaControl::Existe()) << "the application's own holder is not touched";

    // Ends the holder made under the old address, so the next GetInstance starts a new one with
    // the variable gone.
    TControlerServidor::Terminar();
    qunsetenv("VENDRIX_CENTRAL_SERVER");
    try {
        TControlerServidor::GetInstance().Connect();
        FAIL() << "connected without an address";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("O servidor central não está configurado."));
    }
}

TEST_F(ConexaoTest, HolderIsOneObjectForTheProcess)
{
    auto *first = &TSistemaControl::GetInstance();
    // New hands out the interface and GetInstance the class, so the pointer is converted first and
    // both addresses are compared as the same type.
    EXPECT_EQ(static_cast<iControllerUsistemaInterfaces *>(first), &TSistemaControl::New());
    EXPECT_EQ(first, &TSistemaControl::GetInstance());
    EXPECT_FALSE(first->Conexao->GetConn().isOpen()); // never connects by itself
}

TEST_F(ConexaoTest, QueryWrapperChainsOnTheSharedConnection)
{
    // With no connection file in the home folder, the shared connection is the embedded SQLite
    // database, and the table is created in it.
    auto factory = TModelconnections::New();
    iModelConnectionGenericQuery &q = factory->firedac();
    EXPECT_EQ(&q, &factory->firedac());
    // firedac() returns the same query object on each call, so the text of the previous statement
    // must be cleared before a new one is added.
    q.Clear();
    q.Sql() << QStringLiteral("CREATE TABLE T_A (ID INTEGER, NOME VARCHAR(10))");
    q.ExecSql();
    q.Clear();
    q.Sql() << QStringLiteral("INSERT INTO T_A (ID, NOME) VALUES (:ID, :NOME)");
    // Parameters are named without the colon they have in the SQL, and each call returns the
    // wrapper, so values and execution can be chained.
    q.Param(QStringLiteral("ID"), 7).Param(QStringLiteral("NOME"), QStringLiteral("sete")).ExecSql();
    q.Clear();
    // Neither piece has a blank where they meet, so the wrapper has to separate them; joined
    // directly they would read T_AWHERE.
    q.Sql() << QStringLiteral("SELECT NOME FROM T_A") << QStringLiteral("WHERE ID = :ID");
    q.Param(QStringLiteral("ID"), 7).Open();
    // The cursor starts before the first row, so next() must succeed before value(0) can be read.
    ASSERT_TRUE(q.DataSet().next());
    EXPECT_EQ(q.DataSet().value(0).toString(), QStringLiteral("sete"));
    QSqlQueryModel model;
    q.DataSource(model);
    // The model is filled after the cursor has already moved onto the row, and must still show the
    // whole result.
    EXPECT_EQ(model.rowCount(), 1);
}

TEST_F(ConexaoTest, ConnectsToPostgreSQLFromTheConnectionFile)
{
    const TVendrixDbConnectionInfo admin = test::postgresAdminInfo();
    if (admin.Server.isEmpty())
        GTEST_SKIP() << "no PostgreSQL test cluster";
    writeIni(QStringLiteral("[CNX_BD]\r\nSERVIDOR=%1,%2\r\nDATABASE=%3\r\nDRIVER=PostgreSQL\r\n")
                 .arg(admin.Server, admin.Port, admin.Database),
             true);
    Session &s = TSistemaControl::GetInstance().Connect();
    EXPECT_TRUE(s.dialect().isPostgreSQL());
    // The server is asked who is logged in, which proves the login used and not just the one
    // configured. The file names none, so webuser is expected.
    EXPECT_EQ(s.scalar(QStringLiteral("SELECT current_user")).toString(), QStringLiteral("webuser"));
}

// Each shop on a shared server logs in as the login its file names; a file
// written before the key existed (or with it blank) logs in as before.
TEST_F(ConexaoTest, LogsInAsTheLoginTheConnectionFileNames)
{
    const TVendrixDbConnectionInfo admin = test::postgresAdminInfo();
    if (admin.Server.isEmpty())
        GTEST_SKIP() << "no PostgreSQL test cluster";
    // Roles belong to the whole PostgreSQL cluster, not to one database, so the process id keeps
    // test runs at the same time from sharing a role.
    const QString propria = QStringLiteral("vx_loja_%1").arg(QCoreApplication::applicationPid());
    {
        // The block ends the administrator's session before the cases start. Dropping first clears
        // a role left by an interrupted run that had the same process id.
        Session s(admin);
        s.open();
        s.command(QStringLiteral("DROP ROLE IF EXISTS %1").arg(propria));
        s.command(QStringLiteral("CREATE ROLE %1 LOGIN").arg(propria));
    }
    // Runs however the test ends. The holder goes first, so the test's last session is finished
    // before its role is dropped.
    const auto fim = qScopeGuard([&] {
        TSistemaControl::Terminar();
        Session s(admin);
        s.open();
        s.command(QStringLiteral("DROP ROLE IF EXISTS %1").arg(propria));
    });
    struct Caso
    {
        const char *nome;
        // Added at the end of the [CNX_BD] section through %4. An empty text gives a file without
        // the key, which is a different case from the key with a blank value.
        QString linha;
        QString usuario;
    } casos[] = {
        {"the shop's own login", u"USUARIO="_s + propria + u"\r\n"_s, propria},
        {"a file from before the key", {}, u"webuser"_s},
        {"the key left blank", u"USUARIO= \r\n"_s, u"webuser"_s},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TSistemaControl::Terminar();
        EsquecerConfiguracaoDeConexao();
        // Passing the four texts in one arg call fills the markers in a single pass, so a percent
        // sign inside a value is not taken for a marker.
        writeIni(QStringLiteral("[CNX_BD]\r\nSERVIDOR=%1,%2\r\nDATABASE=%3\r\nDRIVER=PostgreSQL\r\n%4")
                     .arg(admin.Server, admin.Port, admin.Database, c.linha),
                 true);
        CarregarConfiguracaoDeConexao();
        // The login is checked twice: first as worked out from the loaded file, then as the server
        // reports it after connecting.
        EXPECT_EQ(UsuarioDaConfiguracao(ConfiguracaoDeConexaoAtual()), c.usuario);
        Session &s = TSistemaControl::GetInstance().Connect();
        EXPECT_EQ(s.scalar(QStringLiteral("SELECT current_user")).toString(), c.usuario);
    }
}

// Writing the file without a login (the server settings screen asks none)
// keeps the one the installation wrote.
TEST_F(ConexaoTest, RewritingTheFileKeepsItsLogin)
{
    ConfiguracaoDeConexao c;
    c.Servidor = QStringLiteral("db.loja");
    c.Banco = QStringLiteral("centro");
    c.Porta = QStringLiteral("5432");
    c.Driver = QStringLiteral("PostgreSQL");
    c.Usuario = QStringLiteral("loja_centro");
    GravarConfiguracaoDeConexao(c);
    // A blank login here stands for "not given", so the second write has to take loja_centro over
    // from the file already on disk.
    c.Usuario.clear();
    c.Servidor = QStringLiteral("db2.loja");
    GravarConfiguracaoDeConexao(c);
    CarregarConfiguracaoDeConexao();
    // The new server name proves that the second write reached the file; without this check, a
    // write that did nothing would also keep the login.
    EXPECT_EQ(ConfiguracaoDeConexaoAtual().Servidor, u"db2.loja"_s);
    EXPECT_EQ(UsuarioDaConfiguracao(ConfiguracaoDeConexaoAtual()), u"loja_centro"_s);
}

} // namespace
