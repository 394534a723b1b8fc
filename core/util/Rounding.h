#pragma once

// The integer steps every fixed-point type of the system rounds with, so
// money and the longer fiscal decimals round alike. `T` is a signed integer
// wide enough for the values at hand (qint64, __int128).

namespace vx::rounding {

template<typename T>
constexpr T pow10(int n)
{
    T r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

// The quotient with halves away from zero; the divisor must be positive.
template<typename T>
constexpr T divHalfAway(T num, T den)
{
    T q = num / den;
    T r = num % den;
    if (r < 0)
        r = -r;
    if (2 * r >= den)
        q += (num < 0) ? -1 : 1;
    return q;
}

// The quotient with halves to the even neighbour; the divisor must be positive.
template<typename T>
constexpr T divHalfEven(T num, T den)
{
    T q = num / den;
    T r = num % den;
    if (r < 0)
        r = -r;
    if (2 * r > den || (2 * r == den && (q % 2 != 0)))
        q += (num < 0) ? -1 : 1;
    return q;
}

} // namespace vx::rounding
