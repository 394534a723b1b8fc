#include "core/procedures/Parameters.h"
#include "core/util/Error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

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

// Calls of one procedure one after another, their names in other orders,
// fewer or more of them, or one undeclared: each value reaches its own
// parameter whatever the calls before gave, and an undeclared name is
// refused as on a first call.
TEST(ParametersTest, EachCallOfASignatureReadsItsOwnNames)
{
    struct Call
    {
        std::vector<std::pair<const char *, int>> given;
        bool refused;
    };
    const Call calls[] = {
        {{{"cdemp_v", 1}, {"o", 2}, {"obs", 3}}, false},
        {{{"cdemp_v", 4}, {"o", 5}, {"obs", 6}}, false},
        {{{"o", 7}, {"cdemp_v", 8}, {"obs", 9}}, false},
        {{{"cdemp_v", 10}, {"o", 11}}, false},
        {{{"cdemp_v", 12}, {"o", 13}, {"obs", 14}, {"obs2", 15}}, false},
        {{{"cdemp_v", 16}, {"o", 17}, {"obs3", 18}}, true},
        {{{"cdemp_v", 19}, {"obs2", 20}, {"O", 21}}, false},
        {{{"@CDEMP_V", 22}, {"o", 23}, {"obs", 24}}, false},
    };
    for (std::size_t n = 0; n < std::size(calls); ++n) {
        SCOPED_TRACE(n);
        Parameters in;
        for (const auto &[name, value] : calls[n].given)
            in(name, value);
        if (calls[n].refused) {
            try {
                Arguments("proc", Signature, in);
                ADD_FAILURE() << "not refused";
            } catch (const Error &e) {
                EXPECT_EQ(e.message(), QStringLiteral("O procedimento proc não tem o parâmetro @OBS3."));
            }
            continue;
        }
        const Arguments a("proc", Signature, in);
        for (const ParamDecl &d : Signature) {
            const auto named = std::find_if(calls[n].given.begin(), calls[n].given.end(), [&](const auto &g) {
                return Parameters::key(g.first) == Parameters::key(d.name);
            });
            if (named == calls[n].given.end())
                EXPECT_TRUE(a.isNull(d.name)) << d.name;
            else
                EXPECT_EQ(a.toText(d.name), QString::number(named->second)) << d.name;
        }
    }
}

// A name given again reaches the procedure once, with its last value; an
// undeclared name beside it is refused as ever.
TEST(ParametersTest, ANameGivenAgainReachesItsParameterOnce)
{
    Parameters in;
    in("obs", "a")("cdemp_v", 1)("OBS", "b")("@Obs", "c");
    const Arguments a("proc", Signature, in);
    EXPECT_EQ(a.toText("obs"), QStringLiteral("c"));
    EXPECT_EQ(a.toInt("cdemp_v"), 1);
    EXPECT_TRUE(a.isNull("obs2"));

    in("obs3", "d")("obs3", "e");
    try {
        Arguments("proc", Signature, in);
        ADD_FAILURE() << "not refused";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("O procedimento proc não tem o parâmetro @OBS3."));
    }
}

} // namespace
