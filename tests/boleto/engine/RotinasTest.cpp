// The routines of the fixed-layout boletos: due factor across the 2025
// rollover, the modulus digits and their variants, the fixed-width field and
// the typeable line.
#include "boleto/engine/RotinasDeCobranca.h"
#include "core/util/Error.h"

#include <gtest/gtest.h>

using namespace vx;
using namespace vx::boleto;

// Feeds the billing routines small tables of literal inputs and compares the exact text they
// return, so one wrong digit or space fails. The results are strings because leading zeros count
// and a raw remainder can be two characters, "10". The due factor counts days from 7 October 1997
// up to 9999 and then starts again at 1000. The typeable line builds on the modulus 10 digit,
// which closes each of its three fields.
TEST(RotinasDeCobranca, FatorDeVencimentoRecomecaEm1000)
{
    // 2026-12-17 is 663 days after the restart on 2025-02-22, so its factor is 1000 + 663 = 1663.
    // A date before the base day gives 0, not a negative number.
    const struct
    {
        QDate data;
        const char *fator;
    } casos[] = {
        {QDate(1997, 10, 7), "0"},     {QDate(1997, 10, 8), "1"},     {QDate(2000, 7, 2), "999"},
        {QDate(2000, 7, 3), "1000"},   {QDate(2025, 2, 21), "9999"},  {QDate(2025, 2, 22), "1000"},
        {QDate(2025, 2, 23), "1001"},  {QDate(2026, 12, 17), "1663"}, {QDate(1997, 1, 1), "0"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(CalcFatorVencimento(c.data), QLatin1StringView(c.fator)) << c.data.toString(Qt::ISODate).toStdString();
}

// Modulus 10 on "123" weighs from the right by 2, 1, 2: 6 + 2 + 2 = 10, so the digit is 0. A
// product above 9 has its digits added, so "9" gives 18, then 9, then 10 - 9 = 1.
TEST(RotinasDeCobranca, Modulos)
{
    enum Rotina { M10, M11, Bradesco, Hsbc };
    const struct
    {
        Rotina rotina;
        const char *numero;
        // Highest weight of modulus 11: weights rise from 2 at the rightmost digit to this value,
        // then restart at 2. Modulus 10 ignores it.
        int base;
        // True asks for the bare remainder: "123" sums 6 + 6 + 4 = 16, giving 5; false gives 11 -
        // 5 = 6.
        bool bruto;
        const char *esperado;
    } casos[] = {
        {M10, "123", 0, false, "0"},   {M10, "9", 0, false, "1"},      {M10, "", 0, false, "0"},
        {M10, "0019373700", 0, false, "4"}, // field 1 of the FEBRABAN example 00190.00009 …
        {M11, "123", 9, false, "6"},   {M11, "123", 9, true, "5"},     {M11, "6", 7, false, "0"},
        {M11, "6", 7, true, "1"},      {M11, "0", 9, false, "0"},      {M11, "5", 9, true, "10"},
        {M11, "11", 2, true, "4"},     {Hsbc, "6", 7, false, "0"},     {Hsbc, "123", 9, false, "6"},
        {Bradesco, "6", 7, false, "10"}, {Bradesco, "0", 7, false, "0"}, {Bradesco, "123", 9, false, "6"},
        {Bradesco, "1900000000002", 7, false, "8"},
    };
    for (const auto &c : casos) {
        const QString n = QString::fromLatin1(c.numero);
        QString r;
        switch (c.rotina) {
        case M10: r = CalcModulo10(n); break;
        case M11: r = CalcModulo11(n, c.base, c.bruto); break;
        // Differs when the remainder is 1: "6" weighs 12, 11 - 1 = 10, and this variant returns
        // "10" where the other two return "0".
        case Bradesco: r = Modulo11Bradesco(n, c.base, c.bruto); break;
        case Hsbc: r = Modulo11Hsbc(n, c.base, c.bruto); break;
        }
        EXPECT_EQ(r, QLatin1StringView(c.esperado)) << c.rotina << " " << c.numero << " base " << c.base;
    }
}

TEST(RotinasDeCobranca, ModulosRecusamOQueNaoEAlgarismo)
{
    for (const char *numero : {"12 3", "12a", "-1"}) {
        EXPECT_THROW(CalcModulo10(QString::fromLatin1(numero)), Error) << numero;
        EXPECT_THROW(CalcModulo11(QString::fromLatin1(numero), 9, false), Error) << numero;
        EXPECT_THROW(Modulo11Bradesco(QString::fromLatin1(numero), 7, false), Error) << numero;
    }
}

TEST(RotinasDeCobranca, CampoDeLarguraFixa)
{
    const struct
    {
        const char16_t *texto;
        int largura;
        bool esquerda;
        // The padding is normalised too: '0' stays, 'x' becomes X, while '-' and '*' come out as
        // spaces.
        char16_t fill;
        const char16_t *esperado;
    } casos[] = {
        {u"  João da Silva Ltda.", 10, true, u'0', u"JOAO DA SI"},
        {u"123", 6, false, u'0', u"000123"},
        {u"987", 2, false, u'0', u"87"},
        {u"987", 2, true, u'0', u"98"},
        {u"ab", 4, true, u'-', u"AB  "},
        {u"ab", 4, false, u'*', u"  AB"},
        {u"ab", 4, true, u'x', u"ABXX"},
        {u"abc", 0, true, u'0', u""},
        {u"açaí & cia/ltda.", 16, true, u' ', u"ACAI & CIA/LTDA."},
        {u"nº 5", 4, true, u' ', u"N  5"},
        // "\x3F" is the question mark, written so that it does not read as
        // a letter lost in the source.
        {u"ÅØ\x3Fç", 4, true, u' ', u"   C"},
        {u"ÀÉÎÕÜÑ", 6, false, u'0', u"AEIOUN"},
        {u"`~'\"!@#$%^&*()_-+=|/\\{}[]:;,.<>", 32, true, u' ', u"`~'\"!@#$%^&*()_-+=|/\\{}[]:;,.<> "},
    };
    // Overlong text loses its end when left-aligned ("987" to "98") and its start when
    // right-aligned ("987" to "87").
    for (const auto &c : casos)
        EXPECT_EQ(FormatarCampoRemessa(QString::fromUtf16(c.texto), c.largura, c.esquerda, QChar(c.fill)),
                  QString::fromUtf16(c.esperado))
            << QString::fromUtf16(c.texto).toStdString() << " " << c.largura;
}

TEST(RotinasDeCobranca, LinhaDigitavel)
{
    // FEBRABAN's published example of a Banco do Brasil boleto.
    const QString codigo = QStringLiteral("00193373700000001000500940144816060680935031");
    // Field 1 is "0019" plus the first five digits of the free part, "05009", and their digit 5.
    // The fifth digit of the code, 3, moves behind the three fields, followed by factor and value.
    const QString linha = CalcLinhaDigitavel(codigo);
    EXPECT_EQ(linha, QStringLiteral("00190.50095 40144.816069 06809.350314 3 37370000000100"));
    // 47 digits, 3 dots and 4 spaces. It must hold before the indexed reads below.
    ASSERT_EQ(linha.size(), 54);
    for (int i : {5, 17, 30})
        EXPECT_EQ(linha.at(i), u'.') << i + 1;
    for (int i : {11, 24, 37, 39})
        EXPECT_EQ(linha.at(i), u' ') << i + 1;
    // A short code gives short fields, never an error; an empty field has digit 0.
    EXPECT_EQ(CalcLinhaDigitavel(QStringLiteral("0019")), QStringLiteral("00190. 0. 0.  "));
}
