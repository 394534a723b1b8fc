/*
 * Runs the shared password check over a table of typed and stored values, one generated test per
 * row. A match needs a stored hash made from exactly the typed text; equal strings on both sides
 * are not enough.
 */
#include "core/shell/Senhas.h"
#include "core/util/PasswordHash.h"

#include <gtest/gtest.h>

using namespace vx;
using namespace vx::shell;

namespace {

struct CasoDeSenha
{
    // Becomes the suffix of the test name, so it must be unique and made of letters and digits,
    // without spaces.
    const char *nome;
    QString digitada;
    QString armazenada;
    bool confere;
};

class PasswordCheckTest : public ::testing::TestWithParam<CasoDeSenha>
{
};

TEST_P(PasswordCheckTest, SharedCheck)
{
    EXPECT_EQ(VerificarSenha(GetParam().digitada, GetParam().armazenada), GetParam().confere);
}

// Defined above the table that copies it, since objects in one source file are initialised in
// order of definition.
const QString g_hash = PasswordHash::hash(QStringLiteral("Abc123"));

INSTANTIATE_TEST_SUITE_P(
    Casos, PasswordCheckTest,
    ::testing::Values(CasoDeSenha{"HashMatches", QStringLiteral("Abc123"), g_hash, true},
                      CasoDeSenha{"HashKeepsLetterCase", QStringLiteral("ABC123"), g_hash, false},
                      CasoDeSenha{"PlainStoredValueNeverMatches", QStringLiteral("velha"), QStringLiteral("velha"), false},
                      CasoDeSenha{"HashLikeGarbageNeverMatches", QStringLiteral("x"), QStringLiteral("$pbkdf2-sha256$1$$"), false},
                      CasoDeSenha{"EmptyTypedNeverMatches", QString(), QString(), false},
                      CasoDeSenha{"EmptyStoredNeverMatches", QStringLiteral("x"), QString(), false},
                      CasoDeSenha{"TypedHashTextIsNotThePassword", g_hash, g_hash, false}),
    [](const auto &info) { return std::string(info.param.nome); });

} // namespace
