/*
 * Exercises the file side of the utilities on real files: version comparison, folders and copies,
 * opening with the desktop, zip extraction, the cfl.sys settings file, the machine's identity and
 * the naming of files from outside text. Tests that write files work in a temporary folder or a
 * scoped home, and compare whole contents or whole folder listings through readAll and filesBelow,
 * so that anything extra, missing or half-written shows. Failure cases check what is left on disk
 * as well as the error raised.
 */
#include "core/util/CflSys.h"
#include "core/util/Error.h"
#include "core/util/Files.h"
#include "core/util/SystemInfo.h"
#include "core/util/ZipArchive.h"

#include "tests/support/TestEnv.h"
#include "tests/core/util/QtPrinters.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

using namespace vx;

namespace {

struct VersionCase
{
    const char *a;
    const char *b;
    bool lower;
    friend void PrintTo(const VersionCase &c, std::ostream *os) { *os << c.a << " < " << c.b; }
};

class Versions : public ::testing::TestWithParam<VersionCase> {};

TEST_P(Versions, PartByPart)
{
    EXPECT_EQ(VersaoMenor(QString::fromLatin1(GetParam().a), QString::fromLatin1(GetParam().b)), GetParam().lower)
        << GetParam().a << " < " << GetParam().b;
}

INSTANTIATE_TEST_SUITE_P(Cases, Versions,
    ::testing::Values(
        VersionCase{"1.0.3.9", "1.0.3.10", true},
        VersionCase{"1.0.3.10", "1.0.3.9", false},
        VersionCase{"1.0.0.238", "1.0.3.232", true},
        VersionCase{"1.0.3.690", "1.0.3.690", false},
        VersionCase{"1.0.0", "1.0.0.0", false},
        VersionCase{"1.0.0.0", "1.0.0", false},
        VersionCase{"1.0", "1.0.0.1", true},
        VersionCase{"1.a.5", "1.0.4", false},
        VersionCase{"1.a.3", "1.0.4", true},
        VersionCase{"", "0.0.0.1", true},
        VersionCase{"2", "10", true}));

// A file that cannot be opened reads as empty, so a comparison with empty bytes would not tell a
// missing file from an empty one.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A failed ASSERT returns from this helper only; the calling test goes on, with the failure
    // recorded.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Every file below `dir`, relative, sorted.
QStringList filesBelow(const QString &dir)
{
    QStringList out;
    QDir d(dir);
    // Hidden and System add dot files and links whose target is missing, so that nothing left by a
    // refused extraction escapes the listing.
    for (const QFileInfo &fi : d.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        // Links to folders are listed as plain names and not entered; following them could leave
        // `dir` or go round in a circle.
        if (fi.isDir() && !fi.isSymLink()) {
            for (const QString &child : filesBelow(fi.filePath()))
                out << fi.fileName() + u'/' + child;
            // Folders are listed too, with a closing slash, so that an empty one is still visible.
            out << fi.fileName() + u'/';
        } else {
            out << fi.fileName();
        }
    }
    // Gives a fixed order whatever the file system returns; expected lists must be written in this
    // order.
    out.sort();
    return out;
}

TEST(Files, SizeAndFolders)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.txt"));
    writeFile(file, "12345");
    EXPECT_EQ(TamanhoDoArquivo(file), 5);
    // A missing file has size 0, the same answer as an empty one.
    EXPECT_EQ(TamanhoDoArquivo(dir.filePath(QStringLiteral("missing"))), 0);

