/*
 * Checks as plain strings how typed text becomes a LIKE pattern: first the escaping alone, then
 * the three pattern builders that trim, escape and add the outer wildcards.
 */
#include "core/db/EscaparLike.h"

#include <gtest/gtest.h>

using namespace vx;
using namespace Qt::StringLiterals;

namespace {

TEST(LikeEscape, TypedWildcardsMatchThemselves)
{
    // The C++ literals double each backslash: the input is 50%_A\B and the result 50\%\_A\\B.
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

TEST(LikeEscape, ThePatternsOfContainsAndBeginsWith)
{
    const struct
    {
        const char *regra;
        // The last column follows one of the two before it: the "contains" pattern when the typed
        // text starts with a blank, otherwise the "begins with" one. The blank must therefore be
        // looked at before trimming removes it.
        QString digitado, contendo, comecando, comecandoOuContendo;
    } casos[] = {
        {"the text is trimmed and escaped", u" 50% "_s, u"%50\\%%"_s, u"50\\%%"_s, u"%50\\%%"_s},
        {"an underscore is escaped in each", u"J_1"_s, u"%J\\_1%"_s, u"J\\_1%"_s, u"J\\_1%"_s},
        {"a leading blank asks for anywhere", u" ARROZ"_s, u"%ARROZ%"_s, u"ARROZ%"_s, u"%ARROZ%"_s},
        {"a trailing blank alone does not", u"ARROZ "_s, u"%ARROZ%"_s, u"ARROZ%"_s, u"ARROZ%"_s},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(LikeContendo(c.digitado), c.contendo) << c.regra;
        EXPECT_EQ(LikeComecandoCom(c.digitado), c.comecando) << c.regra;
        EXPECT_EQ(LikeComecandoOuContendo(c.digitado), c.comecandoOuContendo) << c.regra;
    }
}

} // namespace
