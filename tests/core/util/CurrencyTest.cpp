/*
 * Pins the arithmetic of an amount held as a 64-bit count of ten-thousandths, so 1,00 is raw
 * 10000. Tables drive the parser and the three rounding rules, while single tests cover texts,
 * database values, doubles, arithmetic and overflow. Most checks compare raw counts, which leave
 * no room for a tolerance; the text checks then build on one another, the invariant text being
 * compared with literals and the Brazilian one with a rewriting of the invariant text. Half away
 * from zero is the rounding expected throughout, except where a rule is asked for by name.
 */
#include "core/util/Currency.h"
#include "core/util/Error.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

using vx::Currency;

namespace {

// One row of the parser table, filled by position. A row that leaves out the last value is read in
// the Brazilian form, so an invariant row has to end in an explicit true. Where valid is false the
// raw value is a filler 0 that is not compared.
struct ParseCase
{
    const char *name;
    const char16_t *text;
    qint64 raw;   // expected ten-thousandths
    bool valid;
    // The invariant form (a point for the decimals, no groups), as amounts
    // come from the database, the procedures' inputs and files; else the
    // Brazilian form a user types.
    bool invariant = false;
};

class CurrencyParse : public ::testing::TestWithParam<ParseCase> {};

// Sends each row to one of the two parsers, which differ in what a point means: "1.234,56" has a
// grouping point for parse, while parseInvariant takes "9.90" as nine and ninety hundredths and
// refuses a comma.
TEST_P(CurrencyParse, EachForm)
{
    const ParseCase &c = GetParam();
    const QString text = QString::fromUtf16(c.text);
    const auto parsed = c.invariant ? Currency::parseInvariant(text) : Currency::parse(text);
    // An ASSERT rather than an EXPECT, because going on after a mismatch would dereference an
    // empty optional below.
    ASSERT_EQ(parsed.has_value(), c.valid);
    if (c.valid) {
        EXPECT_EQ(parsed->raw(), c.raw);
    }
}

// The fifth decimal decides the rounding: 0,12345 is 1234.5 ten-thousandths and becomes 1235,
// 0,12344 stays at 1234, and -0,00005 is half a unit below zero and becomes -1. The upper limit is
// the largest qint64 divided by 10000, 922337203685477.5807, so one more ten-thousandth is
// refused. An exponent is accepted in the invariant form: 1.5e2 is 150, raw 1500000. The names
// become part of the test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CurrencyParse,
    ::testing::Values(
        ParseCase{"grouped_thousands", u"1.234,56", 12345600, true},
        ParseCase{"no_group", u"1234,5", 12345000, true},
        ParseCase{"integer", u"12", 120000, true},
        ParseCase{"negative", u"-0,01", -100, true},
        ParseCase{"currency_sign", u"R$ 10,00", 100000, true},
        ParseCase{"four_decimals", u"0,1234", 1234, true},
        ParseCase{"fifth_decimal_half_rounds_away", u"0,12345", 1235, true},
        ParseCase{"fifth_decimal_below_half", u"0,12344", 1234, true},
        ParseCase{"negative_half_rounds_away", u"-0,00005", -1, true},
        ParseCase{"letters_rejected", u"12a", 0, false},
        ParseCase{"empty_rejected", u"", 0, false},
        ParseCase{"two_commas_rejected", u"1,2,3", 0, false},
        ParseCase{"sign_only_rejected", u"-", 0, false},
        ParseCase{"invariant_price", u"9.90", 99000, true, true},
        ParseCase{"invariant_integer", u"12", 120000, true, true},
        ParseCase{"invariant_zero", u"0", 0, true, true},
        ParseCase{"invariant_negative", u"-1.5", -15000, true, true},
        ParseCase{"invariant_four_decimals", u"0.1234", 1234, true, true},
        ParseCase{"invariant_leading_zeros", u"007.50", 75000, true, true},
        ParseCase{"invariant_fifteen_digits", u"123456789012345.6789", 1234567890123456789, true, true},
        ParseCase{"invariant_sixteen_digits_too_large", u"1234567890123456", 0, false, true},
        // Fifteen digits past what an amount holds are refused too (they
        // wrapped round to a negative amount).
        ParseCase{"invariant_fifteen_digits_too_large", u"999999999999999", 0, false, true},
        ParseCase{"invariant_fifteen_digits_past_the_largest", u"922337203685477.5808", 0, false, true},
        ParseCase{"invariant_the_largest", u"922337203685477.5807", std::numeric_limits<qint64>::max(), true, true},
        ParseCase{"invariant_fifth_decimal_half_rounds_away", u"0.12345", 1235, true, true},
        ParseCase{"invariant_fifth_decimal_below_half", u"0.12344", 1234, true, true},
        ParseCase{"invariant_negative_half_rounds_away", u"-0.00005", -1, true, true},
        ParseCase{"invariant_blanks_around", u" 2.5 ", 25000, true, true},
        ParseCase{"invariant_plus_sign", u"+3", 30000, true, true},
        ParseCase{"invariant_no_integer_digits", u".5", 5000, true, true},
        ParseCase{"invariant_exponent", u"1.5e2", 1500000, true, true},
        ParseCase{"invariant_comma_rejected", u"1,5", 0, false, true},
        ParseCase{"invariant_two_points_rejected", u"1.2.3", 0, false, true},
        ParseCase{"invariant_letters_rejected", u"12a", 0, false, true},
        ParseCase{"invariant_empty_rejected", u"", 0, false, true},
        ParseCase{"invariant_sign_only_rejected", u"-", 0, false, true}),
    [](const auto &info) { return std::string(info.param.name); });