    const QString nested = dir.filePath(QStringLiteral("x/y/z"));
    EXPECT_TRUE(ForcaDiretorio(nested + u'/'));
    EXPECT_TRUE(QFileInfo(nested).isDir());
    EXPECT_TRUE(ForcaDiretorio(nested));   // already there
    // On Linux a backslash is an ordinary character in a file name, so without translation this
    // would make one oddly named folder; the next check looks for the two nested ones.
    EXPECT_TRUE(ForcaDiretorio(dir.path() + QStringLiteral("\\NFC\\enviados")));
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("NFC/enviados"))).isDir());
    EXPECT_FALSE(ForcaDiretorio(file + QStringLiteral("/sub")));   // a file stands in the way
    try {
        ForcaDiretorio(QString());
        // Reached only if no Error was thrown; FAIL records the failure and leaves the test.
        FAIL();
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Cannot create directory. Directory name is empty."));
    }
}

TEST(Files, CopyKeepsTimeAndReplacesWhole)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("src.bin"));
    QByteArray data;
    // The pattern repeats every 251 bytes, which does not divide the usual block sizes. Offset
    // 4096 holds 80, not 0, so a block lost, repeated or swapped changes the comparison.
    for (int i = 0; i < 5000; ++i)
        data.append(char(i % 251));
    writeFile(source, data);
    // A date in the past, so that a copy stamped with the current time cannot match by chance.
    const QDateTime stamp(QDate(2020, 5, 17), QTime(8, 30, 0));
    {
        // The inner block closes the file before it is copied, so the stamp is set and no handle
        // is left open.
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(stamp, QFileDevice::FileModificationTime));
    }
    const QString target = dir.filePath(QStringLiteral("dst.bin"));
    writeFile(target, "old contents, longer than nothing");
    EXPECT_TRUE(CopiaArquivo(source, target));
    EXPECT_EQ(readAll(target), data);
    EXPECT_EQ(QFileInfo(target).lastModified(), stamp);

    // Copying a file onto itself must be refused before the target is opened for writing, which
    // would empty the source; the next line checks that its bytes survive.
    EXPECT_FALSE(CopiaArquivo(source, source));
    EXPECT_EQ(readAll(source), data);
    // With no source the answer is false and the earlier copy stays whole. A target folder that
    // does not exist raises Error instead.
    EXPECT_FALSE(CopiaArquivo(dir.filePath(QStringLiteral("missing")), target));
    EXPECT_EQ(readAll(target), data);
    EXPECT_THROW(CopiaArquivo(source, dir.filePath(QStringLiteral("no/such/folder/x"))), Error);
}

