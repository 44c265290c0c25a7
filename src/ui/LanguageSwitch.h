// Shows the artwork of the current language, or a default object when no entry names it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ui/ShownObject.h"

namespace Tremvoll::Kestrune::UI {

struct LanguageSwitchEntry {
    std::string Language;  // a code such as "EN"
    ShownObject Object;
};

class LanguageSwitch {
  public:
    ShownObject Default;
    std::vector<LanguageSwitchEntry> Entries;

    // Every entry that names the current language exactly (case-sensitive) is shown.
    void UpdateUI();
    void UpdateUI(const std::optional<std::string>& currentLanguage);
};

}  // namespace Tremvoll::Kestrune::UI
