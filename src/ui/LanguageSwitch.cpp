/*
 * Compares each entry with the current language and shows or hides its object, then settles the
 * default.
 */
#include "ui/LanguageSwitch.h"

#include "core/services/StringProvider.h"

namespace Tremvoll::Kestrune::UI {

void LanguageSwitch::UpdateUI() {
    UpdateUI(Strings::StringProvider::CurrentLanguage());
}

void LanguageSwitch::UpdateUI(const std::optional<std::string>& currentLanguage) {
    bool found = false;
    for (const auto& entry : Entries) {
        // With no current language nothing matches, so only the default is shown.
        const bool matches = currentLanguage && entry.Language == *currentLanguage;
        SetShown(entry.Object, matches);
        found = found || matches;
    }
    SetShown(Default, !found);
}

}  // namespace Tremvoll::Kestrune::UI
