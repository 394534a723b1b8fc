/*
 * Tests how single characters typed in a number field are classed: a digit and the comma are
 * accepted, a point is answered as a comma, x and the minus sign are refused.
 */
#include "sales/orders/entry/DigitacaoNumerica.h"

#include <gtest/gtest.h>

namespace vx::sales::pedidos {
namespace {

using C = DigitacaoNumerica::Caractere;

TEST(DigitacaoNumerica, NumeroDigitosEVirgulaOPontoValeVirgula)
{
    EXPECT_EQ(DigitacaoNumerica::noNumero(u'3'), C::Aceito);
    EXPECT_EQ(DigitacaoNumerica::noNumero(u','), C::Aceito);
    EXPECT_EQ(DigitacaoNumerica::noNumero(u'.'), C::Virgula);
    EXPECT_EQ(DigitacaoNumerica::noNumero(u'x'), C::Recusado);
    EXPECT_EQ(DigitacaoNumerica::noNumero(u'-'), C::Recusado);
}

} // namespace
} // namespace vx::sales::pedidos
