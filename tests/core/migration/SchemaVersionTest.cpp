/*
 * Pins how dotted version strings are ordered and how the version stored in a database is tidied
 * before it is compared. A table of pairs feeds one parameterised case, so an ordering rule is one
 * row, while two plain tests cover the stored value and the program's own version. No database is
 * opened: the strings go straight into the functions.
 */
#include "core/migration/SchemaVersion.h"

#include <gtest/gtest.h>

using namespace vx;

namespace {

struct Comparacao
{
    const char *regra;
    const char *a;
    const char *b;
    bool menor;
};

class VersaoMenorTest : public ::testing::TestWithParam<Comparacao>
{
};

TEST_P(VersaoMenorTest, ComparesPartByPart)
{
    const Comparacao &c = GetParam();
    EXPECT_EQ(SchemaVersion::VersaoMenor(QString::fromLatin1(c.a), QString::fromLatin1(c.b)), c.menor)
        << c.a << " < " << c.b;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, VersaoMenorTest,
    ::testing::Values(Comparacao{"third part outweighs a larger fourth", "1.0.0.238", "1.0.3.237", true},
                      Comparacao{"higher third part is not lower", "1.0.3.237", "1.0.0.238", false},
                      Comparacao{"equal is not lower", "1.0.0.130", "1.0.0.130", false},
                      Comparacao{"numbers, not text", "1.0.0.9", "1.0.0.10", true},
                      Comparacao{"missing part counts as zero", "1.0.3", "1.0.3.0", false},
                      Comparacao{"missing part below a positive one", "1.0.3", "1.0.3.1", true},
                      Comparacao{"longer A with zeros is equal", "1.0.0.0.0", "1.0", false},
                      Comparacao{"non-numeric part counts as zero", "1.0.x.5", "1.0.0.6", true},
                      Comparacao{"non-numeric part equals zero", "1.0.x.5", "1.0.0.5", false},
                      Comparacao{"blank is lowest", "", "0.0.0.1", true},
                      Comparacao{"zero version below the first gate", "0.0.0.0", "1.0.0.0", true},
                      Comparacao{"first difference decides", "2.0.0.0", "1.9.9.9", false}),
    [](const ::testing::TestParamInfo<Comparacao> &info) {
        // GoogleTest takes only letters, digits and underscores in a case name, and names must
        // differ within the suite. "numbers, not text" becomes numbers__not_text, so a new rule
        // text must stay distinct after this.
        std::string s = info.param.regra;
        for (char &ch : s)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return s;
    });

TEST(SchemaVersionTest, NeverMigratedAndBlankReadAsZero)
{
    EXPECT_EQ(SchemaVersion::NormalizarVersaoDoBanco(QStringLiteral("1.0.0.0")), QStringLiteral("0.0.0.0"));
    EXPECT_EQ(SchemaVersion::NormalizarVersaoDoBanco(QStringLiteral(" 1.0.0.0 ")), QStringLiteral("0.0.0.0"));
    EXPECT_EQ(SchemaVersion::NormalizarVersaoDoBanco(QStringLiteral("   ")), QStringLiteral("0.0.0.0"));
    EXPECT_EQ(SchemaVersion::NormalizarVersaoDoBanco(QStringLiteral(" 1.0.3.289 ")), QStringLiteral("1.0.3.289"));
}

TEST(SchemaVersionTest, ProgramVersionHasFourNumbers)
{
    const QString v = SchemaVersion::VersaoDoExecutavel();
    EXPECT_EQ(v.split(u'.').size(), 4) << v.toStdString();
    EXPECT_NE(v, QStringLiteral("0.0.0.0"));
}

} // namespace
