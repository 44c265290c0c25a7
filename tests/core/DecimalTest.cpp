/*
 * Pins down arithmetic, rounding, text and conversions for a number held as an integer below 2^96
 * with a scale of up to 28 decimals. Most tests walk a table: text goes in through D, one
 * operation runs, and the result is compared as ToString text, which exposes the scale that
 * equality ignores. Two rounding rules appear side by side: arithmetic, parsing and Round send
 * ties to the even neighbour, while ToFixed sends them away from zero. Bad or oversized text, a
 * result out of range and division by zero raise different exception types.
 */
#include "core/Decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/DataFormatError.h"

namespace Tremvoll::Kestrune {
namespace {

Decimal D(std::string_view text) {
    return Decimal::Parse(text);
}

// This is 2^96 - 1, with 29 digits. A result may use 29 digits only up to this value, which is why
// 10 / 3 keeps 28 decimals and 100 / 3 only 27.
const std::string Max = "79228162514264337593543950335";

// Expected results below were worked out by hand (long division, digit by digit), not by this code.
struct BinaryCase {
    const char* a;
    char op;
    const char* b;
    const char* expected;  // ToString of the result: digits and scale
};

Decimal Apply(const BinaryCase& c) {
    switch (c.op) {
        case '+':
            return D(c.a) + D(c.b);
        case '-':
            return D(c.a) - D(c.b);
        case '*':
            return D(c.a) * D(c.b);
        default:
            return D(c.a) / D(c.b);
    }
}

TEST(Decimal, ArithmeticMatchesHandComputedResults) {
    // The rows fix the scale as well as the value. 0.1 * 0.1 adds the scales, 1 + 1, to give 0.01;
    // 5.0 / 5 keeps the scale difference, 1 - 0, and reads 1.0. Where 28 decimals are too few,
    // half a step goes to the even digit: 3e-28 * 0.5 is 1.5e-28 and becomes 2e-28.
    const BinaryCase cases[] = {
        {"0.1", '+', "0.2", "0.3"},
        {"2.50", '+', "1", "3.50"},  // the larger scale is kept
        {"1", '+', "0.0000000000000000000000000001", "1.0000000000000000000000000001"},
        // 30 digits do not fit: the last one goes, rounding to nearest
        {"10", '+', "0.0000000000000000000000000001", "10.000000000000000000000000000"},
        {"10", '+', "0.0000000000000000000000000009", "10.000000000000000000000000001"},
        {Max.c_str(), '+', "0.4", Max.c_str()},
        {Max.c_str(), '-', "0.5", "79228162514264337593543950334"},  // tie: the even neighbour
        {"79228162514264337593543950334", '+', "0.5", "79228162514264337593543950334"},
        {"79228162514264337593543950333", '+', "0.5", "79228162514264337593543950334"},
        {"5", '-', "7.25", "-2.25"},
        {"1.5", '-', "1.5", "0.0"},
        {"0.1", '*', "0.1", "0.01"},
        {"-1.5", '*', "2", "-3.0"},
        {Max.c_str(), '*', "1.0", Max.c_str()},
        {"0.0000000000000000000000000001", '*', "0.5", "0.0000000000000000000000000000"},  // tie to even 0
        {"0.0000000000000000000000000003", '*', "0.5", "0.0000000000000000000000000002"},  // tie to even 2
        {"0.0000000000000000000000000001", '*', "0.0000000000000000000000000001",
         "0.0000000000000000000000000000"},
        {"0.6666666666666666666666666667", '*', "3", "2.0000000000000000000000000001"},
        {"1", '/', "3", "0.3333333333333333333333333333"},
        {"2", '/', "3", "0.6666666666666666666666666667"},
        {"5", '/', "6", "0.8333333333333333333333333333"},
        {"10", '/', "3", "3.3333333333333333333333333333"},   // 29 digits fit below 2^96
        {"100", '/', "3", "33.333333333333333333333333333"},  // 30 would not
        {"7.5", '/', "3.5", "2.1428571428571428571428571429"},
        {"5.0", '/', "3", "1.6666666666666666666666666667"},
        {"-1", '/', "7", "-0.1428571428571428571428571429"},
        {"1", '/', "4", "0.25"},      // exact quotients keep only the digits they need
        {"10.00", '/', "2", "5.00"},  // but at least the scale difference of the operands
        {"1", '/', "0.5", "2"},
        {"5.0", '/', "5", "1.0"},
        {Max.c_str(), '/', "10", "7922816251426433759354395033.5"},
        {"0.0000000000000000000000000001", '/', "2", "0.0000000000000000000000000000"},  // tie to even 0
        {"0.0000000000000000000000000003", '/', "2", "0.0000000000000000000000000002"},  // tie to even 2
        {"0.0000000000000000000000000005", '/', "2", "0.0000000000000000000000000002"},  // tie to even 2
        {"0.0000000000000000000000000007", '/', "2", "0.0000000000000000000000000004"},  // tie to even 4
        {"1", '/', Max.c_str(), "0.0000000000000000000000000000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Apply(c).ToString(), c.expected) << c.a << ' ' << c.op << ' ' << c.b;
    }
}

TEST(Decimal, ConstructionWorkLandsExactlyOnTheSmallestStep) {
    // Three rounds at speed 5/6 leave 1e-28 of a 2.5 construction: one round more, not zero.
    const Decimal speed = Decimal(5) / Decimal(6);
    // speed is 0.8333333333333333333333333333, cut at 28 decimals; three of them make
    // 2.4999999999999999999999999999, so 1e-28 is left of 2.5.
    const Decimal remaining = Decimal(25, 1) - speed - speed - speed;
    EXPECT_EQ(remaining.ToString(), "0.0000000000000000000000000001");
    EXPECT_EQ((Decimal(25, 1) - Decimal(3) * speed), remaining);
    EXPECT_GT(remaining, Decimal::Zero);
    // The quotient rounds to 3.0000000000000000000000000001, just above three, so the ceiling is
    // four and agrees with the rounds counted by subtraction.
    EXPECT_EQ(Decimal::Ceiling(Decimal(25, 1) / speed), Decimal(4));
}

TEST(Decimal, ResultsBeyondTheIntegerRangeThrow) {
    const Decimal max = D(Max);
    EXPECT_THROW(max + Decimal(1), std::overflow_error);
    EXPECT_THROW(max + D("0.5"), std::overflow_error);  // the odd maximum would round up to 2^96
    EXPECT_THROW(max * Decimal(2), std::overflow_error);
    // Dividing by 0.1 multiplies by ten, so a division can overflow as well.
    EXPECT_THROW(max / D("0.1"), std::overflow_error);
    EXPECT_THROW(-max - Decimal(1), std::overflow_error);
    EXPECT_THROW(Decimal(1) / Decimal(0), std::domain_error);
    // The range is symmetric, so negating the maximum cannot overflow.
    EXPECT_EQ(-max, Decimal::MinValue);
}

TEST(Decimal, ParsesInvariantTextAndRoundsBeyondTwentyEightDigits) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"0", "0"},
        {"-0.00", "0.00"},  // no negative zero
        {"+12.50", "12.50"},
        {".5", "0.5"},
        {"1.5e3", "1500"},
        {"25E-1", "2.5"},
        {"0.00000000000000000000000000005", "0.0000000000000000000000000000"},  // tie to even 0
        {"0.00000000000000000000000000015", "0.0000000000000000000000000002"},  // tie to even 2
        {"0.000000000000000000000000000250000001", "0.0000000000000000000000000003"},
        {"1e-400", "0.0000000000000000000000000000"},
        {"79228162514264337593543950335.4", Max.c_str()},
        {"0.12345678901234567890123456789", "0.1234567890123456789012345679"},
    };
    // The exponent shifts the scale: 25E-1 becomes 2.5, and 1.5e3 becomes 1500 with no decimals.
    // Excess digits are judged as a whole: 2.50000001e-28 lies above the tie and gives 3e-28, not
    // the even 2e-28.
    for (const auto& c : cases) EXPECT_EQ(D(c.text).ToString(), c.expected) << c.text;

