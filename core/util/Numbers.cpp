/*
 * Rounds and cuts amounts under several distinct rules, rewrites numbers held as text and spells
 * amounts in Portuguese. The double routines first refuse non-finite values; those that depend on
 * extended precision then compute through Extended, with powerOfTen supplying the factors, while
 * the Currency overloads work on the scaled decimal value. The text routines go character by
 * character, so the length of a number does not limit them. ValorPorExtenso splits an amount into
 * thousands, units and centavos, has CentenaPorExtenso spell each group and adds the connectives.
 * Nothing is kept between calls except constants.
 */
#include "core/util/Numbers.h"

#include "core/util/Error.h"
#include "core/util/ExtendedFloat.h"
#include "core/util/Rounding.h"

#include <algorithm>
#include <cmath>

namespace vx {

using ExtendedFloat::Extended;

namespace {

void requireFinite(double v)
{
    if (!std::isfinite(v))
        throw Error(QStringLiteral("Valor numérico inválido."));
}

// 10^n as the original's power routine gave it: a product of tens, exact up
// to 10^19; a negative n divides one by that product.
Extended powerOfTen(int n)
{
    Extended f = Extended::fromInteger(1);
    const Extended ten = Extended::fromInteger(10);
    for (int i = 0; i < std::abs(n); ++i)
        f = f * ten;
    return n < 0 ? Extended::fromInteger(1) / f : f;
}

// The integer that Arredonda takes before dividing: Int(v·10^n ± 0.5), with
// the product and the sum in extended precision and the sum stored as a
// double before Int.
Extended arredondaInteger(double valor, const Extended &factor)
{
    const Extended product = Extended::fromDouble(valor) * factor;
    // Storing the sum as a double is part of the rule, since it can round up to the next integer
    // before the cut. For 1.005 and two decimals the sum is about 100.99999999999998934; the
    // nearest double is still below 101, so Int gives 100 and the result is 1.00.
    const Extended sum = product + Extended::fromDouble(valor >= 0 ? 0.5 : -0.5);
    return sum.storedAsDouble().truncated();
}

} // namespace

double Arredonda(double valor, int casas)
{
    requireFinite(valor);
    // Within this range 10^|casas| is still exact in Extended. A negative casas rounds to the left
    // of the decimal point: -2 rounds to hundreds.
    if (casas < -18 || casas > 18)
        throw Error(QStringLiteral("Número de casas decimais inválido: %1.").arg(casas));
    const Extended factor = powerOfTen(casas);
    return (arredondaInteger(valor, factor) / factor).toDouble();
}

Currency Arredonda(Currency valor, int casas)
{
    // Currency holds no more than Decimals decimals, so there is nothing to round. Unlike the
    // double overload, this one refuses a negative casas.
    if (casas >= Currency::Decimals)
        return valor;
    if (casas < 0)
        throw Error(QStringLiteral("Número de casas decimais inválido: %1.").arg(casas));
    return valor.roundedHalfAwayFromZero(casas);
}

double ArredondaABNT(double valor)
{
    requireFinite(valor);
    const double absoluto = std::fabs(valor);
    // Billionths of a unit: 92 million units still fit, far beyond any title.
    if (absoluto >= 9.0e9)
        throw Error(QStringLiteral("Valor grande demais para arredondar: %1.").arg(valor, 0, 'f', 2));
    const auto bilionesimos = static_cast<qint64>(std::llround(absoluto * 1e9));
    constexpr qint64 porCentavo = 10000000; // billionths in a cent
    constexpr qint64 meioCentavo = porCentavo / 2;
    constexpr qint64 milionesimoDeCentavo = porCentavo / 1000000;
    qint64 centavos = bilionesimos / porCentavo;
    const qint64 resto = bilionesimos % porCentavo;
    // The small margin above half absorbs noise, so a near tie still counts as a tie. 0.125 gives
    // 12 cents and a rest of 5000000, and the even 12 stays: 0.12. 0.135 gives 13 and the same
    // rest, and the odd 13 goes up: 0.14.
    if (resto >= meioCentavo + milionesimoDeCentavo)
        ++centavos;
    else if (resto >= meioCentavo && centavos % 2 != 0)
        ++centavos;
    const double resultado = double(centavos) / 100.0;
    return valor < 0 ? -resultado : resultado;
}

Currency ArredondaABNT(Currency valor)
{
    return valor.roundedHalfEven(2);
}

double Arredonda2Casas(double valor)
{
    requireFinite(valor);
    // A tie exists only when the extended product is exactly half: 0.125 gives 12.5 and then 12,
    // 0.375 gives 37.5 and then 38.
    const Extended cents = (Extended::fromDouble(valor) * Extended::fromInteger(100)).roundedHalfEven();
    return (cents * powerOfTen(-2)).toDouble();
}

Currency Arredonda2Casas(Currency valor)
{
    return valor.roundedHalfEven(2);
}

double ArredondaParaCimaDecimo(double valor)
{
    requireFinite(valor);
    const Extended tenth = powerOfTen(-1);
    return ((Extended::fromDouble(valor) / tenth).ceiling() * tenth).toDouble();
}

Currency ArredondaParaCimaDecimo(Currency valor)
{
    constexpr qint64 tenth = Currency::Scale / 10;
    qint64 q = valor.raw() / tenth;
    // Division truncates toward zero, which is already the ceiling for a negative value: -0.11
    // gives -0.1. Only a positive rest needs the step up.
    if (valor.raw() % tenth > 0)
        ++q;
    return Currency::fromRaw(q * tenth);
}

double RoundTo5(int digitos, double valor)
{
    requireFinite(valor);
    if (digitos >= 0 || digitos < -15)
        throw Error(QStringLiteral("Número de casas decimais inválido: %1.").arg(digitos));
    // The 15 significant digits the user sees, as an integer D and a power
    // of ten: |valor| reads as D · 10^(expoente − 14).
    const QString texto = QString::number(std::fabs(valor), 'e', 14);
    const qsizetype e = texto.indexOf(u'e');
    QString mantissa = texto.left(e);
    mantissa.remove(u'.');
    const qint64 d = mantissa.toLongLong();
    // The power of ten that separates D from the integer wanted. 1.005 with digitos -2 gives D =
    // 100500000000000 and a shift of -12; D / 10^12 is 100.5, which rounds to 101 and is read back
    // as 101e-2.
    const int deslocamento = texto.mid(e + 1).toInt() - 14 - digitos;
    // No more decimals than asked: nothing to round.
    if (deslocamento >= 0 || d == 0)
        return valor;
    // D has at most 15 digits, so a shift beyond 18 leaves far less than half and the result is
    // zero; it also keeps the power of ten within qint64.
    const qint64 inteiro = -deslocamento > 18 ? 0 : rounding::divHalfAway<qint64>(d, rounding::pow10<qint64>(-deslocamento));
    // Reading the decimal text gives the double nearest to the rounded value, without the error of
    // a multiplication by an inexact power of ten.
    const double absoluto = QStringLiteral("%1e%2").arg(inteiro).arg(digitos).toDouble();
    return valor < 0 ? -absoluto : absoluto;
}

Currency RoundTo5(int digitos, Currency valor)
{
    if (digitos >= 0 || digitos < -Currency::Decimals)
        throw Error(QStringLiteral("Número de casas decimais inválido: %1.").arg(digitos));
    return valor.roundedHalfAwayFromZero(-digitos);
}

double TruncaDuasCasas(double valor)
{
    requireFinite(valor);
    // The thousandths that Arredonda(v, 3) ends with; written with four to six
    // decimals they are exact, and cutting the text after the second decimal
    // drops the last digit toward zero. The text is then read back through
    // the extended unit into a double.
    const Extended thousandths = arredondaInteger(valor, powerOfTen(3));
    // Rounding to thousandths first can carry into the cents: 1.9996 becomes 2000 thousandths and
    // ends as 2.00, where a plain cut would give 1.99.
    const Extended cut = (thousandths / Extended::fromInteger(10)).truncated();
    return (cut / Extended::fromInteger(100)).toDouble();
}

Currency TruncaDuasCasas(Currency valor)
{
    return Arredonda(valor, 3).truncated(2);
}

Currency TruncaCentavos(Currency valor)
{
    // No rounding to thousandths comes first, so 1.9996 gives 1.99 here and 2.00 in
    // TruncaDuasCasas.
    return valor.truncated(2);
}

std::optional<QString> roundedDecimalText(QStringView text, int scale)
{
    const QStringView t = text.trimmed();
    qsizetype i = 0;
    const bool negative = i < t.size() && t[i] == u'-';
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        ++i;
    QString digits; // the integer digits, then the decimals kept
    qsizetype integerDigits = 0, decimals = 0;
    bool inFraction = false, roundUp = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == u'.' || c == u',') {
            // A second separator of either kind refuses the text, so "1.234,56" with its thousands
            // mark is not accepted.
            if (inFraction)
                return std::nullopt;
            inFraction = true;
        } else if (c >= u'0' && c <= u'9') {
            if (!inFraction) {
                digits += c;
                ++integerDigits;
            } else if (decimals < scale) {
                digits += c;
                ++decimals;
            } else if (decimals == scale) {
                // The first digit dropped decides, halves away from zero.
                roundUp = c >= u'5';
                // Moves decimals past scale, so later digits are still checked for validity but no
                // longer touch roundUp.
                ++decimals;
            }
        } else {
            return std::nullopt;
        }
    }
    // Refuses a text with no digit at all, such as "-" or ".". With scale 0, ".3" keeps no digit
    // either, but decimals has counted it, and the result is "0".
    if (digits.isEmpty() && !roundUp && decimals == 0)
        return std::nullopt;
    for (qsizetype k = std::min<qsizetype>(decimals, scale); k < scale; ++k)
        digits += u'0';
    // The carry runs through the nines as text. "9.995" with scale 2 keeps "999", which turns into
    // "000" and gains a leading 1: "1000" with two integer digits, written "10.00".
    if (roundUp) {
        qsizetype k = digits.size() - 1;
        for (; k >= 0 && digits[k] == u'9'; --k)
            digits[k] = u'0';
        if (k >= 0) {
            digits[k] = QChar(digits[k].unicode() + 1);
        } else {
            digits.prepend(u'1');
            ++integerDigits;
        }
    }
    // A view into digits, which must not change from here on.
    QStringView whole = QStringView(digits).left(integerDigits);
    while (whole.size() > 1 && whole.front() == u'0')
        whole = whole.mid(1);
    QString out;
    // Tested after rounding, so "-0.004" with scale 2 gives "0.00" and not "-0.00".
    const bool zero = std::all_of(digits.cbegin(), digits.cend(), [](QChar c) { return c == u'0'; });
    if (negative && !zero)
        out += u'-';
    out += whole.isEmpty() ? QStringView(u"0") : whole;
    if (scale > 0) {
        out += u'.';
        out += QStringView(digits).mid(integerDigits);
    }
    return out;
}

