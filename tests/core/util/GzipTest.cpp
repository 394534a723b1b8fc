// The gzip member the national NFS-e interface takes, checked by Python's
// own gzip module: the fixed header, the data back, and the other way round.
#include "core/util/Error.h"
#include "core/util/Zlib.h"

#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace vx;
using namespace Qt::StringLiterals;

namespace {

// Builds a document with 200 nearly identical items, so the compressor gets long repetitive input
// as well as the tiny cases. The accented letters are spelled as UTF-8 bytes, independent of the
// source file's encoding.
QByteArray dps()
{
    QByteArray d = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><DPS xmlns=\"http://www.sped.fazenda.gov.br/nfse\">";
    for (int i = 0; i < 200; ++i)
        d += "<item n=\"" + QByteArray::number(i) + "\">Servi\xc3\xa7o de manuten\xc3\xa7\xc3\xa3o</item>";
    return d + "</DPS>";
}

} // namespace

TEST(Gzip, TheMemberHasTheFixedHeaderAndPythonReadsItBack)
{
    struct Caso
    {
        const char *nome;
        QByteArray dados;
    } casos[] = {{"vazio", {}}, {"um byte", "x"}, {"DPS", dps()}};
    QTemporaryDir pasta;
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        const QByteArray g = Zlib::gzip(k.dados);
        // A gzip member has a 10-byte header and an 8-byte trailer, so even empty data cannot give
        // less than 18 bytes.
        ASSERT_GE(g.size(), 18);
        // The gzip signature, the deflate method and no flags. Without flags no optional fields
        // follow, and the compressed data starts at byte 10.
        EXPECT_EQ(g.left(4), QByteArray::fromHex("1f8b0800"));
        EXPECT_EQ(g.mid(4, 4), QByteArray(4, '\0')); // modification time 0
        EXPECT_EQ(quint8(g.at(9)), 0xFF);            // system unknown
        EXPECT_EQ(Zlib::gzip(k.dados), g);           // the same data, the same bytes
        EXPECT_EQ(Zlib::gunzip(g), k.dados);

        // Spaces become hyphens, so "um byte" is stored as um-byte.gz.
        const QString arquivo = pasta.filePath(QString::fromLatin1(k.nome).replace(u' ', u'-') + u".gz"_s);
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(g);
        // Closing flushes the buffered bytes; Python opens the file by name and could otherwise
        // see it incomplete.
        f.close();
        test::writeArtifact(u"util"_s, QFileInfo(arquivo).fileName(), g);
        // The script prints the digest of the unpacked data, the modification time and the system
        // byte. It reads the data before asking for mtime, which GzipFile fills in only once the
        // header has been read.
        const QString saida = test::programOutput(
            u"python3"_s, {u"-c"_s,
                           u"import gzip,hashlib,io,sys\n"
                           u"d=open(sys.argv[1],'rb').read()\n"
                           u"f=gzip.GzipFile(fileobj=io.BytesIO(d))\n"
                           u"x=f.read()\n"
                           u"print(hashlib.sha256(x).hexdigest(), f.mtime, d[9])"_s,
                           arquivo});
        // Matches the script's print: digest, time 0, and 255 for the 0xFF system byte.
        const QString esperado = QString::fromLatin1(QCryptographicHash::hash(k.dados, QCryptographicHash::Sha256).toHex())
                                 + u" 0 255"_s;
        EXPECT_EQ(saida.trimmed(), esperado);
    }
}

TEST(Gzip, APythonMemberReadsAndADamagedOneIsRefused)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(u"python.gz"_s);
    // The doubled backslash passes a Python escape for the accented letter, so the command line
    // stays plain ASCII.
    test::programOutput(u"python3"_s, {u"-c"_s,
                                       u"import gzip,sys\n"
                                       u"open(sys.argv[1],'wb').write(gzip.compress('Nota de servi\\u00e7o'.encode()*50))"_s,
                                       arquivo});
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray g = f.readAll();
    ASSERT_FALSE(g.isEmpty());
    EXPECT_EQ(Zlib::gunzip(g), QByteArray("Nota de servi\xc3\xa7o").repeated(50));

    // Cutting the member in half loses at least the trailer with its checksum and length.
    QByteArray cortado = g.left(g.size() / 2);
    EXPECT_THROW(Zlib::gunzip(cortado), vx::Error);
    QByteArray trocado = g;
    // Byte 12 lies beyond the 10-byte header, so the change hits the content and not a header
    // field. Writing to the copy leaves g intact.
    trocado[12] = char(trocado[12] ^ 0x55);
    EXPECT_THROW(Zlib::gunzip(trocado), vx::Error);
    // The member itself is valid; it is refused because its 4096 unpacked bytes exceed the limit
    // of 100.
    EXPECT_THROW(Zlib::gunzip(Zlib::gzip(QByteArray(4096, 'a')), 100), vx::Error); // over the bound
}
