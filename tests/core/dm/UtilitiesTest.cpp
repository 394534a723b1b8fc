/*
 * Checks the helpers of TDM that stand apart from selling: strings kept in streams, the packed
 * connection file, folder archives, a port probe, a new instalment row and a colour table. Two
 * small functions read and write whole files so that the tests can compare bytes. The packing
 * tests share one home and one TDM through their fixture, and there the file left by one step is
 * the input of the next. The other tests call TDM's static members with values they build on the
 * spot.
 */
#include "core/db/ConnectionFile.h"
#include "core/dm/TDM.h"
#include "core/util/Error.h"
#include "core/util/ZipArchive.h"
#include "core/util/Zlib.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>

using namespace vx;

namespace {

// A file that cannot be opened reads as empty, so comparing with non-empty bytes also proves that
// the file is there.
QByteArray lerArquivo(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void gravarArquivo(const QString &name, const QByteArray &bytes)
{
    // QFile does not create directories, so the parent path is made first. The ASSERT below leaves
    // this helper and not the calling test.
    QDir().mkpath(QFileInfo(name).absolutePath());
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

TEST(StreamStringTest, ThreeCharactersAreTenBytes)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    TDM::WriteStringToStream(buffer, QStringLiteral("Ação"));
    TDM::WriteStringToStream(buffer, QStringLiteral("abc"));
    const QByteArray bytes = buffer.data();
    // "Ação" takes 4 bytes of count and 4 x 2 bytes of UTF-16, so the second string starts at byte
    // 12. The explicit length 10 is needed because the bytes hold zeros.
    EXPECT_EQ(bytes.mid(12), QByteArray("\x03\x00\x00\x00" "a\x00" "b\x00" "c\x00", 10));
    buffer.seek(0);
    EXPECT_EQ(TDM::ReadStringFromStream(buffer), QStringLiteral("Ação"));
    EXPECT_EQ(TDM::ReadStringFromStream(buffer), QStringLiteral("abc"));
    EXPECT_THROW(TDM::ReadStringFromStream(buffer), Error);
}

TEST(StreamStringTest, DamagedCountsAreRefused)
{
    // In turn: a count of 2147483647 before one character, a count with all bits set and nothing
    // after it, two characters announced and one present, and a count cut off after two bytes.
    for (const QByteArray &bad : {QByteArray("\xff\xff\xff\x7f" "a\x00", 6), QByteArray("\xff\xff\xff\xff", 4),
                                  QByteArray("\x02\x00\x00\x00" "a\x00", 6), QByteArray("\x01\x00", 2)}) {
        QBuffer buffer;
        buffer.setData(bad);
        buffer.open(QIODevice::ReadOnly);
        EXPECT_THROW(TDM::ReadStringFromStream(buffer), Error) << bad.toHex().constData();
    }
}

class PackingTest : public ::testing::Test
{
protected:
    void TearDown() override { EsquecerConfiguracaoDeConexao(); }
    test::ScopedHome home;
    // Declared after home, so it is built once the home is in place and destroyed before it.
    TDM dm{TDM::Migracao::Nenhuma};
};

TEST_F(PackingTest, PackThenUnpackGivesTheFileBackByteForByte)
{
    const QByteArray ini("[CNX_BD]\r\nSERVIDOR=servidor\\loja,5432\r\nDATABASE=vendrix\r\nDRIVER=PostgreSQL\r\nPORTA=5432\r\n");
    gravarArquivo(ArquivoIniDeConexao(), ini);
    dm.compactar();
    const QByteArray packed = lerArquivo(ArquivoZipDeConexao());
    // zlib header of the maximum level.
    EXPECT_EQ(packed.left(2), QByteArray("\x78\xda"));
    EXPECT_TRUE(QFile::exists(ArquivoIniDeConexao()));
    // The original is removed so that the bytes read back can come from the packed file alone.
    QFile::remove(ArquivoIniDeConexao());
    dm.descompactar();
    EXPECT_EQ(lerArquivo(ArquivoIniDeConexao()), ini);
    EXPECT_FALSE(QFile::exists(ArquivoIniDeConexao() + QStringLiteral(".tmp")));
}

TEST_F(PackingTest, EachFailureHasItsMessageAndKeepsTheOldFile)
{
    struct Caso
    {
        const char *nome;
        QByteArray packed;
        const char16_t *mensagem;
    } casos[] = {
        {"no DATABASE", Zlib::compress("[CNX_BD]\r\nSERVIDOR=x\r\n"), u"O arquivo Conexao_Local.ini foi gerado invalido."},
        {"blank SERVIDOR", Zlib::compress("[CNX_BD]\r\nSERVIDOR=  \r\nDATABASE=v\r\n"),
         u"O arquivo Conexao_Local.ini foi gerado invalido."},
        {"empty stream", Zlib::compress(""), u"O arquivo Conexao_Local.ini foi gerado vazio."},
    };
    // A valid file with other values: if a refused unpacking had touched it, the comparison after
    // each case would show it.
    const QByteArray antigo("[CNX_BD]\r\nSERVIDOR=antigo\r\nDATABASE=antigo\r\n");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        gravarArquivo(ArquivoIniDeConexao(), antigo);
        gravarArquivo(ArquivoZipDeConexao(), c.packed);
        try {
            dm.descompactar();
            ADD_FAILURE() << "no error";
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), QString::fromUtf16(c.mensagem));
        }
        EXPECT_EQ(lerArquivo(ArquivoIniDeConexao()), antigo);
    }

    QFile::remove(ArquivoZipDeConexao());
    QFile::remove(ArquivoIniDeConexao());
    dm.descompactar();  // nothing packed: nothing to do
    EXPECT_FALSE(QFile::exists(ArquivoIniDeConexao()));

    gravarArquivo(ArquivoIniDeConexao(), {});
    try {
        dm.compactar();
        ADD_FAILURE() << "no error";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Arquivo de conexao vazio: ") + ArquivoIniDeConexao());
    }
}

