/*
 * Checks how the database connection settings travel between a plain ini, its packed form and the
 * configuration held in memory. A test writes NFC/Conexao_Local.ini, then either loads it or saves
 * a server choice through GravarConfiguracoes, and compares the configuration in memory with the
 * text inflated from the packed file. Since that configuration outlives a single test, the fixture
 * forgets it before and after each one, and a test that wants to prove what is on disk forgets it
 * and loads again. The parameterized suites cover how the port and the short server name are
 * derived.
 */
#include "app/forms/ServidorDeBanco.h"
#include "core/db/ConnectionFile.h"
#include "core/util/Error.h"
#include "core/util/IniFile.h"
#include "core/util/VendrixHome.h"
#include "core/util/Zlib.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

using namespace vx;
using namespace vx::app;

namespace {

class ConnectionFileTest : public ::testing::Test
{
protected:
    // The fixture's members are built before SetUp runs, so m_home is already in place when the
    // NFC path is resolved. The folder has to be made here because QFile::open creates files but
    // no directories.
    void SetUp() override
    {
        EsquecerConfiguracaoDeConexao();
        QDir().mkpath(VendrixHome::file(QStringLiteral("NFC")));
    }
    void TearDown() override { EsquecerConfiguracaoDeConexao(); }

    // Replaces whatever the file held, and closes it on return, so the bytes are on disk before
    // the caller loads them. A failed open ends only this helper: the assertion returns from
    // escrever, and the test goes on.
    static void escrever(const QString &relativo, const QByteArray &bytes)
    {
        QFile f(VendrixHome::file(relativo));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Despite its extension the packed file is a bare zlib stream, not a zip archive with entries,
    // so it is inflated whole and parsed as ini text.
    static IniFile lerZip()
    {
        QFile f(ArquivoZipDeConexao());
        // A fatal ASSERT does not compile in a function that returns a value, hence EXPECT.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return IniFile::fromText(QString::fromLatin1(Zlib::decompress(f.readAll(), 1 << 20)));
    }

    test::ScopedHome m_home;
};

// The first field becomes part of the test's name, so it must be unique in the suite and hold
// letters and digits without blanks. The second goes into the SERVIDOR line; the last two are the
// expected results.
struct CasoDoServidor
{
    const char *nome;
    const char *servidor;
    const char *porta;
    const char *curto;
};

// WithParamInterface adds just the parameter access. TestWithParam would bring in a second
// ::testing::Test base beside the one from the fixture.
class ServerLineTest : public ConnectionFileTest, public ::testing::WithParamInterface<CasoDoServidor>
{
};

TEST_P(ServerLineTest, PortAndShortServerComeFromTheServerLine)
{
    const CasoDoServidor c = GetParam();
    escrever(QStringLiteral("NFC/Conexao_Local.ini"),
             QStringLiteral("[CNX_BD]\r\nSERVIDOR=%1\r\nDATABASE=loja\r\nDRIVER=PostgreSQL\r\n").arg(QString::fromLatin1(c.servidor)).toLatin1());
    CarregarConfiguracaoDeConexao();
    const ConfiguracaoDeConexao &s = ConfiguracaoDeConexaoAtual();
    EXPECT_EQ(s.Servidor, QString::fromLatin1(c.servidor));
    EXPECT_EQ(ServidorDeBanco::ConexaoPorta(), QString::fromLatin1(c.porta));
    EXPECT_EQ(ServidorDeBanco::ConexaoServidorCurto(), QString::fromLatin1(c.curto));
}

INSTANTIATE_TEST_SUITE_P(Casos, ServerLineTest,
                         ::testing::Values(CasoDoServidor{"InstanceWithoutPort", "SRV01\\SQLEXPRESS", "1433", "SRV01\\SQLEXPRE"},
                                           CasoDoServidor{"AddressWithPort", "192.168.0.10,1450", "1450", "192.168.0.10,1"}),
                         [](const auto &info) { return std::string(info.param.nome); });

TEST_F(ConnectionFileTest, APlainIniIsPackedOnFirstLoadAndRemoved)
{
    escrever(QStringLiteral("NFC/Conexao_Local.ini"), "[CNX_BD]\r\nSERVIDOR=db.loja,5432\r\nDATABASE=loja\r\nDRIVER=PostgreSQL\r\n");
    CarregarConfiguracaoDeConexao();
    EXPECT_TRUE(QFile::exists(ArquivoZipDeConexao()));
    // Once packed, the readable copy must be gone, so that one file holds the settings.
    EXPECT_FALSE(QFile::exists(ArquivoIniDeConexao()));
    EXPECT_EQ(lerZip().value(QStringLiteral("CNX_BD"), QStringLiteral("DATABASE")), u"loja");
}

// Choosing another server on the settings screen keeps the shop's own
// login, which the screen does not ask: in the file and for the connection
// that follows.
TEST_F(ConnectionFileTest, ChoosingAnotherServerKeepsTheShopsLogin)
{
    escrever(QStringLiteral("NFC/Conexao_Local.ini"),
             "[CNX_BD]\r\nSERVIDOR=db.loja,5432\r\nDATABASE=centro\r\nDRIVER=PostgreSQL\r\nUSUARIO=loja_centro\r\n");
    // Nothing is loaded beforehand, so the save itself has to pick up USUARIO from the file on
    // disk. The new server names no port and differs from db.loja, so it takes 5432 from the
    // driver.
    ServidorDeBanco::GravarConfiguracoes(QStringLiteral("db2.loja"), QStringLiteral("centro"), QStringLiteral("PostgreSQL"));
    EXPECT_EQ(lerZip().value(QStringLiteral("CNX_BD"), QStringLiteral("USUARIO")), u"loja_centro");
    EXPECT_EQ(UsuarioDaConfiguracao(ConfiguracaoDeConexaoAtual()), u"loja_centro");
    // Forgetting and loading again shows that the login and the port came from disk and not from
    // what the save left in memory.
    EsquecerConfiguracaoDeConexao();
    CarregarConfiguracaoDeConexao();
    EXPECT_EQ(ConfiguracaoDeConexaoAtual().Servidor, u"db2.loja,5432");
    EXPECT_EQ(UsuarioDaConfiguracao(ConfiguracaoDeConexaoAtual()), u"loja_centro");
}

// Zlib::decompress could agree with a mistake in its own compressing side; reading the file from
// Python tests the format itself. It needs python3 on the path.
TEST_F(ConnectionFileTest, ThePackedFileInflatesWithAnIndependentZlib)
{
    ServidorDeBanco::GravarConfiguracoes(QStringLiteral("srv"), QStringLiteral("LOJA"), QStringLiteral("MSSQL"));
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"), QStringLiteral("import zlib,sys;sys.stdout.write(zlib.decompress(open(sys.argv[1],'rb').read()).decode('latin-1'))"),
                  ArquivoZipDeConexao()});
    // waitForFinished also returns false when the process could not start. If Python fails to
    // inflate the file, its output is empty and the text checks below report it.
    ASSERT_TRUE(python.waitForFinished(60000))
        << python.program().toStdString() << " did not end: " << python.readAllStandardError().toStdString();
    const QString texto = QString::fromLatin1(python.readAllStandardOutput());
    EXPECT_TRUE(texto.contains(u"[CNX_BD]")) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"SERVIDOR=srv,1433\r\n")) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"DATABASE=LOJA\r\n"));
}

