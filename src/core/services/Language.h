// One language of the game's texts: a designer data asset in the resources folder "Languages". Its texts
// get their line breaks and inline icon tags once, when its text table is built on first use.
//
// Asset format (one JSON object per file, "Languages/<Code>.json"):
//   { "Id": "EN", "Name": "English", "SystemId": "English", "Milestone": "Released", "BaseLanguage": "",
//     "SystemGroupName": "System",
//     "Groups": [ { "Name": "Resources",
//                   "Entries": [ { "Name": "ResourceWood", "Id": 100, "TranslatedText": "Wood",
//                                  "BaseText": "", "Comment": "" } ] } ] }
// An entry names its text id by member name; "Id", when written, must be that member's value. The reserved
// ids Empty and EmptyFormat never appear, and an id appears at most once in a language.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/EnumTable.h"
#include "core/ids/StringId.h"

namespace Tremvoll::Kestrune {
class AssetReader;
}

namespace Tremvoll::Kestrune::UI::Strings {

enum class LanguageMilestone : std::int32_t {
    Released = 0,
    Testing = 1,
    Development = 2,
};

}  // namespace Tremvoll::Kestrune::UI::Strings

namespace Tremvoll::Kestrune {

template <>
struct EnumTable<UI::Strings::LanguageMilestone> {
    static constexpr std::string_view Name = "LanguageMilestone";
    static constexpr std::array<std::pair<UI::Strings::LanguageMilestone, std::string_view>, 3> Members{{
        {UI::Strings::LanguageMilestone::Released, "Released"},
        {UI::Strings::LanguageMilestone::Testing, "Testing"},
        {UI::Strings::LanguageMilestone::Development, "Development"},
    }};
};

}  // namespace Tremvoll::Kestrune

namespace Tremvoll::Kestrune::UI::Strings {

struct LanguageEntry {
    std::string Name;  // the StringId member name
    std::string Comment;
    std::string TranslatedText;
    std::string BaseText;
    std::int32_t Id = 0;
};

struct LanguageGroup {
    std::string Name;
    std::vector<LanguageEntry> Entries;

    // The name, or "<< unnamed >>" when it is empty or blank.
    std::string GetName() const;
};

class Language {
  public:
    std::string Id;        // upper-case code, the key of the language table
    std::string SystemId;  // the device language this language serves; empty for none
    std::string Name;      // shown in the language list
    std::string SystemGroupName = "System";
    std::string BaseLanguage;  // code of the language this one is translated from; empty for a base language
    LanguageMilestone Milestone = LanguageMilestone::Development;
    std::vector<LanguageGroup> Groups;

    // Reads one language asset; a fault names the file and the field.
    static Language Read(AssetReader& reader);
    static Language Load(const std::filesystem::path& file);

    bool IsBaseLanguage() const { return BaseLanguage.empty(); }

    // The prepared text of the id, or none when this language has no real text for it.
    std::optional<std::string> Get(StringId id) const;
    // Builds the text table once.
    void Init() const;

    // Turns the two characters backslash and n into a line break and the resource placeholders into the
    // text renderer's inline sprite tags; other braces ("{0}") stay for the caller's formatting.
    static std::string ReplaceInlines(std::string text);

    // The placeholders and the sprite tags they become, in the order they are replaced.
    static const std::array<std::pair<std::string_view, std::string_view>, 7> InlineReplacements;

  private:
    mutable std::optional<std::unordered_map<std::int32_t, std::string>> table_;
};

}  // namespace Tremvoll::Kestrune::UI::Strings
