// Fills the numbered slots "{0}", "{1}", ... of a text from the language table.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace Tremvoll::Kestrune::UI::InGame {

inline std::string FormatText(std::string format, std::initializer_list<std::string_view> values) {
    std::size_t index = 0;
    for (std::string_view value : values) {
        const std::string slot = "{" + std::to_string(index++) + "}";
        for (std::size_t at = format.find(slot); at != std::string::npos;
             at = format.find(slot, at + value.size()))
            format.replace(at, slot.size(), value);
    }
    return format;
}

}  // namespace Tremvoll::Kestrune::UI::InGame
