/*
 * Checks the folding of text to plain ASCII and the helpers built around it for blanks, digits,
 * zero filling and name comparison. Folding gives one character for one, so widths and positions
 * survive it.
 */
#include "core/util/TextFold.h"

#include "tests/core/util/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vx::TextFold;

TEST(TextFold, EveryLatin1LetterFolds)
{
    // Some results are not the obvious ones: Ø gives the digit 0, ß gives B, the capital Þ gives a
    // small b, and Æ gives a single A.
    EXPECT_EQ(foldAccents(QStringLiteral("ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖ×ØÙÚÛÜÝÞß")),
              QStringLiteral("AAAAAAACEEEEIIIIDNOOOOOx0UUUUYbB"));
    EXPECT_EQ(foldAccents(QStringLiteral("àáâãäåæçèéêëìíîïðñòóôõö÷øùúûüýþÿ")),
              QStringLiteral("aaaaaaaceeeeiiiionooooo/0uuuuyby"));
}

TEST(TextFold, KeepsCaseLineBreaksAndAscii)
{
    EXPECT_EQ(foldAccents(QStringLiteral("Ação Ótima\r\nR$ 10,00 ~{}")), QStringLiteral("Acao Otima\r\nR$ 10,00 ~{}"));
}

TEST(TextFold, OtherCharactersBecomeBlanksOrQuestionMarks)
{
    // "º" and a tab are Latin-1 but not printable ASCII: blanks. "€" is not
    // Latin-1 at all: "?".
    EXPECT_EQ(foldAccents(QStringLiteral("Nº\t1 €")), QStringLiteral("N  1 ?"));
}

TEST(TextFold, CollapseBlanksDigitsAndZeros)
{
    // Runs shrink to one blank, but the one at the end stays: nothing is trimmed here, unlike in
    // comparable().
    EXPECT_EQ(collapseBlanks(QStringLiteral("a  b     c ")), QStringLiteral("a b c "));
    EXPECT_EQ(digitsOnly(QStringLiteral("12.345-67/8a")), QStringLiteral("12345678"));
    EXPECT_EQ(zeroFill(QStringLiteral("123"), 8), QStringLiteral("00000123"));
    // A text already longer than the width is returned whole, never cut.
    EXPECT_EQ(zeroFill(QStringLiteral("123456789"), 8), QStringLiteral("123456789"));
}

TEST(TextFold, NamesCompareWithoutAccentsCaseOrRepeatedBlanks)
{
    EXPECT_EQ(comparable(QStringLiteral(" São  Paulo ")), QStringLiteral("SAO PAULO"));
    EXPECT_EQ(comparable(QStringLiteral("SAO PAULO")), comparable(QStringLiteral("SÃO PAULO")));
    EXPECT_EQ(comparable(QStringLiteral("Jundiaí")), QStringLiteral("JUNDIAI"));
}
