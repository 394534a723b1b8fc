#pragma once

#include "core/util/Currency.h"

namespace vx::stock {

// An exact decimal with ten places for the intermediate steps of the price
// calculations: inputs come from Currency (four places) without loss, sums
// and products are exact (a product keeps ten places, halves to even), a
// quotient keeps ten places, and a value leaves only through a named
// rounding. Overflow raises vx::Error.
class Exato
{
public:
    static constexpr int Casas = 10;

    constexpr Exato() = default;
    static Exato de(Currency valor);
    static Exato inteiro(qint64 unidades);
    // A whole number over a power of ten: fracao(1, 1) is 0,1.
    static Exato fracao(qint64 numerador, int casas);

    bool zero() const { return m_raw == 0; }
    bool negativo() const { return m_raw < 0; }

    Exato operator+(Exato o) const;
    Exato operator-(Exato o) const;
    Exato operator-() const;
    Exato operator*(Exato o) const;
    // A division by zero gives zero: the price routines count such a
    // quotient as 0.
    Exato operator/(Exato o) const;
    auto operator<=>(const Exato &) const = default;

    // Rounded to `casas` (-20 to 20) places, halves to the even neighbour.
    Exato arredondadoParImpar(int casas) const;
    // Rounded to `casas` (0 to 10) places, halves away from zero.
    Exato arredondado(int casas) const;
    // The smallest multiple of 10^-casas not below the value.
    Exato teto(int casas) const;
    // To four places, halves to even; raises when it does not fit Currency.
    Currency paraCurrency() const;

private:
    constexpr explicit Exato(__int128 raw) : m_raw(raw) {}
    __int128 m_raw = 0;
};

} // namespace vx::stock