// The desktop opens the file with its own program; the name reaches the
// opener as one argument, whatever blanks or shell marks it holds.
TEST(Files, ExecutaArquivoHandsTheNameWholeToTheDesktopOpener)
{
    QTemporaryDir bin;
    const QString marca = bin.filePath(QStringLiteral("chamado"));
    const QString opener = bin.filePath(QStringLiteral("xdg-open"));
    writeFile(opener, QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '%1.tmp' && mv '%1.tmp' '%1'\n")
                          .arg(marca)
                          .toUtf8());
    ASSERT_TRUE(QFile::setPermissions(opener, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const QByteArray path = qgetenv("PATH");
    // The temporary folder goes in front so that its xdg-open is found first; the old value stays
    // behind it because the script still needs mv.
    qputenv("PATH", bin.path().toUtf8() + ':' + path);
    // Through a shell this name would be split at the blanks, cut at the semicolon and have $HOME
    // expanded.
    const QString arquivo = bin.filePath(QStringLiteral("nota fiscal; rm -rf $HOME.pdf"));
    const bool started = ExecutaArquivo(arquivo);
    // Restored before the assertion, since a failed ASSERT leaves the test at once and later tests
    // would inherit the changed PATH.
    qputenv("PATH", path);
    ASSERT_TRUE(started);
    // The opener runs detached; its mark is written whole (moved into
    // place), so its presence means it ran. The limit only guards a hang.
    QDeadlineTimer prazo(60000);
    while (!QFileInfo::exists(marca) && !prazo.hasExpired())
        QThread::msleep(10);
    ASSERT_TRUE(QFileInfo::exists(marca)) << "the desktop opener left no mark within 60 s";
    // One argument, then the full path unchanged: a split name would give a higher count and more
    // lines.
    EXPECT_EQ(readAll(marca), QByteArray("1\n") + arquivo.toUtf8() + '\n');
}

TEST(Zip, RoundTripWithFoldersAndInsideLinks)
{
    QTemporaryDir dir;
    const QString zip = dir.filePath(QStringLiteral("pack.zip"));
    // The flag true marks an entry as a link, with its data as the target. That target is relative
    // to the link's own folder and stays inside the archive's tree, so it must be accepted.
    ZipArchive::write(zip, {
        {QStringLiteral("Conexao_Local.ini"), QByteArray("[CNX_BD]\r\nSERVIDOR=loja\r\n")},
        {QStringLiteral("NFC/"), {}},
        {QStringLiteral("NFC/enviados/nota ção.xml"), QByteArray(70000, 'x')},
        {QStringLiteral("NFC/atual.xml"), QByteArray("enviados/nota ção.xml"), true},
    });
    const QString target = dir.filePath(QStringLiteral("out/deep"));
    ExtraiZip(zip, target);
    // NFC/enviados/ is not an entry of the archive; extraction has to create it for the file below
    // it, as it creates both levels of out/deep.
    EXPECT_EQ(filesBelow(target), (QStringList{QStringLiteral("Conexao_Local.ini"), QStringLiteral("NFC/"),
                                               QStringLiteral("NFC/atual.xml"), QStringLiteral("NFC/enviados/"),
                                               QStringLiteral("NFC/enviados/nota ção.xml")}));
    EXPECT_EQ(readAll(target + QStringLiteral("/Conexao_Local.ini")), QByteArray("[CNX_BD]\r\nSERVIDOR=loja\r\n"));
    // Reading through the link gives the 70000 bytes of the file it points to, and the next check
    // makes sure it is a link and not a second copy.
    EXPECT_EQ(readAll(target + QStringLiteral("/NFC/atual.xml")), QByteArray(70000, 'x'));
    EXPECT_TRUE(QFileInfo(target + QStringLiteral("/NFC/atual.xml")).isSymLink());
}

TEST(Zip, MissingArchiveNamesTheFile)
{
    QTemporaryDir dir;
    const QString zip = dir.filePath(QStringLiteral("nada.zip"));
    try {
        ExtraiZip(zip, dir.filePath(QStringLiteral("out")));
        FAIL();
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Arquivo ZIP não encontrado: ") + zip);
    }
    // The archive is looked for before the target folder is made, so a wrong name leaves no empty
    // folder behind.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("out"))));
}

TEST(Zip, DamagedArchiveIsAnError)
{
    QTemporaryDir dir;
    const QString zip = dir.filePath(QStringLiteral("bad.zip"));
    writeFile(zip, "PK\x03\x04 this is not really a zip archive");
    EXPECT_THROW(ExtraiZip(zip, dir.filePath(QStringLiteral("out"))), Error);
}

struct SlipCase
{
    const char *name;
    const char *entry;
    const char *linkTarget;   // null: a plain file
    friend void PrintTo(const SlipCase &c, std::ostream *os) { *os << c.name; }
};

class ZipSlip : public ::testing::TestWithParam<SlipCase> {};

TEST_P(ZipSlip, RefusedWithNothingWritten)
{
    const SlipCase &c = GetParam();
    QTemporaryDir dir;
    const QString zip = dir.filePath(QStringLiteral("evil.zip"));
    // The refused entry stands between two good ones. Since primeiro.txt must not appear either,
    // all entries have to be checked before the first is written.
    QList<ZipArchive::Entry> entries = {{QStringLiteral("primeiro.txt"), QByteArray("ok")}};
    if (c.linkTarget)
        entries.append({QString::fromUtf8(c.entry), QByteArray(c.linkTarget), true});
    else
        entries.append({QString::fromUtf8(c.entry), QByteArray("pwned")});
    entries.append({QStringLiteral("ultimo.txt"), QByteArray("ok")});
    ZipArchive::write(zip, entries);

    // The target lies three levels down so that entries climbing out land inside the temporary
    // folder, where the listing would show them: "x/../../../fora.txt" would end up as a/fora.txt.
    const QString target = dir.filePath(QStringLiteral("a/b/target"));
    EXPECT_THROW(ExtraiZip(zip, target), Error);
    // The target folder itself may exist, but must be empty.
    EXPECT_EQ(filesBelow(dir.path()), (QStringList{QStringLiteral("a/"), QStringLiteral("a/b/"),
                                                   QStringLiteral("a/b/target/"), QStringLiteral("evil.zip")}));
}

// Names are judged by where they lead, with backslashes and drive letters treated as on Windows. A
// link is resolved from its own folder: from sub/atalho, the first step of "../../fora" reaches
// the target and the second leaves it.
INSTANTIATE_TEST_SUITE_P(Cases, ZipSlip,
    ::testing::Values(
        SlipCase{"parent", "../fora.txt", nullptr},
        SlipCase{"parent_deep", "x/../../../fora.txt", nullptr},
        SlipCase{"absolute", "/tmp/vx-zip-slip-absolute.txt", nullptr},
        SlipCase{"backslashes", "..\\..\\fora.txt", nullptr},
        SlipCase{"drive_letter", "C:/fora.txt", nullptr},
        SlipCase{"link_to_parent", "atalho", "../../.."},
        SlipCase{"link_absolute", "atalho", "/etc"},
        SlipCase{"link_climbing_from_subfolder", "sub/atalho", "../../fora"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Zip, ExistingLinkOutsideIsNotFollowed)
{
    // A link already in the target folder that points outside must not let
    // an entry write through it.
    QTemporaryDir dir;
    const QString outside = dir.filePath(QStringLiteral("outside"));
    QDir().mkpath(outside);
    const QString target = dir.filePath(QStringLiteral("target"));
    QDir().mkpath(target);
    // The entry name "escape/file.txt" has no ".." and looks harmless as text; only a look at what
    // is already on disk shows that it leads outside.
    ASSERT_TRUE(QFile::link(outside, target + QStringLiteral("/escape")));
    const QString zip = dir.filePath(QStringLiteral("z.zip"));
    ZipArchive::write(zip, {{QStringLiteral("escape/file.txt"), QByteArray("pwned")}});
    EXPECT_THROW(ExtraiZip(zip, target), Error);
    EXPECT_TRUE(QDir(outside).isEmpty());
}

TEST(Zip, SizeLimitStopsABomb)
{
    QTemporaryDir dir;
    const QString zip = dir.filePath(QStringLiteral("big.zip"));
    ZipArchive::write(zip, {{QStringLiteral("zeros.bin"), QByteArray(1 << 20, '\0')}});
    // The last argument limits the extracted bytes: 1 << 20 is 1,048,576 against 1000.
    EXPECT_THROW(ZipArchive::extract(zip, dir.filePath(QStringLiteral("out")), 1000), Error);
}

// Settings are found by position, so the empty eleventh line counts too: dropping it would shift
// all that follow.
QStringList sixteenLines()
{
    return {QStringLiteral("MODO TEXTO 40 cols"), QStringLiteral("Nenhuma"), QStringLiteral("/dev/usb/lp0"),
            QStringLiteral("S"), QStringLiteral("15"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
            QStringLiteral("1000"), QStringLiteral("1"), QString(), QStringLiteral("servidor-loja"),
            QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("3"), QStringLiteral("S")};
}

TEST(CflSys, NumberingRewritesOnlyLinesNineAndTen)
{
    test::ScopedHome home;
    QByteArray original;
    for (const QString &l : sixteenLines())
        original += l.toLatin1() + "\r\n";
    // A seventeenth line that is absent from the expected bytes below: the rewrite keeps sixteen
    // lines.
    original += "linha 17 a mais\r\n";
    writeFile(TCflSys::arquivo(), original);

    GravaNumeracaoNFCeNoCflSys(QStringLiteral("1234"), QStringLiteral("2"));

    QStringList expected = sixteenLines();
    // The list counts from 0 and the file's lines from 1, so index 8 is line nine. linha() counts
    // from 1 as well, and gives empty text past the end.
    expected[8] = QStringLiteral("1234");
    expected[9] = QStringLiteral("2");
    QByteArray bytes;
    for (const QString &l : expected)
        bytes += l.toLatin1() + "\r\n";
    EXPECT_EQ(readAll(TCflSys::arquivo()), bytes);
    EXPECT_EQ(TCflSys::carregar().linha(9), QStringLiteral("1234"));
    EXPECT_EQ(TCflSys::carregar().linha(15), QStringLiteral("3"));
    EXPECT_EQ(TCflSys::carregar().linha(40), QString());
}

TEST(CflSys, ShortFileIsRefusedAndKept)
{
    test::ScopedHome home;
    const QByteArray original = "MODO TEXTO 80 cols\nEPSON\n";
    writeFile(TCflSys::arquivo(), original);
    EXPECT_THROW(GravaNumeracaoNFCeNoCflSys(QStringLiteral("1"), QStringLiteral("1")), Error);
    // The bytes are compared, so a refusal may not even turn the bare "\n" line ends into "\r\n".
    EXPECT_EQ(readAll(TCflSys::arquivo()), original);
}

TEST(CflSys, LinesReadExactlyWhateverTheLineEnds)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("cfl.sys"));
    // Mixes all three line ends. "\r\n" counts as one end, while "\r\r" makes two and leaves an
    // empty line between. The blank after COM1 is kept, the last line needs no end, and the bytes
    // e7 and e3 are read as Latin-1.
    writeFile(file, "um\r\ndois\nPorta COM1 \r\rcinco \xe7\xe3o");
    const TCflSys cfl = TCflSys::carregar(file);
    EXPECT_EQ(cfl.linhas(), (QStringList{QStringLiteral("um"), QStringLiteral("dois"), QStringLiteral("Porta COM1 "),
                                         QString(), QStringLiteral("cinco ção")}));
    EXPECT_EQ(TCflSys::carregar(dir.filePath(QStringLiteral("none"))).quantidadeDeLinhas(), 0);
}

TEST(SystemInfo, Identity)
{
    const QString host = NomeDoComputador();
    EXPECT_FALSE(host.isEmpty());
    EXPECT_LE(host.size(), 15);
    EXPECT_EQ(host, host.toUpper());
    EXPECT_FALSE(NomeDoUsuarioWindows().isEmpty());
    EXPECT_LE(NomeDoUsuarioWindows().size(), 20);
    const QString ip = IpLocal();
    // No address is an accepted answer, for a machine without a network; only a given one must
    // have four parts from 0 to 255.
    if (!ip.isEmpty()) {
        const QStringList parts = ip.split(u'.');
        ASSERT_EQ(parts.size(), 4) << ip.toStdString();
        for (const QString &p : parts) {
            bool ok = false;
            const int v = p.toInt(&ok);
            EXPECT_TRUE(ok && v >= 0 && v <= 255) << ip.toStdString();
        }
    }
    // Short versions are filled with zeros up to four parts; a full one comes back unchanged.
    EXPECT_EQ(FormatarVersao(QStringLiteral("1.2")), QStringLiteral("1.2.0.0"));
    EXPECT_EQ(FormatarVersao(QStringLiteral("1.0.3.690")), QStringLiteral("1.0.3.690"));
    EXPECT_EQ(VersaoDoExecutavel().split(u'.').size(), 4);
    EXPECT_NE(VersaoDoExecutavel(), QStringLiteral("0.0.0.0"));
}

} // namespace

// A file named from outside text: inside its folder, with only letters,
// digits and "-", "_", "." of the text, or refused.
TEST(ArquivoNaPasta, OutsideTextNamesAFileOfTheFolderOrIsRefused)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // This folder is never created: the function only composes a name and does not need it on
    // disk.
    const QString pasta = dir.path() + QStringLiteral("/NFSe");
    const QString barra = pasta + u'/';
    struct Caso
    {
        const char *regra;
        QString texto;
        QString sufixo;
        QString esperado; // empty: refused
    };
    // A NUL in the middle would end the path there once handed to the system as a C string,
    // leaving a file named "12".
    const QString nul = QStringLiteral("12") + QChar(u'\0') + QStringLiteral("3");
    // Harmless marks are dropped, but separators, drive colons, NUL and a leading ".." are refused
    // outright: "../../x/pwn" is not cleaned into some other name. A single leading dot is only
    // dropped, so ".oculto" becomes "oculto.xml". Empty text with a suffix names the file by the
    // suffix alone, while " *?" with no suffix leaves nothing and is refused. The suffix is
    // checked for separators too.
    const Caso casos[] = {
        {"a number and its series", QStringLiteral("2025123A1"), QStringLiteral("-nfse.xml"), barra + QStringLiteral("2025123A1-nfse.xml")},
        {"marks kept, blanks and others dropped", QStringLiteral(" 12 A-b_c.d *?<>|\"' "), QStringLiteral("-nfse.xml"),
         barra + QStringLiteral("12A-b_c.d-nfse.xml")},
        {"accented letters are letters", QStringLiteral("Série1"), QString(), barra + QStringLiteral("Série1")},
        {"leading dots dropped", QStringLiteral(".oculto"), QStringLiteral(".xml"), barra + QStringLiteral("oculto.xml")},
        {"no text, the suffix alone", QString(), QStringLiteral("-nfse.xml"), barra + QStringLiteral("-nfse.xml")},
        {"parent folders", QStringLiteral("../../x/pwn"), QStringLiteral("-nfse.xml"), {}},
        {"parent without separator", QStringLiteral("..pwn"), QStringLiteral("-nfse.xml"), {}},
        {"just dots", QStringLiteral(".."), QString(), {}},
        {"absolute path", QStringLiteral("/etc/passwd"), QString(), {}},
        {"windows separator", QStringLiteral("a\\b"), QString(), {}},
        {"drive", QStringLiteral("C:x"), QString(), {}},
        {"NUL", nul, QStringLiteral("-nfse.xml"), {}},
        {"nothing left", QStringLiteral(" *?"), QString(), {}},
        {"a suffix with a separator", QStringLiteral("1"), QStringLiteral("/../x"), {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        if (c.esperado.isEmpty()) {
            try {
                const QString r = ArquivoNaPasta(pasta, c.texto, c.sufixo);
                ADD_FAILURE() << "aceito: " << r.toStdString();
            } catch (const Error &e) {
                // The refusals do not share one wording, so either of the two words is accepted;
                // an Error for another reason fails here.
                EXPECT_TRUE(e.message().contains(QStringLiteral("recusado")) || e.message().contains(QStringLiteral("inválido")))
                    << e.message().toStdString();
            }
            continue;
        }
        const QString r = ArquivoNaPasta(pasta, c.texto, c.sufixo);
        EXPECT_EQ(r, c.esperado);
        // The file must lie directly in the folder, not in one below it.
        EXPECT_EQ(QFileInfo(r).absolutePath(), QFileInfo(pasta).absoluteFilePath());
    }
    // No folder, no file.
    EXPECT_THROW(ArquivoNaPasta(QString(), QStringLiteral("1")), Error);
    // A folder given with its separator keeps it once.
    EXPECT_EQ(ArquivoNaPasta(barra, QStringLiteral("1"), QStringLiteral(".xml")), barra + QStringLiteral("1.xml"));
}
