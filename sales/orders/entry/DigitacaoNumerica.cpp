/*
 * Sorts one typed character: digits and comma are accepted, a point maps to Virgula, others are
 * refused.
 */
#include "sales/orders/entry/DigitacaoNumerica.h"

namespace vx::sales::pedidos {

DigitacaoNumerica::Caractere DigitacaoNumerica::noNumero(QChar c)
{
    if (c == u'.')
        return Caractere::Virgula;
    if (c.isDigit() || c == u',')
        return Caractere::Aceito;
    return Caractere::Recusado;
}

} // namespace vx::sales::pedidos
