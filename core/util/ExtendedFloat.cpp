/*
 * Does floating-point arithmetic with a 64-bit mantissa in integer operations. A value is its
 * mantissa times two to its exponent, with a separate sign, and nonzero mantissas are kept with
 * the top bit set. The operators build a wider intermediate result and pass it to round, which
 * normalises it and rounds once, half to even. The addition's size comparison and the division's
 * bit counts depend on that top bit.
 */
#include "core/util/ExtendedFloat.h"

#include <cassert>
#include <cmath>

namespace vx::ExtendedFloat {

namespace {

// The count of leading zeros is undefined for 0, so each half is tested before it is used. The
// value 5 gives 3.
int bitLength(unsigned __int128 v)
{
    const auto hi = std::uint64_t(v >> 64);
    if (hi)
        return 128 - __builtin_clzll(hi);
    const auto lo = std::uint64_t(v);
    return lo ? 64 - __builtin_clzll(lo) : 0;
}

enum { Truncate, Ceiling, HalfEven };

} // namespace

// Takes mantissa times two to the exponent and keeps the nearest value of `bits` bits. The sticky
// flag says that something nonzero, less than one unit of the mantissa, was cut off below it. A
// zero mantissa gives a zero without sign.
Extended Extended::round(bool negative, Wide mantissa, int exponent, bool sticky, int bits)
{
    Extended r;
    if (mantissa == 0)
        return r;
    const int length = bitLength(mantissa);
    Wide keep;
    int e;
    if (length <= bits) {
        // Exact; callers pass a sticky bit only with guard bits to spare.
        assert(!sticky);
        keep = mantissa << (bits - length);
        e = exponent - (bits - length);
    } else {
        const int shift = length - bits;
        keep = mantissa >> shift;
        const Wide rest = mantissa & ((Wide(1) << shift) - 1);
        const Wide half = Wide(1) << (shift - 1);
        e = exponent + shift;
        // An exact tie goes to the even neighbour: keeping 3 bits of 1011 leaves 101 and a rest of
        // exactly half, so it becomes 110. With the sticky flag the value lies above the tie and
        // goes up whatever the last bit.
        if (rest > half || (rest == half && (sticky || (keep & 1))))
            ++keep;
        // Rounding up all ones carries into one bit more, as 111 becomes 1000. Halving it loses
        // nothing, since the low bit is then 0.
        if (keep >> bits) {
            keep >>= 1;
            ++e;
        }
    }
    // Keep the mantissa left-aligned in 64 bits whatever the precision.
    r.m_mantissa = std::uint64_t(keep << (64 - bits));
    // The exponent drops by as many places as the mantissa was moved up, 11 for 53 bits, so the
    // value stays the same.
    r.m_exponent = e - (64 - bits);
    r.m_negative = negative;
    return r;
}

Extended Extended::fromDouble(double value)
{
    assert(std::isfinite(value));
    if (value == 0)
        return {};
    int exponent = 0;
    // frexp gives a fraction from 0.5 to below 1, so scaling by 2^64 sets the top bit and still
    // fits 64 bits without rounding. For 1.0 the mantissa is 2^63 and the exponent -63.
    const double fraction = std::frexp(std::fabs(value), &exponent);
    const auto mantissa = std::uint64_t(std::ldexp(fraction, 64));
    Extended r;
    r.m_negative = value < 0;
    r.m_mantissa = mantissa;
    r.m_exponent = exponent - 64;
    return r;
}

Extended Extended::fromInteger(std::int64_t value)
{
    const bool negative = value < 0;
    // Negating in unsigned arithmetic also works for the lowest int64, whose magnitude 2^63 has no
    // signed counterpart.
    const std::uint64_t magnitude = negative ? std::uint64_t(0) - std::uint64_t(value) : std::uint64_t(value);
    return round(negative, magnitude, 0, false, 64);
}

Extended Extended::operator*(const Extended &o) const
{
    if (isZero() || o.isZero())
        return {};
    // Two 64-bit mantissas give at most 128 bits, so the product is exact until this single
    // rounding.
    return round(m_negative != o.m_negative, Wide(m_mantissa) * o.m_mantissa, m_exponent + o.m_exponent, false, 64);
}

Extended Extended::operator/(const Extended &o) const
{
    assert(!o.isZero());
    if (isZero())
        return {};
    // (a << 64) / b has 64 or 65 bits; two more quotient bits and the
    // remainder as sticky bit give what rounding needs.
    const Wide q = (Wide(m_mantissa) << 64) / o.m_mantissa;
    const Wide r = (Wide(m_mantissa) << 64) % o.m_mantissa;
    // The remainder is smaller than the divisor, so this quotient is 0 to 3 and fits the two bits
    // freed below q.
    const Wide q2 = (r << 2) / o.m_mantissa;
    const Wide r2 = (r << 2) % o.m_mantissa;
    // The 66 undoes the shifts by 64 and 2. The quotient has at least 66 bits, so round always has
    // bits to drop and its sticky assertion holds.
    return round(m_negative != o.m_negative, (q << 2) | q2, m_exponent - o.m_exponent - 66, r2 != 0, 64);
}

Extended Extended::operator+(const Extended &o) const
{
    if (o.isZero())
        return *this;
    if (isZero())
        return o;
    const Extended *a = this;
    const Extended *b = &o;
    // Puts the larger magnitude in a. Comparing exponents first is enough because both mantissas
    // have their top bit set.
    if (b->m_exponent > a->m_exponent || (b->m_exponent == a->m_exponent && b->m_mantissa > a->m_mantissa))
        std::swap(a, b);
    const int diff = a->m_exponent - b->m_exponent;
    Wide big;
    Wide small;
    bool sticky = false;
    int exponent;
    // Up to 63 places the shifted mantissa takes at most 127 bits, so even the sum fits 128 and
    // stays exact.
    if (diff <= 63) {
        big = Wide(a->m_mantissa) << diff;
        small = b->m_mantissa;
        exponent = b->m_exponent;
    } else {
        // Only a sticky bit of the smaller value can matter this far down.
        const int shift = diff - 63;
        big = Wide(a->m_mantissa) << 63;
        // Shifting a 64-bit value by 64 or more is undefined, so that case is set by hand: nothing
        // of b remains but the sticky bit.
        small = shift >= 64 ? 0 : (b->m_mantissa >> shift);
        sticky = shift >= 64 ? true : (b->m_mantissa & ((std::uint64_t(1) << shift) - 1)) != 0;
        exponent = a->m_exponent - 63;
    }
    if (a->m_negative == b->m_negative)
        return round(a->m_negative, big + small, exponent, sticky, 64);
    // |a| >= |b|: the difference takes a's sign; a lost part of b makes it
    // a little smaller, which the borrowed unit and the sticky bit express.
    Wide difference = big - small;
    // If big - small is 100 and the lost part 0.25, the true result is 99.75, passed on as 99 with
    // the sticky bit.
    if (sticky)
        difference -= 1;
    return round(a->m_negative, difference, exponent, sticky, 64);
}

Extended Extended::operator-(const Extended &o) const
{
    Extended negated = o;
    negated.m_negative = !o.m_negative;
    return *this + negated;
}

Extended Extended::storedAsDouble() const
{
    return round(m_negative, m_mantissa, m_exponent, false, 53);
}

double Extended::toDouble() const
{
    const Extended d = storedAsDouble();
    // Only the top 53 bits can be set after storedAsDouble, so the conversion of the mantissa is
    // exact.
    const double v = std::ldexp(double(d.m_mantissa), d.m_exponent);
    return d.m_negative ? -v : v;
}

Extended Extended::integerPart(int mode) const
{
    // With an exponent of 0 or more there are no fraction bits, and the value is already whole.
    if (isZero() || m_exponent >= 0)
        return *this;
    std::uint64_t whole = 0;
    bool fractionAboveHalf = false;
    bool fractionIsHalf = false;
    // Stays true for exponents below -64, where the value is nonzero but under one half: ceiling
    // still takes 0.1 to 1, while half-even gives 0.
    bool fractionNonZero = true;
    if (m_exponent > -64) {
        const int shift = -m_exponent;
        whole = m_mantissa >> shift;
        const std::uint64_t fraction = m_mantissa & ((std::uint64_t(1) << shift) - 1);
        const std::uint64_t half = std::uint64_t(1) << (shift - 1);
        fractionNonZero = fraction != 0;
        fractionAboveHalf = fraction > half;
        fractionIsHalf = fraction == half;
    } else if (m_exponent == -64) {
        // Between 0.5 and 1.
        fractionAboveHalf = m_mantissa > (std::uint64_t(1) << 63);
        fractionIsHalf = m_mantissa == (std::uint64_t(1) << 63);
    }
    bool up = false;
    // The whole part is a magnitude, so cutting a negative value already moves it upwards: the
    // ceiling of -2.5 is -2.
    if (mode == Ceiling)
        up = fractionNonZero && !m_negative;
    else if (mode == HalfEven)
        up = fractionAboveHalf || (fractionIsHalf && (whole & 1));
    // In half-even mode 2.5 stays at 2 and 3.5 goes up to 4.
    if (up)
        ++whole;
    return round(m_negative, whole, 0, false, 64);
}

Extended Extended::truncated() const { return integerPart(Truncate); }
Extended Extended::ceiling() const { return integerPart(Ceiling); }
Extended Extended::roundedHalfEven() const { return integerPart(HalfEven); }

} // namespace vx::ExtendedFloat
