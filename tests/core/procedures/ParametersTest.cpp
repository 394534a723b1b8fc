#include "core/procedures/Parameters.h"
#include "core/util/Error.h"

#include <gtest/gtest.h>

using namespace vx;
using namespace vx::procedures;

namespace {

constexpr ParamDecl Signature[] = {
    pInt("cdemp_v"), pText("obs", 20), pText("obs2", 20), pDec("totven_v", 20, 2), pText("Status_iv", 1), pInt("o"),
};

// A name reaches its parameter however the caller spells it, by either of
// the ways a name is given.
struct NameCase
{
    const char *given;
    const char *declared;
};

const NameCase NameCases[] = {
    {"cdemp_v", "cdemp_v"}, {"@CDEMP_V", "cdemp_v"}, {"CdEmp_V", "cdemp_v"}, {"obs", "obs"},
    {"OBS2", "obs2"},       {"@obs2", "obs2"},       {"status_IV", "Status_iv"}, {"O", "o"},
};

TEST(ParametersTest, ANameReachesItsParameterHoweverItIsSpelt)
{
    for (const NameCase &c : NameCases) {
        SCOPED_TRACE(c.given);
        for (int form = 0; form < 3; ++form) {
            Parameters in;
            if (form == 0)
                in = Parameters{{c.given, QStringLiteral("7")}};
            else if (form == 1)
                in(c.given, QStringLiteral("7"));
            else
                in.set(QString::fromLatin1(c.given), QStringLiteral("7"));
            EXPECT_EQ(Parameters::key(c.given), Parameters::key(QString::fromLatin1(c.given)));
            EXPECT_TRUE(in.contains(QString::fromLatin1(c.declared)));
            const Arguments a("proc", Signature, in);
            for (const ParamDecl &d : Signature) {
                const bool named = qstricmp(d.name, c.declared) == 0;
                EXPECT_EQ(a.isNull(d.name), !named) << d.name << " given as " << c.given;
            }
        }
    }
}

TEST(ParametersTest, ALatinNameKeepsItsLettersRaised)
{
    const QByteArray latin = QString::fromUtf8("@preço").toLatin1();
    EXPECT_EQ(Parameters::key(latin.constData()), QString::fromUtf8("PREÇO"));
    EXPECT_EQ(Parameters::key(latin.constData()), Parameters::key(QString::fromLatin1(latin)));
}

// A name the procedure does not declare is refused, also one that only
// starts or ends like a declared one.
TEST(ParametersTest, ANameThatIsNotDeclaredIsRefused)
{
    for (const char *name : {"ob", "obs3", "cdemp", "cdemp_v2", "x", "@"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(Arguments("proc", Signature, Parameters{{name, 1}}), Error);
    }
}

} // namespace
