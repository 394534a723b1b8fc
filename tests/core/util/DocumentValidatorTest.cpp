/*
 * Runs the checks of vx::Validador against tables of registrations and documents whose answers are
 * known. ValidarIE and Validar answer with an error text that is empty when the input is accepted,
 * while ConsisteInscricaoEstadual answers 0, 1 or 2, so several tests put the same input to both
 * forms. The ValidIes table feeds three parameterized tests: the row as it stands, the row with a
 * check digit changed, and the row under another state. A second table lists registrations to
 * refuse, plain tests cover blanks, ISENTO and messages, and a last table compares the exact
 * answers for the other document kinds.
 */
#include "core/util/DocumentValidator.h"

#include "tests/core/util/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vx::Validador;

namespace {

// Rows keep their mask where they have one, so accepting a row also proves that its dots, hyphens
// and slashes are skipped.
struct IeCase
{
    const char *uf;
    const char *ie;   // a valid registration, as published or typed with its mask
    // Counts characters from zero, mask included. In "P-01100424.3/002" index 11 is the 3 after
    // the dot, since the digits behind the slash are not check digits. In "0832076177865" it is
    // the 6, the first of two check digits, which the default would never change.
    int checkIndex = -1;   // position of the last check digit; -1: the last character
    // GoogleTest finds this friend through the type of its argument and prints the row with it;
    // otherwise a failure would show the raw bytes of the struct.
    friend void PrintTo(const IeCase &c, std::ostream *os) { *os << c.uf << " " << c.ie; }
};

// Sample registrations of every state: the published examples of each
// check-digit rule, and a few more worked by hand (AM, MS, MT without zeros).
const IeCase ValidIes[] = {
    {"AC", "01.004.823/001-12"}, {"AL", "240000048"},       {"AP", "030123459"},
    {"AM", "99.999.999-0"},      {"AM", "000000019"},       {"BA", "123456-63"},
    {"BA", "612345-57"},         {"BA", "1000003-06"},      {"CE", "06000001-5"},
    {"DF", "07300001001-09"},    {"ES", "99999999-0"},      {"GO", "10.987.654-7"},
    {"GO", "11094402-1"},        {"GO", "11094402-0"},      {"MA", "120000385"},
    {"MT", "0013000001-9"},      {"MT", "130000019"},       {"MS", "283129603"},
    {"MG", "062.307.904/0081"},  {"PA", "15-999999-5"},     {"PB", "06000001-5"},
    {"PR", "123.45678-50"},      {"PE", "0321418-40"},      {"PE", "18.1.001.0000004-9"},
    {"PI", "012345679"},         {"RJ", "99.999.99-3"},     {"RN", "20.040.040-1"},
    {"RN", "20.0.040.040-0"},    {"RS", "224/3658792"},     {"RO", "0000000062521-3"},
    {"RO", "101.62521-3"},       {"RR", "24006628-1"},      {"SC", "251.040.852"},
    {"SP", "110.042.490.114"},   {"SP", "P-01100424.3/002", 11}, {"SE", "27123456-3"},
    {"TO", "29.01.022783-6"},    {"TO", "29.022783-6"},
    // Issued since 2020 (Distrito Federal) and 2024 (Pará).
    {"DF", "0832076177865", 11}, {"DF", "0832076177865"},   {"PA", "751177830"},
};

std::string ieName(const ::testing::TestParamInfo<IeCase> &info)
{
    // The index keeps names unique where a state has several rows: the two AM rows become AM_3 and
    // AM_4. Test names may hold only letters, digits and underscores, so the masked registration
    // could not serve as one.
    std::string n = std::string(info.param.uf) + "_" + std::to_string(info.index);
    return n;
}

class StateRegistration : public ::testing::TestWithParam<IeCase> {};

TEST_P(StateRegistration, PublishedSampleIsValid)
{
    const IeCase &c = GetParam();
    // An empty answer means valid. QString compares null and empty as equal, so the expected
    // QString() matches either.
    EXPECT_EQ(ValidarIE(QString::fromLatin1(c.ie), QString::fromLatin1(c.uf)), QString());
    EXPECT_EQ(ValidarIE(QString::fromLatin1(c.ie), QString::fromLatin1(c.uf).toLower()), QString());
    EXPECT_EQ(ConsisteInscricaoEstadual(QString::fromLatin1(c.ie), QString::fromLatin1(c.uf)), 0);
}

TEST_P(StateRegistration, AnyOtherCheckDigitIsRefused)
{
    const IeCase &c = GetParam();
    // One Goiás registration was issued with either 0 or 1 as its digit.
    const bool goiasException = QByteArray(c.ie).startsWith("11094402");
    QString ie = QString::fromLatin1(c.ie);
    const qsizetype last = c.checkIndex >= 0 ? c.checkIndex : ie.size() - 1;
    // Read before the loop overwrites the position, so that the right digit stays known and can be
    // skipped.
    const int digit = ie[last].digitValue();
    for (int other = 0; other <= 9; ++other) {
        // The row "11094402-1" skips both 0 and 1 and tries 2 to 9; an ordinary row skips its own
        // digit and tries the other nine.
        if (other == digit || (goiasException && other <= 1))
            continue;
        // Each turn overwrites the same position, so the text differs from the sample in one
        // character only and the mask stays in place.
        ie[last] = QChar(u'0' + other);
        EXPECT_EQ(ValidarIE(ie, QString::fromLatin1(c.uf)),
                  QStringLiteral("Inscrição Estadual inválida para %1.").arg(QString::fromLatin1(c.uf)))
            << ie.toStdString();
        EXPECT_EQ(ConsisteInscricaoEstadual(ie, QString::fromLatin1(c.uf)), 1);
    }
}

TEST_P(StateRegistration, ValidOnlyForItsOwnState)
{
    // Registrations are not portable: the same digits checked for a state
    // with another rule or length fail (the shared 9-digit rule aside).
    const IeCase &c = GetParam();
    const QString ie = QString::fromLatin1(c.ie);
    // RJ rows are tried under SP, since RJ is their own state; the others go to RJ. Length alone
    // cannot refuse them all: "123456-63" of BA has eight digits like the RJ sample, so there the
    // check digit has to fail.
    const char *other = QByteArray(c.uf) == "RJ" ? "SP" : "RJ";
    EXPECT_FALSE(ValidarIE(ie, QString::fromLatin1(other)).isEmpty());
}

// The row order fixes the index that ieName puts in the test names, so a row inserted in the
// middle renames the tests after it.
INSTANTIATE_TEST_SUITE_P(EveryState, StateRegistration, ::testing::ValuesIn(ValidIes), ieName);

TEST(StateRegistrationRules, EveryStateHasARule)
{
    const char *states[] = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
                            "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};
    for (const char *uf : states) {
        EXPECT_TRUE(UFValida(QString::fromLatin1(uf))) << uf;
        bool sample = false;
        // Guards the table itself: a state listed above with no row in ValidIes would otherwise go
        // untested in silence. Wrapping one side in QByteArray compares the text, not the two
        // pointers.
        for (const IeCase &c : ValidIes)
            sample = sample || QByteArray(c.uf) == uf;
        EXPECT_TRUE(sample) << "no sample for " << uf;
    }
    EXPECT_FALSE(UFValida(QStringLiteral("EX")));
    EXPECT_FALSE(UFValida(QStringLiteral("S")));
}

struct IeRefusal
{
    const char *name;
    const char *uf;
    const char *ie;
    // 1 when the state is known but the registration breaks its rule; 2 when there is nothing to
    // check by, because the registration is empty or the state is empty or unknown.
    int consiste;
    friend void PrintTo(const IeRefusal &c, std::ostream *os) { *os << c.name; }
};

class StateRegistrationRefusal : public ::testing::TestWithParam<IeRefusal> {};

TEST_P(StateRegistrationRefusal, Refused)
{
    const IeRefusal &c = GetParam();
    // Any error text will do here; the exact wording is compared in the Messages test.
    EXPECT_FALSE(ValidarIE(QString::fromUtf8(c.ie), QString::fromLatin1(c.uf)).isEmpty());
    EXPECT_EQ(ConsisteInscricaoEstadual(QString::fromUtf8(c.ie), QString::fromLatin1(c.uf)), c.consiste);
}

// A prefix row proves its rule only if its check digits are right, so a new row needs them worked
// out. For "761177833" the weights 9 down to 2 give 217, 217 mod 11 is 8, and 11 - 8 is the final
// 3: only the prefix 76 is left to refuse. The letter row has an O where the valid "110042490114"
// has a zero, and the rural row differs from the accepted sample only in its check digit, 4 for 3.
INSTANTIATE_TEST_SUITE_P(Cases, StateRegistrationRefusal,
    ::testing::Values(
        IeRefusal{"acre_needs_prefix_01", "AC", "0200482300112", 1},
        IeRefusal{"alagoas_needs_prefix_24", "AL", "250000048", 1},
        IeRefusal{"amapa_needs_prefix_03", "AP", "040123459", 1},
        IeRefusal{"maranhao_needs_prefix_12", "MA", "130000385", 1},
        IeRefusal{"para_needs_prefix_15", "PA", "169999995", 1},
        IeRefusal{"para_needs_prefix_15_or_75", "PA", "761177833", 1},
        IeRefusal{"distrito_federal_needs_prefix_07_or_08", "DF", "0932076177837", 1},
        IeRefusal{"roraima_needs_prefix_24", "RR", "25006628-1", 1},
        IeRefusal{"rio_grande_do_norte_needs_prefix_20", "RN", "210400401", 1},
        IeRefusal{"goias_prefix_outside_ranges", "GO", "129876547", 1},
        IeRefusal{"tocantins_unknown_kind", "TO", "29.05.022783-6", 1},
        IeRefusal{"wrong_length", "SP", "11004249011", 1},
        IeRefusal{"letters_inside", "SP", "11004249O114", 1},
        IeRefusal{"stray_character", "RJ", "99*999993", 1},
        IeRefusal{"sao_paulo_rural_wrong_digit", "SP", "P-01100424.4/002", 1},
        IeRefusal{"empty_registration", "SP", "", 2},
        IeRefusal{"unknown_state", "XX", "110042490114", 2},
        IeRefusal{"empty_state", "", "110042490114", 2}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(StateRegistrationRules, NoOneDigitSlipOfTheNewDistritoFederalSeriesPasses)
{
    // Both check digits guard every position of the "08" series.
    const QString valida = QStringLiteral("0832076177865");
    // Tries 13 positions with 9 other digits each, 117 numbers. Changing the 8 to 7 gives another
    // accepted prefix, so the check digits must catch it: the first weighted sum falls from 203 to
    // 200, which calls for 9 where the number has 6.
    for (qsizetype i = 0; i < valida.size(); ++i) {
        for (char16_t c = u'0'; c <= u'9'; ++c) {
            if (valida[i] == QChar(c))
                continue;
            // A fresh copy for each try, so that changes do not pile up and exactly one digit is
            // wrong.
            QString ie = valida;
            ie[i] = QChar(c);
            EXPECT_EQ(ConsisteInscricaoEstadual(ie, QStringLiteral("DF")), 1) << ie.toStdString();
        }
    }
}

TEST(StateRegistrationRules, BlanksAnywhereAreIgnored)
{
    // Without its blanks this is "751177830", the PA sample of the table; blanks at both ends and
    // between digits are dropped before the length is judged.
    EXPECT_EQ(ValidarIE(QStringLiteral(" 75 117 783 0 "), QStringLiteral("PA")), QString());
    EXPECT_EQ(ValidarIE(QStringLiteral("08 320761778 65"), QStringLiteral("DF")), QString());
}

TEST(StateRegistrationRules, IsentoIsValidEverywhere)
{
    EXPECT_EQ(ValidarIE(QStringLiteral("ISENTO"), QStringLiteral("SP")), QString());
    EXPECT_EQ(ValidarIE(QStringLiteral(" isento "), QStringLiteral("AM")), QString());
    EXPECT_EQ(ConsisteInscricaoEstadual(QStringLiteral("ISENTO"), QStringLiteral("RS")), 0);
    // The word exempts from the number, not from the state: an unknown state still answers 2.
    EXPECT_EQ(ConsisteInscricaoEstadual(QStringLiteral("ISENTO"), QStringLiteral("ZZ")), 2);
}

TEST(StateRegistrationRules, Messages)
{
    EXPECT_EQ(ValidarIE(QString(), QStringLiteral("SP")), QStringLiteral("Inscrição Estadual não informada."));
    // The state is judged before the number: "123" would fail too, but the answer names the state,
    // quoted as given.
    EXPECT_EQ(ValidarIE(QStringLiteral("123"), QStringLiteral("ZZ")), QStringLiteral("UF inválida: \"ZZ\"."));
    // The state is given in lower case and comes back in capitals in the message.
    EXPECT_EQ(ValidarIE(QStringLiteral("123"), QStringLiteral("sp")),
              QStringLiteral("Inscrição Estadual inválida para SP."));
}

struct DocCase
{
    const char *name;
    // CNPJouCPF chooses by length: 11 digits are checked as a CPF, while 13 already get the CNPJ
    // length message.
    TipoDocto kind;
    const char *text;
    // The state for the CEP rows that test its range, empty elsewhere. "69000000" passes with AM
    // and is refused with SP.
    const char *complement;
    const char *error;   // empty: valid
    friend void PrintTo(const DocCase &c, std::ostream *os) { *os << c.name; }
};

class DocumentChecks : public ::testing::TestWithParam<DocCase> {};

TEST_P(DocumentChecks, AnswerErrorTextOrNothing)
{
    const DocCase &c = GetParam();
    EXPECT_EQ(Validar(c.kind, QString::fromUtf8(c.text), QString::fromUtf8(c.complement)), QString::fromUtf8(c.error));
}

// Rows that refuse for a special rule carry right check digits, so that no other rule can refuse
// them. "111.111.111-11" is arithmetically correct and fails only for its repeated digit.
// "1400000000007" sums 1 + 4 * 3 = 13, and 20 - 13 gives its final 7, so only the prefix is wrong.
// In "12ABC34501DE35" a letter counts as its character code minus 48, A being 17: the first sum is
// 459, 459 mod 11 is 8, and 11 - 8 gives the 3. Its last two places accept digits only.
INSTANTIATE_TEST_SUITE_P(Cases, DocumentChecks,
    ::testing::Values(
        DocCase{"cpf_plain", TipoDocto::CPF, "11144477735", "", ""},
        DocCase{"cpf_masked", TipoDocto::CPF, "111.444.777-35", "", ""},
        DocCase{"cpf_wrong_digit", TipoDocto::CPF, "111.444.777-36", "", "CPF inválido."},
        DocCase{"cpf_repeated_digits", TipoDocto::CPF, "111.111.111-11", "", "CPF inválido."},
        DocCase{"cpf_zeros", TipoDocto::CPF, "00000000000", "", "CPF inválido."},
        DocCase{"cpf_short", TipoDocto::CPF, "1114447773", "", "CPF deve ter 11 dígitos."},
        DocCase{"cpf_letters", TipoDocto::CPF, "111.444.777-3A", "", "CPF deve ter 11 dígitos."},
        DocCase{"cpf_empty", TipoDocto::CPF, "  ", "", "CPF não informado."},
        DocCase{"cnpj_plain", TipoDocto::CNPJ, "11222333000181", "", ""},
        DocCase{"cnpj_masked", TipoDocto::CNPJ, "44.556.677/0001-86", "", ""},
        DocCase{"cnpj_wrong_digit", TipoDocto::CNPJ, "11.222.333/0001-82", "", "CNPJ inválido."},
        DocCase{"cnpj_zeros", TipoDocto::CNPJ, "00000000000000", "", "CNPJ inválido."},
        DocCase{"cnpj_short", TipoDocto::CNPJ, "1122233300018", "", "CNPJ deve ter 14 caracteres."},
        DocCase{"cnpj_alphanumeric", TipoDocto::CNPJ, "12.ABC.345/01DE-35", "", ""},
        DocCase{"cnpj_alphanumeric_lower_case", TipoDocto::CNPJ, "12abc34501de35", "", ""},
        DocCase{"cnpj_alphanumeric_wrong_digit", TipoDocto::CNPJ, "12ABC34501DE36", "", "CNPJ inválido."},
        DocCase{"cnpj_letter_in_check_digits", TipoDocto::CNPJ, "12ABC34501DE3A", "", "CNPJ com caracteres inválidos."},
        DocCase{"cnpj_symbol", TipoDocto::CNPJ, "12ABC34501D*35", "", "CNPJ com caracteres inválidos."},
        DocCase{"cnpj_or_cpf_picks_cpf", TipoDocto::CNPJouCPF, "111.444.777-35", "", ""},
        DocCase{"cnpj_or_cpf_picks_cnpj", TipoDocto::CNPJouCPF, "11222333000181", "", ""},
        DocCase{"cnpj_or_cpf_thirteen_digits", TipoDocto::CNPJouCPF, "1122233300018", "", "CNPJ deve ter 14 caracteres."},
        DocCase{"gtin13", TipoDocto::GTIN, "4006381333931", "", ""},
        DocCase{"gtin13_brazil", TipoDocto::GTIN, "7891000315507", "", ""},
        DocCase{"gtin12", TipoDocto::GTIN, "036000291452", "", ""},
        DocCase{"gtin8", TipoDocto::GTIN, "96385074", "", ""},
        DocCase{"gtin14", TipoDocto::GTIN, "10012345678902", "", ""},
        DocCase{"gtin_wrong_digit", TipoDocto::GTIN, "7891000315508", "", "GTIN inválido: dígito verificador incorreto."},
        DocCase{"gtin_eleven_digits", TipoDocto::GTIN, "78910003155", "", "GTIN deve ter 8, 12, 13 ou 14 dígitos."},
        DocCase{"gtin_letters", TipoDocto::GTIN, "SEM GTIN", "", "GTIN deve ter 8, 12, 13 ou 14 dígitos."},
        DocCase{"prefix_brazil", TipoDocto::PrefixoGTIN, "7891000315507", "", ""},
        DocCase{"prefix_isbn", TipoDocto::PrefixoGTIN, "9788535902778", "", ""},
        DocCase{"prefix_us_upc", TipoDocto::PrefixoGTIN, "036000291452", "", ""},
        DocCase{"prefix_gtin14_over_brazil", TipoDocto::PrefixoGTIN, "17891000315504", "", ""},
        DocCase{"prefix_restricted_2xx", TipoDocto::PrefixoGTIN, "2000000000008", "", "Prefixo do GTIN inválido."},
        DocCase{"prefix_coupon", TipoDocto::PrefixoGTIN, "9900000000004", "", "Prefixo do GTIN inválido."},
        DocCase{"prefix_unassigned", TipoDocto::PrefixoGTIN, "1400000000007", "", "Prefixo do GTIN inválido."},
        DocCase{"prefix_gtin8_internal", TipoDocto::PrefixoGTIN, "20000004", "", "Prefixo do GTIN inválido."},
        DocCase{"prefix_upc_restricted", TipoDocto::PrefixoGTIN, "200000000004", "", "Prefixo do GTIN inválido."},
        DocCase{"prefix_bad_digit_first", TipoDocto::PrefixoGTIN, "7891000315508", "", "GTIN inválido: dígito verificador incorreto."},
        DocCase{"suframa_valid", TipoDocto::Suframa, "100000010", "", ""},
        DocCase{"suframa_wrong_digit", TipoDocto::Suframa, "100000011", "", "Inscrição SUFRAMA inválida."},
        DocCase{"suframa_short", TipoDocto::Suframa, "10000002", "", "Inscrição SUFRAMA deve ter 9 dígitos."},
        DocCase{"cep_valid", TipoDocto::CEP, "01310-100", "", ""},
        DocCase{"cep_in_state", TipoDocto::CEP, "69000000", "AM", ""},
        DocCase{"cep_other_state", TipoDocto::CEP, "69000000", "SP", "CEP inválido para SP."},
        DocCase{"cep_zeros", TipoDocto::CEP, "00000-000", "", "CEP inválido."},
        DocCase{"cep_short", TipoDocto::CEP, "0131010", "", "CEP deve ter 8 dígitos."},
        DocCase{"email_valid", TipoDocto::Email, "a@b.com", "", ""},
        DocCase{"email_one_label", TipoDocto::Email, "a@b", "", "E-mail inválido: a@b"},
        DocCase{"email_empty", TipoDocto::Email, "", "", "E-mail não informado."}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
