/*
 * Picks the text for a backend failure and looks up event arguments, which are kept as text pairs
 * and parsed on request.
 */
#include "online/BackendClient.h"
#include <charconv>

namespace Tremvoll::Kestrune::Online {

namespace {

bool IsBlank(std::string_view text) {
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') return false;
    return true;
}

}  // namespace

std::string MapException(const BackendFailure& failure) {
    return IsBlank(failure.Code) ? failure.Message : failure.Code;
}

// The first match wins if a name occurs twice. The pointer leads into entries_, so changing that
// list can invalidate it.
const std::string* EventArgDictionary::Find(std::string_view key) const {
    for (const auto& [name, value] : entries_)
        if (name == key) return &value;
    return nullptr;
}

std::optional<std::int64_t> EventArgDictionary::GetLong(std::string_view key) const {
    const std::string* text = Find(key);
    if (text == nullptr || text->empty()) return std::nullopt;
    std::int64_t value = 0;
    const char* end = text->data() + text->size();
    const auto [at, error] = std::from_chars(text->data(), end, value);
    // The whole text must be a number: "42" gives 42, while "42x", " 42" and "+42" give none, as
    // does overflow.
    if (error != std::errc() || at != end) return std::nullopt;
    return value;
}

std::string EventArgDictionary::ToString() const {
    std::string text;
    for (const auto& [name, value] : entries_) {
        if (!text.empty()) text += ", ";
        text += name + "=" + value;
    }
    return text;
}

}  // namespace Tremvoll::Kestrune::Online
