#pragma once

#include "core/util/Currency.h"
#include "fiscal/dfe/Decimal.h"

namespace vx::nfe::aritmetica {

using dfe::Decimal;

inline Decimal dec(Currency c) { return Decimal::fromCurrency(c); }
inline Currency cur(Decimal d) { return d.toCurrency(); }
// pct / 100 as an exact decimal.
Decimal fracao(Currency percentual);
// 1 − pct / 100.
Decimal complemento(Currency percentual);
// a × numerador / denominador with one rounding (half away from zero, four
// places); 0 for a zero denominator, as the screen gives no share then.
Currency proporcao(Currency a, Currency numerador, Currency denominador);
// a × 100 / b: a percentage; 0 when b is 0.
Currency percentual(Currency a, Currency b);
// The ICMS of a base at a rate: base × rate / 100 computed exactly and
// rounded once to cents, halves to the even cent, as the document's values
// are. The screen shows it, the rows store it and the XML sends it, so the
// three never differ by a cent.
Currency ValorDoICMS(Currency base, Currency aliquota);

} // namespace vx::nfe::aritmetica