TEST(FolderArchiveTest, FolderRoundTripAndZipSlipRefused)
{
    QTemporaryDir dir;
    const QString src = dir.filePath(QStringLiteral("src"));
    QDir().mkpath(src + QStringLiteral("/NFC/enviados"));
    gravarArquivo(src + QStringLiteral("/a.txt"), "um");
    gravarArquivo(src + QStringLiteral("/NFC/enviados/b.xml"), "<b/>");
    const QString zip = dir.filePath(QStringLiteral("pasta.zip"));
    TDM::CompactarPasta(src, zip);
    const QString dst = dir.filePath(QStringLiteral("novo/destino"));
    TDM::DescompactarPasta(zip, dst);
    EXPECT_EQ(lerArquivo(dst + QStringLiteral("/a.txt")), QByteArray("um"));
    EXPECT_EQ(lerArquivo(dst + QStringLiteral("/NFC/enviados/b.xml")), QByteArray("<b/>"));

    const QString evil = dir.filePath(QStringLiteral("evil.zip"));
    // Joined to the target folder "alvo", this name would land beside it, at the very path checked
    // below.
    ZipArchive::write(evil, {ZipArchive::Entry(QStringLiteral("../fora.txt"), "x")});
    EXPECT_THROW(TDM::DescompactarPasta(evil, dir.filePath(QStringLiteral("alvo"))), Error);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("fora.txt"))));
}

TEST(PingHostTest, OpenAndClosedPorts)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    // Limits where the answer is expected only guard a hang; a closed port refuses at once.
    EXPECT_TRUE(TDM::PingHost(QStringLiteral("127.0.0.1"), 30000, server.serverPort(), 30000));
    // Not the port just closed: another test may listen on it by now.
    const test::PortaRecusada closed;
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(TDM::PingHost(QStringLiteral("127.0.0.1"), 600, closed.porta(), 600));
    EXPECT_LT(t.elapsed(), 5000);
    EXPECT_FALSE(TDM::PingHost(QString(), 600, 80, 600));
    // 70000 is above the largest port, 65535; cut to 16 bits it would become 4464, a different
    // port that could answer.
    EXPECT_FALSE(TDM::PingHost(QStringLiteral("127.0.0.1"), 600, 70000, 600));
}

TEST(PaymentMethodTest, NewInstalmentRowTakesItsMethod)
{
    TT_FPGTO metodo;
    metodo.SetCDFPG(12);
    TT_FPGTO2 parcela;
    TDM::t_fpgto2AfterInsert(parcela, metodo);
    EXPECT_EQ(parcela.CDFPGTO(), 12);
}

TEST(PaletteTest, ListedEntriesThenBlack)
{
    const auto &c = TDM::cores();
    EXPECT_EQ(c[0], QColor(Qt::black));
    EXPECT_EQ(c[1], QColor(Qt::black));
    // rgb() carries the alpha byte on top, so it is masked off before comparing the colour.
    EXPECT_EQ(c[2].rgb() & 0xFFFFFF, 0x800000u);
    EXPECT_EQ(c[23].rgb() & 0xFFFFFF, 0xA0A0A4u);
    EXPECT_EQ(c[24], QColor(Qt::black));
    EXPECT_EQ(c[49], QColor(Qt::black));
}

} // namespace
