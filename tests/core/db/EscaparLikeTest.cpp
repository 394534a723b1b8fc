#include "core/db/EscaparLike.h"

#include <gtest/gtest.h>

using namespace vx;
using namespace Qt::StringLiterals;

namespace {

TEST(LikeEscape, TypedWildcardsMatchThemselves)
{
    EXPECT_EQ(EscaparLike(u"50%_A\\B"_s), u"50\\%\\_A\\\\B"_s);
    EXPECT_EQ(EscaparLike(u"ARROZ"_s), u"ARROZ"_s);
    const struct
    {
        const char *regra;
        QString digitado, escapado;
    } casos[] = {
        {"nothing typed, nothing escaped", u""_s, u""_s},
        {"a lone escape character is doubled", u"\\"_s, u"\\\\"_s},
        {"every wildcard of a run escaped on its own", u"%%__"_s, u"\\%\\%\\_\\_"_s},
        {"an escape before a wildcard: both escaped", u"\\%"_s, u"\\\\\\%"_s},
        {"accents and blanks pass as they are", u" pão de açúcar "_s, u" pão de açúcar "_s},
    };
    for (const auto &c : casos)
        EXPECT_EQ(EscaparLike(c.digitado), c.escapado) << c.regra;
}

} // namespace