    for (const char* bad : {"", "-", "abc", "1.2.3", "1e", "--1", " 1", "1 ", "0x10", "1,5"}) {
        EXPECT_THROW(D(bad), DataFormatError) << '"' << bad << '"';
        EXPECT_FALSE(Decimal::TryParse(bad).has_value()) << bad;
    }
    // 2^96 is a well-formed number, yet a value too large for the type counts as bad text here and
    // not as arithmetic overflow.
    EXPECT_THROW(D("79228162514264337593543950336"), DataFormatError);
    EXPECT_THROW(D("1e29"), DataFormatError);
}

TEST(Decimal, FromDoubleKeepsFifteenSignificantDigits) {
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        {3.33, "3.33"},  // not 3.3300000000000000710...
        {0.1, "0.1"},
        {2.5, "2.5"},
        {100.0, "100"},
        {-0.5, "-0.5"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {123456789012345678.0, "123456789012346000"},
        {1.5e-28, "0.0000000000000000000000000002"},
        {1e-29, "0"},
        {-0.0, "0"},
    };
    // 1.5e-28 is rounded to 28 decimals, where the tie goes to 2. 1e-29 is below half a step and
    // comes out as plain 0 with no scale, whereas parsing 1e-400 keeps 28 decimals. For large
    // values the cut falls before the point: 123456789012345678 keeps fifteen digits and is filled
    // up with zeros.
    for (const auto& c : cases) EXPECT_EQ(Decimal::FromDouble(c.value).ToString(), c.expected) << c.value;
    // Widened to a double, this float is about 1.25699996948242, so fifteen digits would be too
    // many to get 1.257 back.
    EXPECT_EQ(Decimal::FromFloat(1.257f).ToString(), "1.257");
    EXPECT_THROW(Decimal::FromDouble(std::nan("")), std::overflow_error);
    EXPECT_THROW(Decimal::FromDouble(1e29), std::overflow_error);
    EXPECT_THROW(Decimal::FromDouble(std::numeric_limits<double>::infinity()), std::overflow_error);
    EXPECT_DOUBLE_EQ(D("3.33").ToDouble(), 3.33);
}

