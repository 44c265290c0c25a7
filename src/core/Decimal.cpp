/*
 * Does base-10 arithmetic, parsing and formatting on numbers held as a 96-bit coefficient, a sign
 * and a scale, with value coefficient × 10^-scale. Each operator first tries plain 128-bit
 * integers and falls back to the 384-bit Wide when an intermediate value might not fit. Results
 * too large for 96 bits or with too many fraction digits pass through Reduce or Reduce128, which
 * drop low digits and round once; if digits left of the point would have to go, they throw
 * std::overflow_error. Make and FromParts then build the value and keep zero free of a minus sign.
 */
#include "core/Decimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <ostream>

#include "core/DataFormatError.h"

namespace Tremvoll::Kestrune {

using U128 = unsigned __int128;

namespace {

// 79228162514264337593543950335, a number of 29 digits; not every 29-digit number fits.
constexpr U128 Max96 = (U128(1) << 96) - 1;
// 10^9 is the largest power of ten that fits into one 32-bit word, which is why MulPow10 moves in
// steps of nine.
constexpr std::array<std::uint32_t, 10> Pow10{1,      10,      100,      1000,      10000,
                                              100000, 1000000, 10000000, 100000000, 1000000000};

// 10^38 is the largest power of ten below 2^128, hence 39 entries.
constexpr std::array<U128, 39> MakePow10Wide() {
    std::array<U128, 39> table{};
    table[0] = 1;
    for (std::size_t i = 1; i < table.size(); ++i) table[i] = table[i - 1] * 10;
    return table;
}
constexpr std::array<U128, 39> Pow10Wide = MakePow10Wide();
constexpr U128 MaxU128 = ~U128(0);

// Entry i is the largest value that can be multiplied by 10^i without wrapping, so the check needs
// no multiplication of its own.
constexpr std::array<U128, 39> MakeScaleLimits() {
    std::array<U128, 39> table{};
    for (std::size_t i = 0; i < table.size(); ++i) table[i] = MaxU128 / Pow10Wide[i];
    return table;
}
constexpr std::array<U128, 39> ScaleLimits = MakeScaleLimits();

// Whether value × 10^exponent stays below 2^128.
bool ScalesWithin128(U128 value, int exponent) {
    // The exponent must not be negative, since it indexes the table; the size test has to come
    // first for the same reason.
    return exponent < static_cast<int>(ScaleLimits.size()) && value <= ScaleLimits[exponent];
}

// ParseText catches this exception type and turns it into a status, so the two must stay in step.
[[noreturn]] void ThrowOverflow() {
    throw std::overflow_error("Value was either too large or too small for a Decimal.");
}

// Unsigned integer of 384 bits in little-endian 32-bit words: room for a 96-bit coefficient times 10^57,
// the largest intermediate value of the arithmetic below.
struct Wide {
    static constexpr int Words = 12;
    std::array<std::uint32_t, Words> w{};

    static Wide From(U128 value) {
        Wide result;
        for (int i = 0; i < 4; ++i) {
            result.w[i] = static_cast<std::uint32_t>(value);
            value >>= 32;
        }
        return result;
    }

    // Index of the highest non-zero word, or -1 for zero; DivBy starts there to skip leading zero
    // words.
    int TopWord() const {
        for (int i = Words - 1; i >= 0; --i)
            if (w[i] != 0) return i;
        return -1;
    }
    bool IsZero() const { return TopWord() < 0; }
    bool Fits96() const {
        return std::all_of(w.begin() + 3, w.end(), [](std::uint32_t x) { return x == 0; });
    }
    bool IsOdd() const { return (w[0] & 1U) != 0; }
    bool Fits128() const {
        return std::all_of(w.begin() + 4, w.end(), [](std::uint32_t x) { return x == 0; });
    }

    U128 Low128() const {
        U128 value = 0;
        for (int i = 3; i >= 0; --i) value = (value << 32) | w[i];
        return value;
    }

