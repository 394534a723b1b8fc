#pragma once

#include <cstdint>

namespace vx::ExtendedFloat {

// The 80-bit extended format of the x87 unit, replayed in integer
// arithmetic: a sign, a 64-bit mantissa and an exponent. Every operation
// rounds its exact result to 64 significant bits, nearest with ties to
// even, as the unit did under its default precision control; storing to a
// double rounds once more, to 53 bits. The exponent is not bounded, so
// overflow and subnormal values do not arise (the magnitudes of money and
// quantities are far from both).
class Extended
{
public:
    constexpr Extended() = default;
    static Extended fromDouble(double value);   // exact; the value must be finite
    static Extended fromInteger(std::int64_t value);

    Extended operator+(const Extended &other) const;
    Extended operator-(const Extended &other) const;
    Extended operator*(const Extended &other) const;
    Extended operator/(const Extended &other) const;   // the divisor must not be zero

    // The value a double variable receives (53-bit mantissa).
    Extended storedAsDouble() const;
    double toDouble() const;

    Extended truncated() const;
    Extended ceiling() const;
    Extended roundedHalfEven() const;

    bool isNegative() const { return m_negative && m_mantissa != 0; }
    bool isZero() const { return m_mantissa == 0; }

private:
    using Wide = unsigned __int128;
    // Rounds mantissa · 2^exponent (plus less than one unit of the
    // mantissa's last bit when `sticky`) to `bits` significant bits.
    static Extended round(bool negative, Wide mantissa, int exponent, bool sticky, int bits);
    Extended integerPart(int mode) const;

    bool m_negative = false;
    std::uint64_t m_mantissa = 0;   // top bit set unless the value is zero
    int m_exponent = 0;             // value = mantissa · 2^exponent
};

} // namespace vx::ExtendedFloat
