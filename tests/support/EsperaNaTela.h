#pragma once

#include <gtest/gtest.h>

#include <QTest>

// Waiting on a screen that works on a worker or a timer, as Qt's
// QTRY_VERIFY and QTRY_COMPARE wait: events are processed until the
// condition holds or five seconds pass. Those two report to QtTest, which a
// GoogleTest program never reads, so a condition that times out only
// returns from the test, which then passes; these fail it in GoogleTest.
#define VX_ESPERAR(condicao) ASSERT_TRUE(QTest::qWaitFor([&] { return bool(condicao); })) << #condicao

#define VX_ESPERAR_IGUAL(obtido, esperado)                                                                             \
    do {                                                                                                               \
        QTest::qWaitFor([&] { return (obtido) == (esperado); });                                                       \
        ASSERT_EQ(obtido, esperado);                                                                                   \
    } while (false)