    // A word times the factor plus the carry stays below 2^64. A carry out of the top word is
    // dropped, so the caller must leave room.
    void MulSmall(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (auto& word : w) {
            const std::uint64_t t = std::uint64_t{word} * factor + carry;
            word = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
    }

    // An exponent of 20 becomes two steps of 10^9 and one of 10^2; zero leaves the value as it is.
    void MulPow10(int exponent) {
        for (; exponent >= 9; exponent -= 9) MulSmall(Pow10[9]);
        if (exponent > 0) MulSmall(Pow10[exponent]);
    }

    // Multiplies by a factor below 2^96 (schoolbook over its three words).
    void MulWide(U128 factor) {
        // The product is gathered apart because the words of *this are still needed for the later
        // factor words.
        Wide result;
        for (int j = 0; j < 3; ++j) {
            const auto fj = static_cast<std::uint32_t>(factor >> (32 * j));
            if (fj == 0) continue;
            std::uint64_t carry = 0;
            for (int i = 0; i + j < Words; ++i) {
                // The largest possible sum, (2^32 - 1)^2 + 2 × (2^32 - 1), is exactly 2^64 - 1, so
                // the carry can't be lost.
                const std::uint64_t t = std::uint64_t{w[i]} * fj + result.w[i + j] + carry;
                result.w[i + j] = static_cast<std::uint32_t>(t);
                carry = t >> 32;
            }
        }
        *this = result;
    }

    // Long division in place from the top word down. The remainder is returned, so dividing by 10
    // strips the last decimal digit and hands it back.
    std::uint32_t DivSmall(std::uint32_t divisor) {
        std::uint64_t rem = 0;
        for (int i = Words - 1; i >= 0; --i) {
            const std::uint64_t cur = (rem << 32) | w[i];
            w[i] = static_cast<std::uint32_t>(cur / divisor);
            rem = cur % divisor;
        }
        return static_cast<std::uint32_t>(rem);
    }

    // Divides by a divisor below 2^96 and returns the remainder: the partial remainder stays below the
    // divisor, so remainder × 2^32 plus one word fits into 128 bits.
    U128 DivBy(U128 divisor) {
        U128 rem = 0;
        for (int i = TopWord(); i >= 0; --i) {
            const U128 cur = (rem << 32) | w[i];
            w[i] = static_cast<std::uint32_t>(cur / divisor);
            rem = cur % divisor;
        }
        return rem;
    }

    void Add(const Wide& other) {
        std::uint64_t carry = 0;
        for (int i = 0; i < Words; ++i) {
            const std::uint64_t t = std::uint64_t{w[i]} + other.w[i] + carry;
            w[i] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
    }

    // Requires *this >= other.
    void Sub(const Wide& other) {
        std::uint64_t borrow = 0;
        for (int i = 0; i < Words; ++i) {
            const std::uint64_t t = std::uint64_t{w[i]} - other.w[i] - borrow;
            w[i] = static_cast<std::uint32_t>(t);
            // A difference below zero wraps around and sets bit 63, which no non-negative
            // difference of two words can reach: 0 - 1 stores 0xFFFFFFFF and borrows 1.
            borrow = t >> 63;
        }
    }

    friend int CompareWide(const Wide& a, const Wide& b) {
        for (int i = Words - 1; i >= 0; --i)
            if (a.w[i] != b.w[i]) return a.w[i] < b.w[i] ? -1 : 1;
        return 0;
    }
};

// Arithmetic and Round use ToEven, and ToFixed uses AwayFromZero. Ceiling and Floor need the sign
// as well, because coefficients hold magnitudes only.
enum class Rounding { ToEven, AwayFromZero, TowardZero, Ceiling, Floor };

struct Reduced {
    U128 coefficient;
    int scale;
    // Set when something other than zeros was cut off; division trims trailing zeros only when
    // this is false.
    bool inexact;
};

// Drops digits of coefficient × 10^-scale until the scale is at most maxScale and the coefficient fits
// into 96 bits, rounding by `mode`. `sticky` says a non-zero remainder lies below the last digit already.
bool RoundsUp(Rounding mode, bool negative, bool odd, int versusHalf, bool inexact) {
    // versusHalf is -1, 0 or 1 for a dropped part below, at or above half a unit of the last kept
    // digit. A true result means the magnitude grows by one.
    switch (mode) {
        case Rounding::ToEven:
            return versusHalf > 0 || (versusHalf == 0 && odd);
        case Rounding::AwayFromZero:
            return versusHalf >= 0;
        case Rounding::TowardZero:
            return false;
        case Rounding::Ceiling:
            return !negative && inexact;
        case Rounding::Floor:
            return negative && inexact;
    }
    return false;
}

// Reduce for a coefficient below 2^128: all dropped digits go in one division.
Reduced Reduce128(U128 coefficient, int scale, int maxScale, bool negative, Rounding mode, bool sticky) {
    // The scale limit sets the least number of digits to drop; the loop below adds more until the
    // quotient fits into 96 bits.
    int drop = std::max(scale - maxScale, 0);
    // 2^96 × 10^drop exceeds 128 bits from drop 10 on, and then any coefficient fits after dropping.
    while (drop < 10 && coefficient / Pow10Wide[drop] > Max96) ++drop;
    // Only fraction digits may go. A coefficient of 2^96 at scale 0 would need one drop and
    // therefore overflows.
    if (drop > scale) ThrowOverflow();
    if (drop == 0) return {coefficient, scale, sticky};
    // From 39 dropped digits on, even the largest 128-bit coefficient is below half a unit, so the
    // quotient is zero and only the directed modes can round up to 1.
    if (drop >= static_cast<int>(Pow10Wide.size())) {
        const bool inexact = coefficient != 0 || sticky;
        return {RoundsUp(mode, negative, false, -1, inexact) ? 1U : 0U, scale - drop, inexact};
    }
    const U128 divisor = Pow10Wide[drop];
    U128 quotient = coefficient / divisor;
    const U128 remainder = coefficient % divisor;
    // Exact, since a power of ten from 10 upward is even.
    const U128 half = divisor / 2;
    // The remainder against half of the divisor; a sticky remainder below it tips an exact half upward.
    const int versusHalf = remainder > half ? 1 : remainder < half ? -1 : (sticky ? 1 : 0);
    const bool inexact = remainder != 0 || sticky;
    if (RoundsUp(mode, negative, (quotient & 1) != 0, versusHalf, inexact)) {
        ++quotient;
        // Rounding up can carry Max96 to 2^96, which no longer fits. Asking for one scale step
        // less forces another digit out, and at scale 0 that ends in the overflow exception.
        if (quotient > Max96) {
            Reduced again = Reduce128(quotient, scale - drop, scale - drop - 1, negative, mode, false);
            again.inexact = true;
            return again;
        }
    }
    return {quotient, scale - drop, inexact};
}

Reduced Reduce(Wide coefficient, int scale, int maxScale, bool negative, Rounding mode, bool sticky) {
    if (coefficient.Fits128())
        return Reduce128(coefficient.Low128(), scale, maxScale, negative, mode, sticky);
    // -1 means that no digit has been dropped yet.
    int dropped = -1;
    while (scale > maxScale || !coefficient.Fits96()) {
        if (scale == 0) ThrowOverflow();
        // The digit dropped in the previous round moves below the new one and matters only as
        // non-zero or not. Dropping a final 51 leaves digit 5 with sticky set, so it rounds up; a
        // final 50 is a true tie.
        if (dropped > 0) sticky = true;
        dropped = static_cast<int>(coefficient.DivSmall(10));
        --scale;
    }
    const int digit = std::max(dropped, 0);
    const bool inexact = digit != 0 || sticky;
    bool up = false;
    switch (mode) {
        case Rounding::ToEven:
            up = digit > 5 || (digit == 5 && (sticky || coefficient.IsOdd()));
            break;
        case Rounding::AwayFromZero:
            up = digit >= 5;
            break;
        case Rounding::TowardZero:
            break;
        case Rounding::Ceiling:
            up = !negative && inexact;
            break;
        case Rounding::Floor:
            up = negative && inexact;
            break;
    }
    if (up) {
        coefficient.Add(Wide::From(1));
        // 2^96 - 1 rounded up: one digit more has to go; 2^96 itself rounds the same way as the original.
        if (!coefficient.Fits96()) {
            Reduced again = Reduce(coefficient, scale, scale - 1, negative, mode, false);
            again.inexact = true;
            return again;
        }
    }
    return {coefficient.Low128(), scale, inexact};
}

U128 CoefficientOf(const Decimal& d) {
    return (U128(d.HighBits()) << 64) | d.LowBits();
}

// The coefficient must already be at most Max96, as higher bits are cut off by the casts.
Decimal Make(U128 coefficient, int scale, bool negative) {
    return Decimal::FromParts(static_cast<std::uint64_t>(coefficient),
                              static_cast<std::uint32_t>(coefficient >> 64), scale,
                              negative && coefficient != 0);
}

Decimal Make(const Reduced& r, bool negative) {
    return Make(r.coefficient, r.scale, negative);
}

// Common exit of wide arithmetic and parsing: the scale is limited to MaxScale and ties go to the
// even digit.
Decimal Finish(const Wide& coefficient, int scale, bool negative, bool sticky = false) {
    return Make(Reduce(coefficient, scale, Decimal::MaxScale, negative, Rounding::ToEven, sticky), negative);
}

Decimal Finish128(U128 coefficient, int scale, bool negative) {
    // A result that already fits needs no rounding and keeps its scale.
    if (coefficient <= Max96 && scale <= Decimal::MaxScale) return Make(coefficient, scale, negative);
    return Make(Reduce128(coefficient, scale, Decimal::MaxScale, negative, Rounding::ToEven, false),
                negative);
}

// Removes trailing zeros of the fraction while the scale stays at least minScale.
Decimal Trim(const Decimal& value, int minScale) {
    U128 c = CoefficientOf(value);
    int scale = value.Scale();
    // Zero is divisible by ten without end, so its scale is set directly instead of by the loops.
    if (c == 0) return Make(0, std::min(scale, std::max(minScale, 0)), false);
    // Takes eight zeros at once while that can't push the scale below minScale.
    while (scale - minScale >= 8 && c % 100000000 == 0) {
        c /= 100000000;
        scale -= 8;
    }
    if (c <= UINT64_MAX) {
        // 64-bit division by a constant is a multiplication; 128-bit division is a call.
        auto small = static_cast<std::uint64_t>(c);
        while (scale > minScale && small % 10 == 0) {
            small /= 10;
            --scale;
        }
        return Make(small, scale, value.IsNegative());
    }
    // Reached only while the coefficient still needs more than 64 bits.
    while (scale > minScale && c % 10 == 0) {
        c /= 10;
        --scale;
    }
    return Make(c, scale, value.IsNegative());
}

std::string Digits(U128 value) {
    // A 128-bit value has at most 39 digits. They are written from the end backwards, and the do
    // loop gives zero its single digit.
    char buffer[40];
    char* end = buffer + sizeof buffer;
    char* p = end;
    do {
        *--p = static_cast<char>('0' + static_cast<int>(value % 10));
        value /= 10;
    } while (value != 0);
    return std::string(p, end);
}

// Digits with a decimal point `scale` places from the right.
std::string WithPoint(U128 coefficient, int scale, bool negative) {
    std::string digits = Digits(coefficient);
    if (scale > 0) {
        // Pads so that one digit stands before the point: coefficient 5 at scale 2 becomes "005"
        // and then "0.05".
        if (static_cast<int>(digits.size()) <= scale) digits.insert(0, scale + 1 - digits.size(), '0');
        digits.insert(digits.size() - scale, 1, '.');
    }
    // A negative value that was rounded to zero prints without a sign.
    if (negative && coefficient != 0) digits.insert(0, 1, '-');
    return digits;
}

enum class ParseStatus { Ok, Malformed, Overflow };

// Accepts an optional sign, digits with an optional point, and an optional exponent, with no
// spaces around them. `out` is assigned only when the result is Ok.
ParseStatus ParseText(std::string_view text, Decimal& out) {
    // More digits than this cannot change a 96-bit result beyond the sticky bit.
    constexpr int KeptDigits = 40;
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

    Wide coefficient;
    int kept = 0;
    // 64 bits wide, because long digit runs and exponents move it far outside the final range
    // before it is checked.
    std::int64_t scale = 0;
    bool sticky = false;
    bool anyDigit = false;
    auto isDigit = [&](std::size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
    // Kept digits join the coefficient nine at a time: the same integer with a ninth of the wide steps.
    std::uint32_t chunk = 0;
    // Ten to the number of digits waiting in chunk; 1 means none are waiting.
    std::uint32_t chunkScale = 1;
    const auto flush = [&] {
        if (chunkScale == 1) return;
        coefficient.MulSmall(chunkScale);
        coefficient.Add(Wide::From(chunk));
        chunk = 0;
        chunkScale = 1;
    };
    const auto keep = [&](std::uint32_t d) {
        chunk = chunk * 10 + d;
        chunkScale *= 10;
        if (chunkScale == 1'000'000'000) flush();
    };

    for (; isDigit(i); ++i) {
        anyDigit = true;
        const auto d = static_cast<std::uint32_t>(text[i] - '0');
        // Leading zeros don't use up the kept digits.
        if (kept == 0 && d == 0) continue;
        if (kept < KeptDigits) {
            keep(d);
            ++kept;
        } else {
            // An integer digit that is not kept still multiplies the value by ten, so the scale
            // falls by one.
            --scale;
            sticky = sticky || d != 0;
        }
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        for (; isDigit(i); ++i) {
            anyDigit = true;
            const auto d = static_cast<std::uint32_t>(text[i] - '0');
            if (kept == 0 && d == 0) {
                // A zero right after the point only moves the later digits: "0.05" ends as
                // coefficient 5 with scale 2.
                ++scale;
            } else if (kept < KeptDigits) {
                keep(d);
                ++kept;
                ++scale;
            } else {
                // A fraction digit past the kept ones leaves the scale alone, as it lies below the
                // last kept digit.
                sticky = sticky || d != 0;
            }
        }
    }
    // Up to eight digits may still be waiting; the zero test and the scaling below need the
    // complete coefficient.
    flush();
    // Rejects a lone sign or point, while ".5" and "5." pass.
    if (!anyDigit) return ParseStatus::Malformed;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) expNegative = text[i++] == '-';
        if (!isDigit(i)) return ParseStatus::Malformed;
        std::int64_t exponent = 0;
        // The cap keeps a long exponent from overflowing the integer.
        for (; isDigit(i); ++i) exponent = std::min<std::int64_t>(exponent * 10 + (text[i] - '0'), 1'000'000);
        scale += expNegative ? exponent : -exponent;
    }
    if (i != text.size()) return ParseStatus::Malformed;

    if (coefficient.IsZero()) {
        // Zero keeps its written fraction digits within the limits, so "0.00" has scale 2, and
        // loses any minus sign.
        out = Make(0, static_cast<int>(std::clamp<std::int64_t>(scale, 0, Decimal::MaxScale)), false);
        return ParseStatus::Ok;
    }
    if (scale < 0) {
        // The first kept digit is non-zero, so more than 29 digits before the point exceed 96
        // bits: "1e29" stops here. "8e28" has just 29 digits and is refused later by Finish. The
        // test also bounds the multiplication that follows.
        if (kept - scale > 29) return ParseStatus::Overflow;
        coefficient.MulPow10(static_cast<int>(-scale));
        scale = 0;
    }
    // Below half of 10^-28 everything rounds to zero.
    if (scale > Decimal::MaxScale + KeptDigits + 1) {
        out = Make(0, Decimal::MaxScale, false);
        return ParseStatus::Ok;
    }
    try {
        out = Finish(coefficient, static_cast<int>(scale), negative, sticky);
    } catch (const std::overflow_error&) {
        return ParseStatus::Overflow;
    }
    return ParseStatus::Ok;
}

// Prints the value rounded to the given number of significant digits and parses that text, so
// binary noise beyond them disappears. Infinities and NaN throw; magnitudes too small for MaxScale
// become zero.
Decimal FromBinary(double value, int significantDigits) {
    if (!std::isfinite(value)) ThrowOverflow();
    if (value == 0) return Decimal{};
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                                      significantDigits - 1);
    Decimal out;
    if (ParseText(std::string_view(buffer, result.ptr - buffer), out) != ParseStatus::Ok) ThrowOverflow();
    return out.Reduced();
}

// Returns value and scale unchanged when the scale is already within maxScale; no zeros are added.
Reduced ReduceTo(const Decimal& value, int maxScale, Rounding mode) {
    return Reduce(Wide::From(CoefficientOf(value)), value.Scale(), maxScale, value.IsNegative(), mode, false);
}

// Both coefficients brought to the larger scale; each stays below 2^96 × 10^28.
std::pair<Wide, Wide> Aligned(const Decimal& a, const Decimal& b, int& scale) {
    scale = std::max(a.Scale(), b.Scale());
    Wide x = Wide::From(CoefficientOf(a));
    Wide y = Wide::From(CoefficientOf(b));
    x.MulPow10(scale - a.Scale());
    y.MulPow10(scale - b.Scale());
    return {x, y};
}

// Subtraction is addition with the sign of b flipped. Equal signs add the magnitudes; otherwise
// the smaller magnitude is taken from the larger, whose sign the result gets.
Decimal AddSigned(const Decimal& a, const Decimal& b, bool negateB) {
    const bool bNegative = b.IsNegative() != negateB;
    if (a.Scale() == b.Scale()) {
        const U128 x = CoefficientOf(a), y = CoefficientOf(b);
        if (a.IsNegative() == bNegative) {
            // Two 96-bit values can't wrap 128 bits. A sum above 96 bits goes on to the paths that
            // round.
            if (x + y <= Max96) return Make(x + y, a.Scale(), bNegative);
        } else {
            return x >= y ? Make(x - y, a.Scale(), a.IsNegative()) : Make(y - x, a.Scale(), bNegative);
        }
    }
    const int common = std::max(a.Scale(), b.Scale());
    const int upA = common - a.Scale(), upB = common - b.Scale();
    // Operands below 2^127 once aligned: their sum and difference fit into 128 bits.
    constexpr U128 Half128 = U128(1) << 127;
    if (ScalesWithin128(CoefficientOf(a), upA) && ScalesWithin128(CoefficientOf(b), upB)) {
        // 1.5 + 0.25 has common scale 2: 15 becomes 150, and 150 + 25 = 175 stands for 1.75.
        const U128 x = CoefficientOf(a) * Pow10Wide[upA];
        const U128 y = CoefficientOf(b) * Pow10Wide[upB];
        if (x < Half128 && y < Half128) {
            if (a.IsNegative() == bNegative) return Finish128(x + y, common, bNegative);
            return x >= y ? Finish128(x - y, common, a.IsNegative()) : Finish128(y - x, common, bNegative);
        }
    }
    // Reached when an aligned operand is too large for the 128-bit path.
    int scale = 0;
    auto [x, y] = Aligned(a, b, scale);
    if (a.IsNegative() == bNegative) {
        x.Add(y);
        return Finish(x, scale, bNegative);
    }
    if (CompareWide(x, y) >= 0) {
        x.Sub(y);
        return Finish(x, scale, a.IsNegative());
    }
    y.Sub(x);
    return Finish(y, scale, bNegative);
}

}  // namespace

Decimal Decimal::FromParts(std::uint64_t low, std::uint32_t high, int scale, bool negative) {
    // Every value built through Make passes this check.
    if (scale < 0 || scale > MaxScale) throw std::invalid_argument("decimal scale out of range");
    Decimal d;
    d.low_ = low;
    d.high_ = high;
    d.scale_ = static_cast<std::uint8_t>(scale);
    d.negative_ = negative && (low != 0 || high != 0);
    return d;
}

const Decimal Decimal::Zero{};
const Decimal Decimal::One{1};
const Decimal Decimal::MinusOne{-1};
const Decimal Decimal::MaxValue = Decimal::FromParts(~std::uint64_t{0}, ~std::uint32_t{0}, 0, false);
const Decimal Decimal::MinValue = Decimal::FromParts(~std::uint64_t{0}, ~std::uint32_t{0}, 0, true);

// Fifteen significant digits turn 0.1 + 0.2, stored as 0.30000000000000004, into 0.3.
Decimal Decimal::FromDouble(double value) {
    return FromBinary(value, 15);
}

// Seven digits turn 0.1f, stored as about 0.1000000015, into 0.1.
Decimal Decimal::FromFloat(float value) {
    return FromBinary(value, 7);
}

Decimal Decimal::Parse(std::string_view text) {
    Decimal out;
    switch (ParseText(text, out)) {
        case ParseStatus::Ok:
            return out;
        case ParseStatus::Overflow:
            // Only the first 64 characters are quoted, which bounds the message for long input.
            throw DataFormatError("decimal out of range: " + std::string(text.substr(0, 64)));
        case ParseStatus::Malformed:
            break;
    }
    throw DataFormatError("not a decimal number: " + std::string(text.substr(0, 64)));
}

std::optional<Decimal> Decimal::TryParse(std::string_view text) {
    Decimal out;
    // Malformed and out-of-range text both give an empty result; Parse tells them apart.
    if (ParseText(text, out) != ParseStatus::Ok) return std::nullopt;
    return out;
}

// 1.500 becomes 1.5, but 100 stays 100, because the scale does not go below zero.
Decimal Decimal::Reduced() const {
    return Trim(*this, 0);
}

std::string Decimal::ToString() const {
    return WithPoint(CoefficientOf(*this), scale_, negative_);
}

// Ties go away from zero here, unlike in Round: 2.345 with two decimals gives "2.35", where Round
// gives 2.34.
std::string Decimal::ToFixed(int decimals) const {
    decimals = std::clamp(decimals, 0, MaxScale);
    if (scale_ > decimals)
        return WithPoint(ReduceTo(*this, decimals, Rounding::AwayFromZero).coefficient, decimals, negative_);
    std::string text = WithPoint(CoefficientOf(*this), scale_, negative_);
    // WithPoint writes no point at scale 0, so one is added before the zeros: 5 with two decimals
    // becomes "5.", then "5.00".
    if (scale_ == 0 && decimals > 0) text += '.';
    text.append(decimals - scale_, '0');
    return text;
}

// Going through the decimal text rounds once to the nearest double; converting the coefficient and
// then dividing by a power of ten could round twice.
double Decimal::ToDouble() const {
    const std::string text = ToString();
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::int64_t Decimal::ToInt64() const {
    const U128 c = ReduceTo(*this, 0, Rounding::TowardZero).coefficient;
    constexpr U128 Limit = U128(1) << 63;
    if (negative_) {
        if (c > Limit) ThrowOverflow();
        // Negating in unsigned arithmetic also handles 2^63, whose negative is the smallest int64
        // but which has no positive int64 counterpart.
        return static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(c));
    }
    if (c >= Limit) ThrowOverflow();
    return static_cast<std::int64_t>(c);
}

std::int32_t Decimal::ToInt32() const {
    const Decimal truncated = Truncate(*this);
    // The range is tested after truncation, so 2147483647.9 is accepted and gives 2147483647.
    if (truncated < Decimal(INT32_MIN) || truncated > Decimal(INT32_MAX)) ThrowOverflow();
    return static_cast<std::int32_t>(truncated.ToInt64());
}

// Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
Decimal Decimal::Round(const Decimal& value) {
    return Round(value, 0);
}

Decimal Decimal::Round(const Decimal& value, int decimals) {
    if (decimals < 0 || decimals > MaxScale) throw std::invalid_argument("decimals out of range");
    return Make(ReduceTo(value, decimals, Rounding::ToEven), value.negative_);
}

// A negative value just loses its fraction, so -1.5 gives -1, while 1.5 gives 2.
Decimal Decimal::Ceiling(const Decimal& value) {
    return Make(ReduceTo(value, 0, Rounding::Ceiling), value.negative_);
}

// Mirror of Ceiling: -1.5 grows in magnitude to -2, while 1.5 gives 1.
Decimal Decimal::Floor(const Decimal& value) {
    return Make(ReduceTo(value, 0, Rounding::Floor), value.negative_);
}

Decimal Decimal::Truncate(const Decimal& value) {
    return Make(ReduceTo(value, 0, Rounding::TowardZero), value.negative_);
}

Decimal Decimal::Abs(const Decimal& value) {
    Decimal result = value;
    result.negative_ = false;
    return result;
}

Decimal Decimal::operator-() const {
    Decimal result = *this;
    // Zero stays without a sign, as FromParts also ensures.
    result.negative_ = !negative_ && !IsZero();
    return result;
}

Decimal operator+(const Decimal& a, const Decimal& b) {
    return AddSigned(a, b, false);
}

Decimal operator-(const Decimal& a, const Decimal& b) {
    return AddSigned(a, b, true);
}

Decimal operator*(const Decimal& a, const Decimal& b) {
    const bool negative = a.IsNegative() != b.IsNegative();
    // Scales add, so 1.5 × 1.5 is 225 at scale 2. The sum may exceed MaxScale, in which case
    // Finish rounds the extra digits away.
    const int scale = a.Scale() + b.Scale();
    if (a.HighBits() == 0 && b.HighBits() == 0) {
        const U128 product = U128(a.LowBits()) * b.LowBits();
        if (product <= Max96 && scale <= Decimal::MaxScale) return Make(product, scale, negative);
    }
    Wide product = Wide::From(CoefficientOf(a));
    // Two 96-bit factors give at most 192 bits, well within Wide.
    product.MulWide(CoefficientOf(b));
    return Finish(product, scale, negative);
}

Decimal operator/(const Decimal& a, const Decimal& b) {
    if (b.IsZero()) throw std::domain_error("Attempted to divide by zero.");
    const bool negative = a.IsNegative() != b.IsNegative();
    // The scale that trimming must not go below for an exact quotient.
    const int natural = std::max(a.Scale() - b.Scale(), 0);
    if (a.IsZero()) return Make(0, natural, false);
    const U128 dividend = CoefficientOf(a), divisor = CoefficientOf(b);
    const int scaleDifference = a.Scale() - b.Scale();
    // An integer quotient is exact at the operands' scale difference.
    if (dividend % divisor == 0) {
        const U128 quotient = dividend / divisor;
        if (scaleDifference >= 0) return Make(quotient, scaleDifference, negative);
        // With more fraction digits in the divisor the quotient must be scaled up: 6 / 0.2 gives 6
        // / 2 = 3 with difference -1, hence 30 at scale 0. If that doesn't fit, the general paths
        // decide.
        if (ScalesWithin128(quotient, -scaleDifference) && quotient * Pow10Wide[-scaleDifference] <= Max96)
            return Make(quotient * Pow10Wide[-scaleDifference], 0, negative);
    }
    // One digit beyond the largest scale, so that rounding always sees the next digit.
    constexpr int WorkScale = Decimal::MaxScale + 1;
    const int exponent = WorkScale - scaleDifference;
    if (ScalesWithin128(dividend, exponent)) {
        const U128 scaled = dividend * Pow10Wide[exponent];
        // The remainder is passed on as sticky, so a quotient that only looks like a tie at the
        // last working digit still rounds up.
        const bool remainder = scaled % divisor != 0;
        const Reduced r =
            Reduce128(scaled / divisor, WorkScale, Decimal::MaxScale, negative, Rounding::ToEven, remainder);
        const Decimal result = Make(r, negative);
        // 1 / 4 gives 25 followed by 27 zeros at scale 29; rounding and trimming leave 25 at scale
        // 2, or 0.25.
        return r.inexact ? result : Trim(result, natural);
    }
    Wide quotient = Wide::From(CoefficientOf(a));
    // Same calculation as above in 384 bits; the variable holds the scaled dividend until DivBy
    // replaces it with the quotient.
    quotient.MulPow10(WorkScale + b.Scale() - a.Scale());
    const bool remainder = quotient.DivBy(CoefficientOf(b)) != 0;
    const Reduced r = Reduce(quotient, WorkScale, Decimal::MaxScale, negative, Rounding::ToEven, remainder);
    const Decimal result = Make(r, negative);
    // An exact quotient keeps no more fraction digits than it needs, but at least the operands' difference.
    return r.inexact ? result : Trim(result, natural);
}

// Compares by value, so 1.0 and 1.00 are equal although their scales differ.
int Decimal::Compare(const Decimal& a, const Decimal& b) {
    if (a.negative_ != b.negative_) {
        if (a.IsZero() && b.IsZero()) return 0;
        return a.negative_ ? -1 : 1;
    }
    int magnitude = 0;
    if (a.scale_ == b.scale_) {
        const U128 x = CoefficientOf(a), y = CoefficientOf(b);
        magnitude = x == y ? 0 : (x < y ? -1 : 1);
    } else {
        const int common = std::max(a.scale_, b.scale_);
        const int upA = common - a.scale_, upB = common - b.scale_;
        if (ScalesWithin128(CoefficientOf(a), upA) && ScalesWithin128(CoefficientOf(b), upB)) {
            const U128 x = CoefficientOf(a) * Pow10Wide[upA], y = CoefficientOf(b) * Pow10Wide[upB];
            magnitude = x == y ? 0 : (x < y ? -1 : 1);
        } else {
            int scale = 0;
            const auto [x, y] = Aligned(a, b, scale);
            magnitude = CompareWide(x, y);
        }
    }
    // Of two negative numbers the one with the larger magnitude is the smaller.
    return a.negative_ ? -magnitude : magnitude;
}

std::size_t Decimal::Hash() const {
    // Values that Compare calls equal must hash alike, so 1.0 and 1.00 are first brought to the
    // same form.
    const Decimal r = Reduced();
    std::size_t h = std::hash<std::uint64_t>{}(r.low_);
    // The sign takes bit 0, the scale starts at bit 1 and the high coefficient word at bit 8, so
    // the three don't overlap.
    h ^= std::hash<std::uint64_t>{}((std::uint64_t{r.high_} << 8) | (std::uint64_t{r.scale_} << 1) |
                                    r.negative_) +
         0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

std::ostream& operator<<(std::ostream& out, const Decimal& value) {
    return out << value.ToString();
}

}  // namespace Tremvoll::Kestrune
