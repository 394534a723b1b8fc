/*
 * Checks that the packed connection file is an ordinary zlib stream by crossing it with Python's
 * zlib in both directions. The test writes a settings file, packs it through TDM and lets Python
 * unpack it; then Python packs other settings, which both the loader and TDM's unpacking must
 * read. The steps share the two files under the fixture's home and the loaded configuration, so
 * their order matters.
 */
#include "core/db/ConnectionFile.h"
#include "core/dm/TDM.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

using namespace vx;

namespace {

// Python's zlib stands for the original program: what it packs we read, and
// what we pack it reads back as the same bytes.
QByteArray python(const QString &script, const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral("python3"), QStringList{QStringLiteral("-c"), script} + args);
    // A failed start, a timeout or a non-zero exit gives a text beginning with "python failed"
    // instead of throwing.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return "python failed: " + p.readAllStandardError();
    return p.readAllStandardOutput();
}

class PackingToolsTest : public ::testing::Test
{
protected:
    // The loaded configuration is global, so it is dropped here, before home is destroyed.
    void TearDown() override { EsquecerConfiguracaoDeConexao(); }
    test::ScopedHome home;
};

TEST_F(PackingToolsTest, IndependentZlibReadsOursAndWeReadItsFile)
{
    const QByteArray ini("[CNX_BD]\r\nSERVIDOR=10.0.0.5,5432\r\nDATABASE=loja\r\nDRIVER=PostgreSQL\r\nPORTA=5432\r\n");
    QDir().mkpath(QFileInfo(ArquivoIniDeConexao()).absolutePath());
    {
        // The inner block closes the file, which flushes its bytes before compactar reads them.
        QFile f(ArquivoIniDeConexao());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ini);
    }
    TDM dm{TDM::Migracao::Nenhuma};
    dm.compactar();
    const QByteArray theirs = python(QStringLiteral("import sys,zlib;sys.stdout.buffer.write(zlib.decompress(open(sys.argv[1],'rb').read()))"),
                                     {ArquivoZipDeConexao()});
    EXPECT_EQ(theirs, ini);
    test::writeArtifact(QStringLiteral("dm"), QStringLiteral("Conexao_Local.zip"), [] {
        QFile f(ArquivoZipDeConexao());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }());

    // A file packed by the other side, read by the settings loader.
    QFile::remove(ArquivoIniDeConexao());
    const QByteArray other("[CNX_BD]\r\nSERVIDOR=db.matriz,5433\r\nDATABASE=matriz\r\nDRIVER=PostgreSQL\r\n");
    python(QStringLiteral("import sys,zlib;open(sys.argv[1],'wb').write(zlib.compress(sys.argv[2].encode(),9))"),
           {ArquivoZipDeConexao(), QString::fromLatin1(other)});
    // Forces a fresh read; with the plain file removed, the settings must come from the packed
    // one.
    EsquecerConfiguracaoDeConexao();
    CarregarConfiguracaoDeConexao();
    EXPECT_EQ(ConfiguracaoDeConexaoAtual().Servidor, QStringLiteral("db.matriz,5433"));
    EXPECT_EQ(ConfiguracaoDeConexaoAtual().Banco, QStringLiteral("matriz"));
    // These settings have no PORTA line: 5433 comes from the server text, after the comma.
    EXPECT_EQ(ConfiguracaoDeConexaoAtual().Porta, QStringLiteral("5433"));
    dm.descompactar();
    QFile f(ArquivoIniDeConexao());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), other);
}

} // namespace
