#pragma once

// Round trips of code tables, for the tests of the shared tables and of each
// family's own.

#include <QString>

#include <gtest/gtest.h>

namespace vx::dfe::test {

// Every member of a lenient table converts to its code and back.
template <class E> void roundTrip(int count, QString (*to)(E), E (*from)(bool &, const QString &), const char *name)
{
    for (int i = 0; i < count; ++i) {
        const E member = E(i);
        const QString code = to(member);
        bool ok = false;
        const E back = from(ok, code);
        EXPECT_TRUE(ok) << name << " member " << i << " code " << code.toStdString();
        EXPECT_EQ(to(back), code) << name << " member " << i;
    }
}

template <class E> void strictRoundTrip(int count, QString (*to)(E), E (*from)(const QString &), const char *name)
{
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(int(from(to(E(i)))), i) << name << " member " << i;
}

} // namespace vx::dfe::test
