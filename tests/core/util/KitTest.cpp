/*
 * Pins down the small text helpers for database cells, yes/no flags, displayed amounts and dates,
 * and typed numbers. Most checks are tables: a struct describes a row, an empty fixture carries
 * it, a TEST_P body runs the helpers on it, and the instantiation names each test after the row's
 * name field. A new case is therefore just a new row, with a name unique in its table and made of
 * letters, digits and underscores. Expected texts are UTF-8 literals decoded with fromUtf8 before
 * comparing. The tests share no state and can run in any order.
 */
#include "core/util/Celulas.h"
#include "core/util/Digitados.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"
#include "core/util/TextFold.h"
#include "core/util/Texts.h"

#include "tests/core/util/QtPrinters.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace vx;

namespace {

struct CellTextCase
{
    const char *name;
    QVariant cell;
    const char *expected;
};

class CellText : public ::testing::TestWithParam<CellTextCase> {};

TEST_P(CellText, TrimmedText)
{
    EXPECT_EQ(TextoDaCelula(GetParam().cell), QString::fromUtf8(GetParam().expected));
}

// An invalid variant and a QString-typed null are different states of QVariant, so both have a
// row; each must give an empty text. Blanks are stripped on both sides but kept inside, as in "A
// B".
INSTANTIATE_TEST_SUITE_P(Cases, CellText,
    ::testing::Values(
        CellTextCase{"padded_char_column", QVariant(u"JOSÉ   "_qs), "JOSÉ"},
        CellTextCase{"blanks_both_sides", QVariant(u"  A B  "_qs), "A B"},
        CellTextCase{"null_is_empty", QVariant(), ""},
        CellTextCase{"typed_null_is_empty", QVariant(QMetaType::fromType<QString>()), ""},
        CellTextCase{"integer_column", QVariant(42), "42"},
        CellTextCase{"only_blanks", QVariant(u"   "_qs), ""}),
    [](const auto &info) { return std::string(info.param.name); });

struct CellValueCase
{
    const char *name;
    QVariant cell;
    // The amount in ten-thousandths, the unit of Currency::raw(): 12.34 is 123400.
    qint64 raw;
};

class CellValue : public ::testing::TestWithParam<CellValueCase> {};

TEST_P(CellValue, ExactAmount)
{
    EXPECT_EQ(ValorDaCelula(GetParam().cell).raw(), GetParam().raw);
}

// A double cannot hold 0.1 exactly, yet the cell must give exactly 1000. The text -0.00005 is half
// a unit below zero and rounds away from it, to -1. Null and empty text count as zero.
INSTANTIATE_TEST_SUITE_P(Cases, CellValue,
    ::testing::Values(
        CellValueCase{"numeric_text", QVariant(u"12.3400"_qs), 123400},
        CellValueCase{"integer", QVariant(7), 70000},
        CellValueCase{"real_column_keeps_the_decimal_meant", QVariant(0.1), 1000},
        CellValueCase{"fifth_decimal_rounds_half_away", QVariant(u"-0.00005"_qs), -1},
        CellValueCase{"null_is_zero", QVariant(), 0},
        CellValueCase{"empty_text_is_zero", QVariant(u""_qs), 0}),
    [](const auto &info) { return std::string(info.param.name); });

// Only null and empty cells fall back to zero in these tests; text that is not a number throws
// instead of passing as a zero amount.
TEST(CellValue, UnreadableTextIsAnError)
{
    EXPECT_THROW(ValorDaCelula(QVariant(u"doze"_qs)), Error);
}

struct FlagCase
{
    const char *name;
    const char *flag;
    bool yes;
    // Result of the strict reading, which differs from the lenient one just for a small "s".
    bool yesCapitalOnly;
};

class Flag : public ::testing::TestWithParam<FlagCase> {};

TEST_P(Flag, ReadFromTextAndCell)
{
    const FlagCase &c = GetParam();
    const QString flag = QString::fromUtf8(c.flag);
    // The text and the cell overloads must agree, so the same flag goes through both.
    EXPECT_EQ(MarcaSim(flag), c.yes);
    EXPECT_EQ(MarcaSim(QVariant(flag)), c.yes);
    EXPECT_EQ(MarcaSimMaiuscula(flag), c.yesCapitalOnly);
}

// Blanks are trimmed before the comparison, and the rest must be the single letter: "SIM" and "SS"
// begin with S but mean no.
INSTANTIATE_TEST_SUITE_P(Cases, Flag,
    ::testing::Values(
        FlagCase{"capital_s", "S", true, true},
        FlagCase{"small_s", "s", true, false},
        FlagCase{"padded", " S ", true, true},
        FlagCase{"n_is_no", "N", false, false},
        FlagCase{"empty_is_no", "", false, false},
        FlagCase{"word_sim_is_no", "SIM", false, false},
        FlagCase{"two_letters_is_no", "SS", false, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Flag, WrittenAsCapitalLetters)
{
    EXPECT_EQ(MarcaSN(true), u"S"_qs);
    EXPECT_EQ(MarcaSN(false), u"N"_qs);
    // What the writer produces must be understood by the readers, the strict one included.
    EXPECT_TRUE(MarcaSimMaiuscula(MarcaSN(true)));
    EXPECT_FALSE(MarcaSim(MarcaSN(false)));
}

struct MoneyCase
{
    const char *name;
    // Written in invariant form, with a decimal point and no grouping.
    const char16_t *value;
    const char *shown;
    const char *withoutGroups;
};

class MoneyShown : public ::testing::TestWithParam<MoneyCase> {};

TEST_P(MoneyShown, BrazilianForm)
{
    const MoneyCase &c = GetParam();
    // The parse result is dereferenced directly, so every value in the table must be a readable
    // amount.
    const Currency v = *Currency::parseInvariant(QString::fromUtf16(c.value));
    EXPECT_EQ(DinheiroExibido(v), QString::fromUtf8(c.shown));
    EXPECT_EQ(DinheiroSemMilhar(v), QString::fromUtf8(c.withoutGroups));
}

// Four stored decimals are rounded to two, with halves going away from zero: 0.005 gives 0,01 and
// -0.005 gives -0,01, while 2.0049 stays at 2,00. The last column differs only by the missing
// thousands points.
INSTANTIATE_TEST_SUITE_P(Cases, MoneyShown,
    ::testing::Values(
        MoneyCase{"zero", u"0", "0,00", "0,00"},
        MoneyCase{"below_a_thousand", u"999.99", "999,99", "999,99"},
        MoneyCase{"thousands_grouped", u"1234.5", "1.234,50", "1234,50"},
        MoneyCase{"millions", u"1234567.89", "1.234.567,89", "1234567,89"},
        MoneyCase{"half_cent_rounds_away", u"0.005", "0,01", "0,01"},
        MoneyCase{"negative_half_cent_rounds_away", u"-0.005", "-0,01", "-0,01"},
        MoneyCase{"below_half_cent", u"2.0049", "2,00", "2,00"},
        MoneyCase{"negative_thousands", u"-1000", "-1.000,00", "-1000,00"}),
    [](const auto &info) { return std::string(info.param.name); });

// The Brazilian locale of Qt, an independent formatter, agrees for whole cents.
TEST(MoneyShown, AsTheBrazilianLocaleWritesIt)
{
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    for (qint64 cents : {0LL, 1LL, 99LL, 100000LL, 123456789LL, -5LL, -100000LL, 99999999999LL}) {
        // A cent is 100 raw units, so 123456789 cents become 1.234.567,89.
        const Currency v = Currency::fromRaw(cents * 100);
        // These magnitudes are well within a double's precision, so two decimals print the
        // intended cents.
        const double d = double(cents) / 100;
        EXPECT_EQ(DinheiroExibido(v), brasil.toString(d, 'f', 2)) << cents;
    }
}

struct NumberCase
{
    const char *name;
    const char16_t *value;
    // The most decimals shown; the value is rounded to this many before trailing zeros are
    // dropped.
    int decimals;
    const char *shown;
    // The fewest decimals kept even when they are zeros. Rows that leave it out get 0.
    int atLeast = 0;
};

class NumberShown : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberShown, TrailingZerosDropped)
{
    const NumberCase &c = GetParam();
    EXPECT_EQ(NumeroExibido(*Currency::parseInvariant(QString::fromUtf16(c.value)), c.decimals, c.atLeast),
              QString::fromUtf8(c.shown));
}

// 1.996 at two decimals rounds to 2,00 and then loses both zeros and the comma. With no decimals,
// the zeros of 1.000 belong to the whole number and must stay. With at least two, 12.5 is filled
// up to 12,50, and 1.2340 loses just its last zero.
INSTANTIATE_TEST_SUITE_P(Cases, NumberShown,
    ::testing::Values(
        NumberCase{"whole_has_no_comma", u"12", 4, "12"},
        NumberCase{"one_decimal", u"12.5", 4, "12,5"},
        NumberCase{"four_decimals", u"0.1234", 4, "0,1234"},
        NumberCase{"rounded_to_two", u"0.125", 2, "0,13"},
        NumberCase{"rounds_to_whole", u"1.996", 2, "2"},
        NumberCase{"thousands_grouped", u"12345.5", 3, "12.345,5"},
        NumberCase{"no_decimals_keeps_the_zeros_of_the_units", u"1000", 0, "1.000"},
        NumberCase{"negative", u"-0.5", 4, "-0,5"},
        NumberCase{"at_least_two_keeps_the_zeros", u"12.5", 4, "12,50", 2},
        NumberCase{"at_least_two_whole", u"3", 4, "3,00", 2},
        NumberCase{"at_least_two_up_to_four", u"0.12345", 4, "0,1235", 2},
        NumberCase{"at_least_two_drops_beyond", u"1.2340", 4, "1,234", 2}),
    [](const auto &info) { return std::string(info.param.name); });

struct ZerosCase
{
    const char *name;
    const char *text;
    // Marks where the decimals begin; zeros before it, or in a text without it, are not touched.
    char16_t separator;
    int atLeast;
    const char *kept;
};

class ZerosAtTheEnd : public ::testing::TestWithParam<ZerosCase>
{
};

TEST_P(ZerosAtTheEnd, OnlyTheDecimalsLoseTheirZeros)
{
    const ZerosCase &c = GetParam();
    EXPECT_EQ(SemZerosNoFim(QString::fromUtf8(c.text), QChar(c.separator), c.atLeast), QString::fromUtf8(c.kept));
}

// The separator decides the outcome: "1.000" stays whole when the comma separates, while "7.000"
// becomes 7 when the point does. A minimum of two stops the trimming of "3,0000" at "3,00".
INSTANTIATE_TEST_SUITE_P(Cases, ZerosAtTheEnd,
    ::testing::Values(
        ZerosCase{"comma_half", "1,50", u',', 0, "1,5"},
        ZerosCase{"comma_whole", "2,00", u',', 0, "2"},
        ZerosCase{"whole_number_keeps_its_zeros", "100", u',', 0, "100"},
        ZerosCase{"thousands_point_is_no_separator", "1.000", u',', 0, "1.000"},
        ZerosCase{"grouped_with_decimals", "1.200,10", u',', 0, "1.200,1"},
        ZerosCase{"point_separator", "12.3400", u'.', 0, "12.34"},
        ZerosCase{"point_whole", "7.000", u'.', 0, "7"},
        ZerosCase{"at_least_two", "3,0000", u',', 2, "3,00"},
        ZerosCase{"nothing_to_drop", "0,125", u',', 0, "0,125"}),
    [](const auto &info) { return std::string(info.param.name); });

struct DayCase
{
    const char *name;
    QDate day;
    const char *longForm;
    const char *shortForm;
};

class DayShown : public ::testing::TestWithParam<DayCase> {};

TEST_P(DayShown, DateAndMoment)
{
    const DayCase &c = GetParam();
    EXPECT_EQ(DiaLongo(c.day), QString::fromUtf8(c.longForm));
    EXPECT_EQ(DiaCurto(c.day), QString::fromUtf8(c.shortForm));
    // The last minute of the day shows that the time neither appears in the text nor moves the
    // date. An invalid day is paired with an invalid moment, so the empty result is checked for
    // both types.
    const QDateTime momento = c.day.isValid() ? QDateTime(c.day, QTime(23, 59)) : QDateTime();
    EXPECT_EQ(DiaLongo(momento), QString::fromUtf8(c.longForm));
    EXPECT_EQ(DiaCurto(momento), QString::fromUtf8(c.shortForm));
}

// Day and month are padded to two digits, and the short form keeps the last two digits of the
// year, so 2000 shows as 00.
INSTANTIATE_TEST_SUITE_P(Cases, DayShown,
    ::testing::Values(
        DayCase{"zero_padded", QDate(2024, 3, 5), "05/03/2024", "05/03/24"},
        DayCase{"end_of_year", QDate(1999, 12, 31), "31/12/1999", "31/12/99"},
        DayCase{"leap_day", QDate(2000, 2, 29), "29/02/2000", "29/02/00"},
        DayCase{"invalid_is_empty", QDate(), "", ""}),
    [](const auto &info) { return std::string(info.param.name); });

struct TypedCase
{
    const char *name;
    const char *text;
    // Also the code expected from CodigoDigitado in rows where isCode is true.
    int orDefault;      // InteiroOu(text, -7)
    bool isCode;        // CodigoDigitado accepts it
};

class TypedNumber : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedNumber, DefaultOrRefusal)
{
    const TypedCase &c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    // No row contains -7 as its text, so getting -7 back can only mean that the default was taken.
    EXPECT_EQ(InteiroOu(text, -7), c.orDefault);
    if (c.isCode) {
        EXPECT_EQ(CodigoDigitado(text, u"cliente"_qs), c.orDefault);
    } else {
        try {
            CodigoDigitado(text, u"cliente"_qs);
            // Reached only if nothing was thrown; without it, a wrongly accepted text would pass
            // unnoticed.
            ADD_FAILURE() << "accepted";
        } catch (const Error &e) {
            // The message quotes the typed text without its outer blanks, so a blank entry shows
            // as an empty pair of quotes.
            EXPECT_EQ(e.message(), u"\"%1\" não é um código de cliente válido."_qs.arg(text.trimmed()));
        }
    }
}

// "99999999999" does not fit a 32-bit int and must count as unreadable, not wrap to some other
// number. A negative number is accepted as a code.
INSTANTIATE_TEST_SUITE_P(Cases, TypedNumber,
    ::testing::Values(
        TypedCase{"plain", "42", 42, true},
        TypedCase{"blanks_around", "  42 ", 42, true},
        TypedCase{"negative", "-3", -3, true},
        TypedCase{"blank_takes_the_default", "   ", -7, false},
        TypedCase{"letters_take_the_default", "12a", -7, false},
        TypedCase{"decimal_is_no_code", "1,5", -7, false},
        TypedCase{"beyond_int", "99999999999", -7, false}),
    [](const auto &info) { return std::string(info.param.name); });

struct DigitsCase
{
    const char *name;
    const char *text;
    const char *digits;
};

class DigitsOnly : public ::testing::TestWithParam<DigitsCase> {};

// Documents, phones and keys take the digits 0 to 9 only: a digit of another
// script pasted into a box is not one of theirs.
TEST_P(DigitsOnly, AsciiDigitsOnly)
{
    const DigitsCase &c = GetParam();
    // Both functions are held to the same table, so they cannot drift apart on which characters
    // count as digits.
    EXPECT_EQ(TextFold::digitsOnly(QString::fromUtf8(c.text)), QString::fromUtf8(c.digits));
    EXPECT_EQ(SoNumeros(QString::fromUtf8(c.text)), QString::fromUtf8(c.digits));
}

// QChar::isDigit also accepts fullwidth and Arabic-Indic digits, so a filter built on it would
// fail these rows: of the fullwidth 1 and 2 followed by an ASCII 3, just the 3 may remain.
INSTANTIATE_TEST_SUITE_P(Cases, DigitsOnly,
    ::testing::Values(
        DigitsCase{"masked_cnpj", "12.345.678/0001-90", "12345678000190"},
        DigitsCase{"phone_with_blanks", "(11) 9 1234-5678", "11912345678"},
        DigitsCase{"fullwidth_digits_dropped", "１２3", "3"},
        DigitsCase{"arabic_indic_digits_dropped", "٤٥6", "6"},
        DigitsCase{"superscript_dropped", "m²2", "2"},
        DigitsCase{"no_digits", "abc", ""}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