// A dot stands for the local machine and is spelled out when saved. The same call refreshes the
// configuration in memory, so no reload is needed before reading it.
TEST_F(ConnectionFileTest, ChoosingTheLocalServerWritesLocalhostAndTheDefaultPort)
{
    ServidorDeBanco::GravarConfiguracoes(QStringLiteral("."), QStringLiteral("LOJA"), QStringLiteral("MSSQL"));
    const IniFile ini = lerZip();
    EXPECT_EQ(ini.value(QStringLiteral("CNX_BD"), QStringLiteral("SERVIDOR")), u"Localhost,1433");
    EXPECT_EQ(ini.value(QStringLiteral("CNX_BD"), QStringLiteral("PORTA")), u"1433");
    EXPECT_EQ(ConfiguracaoDeConexaoAtual().Servidor, u"Localhost,1433");
    EXPECT_TRUE(ConfiguracaoDeConexaoAtual().Carregada);
}

TEST_F(ConnectionFileTest, APostgreSqlServerWithoutAPortGetsPostgreSqlsPort)
{
    ServidorDeBanco::GravarConfiguracoes(QStringLiteral("srv-loja"), QStringLiteral("LOJA"), QStringLiteral("PostgreSQL"));
    const IniFile ini = lerZip();
    EXPECT_EQ(ini.value(QStringLiteral("CNX_BD"), QStringLiteral("SERVIDOR")), u"srv-loja,5432");
    EXPECT_EQ(ini.value(QStringLiteral("CNX_BD"), QStringLiteral("PORTA")), u"5432");
    EXPECT_EQ(ini.value(QStringLiteral("CNX_BD"), QStringLiteral("DRIVER")), u"PostgreSQL");
}

