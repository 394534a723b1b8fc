#include "stock/products/Exato.h"

#include "core/util/Error.h"

namespace vx::stock {

namespace {

using Int = __int128;

Int potencia(int n)
{
    Int p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

[[noreturn]] void estouro()
{
    throw Error(QStringLiteral("O valor é grande demais para o cálculo de preços."));
}

// a / b rounded to the nearest integer, halves to even (b > 0).
Int divididoParImpar(Int a, Int b)
{
    Int q = a / b;
    Int r = a % b;
    if (r < 0) {
        r += b;
        q -= 1;
    }
    const Int dobro = r * 2;
    if (dobro > b || (dobro == b && (q % 2 != 0)))
        q += 1;
    return q;
}

// a / b rounded to the nearest integer, halves away from zero (b > 0).
Int divididoLonge(Int a, Int b)
{
    const bool neg = a < 0;
    const Int m = neg ? -a : a;
    Int q = m / b;
    if ((m % b) * 2 >= b)
        q += 1;
    return neg ? -q : q;
}

} // namespace

Exato Exato::de(Currency valor)
{
    return Exato(Int(valor.raw()) * potencia(Casas - Currency::Decimals));
}

Exato Exato::inteiro(qint64 unidades)
{
    return Exato(Int(unidades) * potencia(Casas));
}

Exato Exato::fracao(qint64 numerador, int casas)
{
    return Exato(Int(numerador) * potencia(Casas - casas));
}

Exato Exato::operator+(Exato o) const
{
    Int r;
    if (__builtin_add_overflow(m_raw, o.m_raw, &r))
        estouro();
    return Exato(r);
}

Exato Exato::operator-(Exato o) const
{
    Int r;
    if (__builtin_sub_overflow(m_raw, o.m_raw, &r))
        estouro();
    return Exato(r);
}

Exato Exato::operator-() const
{
    return Exato(-m_raw);
}

Exato Exato::operator*(Exato o) const
{
    Int r;
    if (__builtin_mul_overflow(m_raw, o.m_raw, &r))
        estouro();
    return Exato(divididoParImpar(r, potencia(Casas)));
}

Exato Exato::operator/(Exato o) const
{
    if (o.m_raw == 0)
        return Exato();
    Int a = m_raw, b = o.m_raw;
    if (b < 0) {
        a = -a;
        b = -b;
    }
    // Long division: the whole part first, then the ten places of the rest
    // (the rest is below the divisor, so it scales without overflow for any
    // divisor a price can hold).
    const bool neg = a < 0;
    const Int m = neg ? -a : a;
    const Int inteira = m / b;
    Int resto = m % b;
    Int escalado;
    if (__builtin_mul_overflow(resto, potencia(Casas), &escalado))
        estouro();
    Int r;
    if (__builtin_mul_overflow(inteira, potencia(Casas), &r) || __builtin_add_overflow(r, divididoLonge(escalado, b), &r))
        estouro();
    return Exato(neg ? -r : r);
}

Exato Exato::arredondadoParImpar(int casas) const
{
    if (casas < -20 || casas > 20)
        throw Error(QStringLiteral("Número de casas decimais fora do intervalo de -20 a 20: %1.").arg(casas));
    if (casas >= Casas)
        return *this;
    // Beyond 38 places of scale a 128-bit value is always below half a unit.
    const int escala = Casas - casas;
    if (escala > 38)
        return Exato();
    const Int p = potencia(escala);
    Int q = divididoParImpar(m_raw, p);
    Int r;
    if (__builtin_mul_overflow(q, p, &r))
        estouro();
    return Exato(r);
}

Exato Exato::arredondado(int casas) const
{
    const Int p = potencia(Casas - casas);
    return Exato(divididoLonge(m_raw, p) * p);
}

Exato Exato::teto(int casas) const
{
    const Int p = potencia(Casas - casas);
    Int q = m_raw / p;
    if (m_raw % p > 0)
        q += 1;
    return Exato(q * p);
}

Currency Exato::paraCurrency() const
{
    const Int q = divididoParImpar(m_raw, potencia(Casas - Currency::Decimals));
    if (q > Int(std::numeric_limits<qint64>::max()) || q < Int(std::numeric_limits<qint64>::min()))
        estouro();
    return Currency::fromRaw(qint64(q));
}

} // namespace vx::stock
