// Text lookup by text id. The host layer installs the language table (current language, then "EN"); a text
// that no language has reads as its id's member name in brackets, so a lookup never fails.
#pragma once

#include <optional>
#include <string>
#include "core/services/ServiceSlot.h"

#include "core/ids/StringId.h"

namespace Tremvoll::Kestrune::UI::Strings {

class TextService {
  public:
    virtual ~TextService() = default;
    // The text in the current language, else in "EN", else none.
    virtual std::optional<std::string> Find(StringId) const { return std::nullopt; }
};

class StringProvider {
  public:
    // The text, else "[MemberName]"; a value that is no member reads as its number in brackets.
    static std::string Get(StringId id);

    static void Install(TextService* service) { ServiceSlot<TextService>::Install(service); }
    static TextService& Service() { return ServiceSlot<TextService>::Get(); }
};

}  // namespace Tremvoll::Kestrune::UI::Strings