TEST_F(ConnectionFileTest, TheMakersServerGoesThroughTheTunnelWhateverTheCase)
{
    // The variable belongs to the whole process, so it is set just around the save and later tests
    // do not see it. The host matches without regard to case, and the port in the variable does
    // not prevent the match.
    qputenv("VENDRIX_CENTRAL_SERVER", "db.fabricante.com.br,5432");
    ServidorDeBanco::GravarConfiguracoes(QStringLiteral("DB.Fabricante.COM.BR"), QStringLiteral("LOJA"), QStringLiteral("PostgreSQL"));
    qunsetenv("VENDRIX_CENTRAL_SERVER");
    const IniFile ini = lerZip();
    EXPECT_EQ(ini.value(QStringLiteral("CNX_BD"), QStringLiteral("SERVIDOR")), u"127.0.0.1,15531");
    EXPECT_EQ(ini.value(QStringLiteral("CNX_BD"), QStringLiteral("PORTA")), u"15531");
}

struct CasoDaPortaMantida
{
    const char *nome;
    const char *escolhido;  // the server column of the chosen list line
    const char *servidor;   // SERVIDOR written
    const char *porta;      // PORTA written
};

// Starts from a file whose server has no port in SERVIDOR and 5433 in PORTA, then saves the choice
// given by the case.
class KeptPortTest : public ConnectionFileTest, public ::testing::WithParamInterface<CasoDaPortaMantida>
{
};

TEST_P(KeptPortTest, AServerListedWithoutAPortKeepsThePortOfTheFile)
{
    // The installer writes the server and its port apart.
    escrever(QStringLiteral("NFC/Conexao_Local.ini"),
             "[CNX_BD]\r\nSERVIDOR=srv-loja\r\nDATABASE=loja\r\nDRIVER=PostgreSQL\r\nPORTA=5433\r\n");
    ServidorDeBanco::GravarConfiguracoes(QString::fromLatin1(GetParam().escolhido), QStringLiteral("LOJA"),
                                         QStringLiteral("PostgreSQL"));
    const IniFile ini = lerZip();
    EXPECT_EQ(ini.value(QStringLiteral("CNX_BD"), QStringLiteral("SERVIDOR")), QString::fromLatin1(GetParam().servidor));
    EXPECT_EQ(ini.value(QStringLiteral("CNX_BD"), QStringLiteral("PORTA")), QString::fromLatin1(GetParam().porta));
    EXPECT_EQ(ServidorDeBanco::ConexaoPorta(), QString::fromLatin1(GetParam().porta));
}

