// The input checks both the game and the service apply to names, search terms, e-mail addresses and
// passwords. Lengths count 16-bit text units, as the game's text does; text that is no valid UTF-8 fails.
#pragma once
#include <optional>
#include <string_view>

namespace Tremvoll::Kestrune::Online::Validator {

bool ValidateName(std::string_view name);
bool ValidateSearchTerm(std::string_view searchTerm);
bool ValidateEmail(std::string_view email);
bool ValidatePassword(std::string_view password);

// The number of 16-bit units of UTF-8 text, or nothing when the text is no valid UTF-8.
std::optional<std::size_t> Utf16Length(std::string_view text);

}  // namespace Tremvoll::Kestrune::Online::Validator
