/*
 * Checks how EscritaDoTexto turns an edited text into the fields to write back, chosen by tag. A
 * field without a value is not written, which is different from a field holding an empty string.
 * The table runs lengths around 200 through the tags because tags 3, 6 and 7 split the text there;
 * the plain test covers trimming, the proposed description and tags outside 1 to 7.
 */
#include "stock/products/TextoDoItem.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::stock {
namespace {

// A text of n characters without surrounding blanks: "abc…" repeated.
QString texto(int n)
{
    QString t;
    // The letters are lower case so that a missing toUpper() shows up.
    for (int i = 0; i < n; ++i)
        t += QChar(u'a' + i % 26);
    return t;
}

struct CasoDoTexto
{
    const char *nome;
    int tag;
    int tamanho;
    const char *obs2; // "-": not written; "": cleared; " ": one blank; "r": a blank and the rest
};

class ItemTextTest : public ::testing::TestWithParam<CasoDoTexto>
{
};

TEST_P(ItemTextTest, WritesBackByTag)
{
    const CasoDoTexto &k = GetParam();
    const QString t = texto(k.tamanho);
    // The third argument is the proposed description. It differs from any generated text, so these
    // cases take the path of a changed text.
    const CamposDoTexto c = EscritaDoTexto(k.tag, t, u"OUTRA DESCRICAO"_s);
    switch (k.tag) {
    case 1:
    case 2:
        // Tags 1 and 2 do not split: the 201 characters of tag2_201 stay whole.
        EXPECT_EQ(c.obsit, t) << "unchanged";
        EXPECT_FALSE(c.obs || c.numserie);
        break;
    case 4:
    case 5:
        EXPECT_EQ(c.numserie, t.toUpper());
        EXPECT_FALSE(c.obs || c.obsit);
        break;
    default:
        // Asserted before the dereference, since reading an optional without a value is undefined.
        ASSERT_TRUE(c.obs.has_value());
        EXPECT_EQ(*c.obs, t.left(200).toUpper());
        ASSERT_TRUE(c.obs2.has_value());
        // obs2 is a blank plus whatever follows character 200. With 199 characters it is empty,
        // with 200 just the blank, and with 201 it is " S", as index 200 holds 's' (200 % 26 =
        // 18).
        if (qstrcmp(k.obs2, "") == 0)
            EXPECT_TRUE(c.obs2->isEmpty());
        else if (qstrcmp(k.obs2, " ") == 0)
            EXPECT_EQ(*c.obs2, u" "_s);
        else
            EXPECT_EQ(*c.obs2, u" "_s + t.mid(200).toUpper());
        EXPECT_TRUE(c.avancar);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ItemTextTest,
    ::testing::Values(CasoDoTexto{"tag1_199", 1, 199, "-"}, CasoDoTexto{"tag1_200", 1, 200, "-"},
                      CasoDoTexto{"tag2_201", 2, 201, "-"}, CasoDoTexto{"tag3_199_clears", 3, 199, ""},
                      CasoDoTexto{"tag3_200_one_blank", 3, 200, " "}, CasoDoTexto{"tag3_201_the_rest", 3, 201, "r"},
                      CasoDoTexto{"tag4_200", 4, 200, "-"}, CasoDoTexto{"tag5_201", 5, 201, "-"},
                      CasoDoTexto{"tag6_199_clears", 6, 199, ""}, CasoDoTexto{"tag6_200_one_blank", 6, 200, " "},
                      CasoDoTexto{"tag6_201_the_rest", 6, 201, "r"}, CasoDoTexto{"tag7_199_clears", 7, 199, ""},
                      CasoDoTexto{"tag7_200_one_blank", 7, 200, " "}, CasoDoTexto{"tag7_201_the_rest", 7, 201, "r"}),
    [](const auto &i) { return std::string(i.param.nome); });

TEST(TextoDoItem, TrimmingAndTheProposedDescription)
{
    EXPECT_EQ(EscritaDoTexto(5, u"  abc  "_s).numserie, u"ABC"_s) << "tag 5 trims";
    EXPECT_EQ(EscritaDoTexto(4, u"  abc  "_s).numserie, u"  ABC  "_s) << "tag 4 does not";
    EXPECT_EQ(EscritaDoTexto(1, u"  Abc  "_s).obsit, u"  Abc  "_s);
    // The description left as proposed clears the observation, keeps obs2
    // and stays on the row.
    const CamposDoTexto igual = EscritaDoTexto(6, u" CAFE 500G "_s, u"CAFE 500G"_s);
    // This passes only if obs holds a value, an empty string; an optional without one would
    // compare unequal.
    EXPECT_EQ(igual.obs, QString());
    EXPECT_FALSE(igual.obs2.has_value());
    EXPECT_FALSE(igual.avancar);
    // An empty text differs from a description that is not blank.
    EXPECT_TRUE(EscritaDoTexto(7, QString(), u"CAFE"_s).avancar);
    // Two empty texts count as equal, so the row does not advance.
    EXPECT_FALSE(EscritaDoTexto(7, QString(), QString()).avancar);
    const CamposDoTexto nada = EscritaDoTexto(0, u"texto"_s);
    EXPECT_FALSE(nada.obsit || nada.obs || nada.obs2 || nada.numserie);
    EXPECT_FALSE(EscritaDoTexto(8, u"texto"_s).obs.has_value());
}

} // namespace
} // namespace vx::stock
