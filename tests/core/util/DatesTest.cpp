/*
 * Pins how typed dates are checked and read, how long months are, and how ages and the end of the
 * previous month are counted. Functions that depend on today take a Clock, and the tests hand them
 * a fixed one so that the results do not change with the day they run.
 */
#include "core/util/Dates.h"
#include "core/util/Error.h"

#include "tests/core/util/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vx;

namespace {

// Stands still at 10:30 of the given day.
class FixedClock : public Clock
{
public:
    explicit FixedClock(QDate d) : m_now(d, QTime(10, 30)) {}
    QDateTime now() const override { return m_now; }

private:
    QDateTime m_now;
};

// The PrintTo friend is found by GoogleTest through the argument's type, so a failing row is
// reported by its name.
struct ValidCase
{
    const char *name;
    const char *text;
    bool valid;
    friend void PrintTo(const ValidCase &c, std::ostream *os) { *os << c.name; }
};

class DateText : public ::testing::TestWithParam<ValidCase> {};

// The strict check: day and month need two digits, so "1/2/2024" is refused here although
// ExigeDataValida accepts it below.
TEST_P(DateText, DataValida)
{
    EXPECT_EQ(DataValida(QString::fromLatin1(GetParam().text)), GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(Cases, DateText,
    ::testing::Values(
        ValidCase{"two_digit_year_is_20yy", "31/12/24", true},
        ValidCase{"four_digit_year", "29/02/2024", true},
        ValidCase{"no_such_day", "31/02/2024", false},
        ValidCase{"not_a_leap_year", "29/02/2023", false},
        ValidCase{"without_leading_zeros", "1/2/2024", false},
        ValidCase{"digits_without_separator", "31122024", false},
        ValidCase{"separators_anywhere", "3112/2024", true},
        ValidCase{"letters", "ab/cd/efgh", false},
        ValidCase{"month_thirteen", "01/13/2024", false},
        ValidCase{"empty", "", false}),
    [](const auto &info) { return std::string(info.param.name); });

// What is left out comes from the clock: "5/1" takes its year, 2024. Two-digit years may fall in
// either century, 24 giving 2024 and 80 giving 1980.
TEST(Dates, ExigeDataValidaReadsWhatUsersType)
{
    const FixedClock clock(QDate(2024, 3, 15));
    EXPECT_TRUE(ExigeDataValida(QStringLiteral("1/2/2024"), clock));
    EXPECT_EQ(LerData(QStringLiteral(" 5/1/24 "), clock), QDate(2024, 1, 5));
    EXPECT_EQ(LerData(QStringLiteral("5/1/80"), clock), QDate(1980, 1, 5));
    EXPECT_EQ(LerData(QStringLiteral("5/1"), clock), QDate(2024, 1, 5));
    // Caught by hand because the message matters as well as the type. FAIL returns from the test
    // if nothing was thrown.
    try {
        ExigeDataValida(QStringLiteral("31/02/2024"), clock);
        FAIL();
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Data Inválida"));
    }
    EXPECT_THROW(ExigeDataValida(QStringLiteral("hoje"), clock), Error);
    EXPECT_THROW(ExigeDataValida(QString(), clock), Error);
}

// DiasDoMes takes month and year as MMyyyy text, DiasNoMes a date. February has 29 days in 2100
// and 1900 here, so a length taken from QDate, which gives 28, would fail. Month 13 gives 30,
// whereas a year that is no number throws.
TEST(Dates, DaysOfTheMonth)
{
    EXPECT_EQ(DiasDoMes(QStringLiteral("022024")), QStringLiteral("29"));
    EXPECT_EQ(DiasDoMes(QStringLiteral("022100")), QStringLiteral("29"));
    EXPECT_EQ(DiasDoMes(QStringLiteral("022023")), QStringLiteral("28"));
    EXPECT_EQ(DiasDoMes(QStringLiteral("042023")), QStringLiteral("30"));
    EXPECT_EQ(DiasDoMes(QStringLiteral("132023")), QStringLiteral("30"));
    EXPECT_EQ(DiasDoMes(QStringLiteral("122023")), QStringLiteral("31"));
    EXPECT_THROW(DiasDoMes(QStringLiteral("02abcd")), Error);
    EXPECT_EQ(DiasNoMes(QDate(2024, 1, 20)), 31);
    EXPECT_EQ(DiasNoMes(QDate(2024, 2, 1)), 29);
    EXPECT_EQ(DiasNoMes(QDate(2023, 2, 1)), 28);
    EXPECT_EQ(DiasNoMes(QDate(1900, 2, 1)), 29);
    EXPECT_EQ(DiasNoMes(QDate(2023, 11, 1)), 30);
}

// The age goes up on the birthday itself: born on 11 March 2000, 23 on 10 March 2024 and 24 a day
// later. From January the previous month's end falls in the year before.
TEST(Dates, AgeAndPeriods)
{
    EXPECT_EQ(IdadeEmAnos(QDate(2024, 3, 10), QDate(2000, 3, 11)), 23);
    EXPECT_EQ(IdadeEmAnos(QDate(2024, 3, 11), QDate(2000, 3, 11)), 24);
    EXPECT_EQ(IdadeEmAnos(QDate(2000, 3, 11), QDate(2000, 3, 11)), 0);
    EXPECT_EQ(UltimoDiaMesAnterior(FixedClock(QDate(2024, 3, 15))), QDate(2024, 2, 29));
    EXPECT_EQ(UltimoDiaMesAnterior(FixedClock(QDate(2024, 1, 1))), QDate(2023, 12, 31));
}

} // namespace
