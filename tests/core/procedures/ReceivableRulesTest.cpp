/*
 * Pins the receivable rules and the typed procedure arguments to exact results, using plain values
 * and no database. The split, fee and due-date rules are driven by tables: a row goes through
 * GetParam() into one test body, which compares the rule's result with the row's expected value.
 * Amounts are written as text and parsed into Currency, so binary floating point cannot blur an
 * expected cent. The note, plan and argument checks are single tests, because their cases differ
 * in shape.
 */
#include "core/procedures/Parameters.h"
#include "core/procedures/ReceivableRules.h"
#include "core/util/Error.h"

#include <gtest/gtest.h>

using namespace vx;
using namespace vx::procedures;

namespace {

// The parse result is dereferenced unchecked, so the text must be a valid number with a point as
// decimal separator.
Currency m(const char *text)
{
    return *Currency::parseInvariant(QString::fromLatin1(text));
}

struct SplitCase
{
    // Becomes the last part of the test's name, so it must be unique within the table and hold
    // only letters and digits.
    const char *name;
    const char *total;
    int count;
    // In instalment order; the length must equal count.
    QList<const char *> parts;
};

class SplitTest : public ::testing::TestWithParam<SplitCase>
{};

TEST_P(SplitTest, InstalmentsAddUpToTheTotal)
{
    const SplitCase &c = GetParam();
    const QList<Currency> parts = ReceivableRules::split(m(c.total), c.count);
    // Stops the test on a mismatch, because the loop indexes both lists by the size of one.
    ASSERT_EQ(parts.size(), c.parts.size());
    Currency sum;
    for (int i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(parts[i], m(c.parts[i])) << "instalment " << i + 1;
        sum += parts[i];
    }
    // Compared with the total itself, so a row whose own parts do not add up fails too.
    EXPECT_EQ(sum, m(c.total));
}

// Later instalments are the quotient rounded to cents, halves away from zero, and the first takes
// what is left. 10 / 7 = 1.428… gives six of 1.43, together 8.58, and leaves 1.42. 75.0075 / 2
// rounds to 37.50 and leaves 37.5075, so the first may hold more than two decimals.
INSTANTIATE_TEST_SUITE_P(
    Rules, SplitTest,
    ::testing::Values(SplitCase{"ThirdsGiveTheCentToTheFirst", "100", 3, {"33.34", "33.33", "33.33"}},
                      SplitCase{"HalfCentRoundsAwayFromZero", "0.05", 2, {"0.02", "0.03"}},
                      SplitCase{"RoundingUpLowersTheFirst", "200", 3, {"66.66", "66.67", "66.67"}},
                      SplitCase{"OneInstalmentIsTheTotal", "19.99", 1, {"19.99"}},
                      SplitCase{"FourDecimalTotalKeepsItsRestInTheFirst", "75.0075", 2, {"37.5075", "37.50"}},
                      SplitCase{"SevenOfTen", "10", 7, {"1.42", "1.43", "1.43", "1.43", "1.43", "1.43", "1.43"}},
                      SplitCase{"NegativeTotalOfAReturn", "-100", 3, {"-33.34", "-33.33", "-33.33"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ReceivableRules, SplitWithoutInstalmentsIsRefused)
{
    // A count of zero has no quotient, so it must end in an Error and not in an empty list.
    EXPECT_THROW(ReceivableRules::split(m("100"), 0), Error);
}

struct FeeCase
{
    const char *name;
    const char *value;
    // A percentage of the value; zero also switches off the rounding to tenths.
    const char *fee;
    // Added after the fee is taken, so the fee does not reduce it.
    const char *extra;
    const char *expected;
};

class FeeTest : public ::testing::TestWithParam<FeeCase>
{};

TEST_P(FeeTest, FeeRoundsToOneDecimal)
{
    const FeeCase &c = GetParam();
    EXPECT_EQ(ReceivableRules::afterFee(m(c.value), m(c.fee), m(c.extra)), m(c.expected));
}

// 100 less 3 % is 97, plus 1.26 is 98.26, hence 98.3; charging the fee on the extra as well would
// give 98.2. 10.49 at 50 % is 5.245 and must go straight to 5.2, since rounding to cents first
// would make it 5.25 and then 5.3.
INSTANTIATE_TEST_SUITE_P(
    Rules, FeeTest,
    ::testing::Values(FeeCase{"NoFeeKeepsCents", "33.33", "0", "0", "33.33"},
                      FeeCase{"TwoAndAHalfPercent", "33.33", "2.5", "0", "32.5"},
                      FeeCase{"ExactHalfTenthGoesUp", "10.50", "50", "0", "5.3"},
                      FeeCase{"JustBelowHalfTenthGoesDown", "10.49", "50", "0", "5.2"},
                      FeeCase{"TaxSubstitutionWithoutFee", "33.34", "0", "4.10", "37.44"},
                      FeeCase{"TaxSubstitutionWithFee", "100", "3", "1.26", "98.3"}),
    [](const auto &info) { return std::string(info.param.name); });

struct DueCase
{
    const char *name;
    QDate base;
    int days;
    // Day of the month on which the customer pays; 0 leaves the computed date as it is.
    int fixedDay;
    QDate expected;
};

class DueDateTest : public ::testing::TestWithParam<DueCase>
{};

TEST_P(DueDateTest, DueDateFollowsTheCustomersDay)
{
    const DueCase &c = GetParam();
    EXPECT_EQ(ReceivableRules::dueDate(c.base, c.days, c.fixedDay), c.expected);
}

// The days are added first, then the date moves to the fixed day: to next month's when it lies ten
// or more days past it, otherwise to the same month's. 12 March + 3 is the 15th, five days past
// the 10th, so it falls back to 10 March, even before the base date. A fixed day the month lacks
// becomes its last day.
INSTANTIATE_TEST_SUITE_P(
    Rules, DueDateTest,
    ::testing::Values(DueCase{"NoFixedDay", QDate(2024, 3, 25), 30, 0, QDate(2024, 4, 24)},
                      DueCase{"TenDaysAfterGoesToNextMonth", QDate(2024, 3, 25), 30, 10, QDate(2024, 5, 10)},
                      DueCase{"LateInMonthGoesToNextMonth", QDate(2024, 3, 25), 5, 10, QDate(2024, 4, 10)},
                      DueCase{"FewDaysAfterGoesBackInMonth", QDate(2024, 3, 12), 3, 10, QDate(2024, 3, 10)},
                      DueCase{"NineDaysAfterStaysInMonth", QDate(2024, 3, 19), 0, 10, QDate(2024, 3, 10)},
                      DueCase{"BeforeTheDayMovesForward", QDate(2024, 3, 1), 2, 10, QDate(2024, 3, 10)},
                      DueCase{"DecemberGoesToJanuary", QDate(2024, 11, 25), 30, 5, QDate(2025, 1, 5)},
                      DueCase{"DayThirtyInFebruaryOfALeapYear", QDate(2024, 1, 15), 30, 30, QDate(2024, 2, 29)},
                      DueCase{"DayThirtyOneInFebruary", QDate(2023, 1, 20), 20, 31, QDate(2023, 2, 28)},
                      DueCase{"DayThirtyOneInApril", QDate(2024, 3, 31), 30, 31, QDate(2024, 4, 30)},
                      DueCase{"AcrossTheMonthEnd", QDate(2024, 1, 31), 30, 0, QDate(2024, 3, 1)}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ReceivableRules, NoteMakesRoomForTheOrderNumber)
{
    EXPECT_EQ(ReceivableRules::note(QStringLiteral("VENDA"), QString()), QStringLiteral("VENDA"));
    EXPECT_EQ(ReceivableRules::note(QStringLiteral("VENDA"), QStringLiteral("123")),
              QStringLiteral("VENDA REF O.C.: 123"));
    // The joining text takes 11 characters and the order number 15, so 60 − 26 = 34 remain for the
    // note, and the cut falls on the note, not on the number.
    const QString cut = ReceivableRules::note(QString(40, u'A') + QStringLiteral("   ") + QString(30, u'B'),
                                              QStringLiteral("123456789012345"));
    EXPECT_EQ(cut, QString(34, u'A') + QStringLiteral(" REF O.C.: 123456789012345"));
    EXPECT_LE(cut.size(), 60);
}

TEST(ReceivableRules, ConditionWithoutAPlanBillsTheWholeValueAtOnce)
{
    using ReceivableRules::PlanInstalment;
    const QList<PlanInstalment> a = ReceivableRules::billedInstalments({});
    ASSERT_EQ(a.size(), 1);
    EXPECT_EQ(a[0].days, 0) << "due on the base date";
    EXPECT_EQ(a[0].percent, m("100"));
    const QList<PlanInstalment> b = ReceivableRules::billedInstalments({{30, m("40")}, {60, m("60")}});
    ASSERT_EQ(b.size(), 2) << "a plan is billed as it is";
    EXPECT_EQ(b[1].days, 60);
    EXPECT_EQ(b[1].percent, m("60"));
}

TEST(ProcedureParameters, ValuesTakeTheDeclaredTypes)
{
    // A decimal of 9 digits with 2 places leaves 7 before the point.
    static constexpr ParamDecl sig[] = {pInt("n"), pText("t", 3), pDec("d", 9, 2), pDate("w")};
    // Names match without regard to case or a leading @. The double 1.005 lies slightly below its
    // decimal text, yet must still round to 1.01.
    const Arguments a("teste", sig,
                      Parameters{{"@N", "42"}, {"t", "abcdef"}, {"D", 1.005}, {"w", QStringLiteral("2024-02-29")}});
    EXPECT_EQ(a.toInt("n"), 42);
    EXPECT_EQ(a.toText("t"), QStringLiteral("abc"));
    EXPECT_EQ(a.toCurrency("d"), m("1.01"));
    EXPECT_EQ(a.toDateTime("w"), QDate(2024, 2, 29).startOfDay());
    // A declared parameter that is not passed is null, whereas an undeclared name is an error.
    EXPECT_TRUE(Arguments("teste", sig, Parameters{}).isNull("n"));
    EXPECT_THROW(Arguments("teste", sig, Parameters{{"x", 1}}), Error);
    // Eight digits before the point, one more than the declaration allows.
    EXPECT_THROW(Arguments("teste", sig, Parameters{{"d", "10000000"}}), Error);
    EXPECT_THROW(Arguments("teste", sig, Parameters{{"w", "amanhã"}}), Error);
    EXPECT_EQ(Arguments("teste", sig, Parameters{{"d", "-9999999.994"}}).toCurrency("d"), m("-9999999.99"));
}

} // namespace
