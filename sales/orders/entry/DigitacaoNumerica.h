#pragma once

#include <QChar>

namespace vx::sales::pedidos {

// What a printable character typed into a numeric field of the order means:
// a quantity, price, factor, discount or tax deduction takes digits and the
// decimal comma, the point standing for it.
class DigitacaoNumerica
{
public:
    enum class Caractere { Aceito, Virgula, Recusado };

    static Caractere noNumero(QChar c);
};

} // namespace vx::sales::pedidos
