/*
 * Checks two integer divisions that round to the nearest whole number and differ only when the
 * quotient falls exactly halfway: one moves away from zero, the other to the even neighbour. A
 * table of named cases runs through both rules in 64 and 128 bits, a sweep compares them with the
 * C library, and a last group uses values that only 128 bits can hold. The powers of ten used to
 * build those large values have a test of their own.
 */
#include "core/util/Rounding.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>

namespace {

using vx::rounding::divHalfAway;
using vx::rounding::divHalfEven;
using vx::rounding::pow10;

struct DivisionCase
{
    const char *name;
    qint64 num;
    qint64 den;
    qint64 halfAway;
    qint64 halfEven;
};

class RoundedDivision : public ::testing::TestWithParam<DivisionCase> {};

TEST_P(RoundedDivision, BothRulesInBothWidths)
{
    const DivisionCase &c = GetParam();
    EXPECT_EQ(divHalfAway<qint64>(c.num, c.den), c.halfAway);
    EXPECT_EQ(divHalfEven<qint64>(c.num, c.den), c.halfEven);
    EXPECT_EQ(qint64(divHalfAway<__int128>(c.num, c.den)), c.halfAway);
    EXPECT_EQ(qint64(divHalfEven<__int128>(c.num, c.den)), c.halfEven);
}

// The rules part only at a half next to an even number: 10/4 is 2.5 and gives 3 or 2, and -10/4
// gives -3 or -2. At 14/4, which is 3.5, both give 4, because the even neighbour is also the one
// away from zero.
INSTANTIATE_TEST_SUITE_P(Cases, RoundedDivision,
    ::testing::Values(
        DivisionCase{"exact", 12, 4, 3, 3},
        DivisionCase{"below_half_goes_down", 13, 4, 3, 3},
        DivisionCase{"half_after_odd_rounds_up_in_both", 14, 4, 4, 4},
        DivisionCase{"half_after_even_splits_the_rules", 10, 4, 3, 2},
        DivisionCase{"above_half_goes_up", 15, 4, 4, 4},
        DivisionCase{"negative_half_goes_away_or_to_even", -10, 4, -3, -2},
        DivisionCase{"negative_below_half", -13, 4, -3, -3},
        DivisionCase{"negative_above_half", -15, 4, -4, -4},
        DivisionCase{"zero", 0, 7, 0, 0},
        DivisionCase{"small_half_away_from_zero", 1, 2, 1, 0},
        DivisionCase{"small_negative_half", -1, 2, -1, 0},
        DivisionCase{"divisor_one", -9, 1, -9, -9}),
    [](const auto &info) { return std::string(info.param.name); });

// Every small quotient against the floating-point rounding of the C library:
// std::round takes halves away from zero, nearbyint in the default mode takes
// them to even, and for these sizes the double quotient is exact at a half.
TEST(RoundedDivision, AgreesWithTheLibraryOverASweep)
{
    // std::nearbyint follows the rounding mode in force, so under another mode the expected values
    // below would be wrong; the test stops here instead.
    ASSERT_EQ(std::fegetround(), FE_TONEAREST);
    for (qint64 den = 1; den <= 16; ++den)
        for (qint64 num = -300; num <= 300; ++num) {
            const double q = double(num) / double(den);
            ASSERT_EQ(divHalfAway<qint64>(num, den), qint64(std::round(q))) << num << '/' << den;
            ASSERT_EQ(divHalfEven<qint64>(num, den), qint64(std::nearbyint(q))) << num << '/' << den;
        }
}

TEST(RoundedDivision, BeyondSixtyFourBits)
{
    // The value is far above the 64-bit limit of about 9.2 x 10^18 and still fits in 128 bits.
    // With 5 added and divided by 10 it lies halfway between 10^35 and 10^35 + 1; 10^35 is even,
    // so only the half-away rule moves up.
    const __int128 big = __int128(pow10<qint64>(18)) * pow10<qint64>(18); // 10^36
    EXPECT_TRUE(divHalfAway<__int128>(big + 5, 10) == big / 10 + 1);
    EXPECT_TRUE(divHalfEven<__int128>(big + 5, 10) == big / 10);
    EXPECT_TRUE(divHalfAway<__int128>(-(big + 5), 10) == -(big / 10 + 1));
}

TEST(Powers, OfTen)
{
    EXPECT_EQ(pow10<qint64>(0), 1);
    EXPECT_EQ(pow10<qint64>(4), 10000);
    // The largest power of ten that fits in qint64.
    EXPECT_EQ(pow10<qint64>(18), 1000000000000000000LL);
    EXPECT_TRUE(pow10<__int128>(20) == __int128(pow10<qint64>(10)) * pow10<qint64>(10));
    // Keeps pow10 usable in constant expressions; losing that breaks the build, not just the run.
    static_assert(pow10<qint64>(3) == 1000);
}

} // namespace
