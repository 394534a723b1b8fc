#pragma once

#include "core/util/Currency.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace vx {

// Rounding, truncation and amounts in words of the sale, order, commission
// and fiscal code. Each routine keeps its own rule.
//
// The double overloads give, bit for bit, what the original computed with
// 80-bit extended intermediates (64-bit mantissa, ties to even) stored as
// doubles: the binary value of the argument decides, so Arredonda(1.005, 2)
// is 1.0. They reach it with exact integer arithmetic, not with long double.
// The Currency overloads round the exact decimal value, which is what money
// held as Currency means: Arredonda(Currency 1.005, 2) is 1.01.
// NaN and infinities raise vx::Error.

// Half away from zero: Int(v·10^n ± 0.5) / 10^n, the sum stored as a double before Int.
double Arredonda(double valor, int casas);
Currency Arredonda(Currency valor, int casas);

// ABNT NBR 5891 to two decimals: floating-point noise below the ninth
// decimal is dropped first; a dropped part below half a cent is discarded,
// above it adds a cent, and exactly half (within a millionth of a cent)
// rounds to the even cent. Negative amounts round by their absolute value.
// The Currency overload is exact, so it is the even-cent rule on four decimals.
double ArredondaABNT(double valor);
Currency ArredondaABNT(Currency valor);

// v·100 rounded to an integer with ties to even, times the extended 0.01.
double Arredonda2Casas(double valor);
Currency Arredonda2Casas(Currency valor);

// Ceil(v / 0.1) · 0.1 with the extended constant 0.1: a double just above a
// tenth (0.1, 1.3) moves to the next tenth.
double ArredondaParaCimaDecimo(double valor);
// The decimal ceiling to a tenth (0.1 stays 0.1, 0.11 becomes 0.2).
Currency ArredondaParaCimaDecimo(Currency valor);

// Rounding of the service invoice's header totals. `digitos` is a negative
// power of ten (-2 rounds to hundredths). The double overload decides on the
// value written with 15 significant digits, as the user sees it, not on its
// binary value: 1.005 gives 1.01 although the stored double lies below it.
// Both round halves away from zero, so a negative total mirrors a positive one.
// A `digitos` of zero or above, or beyond -4 for Currency, is refused.
double RoundTo5(int digitos, double valor);
Currency RoundTo5(int digitos, Currency valor);

// Arredonda(v, 3), then cut (toward zero) after the second decimal.
double TruncaDuasCasas(double valor);
Currency TruncaDuasCasas(Currency valor);

// The cents kept, the rest dropped toward zero.
Currency TruncaCentavos(Currency valor);

// A number written as plain decimal text ("-12.3456785", "0,5", ".25": a sign,
// digits and one "." or ","), rounded half away from zero to `scale`
// decimals and written back with "." and exactly `scale` of them
// ("-12.345679"), however many digits it has. Empty for any other text.
std::optional<QString> roundedDecimalText(QStringView text, int scale);

// The part before the first "," and "," and at most `casas` characters after it.
QString TruncaDecimais(const QString &numero, int casas);
// "." and "," exchanged in one pass; a text of one blank is returned unchanged.
QString InvertePontoVirgula(const QString &texto);

// The amount in Portuguese words ("Um Real, e  Cinquenta Centavos."), from 0
// to 999.999,99 (rounded half away from zero to cents). Zero gives an empty
// text; an amount out of range gives an empty text and hands the
// explanation to `avisar` (the screens show it in a message box).
QString ValorPorExtenso(Currency valor, const std::function<void(const QString &)> &avisar = {});
QString ValorPorExtenso(double valor, const std::function<void(const QString &)> &avisar = {});
// The explanation given for an amount out of range.
QString ValorPorExtensoForaDoIntervalo();
// One group of three digits in words ("Cento e Dez", "Cem", "Dezessete").
QString CentenaPorExtenso(const QString &tresDigitos);

// Inline if: both values are evaluated by the caller.
template<typename T>
T IIf(bool condicao, const T &seVerdadeiro, const T &seFalso)
{
    return condicao ? seVerdadeiro : seFalso;
}
inline QVariant IIf(bool condicao, const QVariant &seVerdadeiro, const QVariant &seFalso)
{
    return condicao ? seVerdadeiro : seFalso;
}

bool EhPar(qint64 numero);

} // namespace vx
