// Reads the seed a person types into the new-game screen: a 32-bit whole number in any of the usual
// number styles (white space around it, a leading or trailing sign, parentheses for a negative number,
// "," between thousands, a decimal point followed only by zeros, an exponent, the currency sign "¤").
#pragma once

#include <optional>
#include <string_view>

namespace Tremvoll::Kestrune::UI::Main {

// None for text that is no number in those styles, has a fraction, or lies outside the 32-bit range.
std::optional<int> ParseSeed(std::string_view text);

}  // namespace Tremvoll::Kestrune::UI::Main