// One raw amount with the raw result expected from each rule. The results stay in ten-thousandths
// whatever the decimals asked: at 2 decimals they are multiples of 100, at 0 decimals multiples of
// 10000.
struct RoundCase
{
    const char *name;
    qint64 raw;
    int decimals;
    qint64 halfAway;
    qint64 halfEven;
    qint64 truncated;
};

class CurrencyRound : public ::testing::TestWithParam<RoundCase> {};

// Checks the three rules side by side on the same amount, so that a row shows where they part and
// one rule cannot be swapped for another unnoticed.
TEST_P(CurrencyRound, EachRuleOnItsOwn)
{
    const RoundCase &c = GetParam();
    const Currency v = Currency::fromRaw(c.raw);
    EXPECT_EQ(v.roundedHalfAwayFromZero(c.decimals).raw(), c.halfAway);
    EXPECT_EQ(v.roundedHalfEven(c.decimals).raw(), c.halfEven);
    EXPECT_EQ(v.truncated(c.decimals).raw(), c.truncated);
}

// At 2 decimals raw 1050 is 10.5 cents: away from zero gives 11, to even gives 10, and truncating
// gives 10. Raw 1150 is 11.5 cents, where both roundings give 12 because 12 is the even neighbour.
// The negative rows mirror this, with truncation going towards zero: -1051 becomes -1000, not
// -1100.
INSTANTIATE_TEST_SUITE_P(Cases, CurrencyRound,
    ::testing::Values(
        RoundCase{"below_half_cent", 125, 2, 100, 100, 100},       // 0,0125
        RoundCase{"half_cent_odd_unit", 150, 2, 200, 200, 100},    // 0,0150
        RoundCase{"half_cent_even_stays", 1050, 2, 1100, 1000, 1000}, // 0,1050 -> 0,11 / 0,10
        RoundCase{"half_cent_odd", 1150, 2, 1200, 1200, 1100},
        RoundCase{"negative_half", -1050, 2, -1100, -1000, -1000},
        RoundCase{"negative_below_half", -1049, 2, -1000, -1000, -1000},
        RoundCase{"negative_above_half", -1051, 2, -1100, -1100, -1000},
        RoundCase{"to_units_half", 25000, 0, 30000, 20000, 20000},
        RoundCase{"already_exact", 12300, 2, 12300, 12300, 12300},
        RoundCase{"keep_four", 12345, 4, 12345, 12345, 12345}),
    [](const auto &info) { return std::string(info.param.name); });

// Without arguments toString gives two decimals and grouped thousands, and toInvariantString gives
// four decimals. The sign is settled after rounding: -5 is -0,0005 and shows as 0,00, whereas -50
// is exactly half a cent and shows as -0,01.
TEST(Currency, FormatsBrazilian)
{
    EXPECT_EQ(Currency::fromRaw(12345678900).toString(), QStringLiteral("1.234.567,89"));
    EXPECT_EQ(Currency::fromRaw(-5).toString(), QStringLiteral("0,00")); // rounds to zero: no sign
    EXPECT_EQ(Currency::fromRaw(-50).toString(), QStringLiteral("-0,01"));
    EXPECT_EQ(Currency::fromRaw(1234567).toString(2, false), QStringLiteral("123,46"));
    EXPECT_EQ(Currency::fromRaw(1234567).toString(4), QStringLiteral("123,4567"));
    EXPECT_EQ(Currency::fromRaw(1000000).toString(0), QStringLiteral("100"));
    EXPECT_EQ(Currency::fromRaw(-1234567).toInvariantString(), QStringLiteral("-123.4567"));
    EXPECT_EQ(Currency::fromRaw(5).toInvariantString(2), QStringLiteral("0.00"));
}

