/*
 * Drives the failed-attempt throttle with a clock that moves only when a test moves it, so each
 * expected wait is exact and nothing sleeps. A parameterized test replays one table of waits per
 * policy and then checks blocking, release and clearing; the others cover registrar and a very
 * long run of failures. Keys are written in different case and padding and must still land on the
 * same counter.
 */
#include "core/util/Clock.h"
#include "core/util/ControleDeTentativas.h"
#include "core/util/Error.h"

#include <gtest/gtest.h>

using namespace vx;

namespace {

class RelogioParado : public Clock
{
public:
    QDateTime now() const override { return agora; }
    QDateTime agora = QDateTime(QDate(2026, 3, 10), QTime(9, 0));
};

struct CasoDePolitica
{
    const char *nome;
    ControleDeTentativas::Politica politica;
    // Wait in seconds after the n-th failure in a row (index 0: the first).
    QList<int> esperas;
};

class ThrottleTest : public ::testing::TestWithParam<CasoDePolitica>
{
};

TEST_P(ThrottleTest, WaitGrowsAfterTheFreeFailuresAndSuccessClears)
{
    RelogioParado relogio;
    ControleDeTentativas t(relogio, GetParam().politica);
    for (int i = 0; i < GetParam().esperas.size(); ++i) {
        t.registrarFalha(QStringLiteral(" ana "));
        EXPECT_EQ(t.segundosDeEspera(QStringLiteral("ANA")), GetParam().esperas[i]) << "failure " << i + 1;
        EXPECT_EQ(t.segundosDeEspera(QStringLiteral("BIA")), 0) << "each key counts alone";
    }
    // The clock has not moved since the last failure, so the key is still held. Advancing by
    // exactly the last wait (60 s for Login, 30 s for Confirmation) must free it: the end of the
    // wait is already free.
    EXPECT_THROW(t.exigirLiberado(QStringLiteral("Ana")), Error);
    relogio.agora = relogio.agora.addSecs(GetParam().esperas.last());
    EXPECT_NO_THROW(t.exigirLiberado(QStringLiteral("Ana")));
    t.registrarSucesso(QStringLiteral("ANA"));
    EXPECT_EQ(t.falhas(QStringLiteral("ANA")), 0);
    // After a success the growth starts over: this failure costs the first wait of the table, 0 in
    // both policies, not the longest one again.
    t.registrarFalha(QStringLiteral("ANA"));
    EXPECT_EQ(t.segundosDeEspera(QStringLiteral("ANA")), GetParam().esperas.first());
}

INSTANTIATE_TEST_SUITE_P(
    Politicas, ThrottleTest,
    ::testing::Values(CasoDePolitica{"Login", ControleDeTentativas::DoLogin, {0, 0, 1, 2, 4, 8, 16, 32, 60, 60, 60}},
                      CasoDePolitica{"Confirmation", ControleDeTentativas::DaConfirmacao, {0, 0, 0, 0, 30, 30, 30}}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(ThrottleOutcomeTest, ACheckOutcomeIsRecordedAndReturned)
{
    RelogioParado relogio;
    ControleDeTentativas t(relogio);
    EXPECT_FALSE(t.registrar(QStringLiteral("ana"), false));
    EXPECT_FALSE(t.registrar(QStringLiteral("ana"), false));
    EXPECT_EQ(t.falhas(QStringLiteral("ANA")), 2);
    EXPECT_TRUE(t.registrar(QStringLiteral("ANA"), true));
    EXPECT_EQ(t.falhas(QStringLiteral("ANA")), 0) << "a success clears the key";
}

TEST(ThrottleLongRunTest, AThousandFailuresStayAtTheLongestWait)
{
    RelogioParado relogio;
    ControleDeTentativas t(relogio);
    // A wait that doubled without a cap would overflow any built-in integer long before the last
    // round.
    for (int i = 0; i < 1000; ++i)
        t.registrarFalha(QStringLiteral("ADM"));
    EXPECT_EQ(t.segundosDeEspera(QStringLiteral("ADM")), ControleDeTentativas::DoLogin.esperaMaxima);
}

} // namespace