QString TruncaDecimais(const QString &numero, int casas)
{
    const qsizetype comma = numero.indexOf(u',');
    if (comma < 0)
        return QStringLiteral(",") + numero.left(qMax(0, casas));
    return numero.left(comma) + u',' + numero.mid(comma + 1, qMax(0, casas));
}

QString InvertePontoVirgula(const QString &texto)
{
    if (texto == QStringLiteral(" "))
        return texto;
    QString out = texto;
    // Both marks change in the same pass; two successive replacements would merge them into one.
    for (QChar &c : out) {
        if (c == u'.')
            c = u',';
        else if (c == u',')
            c = u'.';
    }
    return out;
}

namespace {

const char16_t *const Units[] = {u"Um", u"Dois", u"Tres", u"Quatro", u"Cinco", u"Seis", u"Sete", u"Oito", u"Nove"};
const char16_t *const Teens[] = {u"Onze", u"Doze", u"Treze", u"Quatorze", u"Quinze", u"Dezesseis", u"Dezessete",
                                 u"Dezoito", u"Dezenove"};
const char16_t *const Tens[] = {u"Dez", u"Vinte", u"Trinta", u"Quarenta", u"Cinquenta", u"Sessenta", u"Setenta",
                                u"Oitenta", u"Noventa"};
const char16_t *const Hundreds[] = {u"Cento", u"Duzentos", u"Trezentos", u"Quatrocentos", u"Quinhentos",
                                    u"Seiscentos", u"Setecentos", u"Oitocentos", u"Novecentos"};

// A zero, or a character that is no digit, gives an empty text, which the callers read as "nothing
// to say for this position".
QString word(const char16_t *const table[], QChar digit)
{
    const int i = digit.unicode() - u'0';
    return i >= 1 && i <= 9 ? QString::fromUtf16(table[i - 1]) : QString();
}

} // namespace

