#include "fiscal/sintegra/forms/Tf_sintegra.h"
#include "tests/support/TeclasNaTela.h"
#include "tests/support/TelaNoBancoTest.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class TeclasDoSintegraTest : public TelaNoBancoTest
{
};

// Enter moves from the company to the month and the year, and on from the
// year; the period boxes are filled by the month and never stop it.
TEST_P(TeclasDoSintegraTest, EnterMovesFromTheCompanyToTheMonthAndTheYear)
{
    sintegra::Tf_sintegra t(contexto);
    ConferirLinhas(&t, caixas,
                   EnterEmOrdem({u"Edit1"_s, u"cbmes"_s, u"cbano"_s, u"Edit2"_s}));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

VX_DB_TEST_SUITE(TeclasDoSintegraTest);

} // namespace
} // namespace vx::test
