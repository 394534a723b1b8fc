/*
 * Checks that a BatchRows entry made from a range of keys gives the same keys through keysOf and
 * through at, next to an entry given as plain rows. Each pass fills a new container, because
 * reading an entry as rows makes keysOf refuse it from then on.
 */
#include "core/db/Batch.h"

#include <gtest/gtest.h>

using namespace vx;

namespace {

// The keys an insert's rowids gave read the same as numbers and as rows,
// in either order, beside rows given as they are.
TEST(BatchRowsTest, KeysReadAsNumbersOrAsRowsAreTheSame)
{
    for (const bool rowsFirst : {false, true}) {
        SCOPED_TRACE(rowsFirst ? "rows first" : "numbers first");
        BatchRows rows;
        rows << BatchRows::Rows{{QStringLiteral("a"), 1}};
        // The arguments are the first key and the count: 41 and 3 stand for 41, 42 and 43. A count
        // of zero still takes a place, so the size below is 3.
        rows.appendKeys(41, 3);
        rows.appendKeys(7, 0);
        ASSERT_EQ(rows.size(), 3);
        QList<qint64> keys;
        if (rowsFirst) {
            EXPECT_EQ(rows.at(1).size(), 3);
            EXPECT_FALSE(rows.keysOf(1, keys)) << "read as rows once, the rows hold them";
        } else {
            ASSERT_TRUE(rows.keysOf(1, keys));
            EXPECT_EQ(keys, (QList<qint64>{41, 42, 43}));
        }
        const BatchRows::Rows &written = rows.at(1);
        ASSERT_EQ(written.size(), 3);
        for (qsizetype i = 0; i < written.size(); ++i) {
            ASSERT_EQ(written.at(i).size(), 1);
            EXPECT_EQ(written.at(i).at(0).typeId(), QMetaType::LongLong);
            EXPECT_EQ(written.at(i).at(0).toLongLong(), 41 + i);
        }
        EXPECT_TRUE(rows.at(2).isEmpty());
        EXPECT_FALSE(rows.keysOf(2, keys));
        // Entry 0 was given as rows and has no keys; 3 and -1 lie outside the entries and are
        // answered with false.
        EXPECT_FALSE(rows.keysOf(0, keys));
        EXPECT_FALSE(rows.keysOf(3, keys));
        EXPECT_FALSE(rows.keysOf(-1, keys));
        EXPECT_EQ(rows.at(0).value(0).value(0).toString(), QStringLiteral("a"));
    }
}

} // namespace