QString CentenaPorExtenso(const QString &tresDigitos)
{
    // Padding goes on the right, so "5" would read as 500: callers pass all three digits, leading
    // zeros included.
    const QString d = tresDigitos.leftJustified(3, u'0', true);
    QString tens;
    QString units;
    // 11 to 19 have a single word, kept in units with tens left empty. 10 goes the other way and
    // takes "Dez" from Tens.
    if (d[1] == u'1' && d[2] != u'0') {
        units = word(Teens, d[2]);
    } else {
        tens = word(Tens, d[1]);
        units = word(Units, d[2]);
    }
    QString hundreds;
    if (d[0] == u'1' && tens.isEmpty() && units.isEmpty())
        hundreds = QStringLiteral("Cem");
    else
        hundreds = word(Hundreds, d[0]);

    QString out = hundreds;
    if (!hundreds.isEmpty() && (!tens.isEmpty() || !units.isEmpty()))
        out += QStringLiteral(" e ");
    out += tens;
    if (!tens.isEmpty() && !units.isEmpty())
        out += QStringLiteral(" e ");
    out += units;
    return out;
}

QString ValorPorExtensoForaDoIntervalo()
{
    return QStringLiteral("O valor está fora do intervalo permitido.")
         + QStringLiteral("O número deve ser maior ou igual a zero e menor que 999.999,99.")
         + QStringLiteral(" Se não for corrigido o número não será escrito por extenso.");
}

