/*
 * Pins how three CPF routines, three CNPJ routines, the two mask functions and the e-mail check
 * answer, including where routines for the same document disagree. Each CPF or CNPJ row passes one
 * text to its three routines through run, which turns a result or a thrown Error into one Answer
 * that the row can state. Callers that swap one routine for another change behaviour on blanks,
 * masks and odd characters, and the rows show where.
 */
#include "core/util/Documents.h"
#include "core/util/Error.h"

#include "tests/core/util/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vx;

namespace {

// The six CPF/CNPJ routines differ in the input they take; one row shows
// what each answers, with "throws" where the conversion error is raised.
enum Answer { F = 0, T = 1, Throws = 2 };

// One text with the expected answer of each routine, so that their differences can be read across
// a row.
struct CpfCase
{
    const char *name;
    const char *text;
    Answer checa;
    Answer valido;
    Answer valida;
    friend void PrintTo(const CpfCase &c, std::ostream *os) { *os << c.name; }
};

// Takes the routine as a function pointer, so all six must keep the signature bool(const QString
// &). Only Error becomes Throws; another exception type leaves this function and fails the test.
Answer run(bool (*fn)(const QString &), const QString &s)
{
    try {
        return fn(s) ? T : F;
    } catch (const Error &) {
        return Throws;
    }
}

class CpfRoutines : public ::testing::TestWithParam<CpfCase> {};

TEST_P(CpfRoutines, EachWithItsInputRules)
{
    const CpfCase &c = GetParam();
    const QString s = QString::fromUtf8(c.text);
    // Answers are printed as plain numbers on a failure, so the streamed name is what tells which
    // routine differed.
    EXPECT_EQ(run(ChecaCPF, s), c.checa) << "ChecaCPF";
    EXPECT_EQ(run(CPFValido, s), c.valido) << "CPFValido";
    EXPECT_EQ(run(ValidaCPF, s), c.valida) << "ValidaCPF";
}

// ValidaCPF alone refuses repeated digits, though their check digits fit, and alone accepts a
// twelfth character after a valid number. ChecaCPF alone accepts separators in unusual places, and
// throws on blanks where the others answer false. A comma mask throws in two routines, while
// CPFValido accepts it.
INSTANTIATE_TEST_SUITE_P(Cases, CpfRoutines,
    ::testing::Values(
        CpfCase{"bare_digits", "11144477735", T, T, T},
        CpfCase{"masked", "111.444.777-35", T, T, T},
        CpfCase{"wrong_first_digit", "111.444.777-45", F, F, F},
        CpfCase{"wrong_second_digit", "11144477736", F, F, F},
        CpfCase{"repeated_digit_passes_two_of_three", "111.111.111-11", T, T, F},
        CpfCase{"empty", "", F, F, F},
        CpfCase{"blank", "   ", Throws, F, F},
        CpfCase{"separators_anywhere_only_checa", "1/1/1444777-35", T, F, Throws},
        CpfCase{"wrong_separator_in_mask", "111,444,777-35", Throws, T, Throws},
        CpfCase{"letter", "111444777A5", F, F, Throws},
        CpfCase{"short", "1114447773", F, F, F},
        CpfCase{"extra_characters_after_eleventh", "111444777351", F, F, T}),
    [](const auto &info) { return std::string(info.param.name); });

struct CnpjCase
{
    const char *name;
    const char *text;
    Answer checa;
    Answer valido;
    Answer valida;
    friend void PrintTo(const CnpjCase &c, std::ostream *os) { *os << c.name; }
};

class CnpjRoutines : public ::testing::TestWithParam<CnpjCase> {};

TEST_P(CnpjRoutines, EachWithItsInputRules)
{
    const CnpjCase &c = GetParam();
    const QString s = QString::fromUtf8(c.text);
    EXPECT_EQ(run(ChecaCNPJ, s), c.checa) << "ChecaCNPJ";
    EXPECT_EQ(run(CNPJValido, s), c.valido) << "CNPJValido";
    EXPECT_EQ(run(ValidaCNPJ, s), c.valida) << "ValidaCNPJ";
}

// CNPJValido answers true for empty and blank text, so a caller that requires a number must test
// for that itself. ChecaCNPJ takes the bare form and trims blanks around it, but refuses a mask.
// Fourteen zeros pass the arithmetic, since a sum of 0 gives check digits 0, and only ValidaCNPJ
// refuses them. Fourteen nines fail it: 9 * 58 = 522, 522 mod 11 is 5, and 11 - 5 calls for 6, not
// 9.
INSTANTIATE_TEST_SUITE_P(Cases, CnpjRoutines,
    ::testing::Values(
        CnpjCase{"masked", "44.556.677/0001-86", F, T, T},
        CnpjCase{"bare_digits", "44556677000186", T, T, T},
        CnpjCase{"other_sample", "11222333000181", T, T, T},
        CnpjCase{"wrong_digit", "44556677000187", F, F, F},
        CnpjCase{"fourteen_zeros", "00000000000000", T, T, F},
        CnpjCase{"repeated_nines_wrong_digits", "99999999999999", F, F, F},
        CnpjCase{"empty", "", F, T, F},
        CnpjCase{"blank", "  ", F, T, F},
        CnpjCase{"wrong_separators_in_mask", "44,556,677/0001-86", F, T, F},
        CnpjCase{"mask_without_slash", "44.556.677.0001-86", F, T, F},
        CnpjCase{"thirteen_digits", "4455667700018", F, F, F},
        CnpjCase{"alphanumeric", "12ABC34501DE35", T, T, T},
        CnpjCase{"alphanumeric_masked", "12.ABC.345/01DE-35", F, T, T},
        CnpjCase{"alphanumeric_wrong_digit", "12ABC34501DE34", F, F, F},
        CnpjCase{"trimmed_by_checa_only", " 44556677000186 ", T, F, F}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CnpjRoutinesRules, ChecaCountsStrayCharactersAsZero)
{
    // "44556677000186" with the first digit replaced by "*" sums as "04556677000186".
    EXPECT_EQ(ChecaCNPJ(QStringLiteral("*4556677000186")), ChecaCNPJ(QStringLiteral("04556677000186")));
}

TEST(Masks, CpfAndCnpj)
{
    EXPECT_EQ(FormataCpfCnpj(QStringLiteral("11144477735")), QStringLiteral("111.444.777-35"));
    EXPECT_EQ(MascaraCpfCnpj(QStringLiteral("11144477735")), QStringLiteral("111.444.777-35"));
    EXPECT_EQ(FormataCpfCnpj(QStringLiteral("44556677000186")), QStringLiteral("44.556.677/0001-86"));
    EXPECT_EQ(MascaraCpfCnpj(QStringLiteral("12ABC34501DE35")), QStringLiteral("12.ABC.345/01DE-35"));
    // The length selects the mask, 11 for CPF and 14 for CNPJ; twelve characters fit neither and
    // give empty text, not the input unchanged.
    EXPECT_EQ(FormataCpfCnpj(QStringLiteral("123456789012")), QString());
    EXPECT_EQ(MascaraCpfCnpj(QString()), QString());
}

struct MailCase
{
    const char *name;
    const char *text;
    bool valid;
    friend void PrintTo(const MailCase &c, std::ostream *os) { *os << c.name; }
};

class Email : public ::testing::TestWithParam<MailCase> {};

TEST_P(Email, StateMachine)
{
    // The text must be decoded as UTF-8: read as Latin-1, the euro sign would become three
    // characters below U+0100 and its row would no longer test what lies beyond Latin-1.
    EXPECT_EQ(EmailValido(QString::fromUtf8(GetParam().text)), GetParam().valid);
}

// Empty text counts as valid here, so a mandatory address needs its own test for presence. The
// domain needs two labels, each beginning with a letter; hyphens may stand inside, even doubled,
// but not at either end. Quotes admit a blank or an escaped quote in the local part, but not a
// carriage return.
INSTANTIATE_TEST_SUITE_P(Cases, Email,
    ::testing::Values(
        MailCase{"empty_counts_as_valid", "", true},
        MailCase{"one_letter_two_labels", "a@bc.de", true},
        MailCase{"one_label_refused", "a@bc", false},
        MailCase{"dotted_local_part_hyphen_in_domain", "a.b@c-d.com", true},
        MailCase{"quoted_local_part_with_blank", "\"a b\"@c.com", true},
        MailCase{"quoted_escape", "\"a\\\"b\"@c.com", true},
        MailCase{"two_dots_in_local_part", "a..b@c.com", false},
        MailCase{"label_begins_with_hyphen", "a@-c.com", false},
        MailCase{"domain_ends_with_hyphen", "a@c.com-", false},
        MailCase{"double_hyphen_inside", "a@c--d.com", true},
        MailCase{"domain_label_begins_with_digit", "a@1c.com", false},
        MailCase{"empty_label", "a@c..com", false},
        MailCase{"latin1_in_local_part", "joão@c.com", true},
        MailCase{"beyond_latin1_refused", "ção€@c.com", false},
        MailCase{"no_at", "abc.com", false},
        MailCase{"trailing_dot", "a@c.com.", false},
        MailCase{"blank_in_atom", "a b@c.com", false},
        MailCase{"cr_in_quotes", "\"a\rb\"@c.com", false}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
