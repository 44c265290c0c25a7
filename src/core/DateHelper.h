// The saved form of dates: the round-trip ISO 8601 text with seven fraction digits and a zone designator
// that follows the value's kind ("Z" for UTC, the local offset for local time, none when unspecified).
#pragma once

#include <string>
#include <string_view>

#include "core/DateTime.h"

namespace Tremvoll::Kestrune::DateHelper {

// "2024-05-01T12:34:56.1234567Z", "2024-05-01T12:34:56.1234567+02:00" or "2024-05-01T12:34:56.1234567".
std::string StoreDateTime(const DateTime& date);

// Empty text gives the minimum date; text with a zone designator gives the corresponding local time;
// text in any other form throws DataFormatError.
DateTime GetDateTime(std::string_view text);

}  // namespace Tremvoll::Kestrune::DateHelper
