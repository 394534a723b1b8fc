// The golden-folder runner that every area's format tests go through, and
// the artifact writer the independent checkers depend on.

#include "tests/support/GoldenFolder.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// The ASSERT inside makes this void function return early when the file cannot be opened. It
// records a failure but does not stop the calling test, which runs on without the file.
void write(const QString &path, const QByteArray &bytes)
{
    // QFile does not create missing folders on opening, so the parent path has to exist first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The QFile destructor closes and flushes at the end of the function, so callers can read the
    // file at once.
    f.write(bytes);
}

// Sets a variable for the life of the object.
class ScopedVariable
{
public:
    // The old value and the set flag are both read in the initializer list, before the body
    // overwrites the variable.
    ScopedVariable(const char *name, const QByteArray &value)
        : m_name(name), m_previous(qgetenv(name)), m_had(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value);
    }
    ~ScopedVariable()
    {
        // An unset variable and one set to empty both read as an empty array. The flag tells them
        // apart, so an unset variable is removed again rather than left behind empty.
        if (m_had)
            qputenv(m_name, m_previous);
        else
            qunsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; string literals do.
    const char *m_name;
    QByteArray m_previous;
    bool m_had;
};

struct DiffCase
{
    // Becomes the test's name suffix, so it must be unique in the table and use only letters,
    // digits and underscores.
    const char *nome;
    QByteArray esperado, obtido;
    QStringList linhas; // lines the diff must hold, in this order
};

class GoldenDiff : public ::testing::TestWithParam<DiffCase>
{
};

