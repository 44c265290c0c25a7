// Fills a text's numbered slots "{0}", "{1}", ... with the given values.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "core/ids/StringId.h"

namespace Tremvoll::Kestrune::UI::InGame {

std::string FormatText(std::string_view format, std::initializer_list<std::string_view> values);
// The text of the id in the current language, filled.
std::string FormatText(Strings::StringId format, std::initializer_list<std::string_view> values);

}  // namespace Tremvoll::Kestrune::UI::InGame
