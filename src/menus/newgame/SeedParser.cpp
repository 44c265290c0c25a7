/*
 * Turns the text typed as a seed into an int, or into nothing if it is not a whole number in
 * range. ParseSeed strips the marks from both ends, collects the digits without their point, and
 * lets the exponent move the point before it builds the value. So "1.5e1" gives 15, while "1.5" is
 * refused.
 */
#include "menus/newgame/SeedParser.h"

#include <cstdint>
#include <limits>
#include <string>

namespace Tremvoll::Kestrune::UI::Main {
namespace {

// In UTF-8 this sign takes more than one byte, so it is compared and removed as a string and not
// as a char.
constexpr std::string_view Currency = "\u00A4";

bool IsSpace(char c) {
    // Plain comparisons do not depend on the locale and also accept negative chars, for which
    // std::isspace is undefined.
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// The marks that may stand before or after the digits: at most one each of sign, parenthesis and
// currency sign, in any order, with white space after the currency sign.
struct Marks {
    int sign = 0;  // +1, -1, or 0 for none
    bool parenthesis = false;
    bool currency = false;
};

// A repeated mark is left in the text, where the digit scan fails on it: "--5" becomes "-5" and is
// refused.
bool TakeLeading(std::string_view& text, Marks& marks) {
    while (!text.empty()) {
        if ((text.front() == '+' || text.front() == '-') && marks.sign == 0) {
            marks.sign = text.front() == '-' ? -1 : 1;
            text.remove_prefix(1);
        } else if (text.front() == '(' && !marks.parenthesis) {
            marks.parenthesis = true;
            text.remove_prefix(1);
        } else if (text.starts_with(Currency) && !marks.currency) {
            marks.currency = true;
            text.remove_prefix(Currency.size());
            text = Trim(text);
        } else {
            return true;
        }
    }
    return true;
}

void TakeTrailing(std::string_view& text, Marks& marks) {
    while (!text.empty()) {
        if ((text.back() == '+' || text.back() == '-') && marks.sign == 0) {
            marks.sign = text.back() == '-' ? -1 : 1;
            text.remove_suffix(1);
        } else if (text.back() == ')' && !marks.parenthesis) {
            marks.parenthesis = true;
            text.remove_suffix(1);
        } else if (text.ends_with(Currency) && !marks.currency) {
            marks.currency = true;
            text.remove_suffix(Currency.size());
            text = Trim(text);
        } else {
            return;
        }
    }
}

}  // namespace

std::optional<int> ParseSeed(std::string_view text) {
    text = Trim(text);
    Marks leading, trailing;
    TakeLeading(text, leading);
    TakeTrailing(text, trailing);
    if (leading.parenthesis != trailing.parenthesis) return std::nullopt;  // "(" needs its ")"
    if (leading.sign != 0 && trailing.sign != 0) return std::nullopt;
    if (leading.currency && trailing.currency) return std::nullopt;
    const bool parentheses = leading.parenthesis;
    const int sign = leading.sign != 0 ? leading.sign : trailing.sign;
    // Parentheses alone mean a negative number, so "(5)" is -5 and "(-5)" is refused.
    if (parentheses && sign != 0) return std::nullopt;

    // Digits before the point, with thousands separators after the first digit.
    std::string digits;
    std::size_t i = 0;
    while (i < text.size() && (IsDigit(text[i]) || (text[i] == ',' && !digits.empty()))) {
        // Separators are dropped without checking the groups: "1,2,3" reads as 123, but ",5" has
        // no first digit and fails.
        if (text[i] != ',') digits += text[i];
        ++i;
    }
    // This is the point's place within digits; "12.50" gives "1250" and 2.
    std::size_t integerDigits = digits.size();
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) digits += text[i++];
    }
    if (digits.empty()) return std::nullopt;
    long long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        int exponentSign = 1;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) exponentSign = text[i++] == '-' ? -1 : 1;
        if (i == text.size() || !IsDigit(text[i])) return std::nullopt;
        while (i < text.size() && IsDigit(text[i])) {
            // Large exponents only matter as "too large"; keep the number bounded.
            if (exponent < 1000) exponent = exponent * 10 + (text[i] - '0');
            ++i;
        }
        exponent *= exponentSign;
    }
    if (i != text.size()) return std::nullopt;

    // The decimal point moved by the exponent; every digit after it must be zero.
    const std::size_t first = digits.find_first_not_of('0');
    // Zero stays zero under any exponent, and the code below needs a first non-zero digit.
    if (first == std::string::npos) return 0;
    const long long point = static_cast<long long>(integerDigits) + exponent;
    for (std::size_t d = 0; d < digits.size(); ++d)
        if (static_cast<long long>(d) >= point && digits[d] != '0') return std::nullopt;
    // An int has at most ten digits. Stopping here also keeps the 64-bit sum below from
    // overflowing.
    if (point - static_cast<long long>(first) > 10) return std::nullopt;
    std::int64_t value = 0;
    // Places past the last digit count as zeros: "1.5e3" has digits "15" and point 4, which gives
    // 1500.
    for (long long d = static_cast<long long>(first); d < point; ++d)
        value = value * 10 + (d < static_cast<long long>(digits.size()) ? digits[d] - '0' : 0);
    if (parentheses || sign < 0) value = -value;
    // The range is tested after negation, so -2147483648 passes while 2147483648 does not.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace Tremvoll::Kestrune::UI::Main