// The text an amount is bound and stored as: rounded half away from zero to
// the decimals asked, no sign on a zero, every digit of the widest values.
TEST(Currency, InvariantTextOfEveryMagnitude)
{
    struct Case
    {
        qint64 raw;
        int decimals;
        const char *text;
    };
    // Raw 99995 at two decimals must carry through every digit, from 9.9995 to 10.00. The smallest
    // qint64 has no positive counterpart in 64 bits, so its text cannot be made by simply negating
    // the value first.
    const Case cases[] = {
        {0, 4, "0.0000"},
        {0, 0, "0"},
        {1, 4, "0.0001"},
        {-1, 4, "-0.0001"},
        {-49, 2, "0.00"},
        {-50, 2, "-0.01"},
        {99995, 2, "10.00"},
        {99994, 3, "9.999"},
        {123450000, 0, "12345"},
        {-123455000, 1, "-12345.5"},
        {1000000000000, 2, "100000000.00"},
        {std::numeric_limits<qint64>::max(), 4, "922337203685477.5807"},
        {std::numeric_limits<qint64>::min(), 4, "-922337203685477.5808"},
        {std::numeric_limits<qint64>::min(), 2, "-922337203685477.58"},
    };
    for (const Case &c : cases) {
        // The text is compared first and then read back, which must give the amount rounded to the
        // same decimals and not the raw one: 99995 at two decimals comes back as 100000.
        const QString text = Currency::fromRaw(c.raw).toInvariantString(c.decimals);
        EXPECT_EQ(text, QLatin1String(c.text)) << c.raw << " " << c.decimals;
        // Read back as the databases' texts are read.
        EXPECT_EQ(Currency::fromVariant(QVariant(text)), Currency::fromRaw(c.raw).roundedHalfAwayFromZero(c.decimals))
            << c.text;
    }
}

// The shown text is the stored one with a decimal comma and the thousands
// grouped by dots, for every size of value, with and without the grouping.
TEST(Currency, BrazilianTextOfEveryMagnitude)
{
    // Sizes on both sides of a new group: 99990000 is 9999 and 10000000 is 1000. Raw 9999999999 is
    // 999999.9999, which gains a digit and a group when rounded to 1.000.000,00.
    const qint64 raws[] = {0, 1, -1, -49, -50, 9999, 99995, 10000000, 99990000, 9999999999, -12345678900,
                           1000000000000, 922337203685470000, -922337203685470000};
    // Builds the expected text from the invariant one by string editing alone, so the grouping is
    // worked out apart from toString. Its digits and rounding still come from toInvariantString,
    // which the literals of the test above hold in place.
    const auto agrupado = [](QString invariante, bool agrupar) {
        // The sign comes off before the digits are counted, otherwise -123 would be grouped as
        // "-.123".
        const bool negativo = invariante.startsWith(u'-');
        if (negativo)
            invariante.remove(0, 1);
        // With no decimals there is no point and the index is -1, so the whole text is the integer
        // part and no comma is added.
        const qsizetype ponto = invariante.indexOf(u'.');
        QString inteiro = ponto < 0 ? invariante : invariante.left(ponto);
        // Goes from right to left, so an inserted dot does not shift the places still to come:
        // 1000000 becomes 1000.000 and then 1.000.000. Stopping above zero keeps 999 from getting
        // a leading dot.
        if (agrupar)
            for (qsizetype at = inteiro.size() - 3; at > 0; at -= 3)
                inteiro.insert(at, u'.');
        return (negativo ? QStringLiteral("-") : QString()) + inteiro
               + (ponto < 0 ? QString() : u',' + invariante.mid(ponto + 1));
    };
    for (const qint64 raw : raws)
        for (int decimals = 0; decimals <= 4; ++decimals)
            for (const bool agrupar : {true, false})
                EXPECT_EQ(Currency::fromRaw(raw).toString(decimals, agrupar),
                          agrupado(Currency::fromRaw(raw).toInvariantString(decimals), agrupar))
                    << raw << " " << decimals << " " << agrupar;
}

// The type in the variant decides the reading: an integer counts whole units, so 7 is raw 70000,
// and a text is read with a decimal point. An empty variant is zero, while a text that is no
// number raises an error instead of passing for zero.
TEST(Currency, ReadsWhatDatabasesReturn)
{
    EXPECT_EQ(Currency::fromVariant(QVariant(QStringLiteral("10.5000"))).raw(), 105000);
    EXPECT_EQ(Currency::fromVariant(QVariant(qlonglong(7))).raw(), 70000);
    // SQLite hands REAL columns back as binary doubles: 0.1 + 0.2 is
    // 0.30000000000000004 there and must read as 0,30.
    EXPECT_EQ(Currency::fromVariant(QVariant(0.1 + 0.2)).raw(), 3000);
    // Five decimals ending in a half round away from zero: 1.00005 is 10000.5 ten-thousandths and
    // gives 10001.
    EXPECT_EQ(Currency::fromVariant(QVariant(1.00005)).raw(), 10001);
    EXPECT_EQ(Currency::fromVariant(QVariant(-2.675)).raw(), -26750);
    EXPECT_EQ(Currency::fromVariant(QVariant()).raw(), 0);
    EXPECT_THROW(Currency::fromVariant(QVariant(QStringLiteral("abc"))), vx::Error);
}

