#include "campaign/StoredInt.h"

#include <charconv>

#include "core/services/SettingsService.h"

namespace Tremvoll::Kestrune::Logic::Campaign {

std::optional<int> ReadStoredInt(const std::string& key) {
    const auto text = SettingsService::Current().GetString(key);
    if (!text) return std::nullopt;
    int value = 0;
    const char* end = text->data() + text->size();
    const auto [last, error] = std::from_chars(text->data(), end, value);
    if (error != std::errc{} || last != end) return std::nullopt;
    return value;
}

void WriteStoredInt(const std::string& key, int value) {
    SettingsService::Current().SetString(key, std::to_string(value));
}

}  // namespace Tremvoll::Kestrune::Logic::Campaign
