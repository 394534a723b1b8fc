/*
 * Percentages, proportions and tax values for the invoice. Intermediate results are kept exact and
 * each result is rounded once, at the end.
 */
#include "fiscal/nfe/emissao/Aritmetica.h"

#include "core/util/Error.h"

#include <limits>

using namespace Qt::StringLiterals;

namespace vx::nfe::aritmetica {

Decimal fracao(Currency pct)
{
    static const Decimal centesimo = *Decimal::parse(u"0.01");
    return dec(pct) * centesimo;
}

Decimal complemento(Currency pct) { return Decimal::fromInt(1) - fracao(pct); }

Currency proporcao(Currency a, Currency numerador, Currency denominador)
{
    if (denominador.isZero())
        return {};
    // The product of two 64-bit raw values needs 128 bits. The scales cancel: 10 × 2 / 3 is 100000
    // × 20000 / 30000 = 66666, remainder 20000, rounded up to 66667, which is 6.6667.
    const __int128 n = __int128(a.raw()) * numerador.raw();
    const __int128 d = denominador.raw();
    __int128 q = n / d;
    const __int128 r = n % d;
    // Half away from zero: compare twice the remainder with the divisor.
    const __int128 r2 = (r < 0 ? -r : r) * 2;
    const __int128 ad = d < 0 ? -d : d;
    if (r2 >= ad)
        q += ((n < 0) != (d < 0)) ? -1 : 1;
    if (q > std::numeric_limits<qint64>::max() || q < std::numeric_limits<qint64>::min())
        throw Error(u"Valor fora do limite permitido."_s);
    return Currency::fromRaw(qint64(q));
}

Currency percentual(Currency a, Currency b) { return proporcao(a, Currency::fromInt(100), b); }

Currency ValorDoICMS(Currency base, Currency aliquota)
{
    // A tie goes to the even cent: 0.25 at 18% is 0.045 and gives 0.04, while 0.75 gives 0.135 and
    // 0.14.
    return cur((dec(base) * fracao(aliquota)).roundedHalfEven(2));
}

} // namespace vx::nfe::aritmetica
