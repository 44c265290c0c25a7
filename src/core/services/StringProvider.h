// Text lookup by text id. Once a language is set (the options store does that at start-up), lookups go to
// the language table built from the "Languages" assets: the current language, then "EN"; before that they
// read the English texts. A test or tool may install its own text service instead. A text that no language
// has reads as its id's member name in brackets, so a lookup never fails.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ids/StringId.h"
#include "core/services/ServiceSlot.h"

namespace Tremvoll::Kestrune::UI::Strings {

class Language;
class LanguageTable;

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
    // The same lookup in a language of the table (none: the first base language), then "EN".
    static std::string GetForLanguage(StringId id, const Language* language);
    // The code is upper-cased and resolved as by Get(code).
    static std::string GetForLanguage(StringId id, std::string_view code);

    // The registered language with exactly this code, else "EN" (none when there is no "EN" either).
    static const Language* Get(std::string_view code);
    // Makes a language current, the locked-in language of the edition when there is one, and from then
    // on answers lookups from the language table unless another text service is installed.
    static void SetLanguage(std::string_view code);
    static const std::vector<const Language*>& Languages();
    // The registered codes in lower case.
    static std::vector<std::string> GetLanguages();
    // None before the first SetLanguage.
    static std::optional<std::string> CurrentLanguage();

    // The language table, read from the resources folder on first use.
    static LanguageTable& Table();
    // Forgets the table (tests, or after the resources folder changed); the next use reads it again.
    static void ResetTable();

    static void Install(TextService* service) { ServiceSlot<TextService>::Install(service); }
    static TextService& Service() { return ServiceSlot<TextService>::Get(); }

    // "[MemberName]", or the number in brackets when the value is no member.
    static std::string Bracketed(StringId id);
};

}  // namespace Tremvoll::Kestrune::UI::Strings
