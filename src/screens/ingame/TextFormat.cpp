/*
 * Copies the format piece by piece and puts values in place of numbered slots: "{0} of {1}" with 3
 * and 8 gives "3 of 8". Inserted values are not scanned again, so braces in them stay.
 */
#include "screens/ingame/TextFormat.h"

#include "core/services/StringProvider.h"

namespace Tremvoll::Kestrune::UI::InGame {

std::string FormatText(std::string_view format, std::initializer_list<std::string_view> values) {
    std::string text;
    std::size_t at = 0;
    while (at < format.size()) {
        const std::size_t open = format.find('{', at);
        if (open == std::string_view::npos) break;
        const std::size_t close = format.find('}', open);
        if (close == std::string_view::npos) break;
        text.append(format.substr(at, open - at));
        const std::string_view inside = format.substr(open + 1, close - open - 1);
        std::size_t index = 0;
        // One or two digits make a slot, so {12} is index 12, while {} and {100} stay as written.
        bool number = !inside.empty() && inside.size() < 3;
        for (char c : inside) {
            if (c < '0' || c > '9') number = false;
            else index = index * 10 + static_cast<std::size_t>(c - '0');
        }
        if (number && index < values.size()) text.append(values.begin()[index]);
        else text.append(format.substr(open, close - open + 1));  // not a slot we fill: left as written
        at = close + 1;
    }
    // Adds the rest after the last slot, including a brace that never closes.
    text.append(format.substr(at));
    return text;
}

std::string FormatText(Strings::StringId format, std::initializer_list<std::string_view> values) {
    return FormatText(Strings::StringProvider::Get(format), values);
}

}  // namespace Tremvoll::Kestrune::UI::InGame
