// The field rules of the text printouts.

#include "sales/orders/printouts/TextoDasImpressoes.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace vx::sales::impressos;

namespace vx::test {
namespace {

// The digits left after punctuation and leading zeros are dropped choose the mask. The toll-free
// number must be recognised before that: without its zero, 08001234567 has ten digits and would
// come out as (80)0123-4567.
TEST(TextoDasImpressoes, PhoneNumbersAreLaidOutByTheirDigits)
{
    const struct
    {
        const char *regra, *numero, *esperado;
    } casos[] = {
        {"an area code alone fills the mask with zeros", "11", "0000-0011"},
        {"eight digits", "33334444", "3333-4444"},
        {"nine digits", "999887766", "99988-7766"},
        {"ten digits with the area code", "(41) 3333-4444", "(41)3333-4444"},
        {"eleven digits", "41999887766", "(41)99988-7766"},
        {"leading zeros dropped", "041999887766", "(41)99988-7766"},
        {"toll-free number", "08001234567", "0800-123-4567"},
        {"twelve digits", "554133334444", "+55(41)3333-4444"},
        {"zeros after the country code dropped", "5500041999887766", "+55(41)99988-7766"},
        {"no digits", "--", ""},
        {"only zeros", "000", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(fone(QString::fromLatin1(c.numero)), QString::fromLatin1(c.esperado)) << c.regra;
}

TEST(TextoDasImpressoes, FieldsKeepTheirWidthRuleAndNeverCut)
{
    EXPECT_EQ(esq(u"ABC"_s, 5), u"ABC  "_s);
    EXPECT_EQ(dir(u"ABC"_s, 5), u"  ABC"_s);
    EXPECT_EQ(esq(QString(200, u'x'), 10).size(), 200) << "a longer text stays whole, however long";
    EXPECT_EQ(fit(u"ABCDEF"_s, 4), u"ABCD"_s);
    EXPECT_EQ(fit(u"AB"_s, 4), u"AB  "_s);
    // The text's own blanks go before centring: AB in ten columns leaves four on each side.
    EXPECT_EQ(centro(u"  AB  "_s, 10), u"    AB    "_s);
    // Positions count from 1, so 3 starts at C; a start past the end gives an empty text.
    EXPECT_EQ(trecho(u"ABCDEF"_s, 3, 10), u"CDEF"_s);
    EXPECT_EQ(trecho(u"ABC"_s, 5, 9), QString());
    // The same 1234.5 is grouped without padding here, but padded to two decimals and left
    // ungrouped by percentual.
    EXPECT_EQ(qtd2(*Currency::parseInvariant(u"1234.5")), u"1.234,5"_s);
    EXPECT_EQ(percentual(*Currency::parseInvariant(u"1234.5")), u"1234,50"_s);
    EXPECT_EQ(negrito(u"a<n>b"_s), u"<n>a<lt>n>b</N>"_s) << "free text can never form a tag";
}

TEST(TextoDasImpressoes, LongTextsWrapAtBlanksAndKeepTheirLineBreaks)
{
    // Adding tres to "um dois" would need 12 columns, more than the 9 allowed.
    EXPECT_EQ(quebrarTexto(u"um dois tres quatro"_s, 9), QStringList({u"um dois"_s, u"tres"_s, u"quatro"_s}));
    // The blank line survives as an empty entry, while the closing line break adds none.
    EXPECT_EQ(quebrarTexto(u"linha um\r\n\r\nlinha dois\n"_s, 40),
              QStringList({u"linha um"_s, QString(), u"linha dois"_s}));
    EXPECT_EQ(quebrarTexto(u"ABCDEFGHIJ"_s, 4), QStringList({u"ABCD"_s, u"EFGH"_s, u"IJ"_s}));
    EXPECT_TRUE(quebrarTexto(u"   "_s, 10).isEmpty());
}

} // namespace
} // namespace vx::test