QString ValorPorExtenso(Currency valor, const std::function<void(const QString &)> &avisar)
{
    // 999999.99 in ten-thousandths. The bound also keeps the integer part within the six digits
    // that are cut into two groups below.
    static const Currency limit = Currency::fromRaw(9999999900);
    if (valor > limit || valor.isNegative()) {
        if (avisar)
            avisar(ValorPorExtensoForaDoIntervalo());
        return {};
    }
    if (valor.isZero())
        return {};

    // "000000.00" with the decimal comma at position 7.
    const qint64 cents = valor.roundedHalfAwayFromZero(2).raw() / 100;
    // Below half a centavo nothing is left to write.
    if (cents == 0)
        return {};
    const QString s = QString::number(cents / 100).rightJustified(6, u'0') + u','
                    + QString::number(cents % 100).rightJustified(2, u'0');
    const QString thousands = s.mid(0, 3);
    const QString units = s.mid(3, 3);
    const QString centDigits = s.mid(7, 2);
    const QString M = CentenaPorExtenso(thousands);
    const QString C = CentenaPorExtenso(units);
    // The leading zero puts the two digits in the tens and units places: "50" becomes "050",
    // Cinquenta.
    const QString K = CentenaPorExtenso(u'0' + centDigits);

    QString out = M;
    if (!M.isEmpty())
        out += units == u"000" ? QStringLiteral(" Mil Reais") : QStringLiteral(" Mil, ");
    // The "e" joins thousands to units when the units are 1 to 9 or when no centavos follow:
    // 1005.50 and 1234.00 take it, 1234.50 does not.
    if (!C.isEmpty() && !out.trimmed().isEmpty()
        && ((s.mid(3, 2) == u"00" && !M.isEmpty() && s[5] != u'0') || K.isEmpty()))
        out += QStringLiteral(" e ");
    if (!M.isEmpty() || !C.isEmpty())
        out += C;
    // With units "000" the text already ends in " Mil Reais". The singular is used for exactly one
    // real without thousands; 1001 takes "Reais".
    if (!M.isEmpty()) {
        if (units != u"000")
            out += QStringLiteral(" Reais");
    } else if (units == u"001") {
        out += QStringLiteral(" Real");
    } else if (units != u"000") {
        out += QStringLiteral(" Reais");
    }
    if (K.isEmpty())
        return out + u'.';
    if (M.isEmpty() && C.isEmpty()) {
        out = K;
    } else {
        if (!out.trimmed().isEmpty())
            out += QStringLiteral(", e ");
        // This blank follows the one that ends ", e ", which gives the two spaces in "Um Real, e
        // Cinquenta Centavos."
        out += u' ' + K;
    }
    out += centDigits == u"01" ? QStringLiteral(" Centavo.") : QStringLiteral(" Centavos.");
    return out;
}

QString ValorPorExtenso(double valor, const std::function<void(const QString &)> &avisar)
{
    requireFinite(valor);
    // The range is checked before the conversion, so Currency::fromDouble receives only amounts
    // from 0 to 999999.99.
    if (valor > 999999.99 || valor < 0) {
        if (avisar)
            avisar(ValorPorExtensoForaDoIntervalo());
        return {};
    }
    return ValorPorExtenso(Currency::fromDouble(valor), avisar);
}

bool EhPar(qint64 numero)
{
    // Comparing with zero also holds for negatives, where an odd number leaves a remainder of -1.
    return numero % 2 == 0;
}

} // namespace vx