// A port in the choice comes first, then the file's port if the host is the same ignoring case,
// then the driver's default. So SRV-LOJA keeps 5433 and is written as chosen, while outro gets
// 5432.
INSTANTIATE_TEST_SUITE_P(
    Casos, KeptPortTest,
    ::testing::Values(CasoDaPortaMantida{"SameServer", "srv-loja", "srv-loja,5433", "5433"},
                      CasoDaPortaMantida{"SameServerAnyCase", "SRV-LOJA", "SRV-LOJA,5433", "5433"},
                      CasoDaPortaMantida{"AnotherServerTakesTheEnginesPort", "outro", "outro,5432", "5432"},
                      CasoDaPortaMantida{"APortInTheListWins", "srv-loja,6000", "srv-loja,6000", "6000"}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST_F(ConnectionFileTest, WritingKeepsOtherKeysOfTheFile)
{
    escrever(QStringLiteral("NFC/Conexao_Local.ini"), "[CNX_BD]\r\nSERVIDOR=a,1\r\nDATABASE=b\r\nEXTRA=fica\r\n[OUTRA]\r\nX=1\r\n");
    CompactarArquivoDeConexao();
    // With the ini out of the way, EXTRA and the OUTRA section can reach the result only through
    // the packed file. The return value is ignored, so it does not matter whether packing already
    // removed the ini.
    QFile::remove(ArquivoIniDeConexao());
    ServidorDeBanco::GravarConfiguracoes(QStringLiteral("novo,9"), QStringLiteral("C"), QStringLiteral("PostgreSQL"));
    const IniFile ini = lerZip();
    EXPECT_EQ(ini.value(QStringLiteral("CNX_BD"), QStringLiteral("EXTRA")), u"fica");
    EXPECT_EQ(ini.value(QStringLiteral("OUTRA"), QStringLiteral("X")), u"1");
    EXPECT_EQ(ini.value(QStringLiteral("CNX_BD"), QStringLiteral("SERVIDOR")), u"novo,9");
    EXPECT_FALSE(QFile::exists(ArquivoIniDeConexao()));
}

TEST_F(ConnectionFileTest, FailuresCarryTheirMessages)
{
    escrever(QStringLiteral("NFC/Conexao_Local.ini"), "[CNX_BD]\r\nSERVIDOR=\r\nDATABASE=loja\r\nDRIVER=PostgreSQL\r\n");
    try {
        CarregarConfiguracaoDeConexao();
        // FAIL returns from the test when the load did not throw, so it does not end up in the
        // catch below.
        FAIL();
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"Falha de conexao: configuracoes invalidas no arquivo local.");
    }
    EsquecerConfiguracaoDeConexao();
    // A packed file left by the first case could be read in place of the empty ini, so both the
    // memory and the file are cleared between cases.
    QFile::remove(ArquivoZipDeConexao());
    escrever(QStringLiteral("NFC/Conexao_Local.ini"), "");
    try {
        CarregarConfiguracaoDeConexao();
        FAIL();
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"Falha de conexao: arquivo ini vazio.");
    }
    EsquecerConfiguracaoDeConexao();
    QFile::remove(ArquivoIniDeConexao());
    escrever(QStringLiteral("NFC/Conexao_Local.zip"), "isto nao e zlib");
    EXPECT_THROW(CarregarConfiguracaoDeConexao(), Error);
}

TEST_F(ConnectionFileTest, NoFileAtAllMeansTheEmbeddedDatabase)
{
    // Having no settings is not an error: the load succeeds and points at vendrix.db in the home
    // folder.
    CarregarConfiguracaoDeConexao();
    EXPECT_EQ(ConfiguracaoDeConexaoAtual().Driver, u"SQLite");
    EXPECT_EQ(ConfiguracaoDeConexaoAtual().Banco, VendrixHome::file(QStringLiteral("vendrix.db")));
}

TEST_F(ConnectionFileTest, ServerListColumns)
{
    // Fields sit at fixed offsets 0, 30, 60 and 90. The first three come back trimmed and in
    // capitals, while the logo keeps its case because it is a file name.
    const QString linha = QStringLiteral("%1%2%3%4\r\n")
                              .arg(QStringLiteral("  Loja Centro").leftJustified(30), QStringLiteral("srv01,5432").leftJustified(30),
                                   QStringLiteral("loja").leftJustified(30), QStringLiteral("logo.jpg"));
    escrever(QStringLiteral("servidor.txt"), (linha + QStringLiteral("\r\n")).toLatin1());
    const auto lista = ServidorDeBanco::LerListaDeServidores(ServidorDeBanco::ArquivoDaLista());
    // The text ends with an extra blank line, which must not become a second server. Being fatal,
    // this check also guards the indexing below.
    ASSERT_EQ(lista.size(), 1);
    EXPECT_EQ(lista[0].nome, u"LOJA CENTRO");
    EXPECT_EQ(lista[0].endereco, u"SRV01,5432");
    EXPECT_EQ(lista[0].banco, u"LOJA");
    EXPECT_EQ(lista[0].logo, u"logo.jpg");
}

} // namespace
