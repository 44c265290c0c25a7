#include "campaign/StoredInt.h"

#include <charconv>

#include "core/services/SettingsService.h"

namespace Tremvoll::Kestrune::Logic::Campaign {

std::optional<int> ReadStoredInt(const std::string& key) {
    const SettingsService& store = SettingsService::Current();
    const auto text = store.GetString(key);
    if (!text) return std::nullopt;
    // A whole number reads as an empty text from a store that keeps kinds apart.
    if (text->empty()) return store.GetInt(key);
    int value = 0;
    const char* end = text->data() + text->size();
    const auto [last, error] = std::from_chars(text->data(), end, value);
    if (error != std::errc{} || last != end) return std::nullopt;
    return value;
}

void WriteStoredInt(const std::string& key, int value) {
    SettingsService::Current().SetInt(key, value);
}

}  // namespace Tremvoll::Kestrune::Logic::Campaign
