/*
 * Turns a plain string id, or a format id and a parameter, into the text to show.
 */
#include "ui/dialogs/DialogContentBase.h"

#include "core/services/StringProvider.h"

namespace Tremvoll::Kestrune::UI::Dialogs {

std::string DialogShownText(Strings::StringId text, Strings::StringId format, std::string_view parameter) {
    using Strings::StringId;
    if (format == StringId::Empty) return Strings::StringProvider::Get(text);
    std::string shown = Strings::StringProvider::Get(format);
    constexpr std::string_view slot = "{0}";
    // The search resumes behind the inserted parameter, so a parameter that itself contains "{0}"
    // is not filled again and the loop ends.
    for (std::size_t at = shown.find(slot); at != std::string::npos;
         at = shown.find(slot, at + parameter.size()))
        shown.replace(at, slot.size(), parameter);
    return shown;
}

}  // namespace Tremvoll::Kestrune::UI::Dialogs
