/*
 * Pins the numeric rules down to the last digit: several roundings that differ on ties,
 * truncations, amounts written out in Portuguese, and small text helpers. Many checks run on both
 * a double and a Currency, because a double carries its binary storage error into the result while
 * a Currency holds the decimal exactly. Tables of named cases feed the parameterized tests. Where
 * the platform has 80-bit long doubles, a second implementation in extended precision is compared
 * with the library's over 20000 generated values.
 */
#include "core/util/Error.h"
#include "core/util/Numbers.h"

#include "tests/core/util/QtPrinters.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>

using namespace vx;

namespace {

// The optional is dereferenced unchecked, so the text must be a valid plain number with a decimal
// point.
Currency cur(const char *text) { return *Currency::parseInvariant(QString::fromLatin1(text)); }

struct DoubleCase
{
    const char *name;
    double value;
    int decimals;
    double expected;
    // gtest finds this by argument-dependent lookup and prints the case's name in place of its raw
    // bytes.
    friend void PrintTo(const DoubleCase &c, std::ostream *os) { *os << c.name; }
};

class ArredondaDouble : public ::testing::TestWithParam<DoubleCase> {};

// Exact comparison is intended: the expected literal and the result must be the same double, so a
// tolerance would hide a wrong last step.
TEST_P(ArredondaDouble, HalfAwayFromZeroOnTheBinaryValue)
{
    const DoubleCase &c = GetParam();
    EXPECT_EQ(Arredonda(c.value, c.decimals), c.expected);
}

// The names become part of the test names, so they must be unique and use only letters, digits and
// underscores. A negative count of decimals rounds left of the point: 1234 at -1 gives 123.4, then
// 123, then 1230.
INSTANTIATE_TEST_SUITE_P(Cases, ArredondaDouble,
    ::testing::Values(
        DoubleCase{"half_up", 2.5, 0, 3.0},
        DoubleCase{"negative_half_away", -2.5, 0, -3.0},
        DoubleCase{"binary_1_005_is_below", 1.005, 2, 1.0},
        DoubleCase{"binary_2_675_rounds_up_once_stored", 2.675, 2, 2.68},
        DoubleCase{"exact_half_cent", 0.125, 2, 0.13},
        DoubleCase{"negative_exact_half_cent", -0.125, 2, -0.13},
        DoubleCase{"zero", 0.0, 2, 0.0},
        DoubleCase{"below_half", 1.2344, 3, 1.234},
        DoubleCase{"large_value", 123456789.125, 2, 123456789.13},
        DoubleCase{"four_places", 1.23455, 4, 1.2346},
        DoubleCase{"tens", 1234.0, -1, 1230.0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Rounding, RoundToCentsTiesToEven)
{
    // Ties go to the even cent here, while Arredonda moves them away from zero: 0.125 is 12.5
    // cents and gives 0.12, where Arredonda gives 0.13. 0.375 is 37.5 cents and goes up to 38.
    EXPECT_EQ(Arredonda2Casas(0.125), 0.12);
    EXPECT_EQ(Arredonda2Casas(0.375), 0.38);
    // 0.135 is stored just above 0.135.
    EXPECT_EQ(Arredonda2Casas(0.135), 0.14);
    EXPECT_EQ(Arredonda2Casas(-0.125), -0.12);
    EXPECT_EQ(Arredonda2Casas(cur("0.125")), cur("0.12"));
    EXPECT_EQ(Arredonda2Casas(cur("0.135")), cur("0.14"));
    // 14.5 cents is an exact tie in Currency and goes to the even 14; the extra 0.0001 in 0.1451
    // breaks the tie and lifts it to 15.
    EXPECT_EQ(Arredonda2Casas(cur("0.145")), cur("0.14"));
    EXPECT_EQ(Arredonda2Casas(cur("-0.145")), cur("-0.14"));
    EXPECT_EQ(Arredonda2Casas(cur("0.1451")), cur("0.15"));
}

TEST(Rounding, CeilingToATenth)
{
    // Doubles just above a tenth move up; those at or just below stay.
    EXPECT_EQ(ArredondaParaCimaDecimo(0.1), 0.2);
    EXPECT_EQ(ArredondaParaCimaDecimo(1.3), 1.4);
    EXPECT_EQ(ArredondaParaCimaDecimo(0.3), 0.3);
    EXPECT_EQ(ArredondaParaCimaDecimo(1.2), 1.2);
    EXPECT_EQ(ArredondaParaCimaDecimo(1.21), 1.3);
    // Currency holds 0.1 exactly, so it stays, unlike the double above. The ceiling goes towards
    // positive infinity, which takes -1.29 to -1.2.
    EXPECT_EQ(ArredondaParaCimaDecimo(cur("0.1")), cur("0.1"));
    EXPECT_EQ(ArredondaParaCimaDecimo(cur("1.21")), cur("1.3"));
    EXPECT_EQ(ArredondaParaCimaDecimo(cur("-1.29")), cur("-1.2"));
}

TEST(Rounding, TruncationsKeepTheirOwnRules)
{
    // TruncaDuasCasas rounds to three places before it cuts to two. 1.2349 becomes 1.235 and then
    // 1.23, but 1.2399 becomes 1.240 and so gives 1.24.
    EXPECT_EQ(TruncaDuasCasas(1.2349), 1.23);
    EXPECT_EQ(TruncaDuasCasas(1.2399), 1.24);
    EXPECT_EQ(TruncaDuasCasas(-1.2349), -1.23);
    EXPECT_EQ(TruncaDuasCasas(cur("1.2349")), cur("1.23"));
    EXPECT_EQ(TruncaDuasCasas(cur("1.2399")), cur("1.24"));
    // TruncaCentavos cuts towards zero with no rounding first, so 10.999 stays at 10.99.
    EXPECT_EQ(TruncaCentavos(cur("10.999")), cur("10.99"));
    EXPECT_EQ(TruncaCentavos(cur("-10.999")), cur("-10.99"));
    // As a Currency, 1.005 is a true tie and rounds up to 1.01; the double of the same text is
    // stored a little lower and gives 1.0.
    EXPECT_EQ(Arredonda(cur("1.005"), 2), cur("1.01"));
    EXPECT_EQ(Arredonda(cur("-2.5"), 0), cur("-3"));
}

TEST(Rounding, DecimalTextRoundsItsOwnDigitsHalfAwayFromZero)
{
    // The text is rounded once, on its own digits: 2.00000049999999 goes down, where rounding in
    // two steps would first reach 2.0000005 and then go up. Values longer than a double can hold
    // keep their digits. Outer blanks, a plus sign, leading zeros and a decimal comma are
    // accepted, but thousands separators, exponents and currency signs are not. A result of zero
    // loses its minus sign.
    const struct
    {
        const char *text;
        int scale;
        const char *expected; // nullptr: not a plain number
    } cases[] = {
        {"12.345678", 6, "12.345678"},
        {"2.0000005", 6, "2.000001"},
        {"-2.0000005", 6, "-2.000001"},
        {"2.00000049999999", 6, "2.000000"},
        {"9.9999995", 6, "10.000000"},
        {"-999.5", 0, "-1000"},
        {" +0,25 ", 1, "0.3"},
        {".5", 0, "1"},
        {"7.", 2, "7.00"},
        {"007.1", 3, "7.100"},
        {"-0.0000004", 6, "0.000000"},
        {"123456789012345678901.25", 1, "123456789012345678901.3"},
        {"", 2, nullptr},
        {"-", 2, nullptr},
        {".", 2, nullptr},
        {"1.234,5", 2, nullptr},
        {"1e-5", 6, nullptr},
        {"R$ 1,00", 2, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<QString> r = roundedDecimalText(QString::fromLatin1(c.text), c.scale);
        // The dereference in the else branch is evaluated only when its check fails, and then r
        // does hold a value.
        if (c.expected)
            EXPECT_EQ(r, std::optional<QString>(QString::fromLatin1(c.expected)));
        else
            EXPECT_FALSE(r.has_value()) << r->toStdString();
    }
}

TEST(Rounding, NonFiniteValuesAreRefused)
{
    EXPECT_THROW(Arredonda(std::nan(""), 2), Error);
    EXPECT_THROW(Arredonda2Casas(INFINITY), Error);
}

#if defined(__x86_64__) && LDBL_MANT_DIG == 64
// The x87 unit of this machine is the 80-bit extended format the original
// ran on: it replays each routine as the original computed it, and the
// integer emulation must agree bit for bit over many values.
long double power10(int n)
{
    // For the small exponents used here the power is exact in a 64-bit mantissa. A negative n
    // takes one reciprocal at the end, so it is rounded only once.
    long double f = 1.0L;
    for (int i = 0; i < std::abs(n); ++i)
        f *= 10.0L;
    return n < 0 ? 1.0L / f : f;
}

long double oracleInteger(double v, int n)
{
    const long double p = (long double)v * power10(n);
    const long double s = p + (v >= 0 ? 0.5L : -0.5L);
    // Storing the sum as a double before the cut decides the near-ties. For 2.675 the sum is just
    // under 268 and the nearest double is 268, giving 2.68; for 1.005 the nearest double is still
    // below 101, giving 1.0.
    const volatile double stored = double(s);
    return truncl(stored);
}

double oracleArredonda(double v, int n) { return double(oracleInteger(v, n) / power10(n)); }
// nearbyintl follows the current rounding mode, by default to nearest with ties to even, which is
// where the even cents come from.
double oracleDuasCasas(double v) { return double(nearbyintl((long double)v * 100.0L) * (1.0L / 100.0L)); }
// Extended precision keeps the tiny excess of a stored 0.1, so the quotient is just over 1 and the
// ceiling is 2, giving 0.2. In double arithmetic 0.1 * 10 is exactly 1 and the excess would be
// lost.
double oracleDecimo(double v) { return double(ceill((long double)v / (1.0L / 10.0L)) * (1.0L / 10.0L)); }
// The three-place rounding comes from oracleInteger; dropping its last digit then leaves whole
// cents, as 1.2399 gives 1240, 124 and 1.24.
double oracleTrunca(double v) { return double(truncl(oracleInteger(v, 3) / 10.0L) / 100.0L); }

TEST(Rounding, AgreesWithTheExtendedUnitBitForBit)
{
    // The seed is fixed so that a mismatch can be reproduced by running the test again.
    std::mt19937_64 rng(20240501);
    std::uniform_int_distribution<qint64> cents(-100000000000LL, 100000000000LL);
    std::uniform_int_distribution<int> scale(0, 6);
    std::uniform_real_distribution<double> any(-1e7, 1e7);
    for (int i = 0; i < 20000; ++i) {
        // Decimal-looking values (where ties and near-ties live) and arbitrary ones.
        const double v = i % 2 ? double(cents(rng)) / std::pow(10.0, scale(rng)) : any(rng);
        // Values alternate between two kinds while n cycles through 0 to 4. As 2 and 5 share no
        // factor, both kinds meet each n.
        const int n = int(i % 5);
        ASSERT_EQ(Arredonda(v, n), oracleArredonda(v, n)) << v << " " << n;
        ASSERT_EQ(Arredonda2Casas(v), oracleDuasCasas(v)) << v;
        ASSERT_EQ(ArredondaParaCimaDecimo(v), oracleDecimo(v)) << v;
        ASSERT_EQ(TruncaDuasCasas(v), oracleTrunca(v)) << v;
    }
}
#endif

struct WordsCase
{
    const char *name;
    const char *amount;
    const char *words;
    friend void PrintTo(const WordsCase &c, std::ostream *os) { *os << c.name; }
};

class AmountInWords : public ::testing::TestWithParam<WordsCase> {};

// Both overloads, Currency and double, must give the same words for each amount.
TEST_P(AmountInWords, ExactToTheBlank)
{
    const WordsCase &c = GetParam();
    EXPECT_EQ(ValorPorExtenso(cur(c.amount)), QString::fromUtf8(c.words));
    EXPECT_EQ(ValorPorExtenso(QString::fromLatin1(c.amount).toDouble()), QString::fromUtf8(c.words));
}

// The blanks are part of the contract: cents follow ", e" and two blanks. After the thousands, a
// last group of 1, 3 or 100 is joined by a comma, two blanks and "e", while 456 and 999 follow a
// comma and one blank. Half a cent counts as one cent; less than that gives an empty text.
INSTANTIATE_TEST_SUITE_P(Cases, AmountInWords,
    ::testing::Values(
        WordsCase{"one_real_fifty", "1.50", "Um Real, e  Cinquenta Centavos."},
        WordsCase{"two_thousand_three", "2003", "Dois Mil,  e Tres Reais."},
        WordsCase{"two_thousand", "2000", "Dois Mil Reais."},
        WordsCase{"one_cent", "0.01", "Um Centavo."},
        WordsCase{"cem", "100", "Cem Reais."},
        WordsCase{"cento_e_dez", "110", "Cento e Dez Reais."},
        WordsCase{"teens", "17.11", "Dezessete Reais, e  Onze Centavos."},
        WordsCase{"one_real", "1", "Um Real."},
        WordsCase{"thousand_and_cents", "1000.05", "Um Mil Reais, e  Cinco Centavos."},
        WordsCase{"full_groups", "123456.78",
                  "Cento e Vinte e Tres Mil, Quatrocentos e Cinquenta e Seis Reais, e  Setenta e Oito Centavos."},
        WordsCase{"thousand_and_one", "1001", "Um Mil,  e Um Reais."},
        WordsCase{"hundreds_after_thousand", "2100", "Dois Mil,  e Cem Reais."},
        WordsCase{"largest", "999999.99",
                  "Novecentos e Noventa e Nove Mil, Novecentos e Noventa e Nove Reais, e  Noventa e Nove Centavos."},
        WordsCase{"cents_only", "0.99", "Noventa e Nove Centavos."},
        WordsCase{"fraction_of_cent_rounds", "0.005", "Um Centavo."},
        WordsCase{"below_half_a_cent_is_nothing", "0.004", ""},
        WordsCase{"a_hundredth_of_a_cent_is_nothing", "0.0001", ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(AmountInWordsRange, OutOfRangeExplainsAndGivesNothing)
{
    QString shown;
    const auto avisar = [&](const QString &m) { shown = m; };
    EXPECT_EQ(ValorPorExtenso(cur("1000000"), avisar), QString());
    EXPECT_EQ(shown, QStringLiteral("O valor está fora do intervalo permitido.O número deve ser maior ou igual a zero e "
                                    "menor que 999.999,99. Se não for corrigido o número não será escrito por extenso."));
    // Cleared before each call so that a notice left by the previous one cannot satisfy the next
    // check.
    shown.clear();
    EXPECT_EQ(ValorPorExtenso(-0.01, avisar), QString());
    EXPECT_FALSE(shown.isEmpty());
    shown.clear();
    // Half a cent above 999999.99, the largest amount written out in the cases above, is already
    // refused.
    EXPECT_EQ(ValorPorExtenso(cur("999999.995"), avisar), QString());
    EXPECT_FALSE(shown.isEmpty());
    shown.clear();
    // Zero also gives an empty text but no notice, so an empty result alone does not mean the
    // amount was refused.
    EXPECT_EQ(ValorPorExtenso(Currency(), avisar), QString());
    EXPECT_TRUE(shown.isEmpty());
}

TEST(Hundreds, Words)
{
    EXPECT_EQ(CentenaPorExtenso(QStringLiteral("000")), QString());
    // "Cem" is only for exactly 100; with anything after it the word becomes "Cento". Input is
    // always three digits here, padded with zeros on the left.
    EXPECT_EQ(CentenaPorExtenso(QStringLiteral("100")), QStringLiteral("Cem"));
    EXPECT_EQ(CentenaPorExtenso(QStringLiteral("101")), QStringLiteral("Cento e Um"));
    EXPECT_EQ(CentenaPorExtenso(QStringLiteral("010")), QStringLiteral("Dez"));
    EXPECT_EQ(CentenaPorExtenso(QStringLiteral("019")), QStringLiteral("Dezenove"));
    EXPECT_EQ(CentenaPorExtenso(QStringLiteral("999")), QStringLiteral("Novecentos e Noventa e Nove"));
    EXPECT_EQ(CentenaPorExtenso(QStringLiteral("520")), QStringLiteral("Quinhentos e Vinte"));
}

TEST(NumberTexts, DecimalsAndSeparators)
{
    EXPECT_EQ(TruncaDecimais(QStringLiteral("12,34567"), 2), QStringLiteral("12,34"));
    // Fewer decimals than asked for are left alone, with no zeros added.
    EXPECT_EQ(TruncaDecimais(QStringLiteral("12,3"), 2), QStringLiteral("12,3"));
    EXPECT_EQ(TruncaDecimais(QStringLiteral("12345"), 2), QStringLiteral(",12"));
    // The two signs trade places, so each must be judged by its original value; replacing one and
    // then the other would turn both into the same sign.
    EXPECT_EQ(InvertePontoVirgula(QStringLiteral("1.234,56")), QStringLiteral("1,234.56"));
    EXPECT_EQ(InvertePontoVirgula(QStringLiteral(" ")), QStringLiteral(" "));
}

TEST(NumberTexts, InlineIfAndParity)
{
    EXPECT_EQ(IIf(true, QVariant(1), QVariant(QStringLiteral("x"))), QVariant(1));
    EXPECT_EQ(IIf(false, QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("b"));
    EXPECT_TRUE(EhPar(0));
    EXPECT_TRUE(EhPar(-4));
    // In C++ the remainder of -3 by 2 is -1, so oddness cannot be tested by comparing the
    // remainder with 1.
    EXPECT_FALSE(EhPar(-3));
    EXPECT_FALSE(EhPar(7));
}

} // namespace

namespace {

struct RoundTo5Case
{
    const char *name;
    double value;
    double expected;
    friend void PrintTo(const RoundTo5Case &c, std::ostream *os) { *os << c.name; }
};

class RoundTo5Hundredths : public ::testing::TestWithParam<RoundTo5Case> {};

// Unlike Arredonda, which sees the stored binary value and takes 1.005 to 1.0, this rounding works
// from the decimal digits and gives 1.01.
TEST_P(RoundTo5Hundredths, DecidesOnTheDecimalTextHalvesAwayFromZero)
{
    const RoundTo5Case &c = GetParam();
    EXPECT_EQ(RoundTo5(-2, c.value), c.expected);
    // The exact amount rounds alike.
    const Currency exato = *Currency::parseInvariant(QString::number(c.value, 'g', 15));
    EXPECT_EQ(RoundTo5(-2, exato), *Currency::parseInvariant(QString::number(c.expected, 'g', 15)));
}

INSTANTIATE_TEST_SUITE_P(Cases, RoundTo5Hundredths,
    ::testing::Values(
        RoundTo5Case{"third_decimal_five_goes_up", 12.345, 12.35},
        RoundTo5Case{"third_decimal_four_goes_down", 12.344, 12.34},
        RoundTo5Case{"binary_1_005_still_goes_up", 1.005, 1.01},
        RoundTo5Case{"one_decimal_unchanged", 12.3, 12.3},
        RoundTo5Case{"integer_unchanged", 7.0, 7.0},
        RoundTo5Case{"zero", 0.0, 0.0},
        RoundTo5Case{"noise_of_a_sum_is_dropped", 0.1 + 0.2, 0.3},
        RoundTo5Case{"negative_half_away_from_zero", -12.345, -12.35},
        RoundTo5Case{"negative_below_half", -1.004, -1.0},
        RoundTo5Case{"large_amount", 1234567.895, 1234567.9}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(RoundTo5Digits, OtherPowersAndRefusedDigits)
{
    // The first argument is the power of ten to keep: -1 rounds to tenths, so the tie 2.25 becomes
    // 2.3, and -3 takes 0.0005 up to 0.001.
    EXPECT_EQ(RoundTo5(-1, 2.25), 2.3);
    EXPECT_EQ(RoundTo5(-3, 0.0005), 0.001);
    EXPECT_EQ(RoundTo5(-4, cur("0.12345")), cur("0.1235"));
    // Powers from -1 to -4 are accepted above; 0, positive ones and -5 throw instead of returning
    // the value unrounded, and so does NaN.
    EXPECT_THROW(RoundTo5(0, 1.5), Error);
    EXPECT_THROW(RoundTo5(2, cur("1.5")), Error);
    EXPECT_THROW(RoundTo5(-5, cur("1.5")), Error);
    EXPECT_THROW(RoundTo5(-2, std::nan("")), Error);
}

} // namespace