// Every amount of four decimals SQLite hands back as a double reads as
// that amount, whatever its size and sign; doubles that are not such an
// amount are rounded from their shortest text.
TEST(Currency, ReadsEveryDoubleOfFourDecimalsAsItsAmount)
{
    const qint64 raws[] = {0,          1,           -1,          5,            99999,          -99999,
                           12345678,   -26750,      30000,       999999999999, 1000000000000,  -999999999999999,
                           123456789012345, 999999999999999, 7, 10001, 33333333, -66667};
    for (const qint64 raw : raws) {
        // Each raw value here is below 2 to the 53rd and so exact as a double, which makes the
        // quotient the double nearest to the decimal amount, the same one that reading its text
        // would give.
        const double d = double(raw) / double(Currency::Scale);
        EXPECT_EQ(Currency::fromDouble(d).raw(), raw) << raw;
        EXPECT_EQ(Currency::fromVariant(QVariant(d)).raw(), raw) << raw;
    }
    struct Case
    {
        double value;
        qint64 raw;
    };
    // 2.00015 is 20001.5 ten-thousandths and gives 20002, 0.00004999 is just under half a unit and
    // gives 0, and a negative zero must come back as plain raw 0.
    const Case others[] = {
        {0.1 + 0.2, 3000}, {1.00005, 10001}, {-1.00005, -10001}, {0.00004999, 0}, {2.00015, 20002},
        {123456789012.34567, 1234567890123457}, {-0.0, 0},
    };
    for (const Case &c : others)
        EXPECT_EQ(Currency::fromDouble(c.value).raw(), c.raw) << c.value;
}

// Ten times 0,10 must equal 1 exactly, which a sum of binary doubles does not give. A default
// Currency starts the sum at zero.
TEST(Currency, ArithmeticIsExact)
{
    const Currency price = *Currency::parse(u"0,10");
    Currency sum;
    for (int i = 0; i < 10; ++i)
        sum += price;
    EXPECT_EQ(sum, Currency::fromInt(1));
    // 3 x 3,3333 = 9,9999; price x quantity rounds the product to 4 places
    EXPECT_EQ((*Currency::parse(u"3,3333") * Currency::fromInt(3)).raw(), 99999);
    // Raw 12345 times 5000 is 61725000; brought back to the scale by dividing by 10000 it is
    // 6172.5, which goes to 6173, and to -6173 with the sign turned.
    EXPECT_EQ((*Currency::parse(u"1,2345") * *Currency::parse(u"0,5")).raw(), 6173); // 0,61725 -> 0,6173
    EXPECT_EQ((*Currency::parse(u"-1,2345") * *Currency::parse(u"0,5")).raw(), -6173);
    // A quotient is rounded to four places, not cut: 10 / 3 stops at 3,3333, but -2 / 3 goes to
    // -0,6667. Dividing by a zero amount throws.
    EXPECT_EQ((Currency::fromInt(10) / Currency::fromInt(3)).raw(), 33333);
    EXPECT_EQ((Currency::fromInt(-2) / Currency::fromInt(3)).raw(), -6667);
    EXPECT_THROW(Currency::fromInt(1) / Currency(), vx::Error);
}

// Calculations and fromInt throw when the result leaves 64 bits, while parse answers with an empty
// optional, so callers have two kinds of failure to handle.
TEST(Currency, OverflowIsAnError)
{
    // One ten-thousandth below the largest amount, so adding 1,00, which is 10000 of them, passes
    // the limit.
    const Currency big = Currency::fromRaw(std::numeric_limits<qint64>::max() - 1);
    EXPECT_THROW(big + Currency::fromInt(1), vx::Error);
    EXPECT_THROW(big * Currency::fromInt(2), vx::Error);
    // The count itself fits in 64 bits; multiplying it by 10000 to reach the raw scale is what
    // overflows, at about ten times the limit.
    EXPECT_THROW(Currency::fromInt(std::numeric_limits<qint64>::max() / 1000), vx::Error);
    EXPECT_FALSE(Currency::parse(u"99999999999999999999").has_value());
}

} // namespace
