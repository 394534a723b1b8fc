/*
 * Fixes the exact results of a set of text routines for names, digits, phone numbers, padding,
 * cutting and masks. Routines that take a single text share one table and one test body, and the
 * fixed-width field has a table of its own, since it needs more arguments. Several results are
 * less regular than the names suggest, such as padding that goes one past the width, and the tests
 * hold them as they are. A change in one of these routines therefore shows up here as a difference
 * of characters.
 */
#include "core/util/Error.h"
#include "core/util/Texts.h"

#include "tests/core/util/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vx;

namespace {

struct TextCase
{
    const char *name;
    // A plain function pointer, so only routines that take one QString by const reference and
    // return a QString fit in this table.
    QString (*routine)(const QString &);
    const char *input;
    const char *expected;
    // GoogleTest finds this through the argument's type and shows the case by its name instead of
    // dumping its bytes.
    friend void PrintTo(const TextCase &c, std::ostream *os) { *os << c.name; }
};

class OneArgumentTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(OneArgumentTexts, ExactToTheCharacter)
{
    const TextCase &c = GetParam();
    EXPECT_EQ(c.routine(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected));
}

// RemoveAcentos is uneven: most accented vowels become capitals whatever their case, while ç gives
// a small c, so "ação" becomes "acAo"; & gives e and ! gives a blank. FormataTelefone goes by the
// count of digits: 1198765432 has ten and a number starting with 9, so a 9 is put in front and it
// reads (11)99876-5432, while 1133334444 stays a landline. Digits past the eleventh are dropped,
// and seven give an empty text.
INSTANTIATE_TEST_SUITE_P(Cases, OneArgumentTexts,
    ::testing::Values(
        TextCase{"formata_nome_connecting_words", FormataNome, " JOAO DA SILVA PARA ", "Joao da Silva para"},
        TextCase{"formata_nome_first_word_always", FormataNome, "de souza", "De Souza"},
        TextCase{"formata_nome_accented_capitals_keep_case", FormataNome, "ÁLVARO ÉDSON", "Álvaro Édson"},
        TextCase{"formata_nome_empty_words_kept", FormataNome, "ANA  MARIA", "Ana  Maria"},
        TextCase{"capitaliza_keeps_runs_of_blanks", CapitalizaPalavras, "joÃO  da SILVA", "João  Da Silva"},
        TextCase{"nome_proprio", NomeProprio, "MARIA DAS DORES", "Maria das Dores"},
        TextCase{"nome_proprio_e", NomeProprio, "JOAO E MARIA DE SOUZA", "Joao e Maria de Souza"},
        TextCase{"maiusculas_az_only_plain_letters", MaiusculasAZ, "ação ÿz Éa", "AçãO ÿZ ÉA"},
        TextCase{"so_numeros", SoNumeros, "(11) 9.1234-5678 ramal ²", "11912345678"},
        TextCase{"tira_pontuacao", TiraPontuacao, "12.345.678/0001-90", "12345678000190"},
        TextCase{"remove_letras", RemoveLetras, "AB-12.3/4 x(5)", "1234(5)"},
        TextCase{"remove_chaves", RemoveChaves, " {ABC-123} ", "ABC-123"},
        TextCase{"troca_apostrofo", TrocaApostrofo, "D'Ávila's", "D Ávila s"},
        TextCase{"remove_zeros", RemoveZerosAEsquerda, "000120", "120"},
        TextCase{"remove_zeros_all", RemoveZerosAEsquerda, "000", ""},
        TextCase{"tira_espacos_and_controls", TiraEspacosIniciais, "\t  abc \r\n", "abc"},
        TextCase{"remove_acentos", RemoveAcentos, "ação", "acAo"},
        TextCase{"remove_acentos_table", RemoveAcentos, "àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜ&!",
                 "AAEOUAOAEIOUcUAAEOUAOAEIOUcUe "},
        TextCase{"remove_acentos_others_stay", RemoveAcentos, "èñ Ä", "èñ Ä"},
        TextCase{"telefone_masked_mobile", FormataTelefone, "(11)91111-2222", "(11)91111-2222"},
        TextCase{"telefone_eight", FormataTelefone, "33334444", "3333-4444"},
        TextCase{"telefone_nine", FormataTelefone, "933334444", "93333-4444"},
        TextCase{"telefone_ten_landline", FormataTelefone, "8733334444", "(87)3333-4444"},
        TextCase{"telefone_ten_mobile_gets_nine", FormataTelefone, "1198765432", "(11)99876-5432"},
        TextCase{"telefone_ten_area_11_landline", FormataTelefone, "(11)3333-4444", "(11)3333-4444"},
        TextCase{"telefone_beyond_eleven_dropped", FormataTelefone, "119111122223", "(11)91111-2222"},
        TextCase{"telefone_short", FormataTelefone, "1234567", ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Padding, PreencheTextoPadsOnePastTheWidth)
{
    // Width 3 gives four characters: the count of fillings is the width less the length plus one,
    // here 3 - 1 + 1 = 3 zeros.
    EXPECT_EQ(PreencheTexto(QStringLiteral("7"), QStringLiteral("0"), QStringLiteral("L"), 3), QStringLiteral("0007"));
    EXPECT_EQ(PreencheTexto(QStringLiteral("7"), QStringLiteral("0"), QStringLiteral("R"), 3), QStringLiteral("7000"));
    // Only a capital R pads on the right; a small r, like an empty side, pads on the left.
    EXPECT_EQ(PreencheTexto(QStringLiteral("7"), QStringLiteral("0"), QStringLiteral("r"), 3), QStringLiteral("0007"));
    EXPECT_EQ(PreencheTexto(QStringLiteral("abc"), QStringLiteral("*"), QString(), 3), QStringLiteral("*abc"));
    EXPECT_EQ(PreencheTexto(QStringLiteral("abcd"), QStringLiteral("*"), QString(), 3), QStringLiteral("abcd"));
    // The count comes from the original length, not from the growing text: 2 - 1 + 1 = 2 copies of
    // the two-character filling, five characters in all.
    EXPECT_EQ(PreencheTexto(QStringLiteral("a"), QStringLiteral("xy"), QString(), 2), QStringLiteral("xyxya"));
    EXPECT_EQ(PreencheTexto(QStringLiteral("a"), QStringLiteral(" "), QString(), -1), QStringLiteral("a"));
}

TEST(Padding, FixedWidths)
{
    // Unlike PreencheTexto, these two stop exactly at the width, and they too leave a longer text
    // whole.
    EXPECT_EQ(CompletaComEspacos(QStringLiteral("abc"), 5), QStringLiteral("abc  "));
    EXPECT_EQ(CompletaComEspacos(QStringLiteral("abcdef"), 5), QStringLiteral("abcdef"));
    EXPECT_EQ(ZerosAEsquerda(QStringLiteral("42"), 5), QStringLiteral("00042"));
    EXPECT_EQ(ZerosAEsquerda(QStringLiteral("123456"), 5), QStringLiteral("123456"));
    // The text is trimmed to three characters, which leaves 7 blanks to share. Each side gets 4,
    // so the result has 11 characters, one over the width; with four letters each side gets 3 and
    // the result has exactly 10.
    EXPECT_EQ(CentralizaTexto(QStringLiteral(" ABC "), 10), QStringLiteral("    ABC    "));
    EXPECT_EQ(CentralizaTexto(QStringLiteral("ABCD"), 10), QStringLiteral("   ABCD   "));
    EXPECT_EQ(CentralizaTexto(QStringLiteral("ABCDEFGHIJKL"), 10), QStringLiteral("ABCDEFGHIJKL"));
    // One blank more than asked: 2 gives three and 0 gives one. A fraction counts upward, as 1.5
    // gives as many as 2, and -1 gives none.
    EXPECT_EQ(Espacos(2), QStringLiteral("   "));
    EXPECT_EQ(Espacos(1.5), QStringLiteral("   "));
    EXPECT_EQ(Espacos(0), QStringLiteral(" "));
    EXPECT_EQ(Espacos(-1), QString());
    // Replica also makes one copy more than asked, so 0 still returns the text once and only -1
    // gives an empty result.
    EXPECT_EQ(Replica(QStringLiteral("-"), 3), QStringLiteral("----"));
    EXPECT_EQ(Replica(QStringLiteral("ab"), 0), QStringLiteral("ab"));
    EXPECT_EQ(Replica(QStringLiteral("ab"), -1), QString());
}

TEST(Padding, CuttingAndSearching)
{
    EXPECT_EQ(Direita(QStringLiteral("abcdef"), 2), QStringLiteral("ef"));
    EXPECT_EQ(Direita(QStringLiteral("ab"), 5), QStringLiteral("ab"));
    EXPECT_EQ(Esquerda(QStringLiteral("abcdef"), 2), QStringLiteral("ab"));
    EXPECT_EQ(PrimeiraPalavra(QStringLiteral("Joao da Silva")), QStringLiteral("Joao"));
    EXPECT_EQ(PrimeiraPalavra(QStringLiteral("Joao")), QStringLiteral("Joao"));
    // The answer counts from 1: the blanks stand at 3, 6 and 9, and 6 is the last one not past 7.
    EXPECT_EQ(UltimoEspacoAte(QStringLiteral("ab cd ef gh"), 7), 6);
    EXPECT_EQ(UltimoEspacoAte(QStringLiteral("ab cd ef gh"), 2), -1);
    // A limit beyond the end of the text gives -1, although there is a blank at 3.
    EXPECT_EQ(UltimoEspacoAte(QStringLiteral("ab cd"), 9), -1);
    const QStringList list = {QStringLiteral("Dinheiro"), QStringLiteral("CARTÃO"), QStringLiteral("pix")};
    // This position counts from 0, unlike the one from UltimoEspacoAte.
    EXPECT_EQ(IndiceNaLista(QStringLiteral("PIX"), list), 2);
    EXPECT_EQ(IndiceNaLista(QStringLiteral("dinheiro"), list), 0);
    EXPECT_EQ(IndiceNaLista(QStringLiteral("cartão"), list), -1);   // only ASCII case is ignored
    EXPECT_EQ(IndiceNaLista(QStringLiteral("boleto"), list), -1);
    EXPECT_TRUE(TemLetra(QStringLiteral("12a")));
    // Only unaccented letters count, so ç is not seen as one.
    EXPECT_FALSE(TemLetra(QStringLiteral("12ç")));
}

struct FixedCase
{
    const char *name;
    const char *text;
    int width;
    bool left;
    // Kept as a plain code unit and turned into a QChar at the call.
    char16_t fill;
    const char *expected;
    friend void PrintTo(const FixedCase &c, std::ostream *os) { *os << c.name; }
};

class FixedWidthField : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedWidthField, AjustaTextoFixo)
{
    const FixedCase &c = GetParam();
    EXPECT_EQ(AjustaTextoFixo(QString::fromUtf8(c.text), c.width, c.left, QChar(c.fill)), QString::fromUtf8(c.expected));
}

// The text is trimmed, folded and put in capitals before it is cut: " ação em curso " becomes
// "ACAO E" in six places. The side decides what is lost: aligned left the beginning is kept,
// aligned right the end, so 1234567 in four places gives 4567. A filling of * turns into a blank.
// Characters the routine does not know, Å among them, become blanks and still hold their place.
INSTANTIATE_TEST_SUITE_P(Cases, FixedWidthField,
    ::testing::Values(
        FixedCase{"left_filled", "joão", 8, true, u' ', "JOAO    "},
        FixedCase{"left_cut", " ação em curso ", 6, true, u' ', "ACAO E"},
        FixedCase{"right_zero_filled", "123", 6, false, u'0', "000123"},
        FixedCase{"right_keeps_last_characters", "1234567", 4, false, u'0', "4567"},
        FixedCase{"odd_fill_becomes_blank", "ab", 4, true, u'*', "AB  "},
        FixedCase{"accents_and_others", "ÑÒÜÇÈÌ¿ºÅ", 9, true, u' ', "NOUCEI   "},
        FixedCase{"punctuation_kept", "a-b/c (d) 50%", 13, true, u' ', "A-B/C (D) 50%"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Masks, PostalCode)
{
    // A postal code held as a number loses its leading zero, so 1310100 is filled to eight digits,
    // 01310100, before the dash goes in.
    EXPECT_EQ(FormataCEP(1310100), QStringLiteral("01310-100"));
    EXPECT_EQ(FormataCEP(69000000), QStringLiteral("69000-000"));
    // Written out instead of EXPECT_THROW because the wording of the message is checked as well.
    try {
        FormataCEP(123456789);
        FAIL() << "nine digits must be refused";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("O valor 123456789 não é um CEP válido."));
    }
    EXPECT_THROW(FormataCEP(-1), Error);
}

} // namespace
