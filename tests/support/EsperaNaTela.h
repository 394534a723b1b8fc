#pragma once

#include <gtest/gtest.h>

#include <QTest>

namespace vx::test {

// How long a test waits for something a worker, a timer, a server or
// another process does before it gives up. Only a guard against a hang: a
// fast machine gets there in well under a second, a loaded one that runs
// ten times slower for a while still gets there long before, and the run's
// watchdog and ctest's limit stay further off still.
inline constexpr int EsperaMaximaMs = 60000;

// Runs events until `pronto` holds or `ms` pass; tells whether it holds. For
// a helper that hands the answer to its caller; a test's body uses the
// macros below, which fail it with what they saw.
template <typename Pronto>
[[nodiscard]] bool EsperarAte(Pronto pronto, int ms = EsperaMaximaMs)
{
    return QTest::qWaitFor([&] { return bool(pronto()); }, ms);
}

} // namespace vx::test

// Waiting on a screen that works on a worker or a timer, as Qt's
// QTRY_VERIFY and QTRY_COMPARE wait: events are processed until the
// condition holds or the guard above passes. Those two report to QtTest,
// which a GoogleTest program never reads, so a condition that times out only
// returns from the test, which then passes; these fail it in GoogleTest,
// naming what they waited for and what they saw. Both take more of the
// message with <<.
#define VX_ESPERAR(condicao)                                                                                           \
    ASSERT_TRUE(::vx::test::EsperarAte([&] { return bool(condicao); }))                                                \
        << "waited " << ::vx::test::EsperaMaximaMs / 1000 << " s for " #condicao " and it stayed false. "

// The value is read once more after a wait that ran out, so the failure
// shows what it was then.
#define VX_ESPERAR_IGUAL(obtido, esperado)                                                                             \
    switch (0)                                                                                                         \
    case 0:                                                                                                            \
    default:                                                                                                           \
        if (::vx::test::EsperarAte([&] { return (obtido) == (esperado); }))                                            \
            ;                                                                                                          \
        else                                                                                                           \
            ASSERT_EQ(obtido, esperado) << "waited " << ::vx::test::EsperaMaximaMs / 1000 << " s for " #obtido        \
                                           " to become " #esperado ". "
