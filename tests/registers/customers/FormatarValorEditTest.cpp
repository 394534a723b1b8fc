/*
 * Checks two text rules that need no database: FormatarValorEdit, which turns what was typed into
 * a money text with two to four decimals, and RegraDeItemPesado, which cuts an item code out of a
 * long scale label.
 */
#include "registers/customers/FormatarValorEdit.h"
#include "registers/customers/ItemDeVenda.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

struct CasoDeValor
{
    const char *regra;
    const char *digitado;
    const char *esperado;
};

TEST(FormatarValorEdit, NormalisesTheTextOfAMoneyEdit)
{
    for (const CasoDeValor &c : {
             // The comma is the decimal separator and dots are dropped: "12.5" becomes 125 and
             // then 125,00. Text that cannot be read as an amount gives 0,00 and no error.
             CasoDeValor{"two decimals added", "1.234,5", "1.234,50"},
             CasoDeValor{"the minus sign is dropped", "-10,00", "10,00"},
             CasoDeValor{"a dot is no decimal separator", "12.5", "125,00"},
             CasoDeValor{"letters give zero", "abc", "0,00"},
             CasoDeValor{"empty gives zero", "", "0,00"},
             CasoDeValor{"whole number", "7", "7,00"},
             CasoDeValor{"up to four decimals kept", "0,1234", "0,1234"},
             CasoDeValor{"trailing zeros beyond two dropped", "3,1400", "3,14"},
             CasoDeValor{"a fifth decimal rounds half away from zero", "2,00005", "2,0001"},
             CasoDeValor{"thousands grouped", "1234567,8", "1.234.567,80"},
             CasoDeValor{"slashes removed", "1/2", "12,00"},
             CasoDeValor{"two commas are not an amount", "1,2,3", "0,00"},
             CasoDeValor{"too large is not an amount", "99999999999999999999", "0,00"},
         }) {
        SCOPED_TRACE(c.regra);
        EXPECT_EQ(registers::FormatarValorEdit(QString::fromUtf8(c.digitado)), QString::fromUtf8(c.esperado));
    }
}

TEST(RegraDeItemPesado, CutsOnlyLongScaleLabels)
{
    struct Caso
    {
        const char *texto;
        bool mod2;
        const char *esperado;
    };
    // A label is cut when it starts with 20 and, without outer blanks, has more than 10
    // characters. The result starts at the second character and has 4 characters with mod2, 6
    // without: 2012345678901 gives 0123 or 012345. The 10-character code only loses its blanks,
    // and one starting with 21 stays whole.
    for (const Caso &c : {Caso{"2012345678901", true, "0123"}, Caso{"2012345678901", false, "012345"},
                          Caso{" 2012345678 ", true, "2012345678"}, Caso{"2112345678901", true, "2112345678901"},
                          Caso{"20123456789", false, "012345"}, Caso{"", true, ""}}) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(registers::RegraDeItemPesado(QString::fromLatin1(c.texto), c.mod2), QString::fromLatin1(c.esperado));
    }
}

} // namespace
} // namespace vx::test