TEST_P(GoldenDiff, ShowsTheChangedLinesWithTheirContext)
{
    const DiffCase &c = GetParam();
    // The third argument is only a label: it appears in both header lines, and no file of that
    // name is needed.
    const QString diff = goldenDiff(c.esperado, c.obtido, u"caso/esperado.txt"_s);
    ASSERT_TRUE(diff.startsWith(u"--- caso/esperado.txt (expected)\n+++ caso/esperado.txt (produced)\n"_s))
        << diff.toStdString();
    // Each search starts just past the previous match, so the fragments must appear in the listed
    // order and cannot overlap.
    qsizetype from = 0;
    for (const QString &linha : c.linhas) {
        const qsizetype at = diff.indexOf(linha, from);
        ASSERT_GE(at, 0) << "missing \"" << linha.toStdString() << "\" in\n" << diff.toStdString();
        from = at + linha.size();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, GoldenDiff,
    ::testing::Values(
        DiffCase{"one_line_changed_in_the_middle", "a\nb\nc\nd\ne\nf\ng\nh\n", "a\nb\nc\nd\nE\nf\ng\nh\n",
                 {u"@@ -2,7 +2,7 @@\n"_s, u" b\n c\n d\n-e\n+E\n f\n g\n h\n"_s}},
        DiffCase{"a_line_added_at_the_end", "um\ndois\n", "um\ndois\ntres\n", {u"@@ -1,2 +1,3 @@\n"_s, u"+tres\n"_s}},
        DiffCase{"far_changes_make_two_hunks", "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n",
                 "x\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\ny\n", {u"@@ -1,4 +1,4 @@\n-1\n+x\n"_s, u"@@ -9,4 +9,4 @@\n"_s, u"-12\n+y\n"_s}},
        DiffCase{"control_bytes_are_shown", "\x1b@A\n", "\x1b@B\n", {u"-\\x1b@A\n+\\x1b@B\n"_s}},
        DiffCase{"code_page_bytes_are_shown", "CAF\xc9\n", "CAFE\n", {u"-CAF\\xc9\n+CAFE\n"_s}},
        DiffCase{"utf8_letters_stay_letters", "São Paulo\n", "Sao Paulo\n", {u"-São Paulo\n+Sao Paulo\n"_s}},
        DiffCase{"only_the_final_line_feed", "a\nb\n", "a\nb", {u"final line feed"_s}}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(GoldenFolder, EqualBytesHaveNoDiff)
{
    // Equal input gives an empty string, without even the two header lines, so emptiness can serve
    // as the test for equality.
    EXPECT_TRUE(goldenDiff("a\nb\n", "a\nb\n", u"x"_s).isEmpty());
    EXPECT_TRUE(goldenDiff({}, {}, u"x"_s).isEmpty());
}

// A case whose expected file differs by one byte fails, and the failure
// names the file and shows the line.
TEST(GoldenFolder, OneChangedByteFailsWithADiffThatNamesTheFile)
{
    QTemporaryDir dir;
    const QString esperado = dir.filePath(u"caso-um/esperado.txt"_s);
    write(esperado, "LINHA 1\nLINHA 2\nLINHA 3\n");
    // Runs outside the failure macros, so an unexpected mismatch here fails this test itself.
    compareWithGolden(esperado, "LINHA 1\nLINHA 2\nLINHA 3\n");
    // The macro swallows the failure and passes only if there was exactly one, nonfatal, holding
    // the given text. It checks one substring, so the same comparison is run again for the diff
    // lines.
    EXPECT_NONFATAL_FAILURE(compareWithGolden(esperado, "LINHA 1\nLINHA 9\nLINHA 3\n"), "caso-um/esperado.txt");
    EXPECT_NONFATAL_FAILURE(compareWithGolden(esperado, "LINHA 1\nLINHA 9\nLINHA 3\n"), "-LINHA 2\n+LINHA 9\n");
    EXPECT_NONFATAL_FAILURE(compareWithGolden(dir.filePath(u"caso-dois/esperado.txt"_s), "x"),
                            "missing golden file");
    EXPECT_EQ(readFile(esperado), QByteArray("LINHA 1\nLINHA 2\nLINHA 3\n")) << "a failed comparison writes nothing";
}

TEST(GoldenFolder, TheRewriteSwitchWritesWhatWasProduced)
{
    QTemporaryDir dir;
    const QString esperado = dir.filePath(u"caso/esperado.txt"_s);
    write(esperado, "velho\n");
    {
        // The inner block ends the switch's life before the last comparison, which therefore runs
        // in ordinary comparing mode.
        ScopedVariable rewrite("VENDRIX_GOLDEN_REWRITE", "1");
        // Capture must begin before the comparison, because the rewrite reports the path and the
        // diff on standard output.
        testing::internal::CaptureStdout();
        compareWithGolden(esperado, "novo\n");
        const std::string impresso = testing::internal::GetCapturedStdout();
        EXPECT_NE(impresso.find("rewritten: " + esperado.toStdString()), std::string::npos) << impresso;
        EXPECT_NE(impresso.find("-velho\n+novo\n"), std::string::npos) << impresso;
    }
    EXPECT_EQ(readFile(esperado), QByteArray("novo\n"));
    // With the switch restored, the rewritten file has to pass as the new expectation.
    compareWithGolden(esperado, "novo\n");
}

TEST(GoldenFolder, CasesAreTheFoldersThatHoldTheirInput)
{
    QTemporaryDir dir;
    write(dir.filePath(u"b-caso/entrada.txt"_s), "1");
    write(dir.filePath(u"a-caso/entrada.txt"_s), "1");
    write(dir.filePath(u"sem-entrada/outra.txt"_s), "1");
    write(dir.filePath(u"x-outro/entrada.txt"_s), "1");
    // The folders were created with b first, so this also pins the sorted order. The pattern is
    // matched against folder names.
    EXPECT_EQ(goldenCases(dir.path(), u"*-caso"_s, u"entrada.txt"_s), (QStringList{u"a-caso"_s, u"b-caso"_s}));
    // Three of the four folders count: sem-entrada matches the pattern but lacks entrada.txt.
    EXPECT_EQ(goldenCases(dir.path(), u"*"_s, u"entrada.txt"_s).size(), 3);
    // Hyphens and points become underscores, as GoogleTest does not accept them in parameterized
    // test names.
    EXPECT_EQ(goldenTestName(u"danfce-troco.v2"_s), "danfce_troco_v2");
}

TEST(Artifacts, AnArtifactThatCannotBeWrittenFailsTheTest)
{
    QTemporaryDir dir;
    // A file where the area's folder should be: nothing can be written below it.
    write(dir.filePath(u"bloqueado"_s), "x");
    // Declared after the temporary folder, so the variable is restored before the folder is
    // removed.
    ScopedVariable artefatos("VENDRIX_TEST_ARTIFACTS", dir.path().toLocal8Bit());
    EXPECT_NONFATAL_FAILURE(writeArtifact(u"bloqueado"_s, u"doc.xml"_s, "<a/>"), "could not write the artifact");
    // The same root with an unblocked area succeeds, which shows that the failure above came from
    // the blocked folder and not from the variable.
    const QString escrito = writeArtifact(u"livre"_s, u"doc.xml"_s, "<a/>");
    EXPECT_EQ(readFile(escrito), QByteArray("<a/>"));
}

} // namespace
} // namespace vx::test
