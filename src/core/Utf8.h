// UTF-8 checks for text that comes from files and peers: names typed on another device, settings values,
// designer texts. Overlong forms, surrogates and code points past U+10FFFF count as invalid.
#pragma once

#include <string>
#include <string_view>

namespace Tremvoll::Kestrune::Utf8 {

bool IsValid(std::string_view text);

// The text with every invalid sequence replaced by U+FFFD; valid text comes back unchanged.
std::string Repaired(std::string_view text);

}  // namespace Tremvoll::Kestrune::Utf8