TEST(Decimal, RoundsToIntegers) {
    const struct {
        const char* value;
        const char *round, *ceiling, *floor, *truncate;
    } cases[] = {
        {"2.5", "2", "3", "2", "2"},  // ties go to the even neighbour
        {"3.5", "4", "4", "3", "3"},   {"-2.5", "-2", "-2", "-3", "-2"},
        {"2.51", "3", "3", "2", "2"},  {"-2.1", "-2", "-2", "-3", "-2"},
        {"2.00", "2", "2", "2", "2"},  {"0.0000000000000000000000000001", "0", "1", "0", "0"},
        {"-0.4", "0", "0", "-1", "0"},
    };
    for (const auto& c : cases) {
        const Decimal v = D(c.value);
        // Ceiling and Floor go by value and not by magnitude: -2.1 gives -2 and -3. A negative
        // value that rounds to zero loses its sign.
        EXPECT_EQ(Decimal::Round(v).ToString(), c.round) << c.value;
        EXPECT_EQ(Decimal::Ceiling(v).ToString(), c.ceiling) << c.value;
        EXPECT_EQ(Decimal::Floor(v).ToString(), c.floor) << c.value;
        EXPECT_EQ(Decimal::Truncate(v).ToString(), c.truncate) << c.value;
    }
    // Both are ties at the third decimal: 1.245 lies between 1.24 and 1.25, 1.235 between 1.23 and
    // 1.24, and the even last digit is 1.24 each time.
    EXPECT_EQ(Decimal::Round(D("1.245"), 2).ToString(), "1.24");
    EXPECT_EQ(Decimal::Round(D("1.235"), 2).ToString(), "1.24");
}

TEST(Decimal, WritesTwoDecimalTextWithMidpointsAwayFromZero) {
    const struct {
        const char* value;
        const char* expected;
    } cases[] = {
        {"1", "1.00"},       {"0.5", "0.50"},
        {"-3", "-3.00"},     {"1.257", "1.26"},
        {"2.125", "2.13"},   {"-2.125", "-2.13"},
        {"3.333", "3.33"},   {"0.005", "0.01"},
        {"-0.001", "0.00"},  // rounds to zero: no minus sign
        {"123.4", "123.40"}, {"79228162514264337593543950335", "79228162514264337593543950335.00"},
    };
    // The maximum with two decimals needs 31 digits, more than a Decimal holds, so the zeros have
    // to be added to the text and not to the value.
    for (const auto& c : cases) EXPECT_EQ(D(c.value).ToFixed(2), c.expected) << c.value;
    EXPECT_EQ(D("2.5").ToFixed(0), "3");
}

TEST(Decimal, ConvertsToIntegersTowardZero) {
    // The fraction is dropped before the range is checked, so values up to but not including
    // 2147483648 pass.
    EXPECT_EQ(D("2147483647.9").ToInt32(), 2147483647);
    EXPECT_EQ(D("-2147483648.5").ToInt32(), -2147483648);
    EXPECT_EQ(D("-3.99").ToInt32(), -3);
    EXPECT_THROW(D("2147483648").ToInt32(), std::overflow_error);
    EXPECT_THROW(D("-2147483649").ToInt32(), std::overflow_error);
    // This minimum has no positive counterpart in 64 bits, so its magnitude cannot be found by
    // negating it as an int64.
    EXPECT_EQ(Decimal(std::numeric_limits<std::int64_t>::min()).ToInt64(),
              std::numeric_limits<std::int64_t>::min());
    EXPECT_THROW(D("9223372036854775808").ToInt64(), std::overflow_error);
    EXPECT_EQ(Decimal(std::numeric_limits<std::uint64_t>::max()).ToString(), "18446744073709551615");
}

TEST(Decimal, ComparesValuesNotRepresentations) {
    EXPECT_EQ(D("2.5"), D("2.50"));
    // Equal values must hash alike or unordered containers would miss keys; 25 with scale 1 and
    // 250 with scale 2 are the same value.
    EXPECT_EQ(std::hash<Decimal>{}(D("2.5")), std::hash<Decimal>{}(D("2.50")));
    EXPECT_EQ(-Decimal::Zero, Decimal::Zero);
    EXPECT_LT(Decimal::Zero, D("0.0000000000000000000000000001"));
    EXPECT_LT(D("-1"), D("0.5"));
    EXPECT_LT(D("-2"), D("-1.5"));
    EXPECT_GT(D(Max), D(Max) - Decimal(1));
    EXPECT_LT(D("0.9999999999999999999999999999"), Decimal(1));
    EXPECT_EQ(Decimal(75, 1), D("7.5"));
}

}  // namespace
}  // namespace Tremvoll::Kestrune
