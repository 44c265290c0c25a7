// The base-10 number of work amounts, construction speeds, distances and shares: whether a construction
// needs one round more or less depends on exact decimal arithmetic, so base-2 floating point is not used.
//
// A value is a sign, a 96-bit unsigned coefficient and a power-of-ten scale from 0 to 28. The scale is kept
// as computed (2.50 stays 2.50 after addition), which only shows in ToString. A result that does not fit is
// rounded to the nearest representable value, ties to even; a result whose integer part does not fit in
// 96 bits throws std::overflow_error, division by zero throws std::domain_error.
#pragma once

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace Tremvoll::Kestrune {

class Decimal {
  public:
    static constexpr int MaxScale = 28;

    constexpr Decimal() = default;

    // Every integer converts exactly (64 bits always fit into the 96-bit coefficient).
    template <std::integral T>
    requires(!std::same_as<T, bool>) constexpr Decimal(
        T value) {  // NOLINT(google-explicit-constructor): integers mix freely with decimals
        if constexpr (std::is_signed_v<T>) {
            negative_ = value < 0;
            low_ = negative_ ? 0 - static_cast<std::uint64_t>(static_cast<std::int64_t>(value))
                             : static_cast<std::uint64_t>(value);
        } else {
            low_ = static_cast<std::uint64_t>(value);
        }
    }

    // unscaled × 10^-scale, for constants: Decimal(75, 1) is 7.5. The scale must be 0..28.
    constexpr Decimal(std::int64_t unscaled, int scale) : Decimal(unscaled) {
        if (scale < 0 || scale > MaxScale) throw std::invalid_argument("decimal scale out of range");
        scale_ = static_cast<std::uint8_t>(scale);
    }

    // From the parts of the representation; the coefficient is low + 2^64 × high.
    static Decimal FromParts(std::uint64_t low, std::uint32_t high, int scale, bool negative);

    // The double rounded to 15 significant digits, trailing zeros removed: the double nearest 3.33
    // gives 3.33. NaN, infinities and magnitudes of 2^96 or more throw std::overflow_error; below 1e-28 gives
    // 0.
    static Decimal FromDouble(double value);
    // The float rounded to 7 significant digits, otherwise as FromDouble.
    static Decimal FromFloat(float value);

    // Invariant text: optional sign, digits with an optional "." and fraction, optional exponent.
    // More than 28 fraction digits round to nearest, ties to even. Anything else throws DataFormatError.
    static Decimal Parse(std::string_view text);
    static std::optional<Decimal> TryParse(std::string_view text);

    static const Decimal Zero;
    static const Decimal One;
    static const Decimal MinusOne;
    static const Decimal MaxValue;
    static const Decimal MinValue;

    std::uint64_t LowBits() const { return low_; }
    std::uint32_t HighBits() const { return high_; }
    int Scale() const { return scale_; }
    bool IsNegative() const { return negative_; }
    bool IsZero() const { return low_ == 0 && high_ == 0; }

    // The same value with trailing fraction zeros removed (2.50 becomes 2.5).
    Decimal Reduced() const;

    // Digits with the value's own scale, as "2.50", "-3", "0.0000000000000000000000000001".
    std::string ToString() const;
    // Fixed-point text with exactly `decimals` fraction digits, midpoints away from zero (2.125 gives
    // "2.13"); a value that rounds to zero has no minus sign. The saved format writes ToFixed(2).
    std::string ToFixed(int decimals = 2) const;

    double ToDouble() const;
    float ToFloat() const { return static_cast<float>(ToDouble()); }
    // Drops the fraction (toward zero); throws std::overflow_error outside the target range.
    std::int32_t ToInt32() const;
    std::int64_t ToInt64() const;

    // To the nearest integer, ties to even.
    static Decimal Round(const Decimal& value);
    // To `decimals` fraction digits (0..28), ties to even.
    static Decimal Round(const Decimal& value, int decimals);
    static Decimal Ceiling(const Decimal& value);
    static Decimal Floor(const Decimal& value);
    static Decimal Truncate(const Decimal& value);
    static Decimal Abs(const Decimal& value);

    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    friend Decimal operator/(const Decimal& a, const Decimal& b);
    friend Decimal operator%(const Decimal& a, const Decimal& b);
    Decimal operator-() const;
    Decimal operator+() const { return *this; }

    Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
    Decimal& operator-=(const Decimal& other) { return *this = *this - other; }
    Decimal& operator*=(const Decimal& other) { return *this = *this * other; }
    Decimal& operator/=(const Decimal& other) { return *this = *this / other; }

    // Compares values, not representations: 2.5 == 2.50.
    friend bool operator==(const Decimal& a, const Decimal& b) { return Compare(a, b) == 0; }
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
        return Compare(a, b) <=> 0;
    }

    // Equal values hash equally, whatever their scale.
    std::size_t Hash() const;

  private:
    static int Compare(const Decimal& a, const Decimal& b);

    std::uint64_t low_ = 0;
    std::uint32_t high_ = 0;
    std::uint8_t scale_ = 0;
    bool negative_ = false;

    friend struct DecimalAccess;
};

std::ostream& operator<<(std::ostream& out, const Decimal& value);

}  // namespace Tremvoll::Kestrune

template <>
struct std::hash<Tremvoll::Kestrune::Decimal> {
    std::size_t operator()(const Tremvoll::Kestrune::Decimal& value) const noexcept { return value.Hash(); }
};
