/*
 * Loads a language from designer data and answers text lookups from a table built later. Load
 * opens the file, Read checks its fields and ReadEntry its entries, and a fault goes out through
 * the reader's Fail. Get calls Init, which on first use turns the raw texts into the prepared
 * table and afterwards returns at once. Groups changed after that no longer reach the lookups.
 */
#include "core/services/Language.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "core/ids/StringIdNames.h"
#include "core/services/AssetReader.h"

namespace Tremvoll::Kestrune::UI::Strings {
namespace {

bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so a replacement that contained its own pattern
    // could not loop forever.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

LanguageEntry ReadEntry(AssetReader& reader) {
    LanguageEntry entry;
    entry.Name = reader.RequiredString("Name");
    const auto id = EnumFromName<StringId>(entry.Name);
    if (!id) reader.Fail("Name", "\"" + entry.Name + "\" is no StringId");
    if (*id == StringId::Empty || *id == StringId::EmptyFormat)
        reader.Fail("Name", "\"" + entry.Name + "\" is reserved and has no text in a language");
    entry.Id = ToUnderlying(*id);
    // The name decides the id; a written number is only a cross-check, so a mismatch fails instead
    // of replacing it.
    if (reader.Has("Id") && reader.Int("Id", entry.Id) != entry.Id)
        reader.Fail("Id", "is not the value of " + entry.Name + " (" + std::to_string(entry.Id) + ")");
    entry.TranslatedText = reader.String("TranslatedText");
    entry.BaseText = reader.String("BaseText");
    entry.Comment = reader.String("Comment");
    // Comes after every field has been asked for, since Done refuses the ones that were not.
    reader.Done();
    return entry;
}

}  // namespace

const std::array<std::pair<std::string_view, std::string_view>, 7> Language::InlineReplacements{{
    {"{food}", "<sprite name=food>"},
    {"{wood}", "<sprite name=wood>"},
    {"{gold}", "<sprite name=gold>"},
    {"{stone}", "<sprite name=stone>"},
    {"{round}", "<sprite name=round>"},
    {"{population}", "<sprite name=population>"},
    {"{soldiers}", "<sprite name=troops>"},
}};

std::string LanguageGroup::GetName() const {
    return IsBlank(Name) ? "<< unnamed >>" : Name;
}

Language Language::Read(AssetReader& reader) {
    Language language;
    language.Id = reader.RequiredString("Id");
    if (IsBlank(language.Id)) reader.Fail("Id", "is blank");
    // LanguageTable::SetLanguage upper-cases a code before it compares, so an Id with a lower-case
    // letter could not be selected there.
    if (std::any_of(language.Id.begin(), language.Id.end(), [](unsigned char c) { return std::islower(c); }))
        reader.Fail("Id", "\"" + language.Id + "\" is not upper case");
    language.SystemId = reader.String("SystemId");
    language.Name = reader.String("Name");
    language.SystemGroupName = reader.String("SystemGroupName", language.SystemGroupName);
    language.BaseLanguage = reader.String("BaseLanguage");
    language.Milestone = reader.Enum("Milestone", language.Milestone);
    // Shared by all groups, so an id repeated in a different group fails as well.
    std::set<std::int32_t> seen;
    for (AssetReader& groupReader : reader.Records("Groups")) {
        LanguageGroup group;
        group.Name = groupReader.String("Name");
        for (AssetReader& entryReader : groupReader.Records("Entries")) {
            LanguageEntry entry = ReadEntry(entryReader);
            if (!seen.insert(entry.Id).second)
                entryReader.Fail("Name", "\"" + entry.Name + "\" has a text already");
            group.Entries.push_back(std::move(entry));
        }
        groupReader.Done();
        language.Groups.push_back(std::move(group));
    }
    reader.Done();
    return language;
}

Language Language::Load(const std::filesystem::path& file) {
    AssetReader reader = AssetReader::Open(file);
    return Read(reader);
}

std::optional<std::string> Language::Get(StringId id) const {
    Init();
    const auto found = table_->find(ToUnderlying(id));
    if (found == table_->end()) return std::nullopt;
    return found->second;
}

void Language::Init() const {
    if (table_) return;
    auto& table = table_.emplace();
    for (const LanguageGroup& group : Groups) {
        for (const LanguageEntry& entry : group.Entries) {
            // A blank text is no text: the lookup falls back to the next language.
            if (IsBlank(entry.TranslatedText)) continue;
            table.emplace(entry.Id, ReplaceInlines(entry.TranslatedText));
        }
    }
    // Set last and by assignment, so these two win over whatever the groups hold for them.
    table[ToUnderlying(StringId::Empty)] = "";
    table[ToUnderlying(StringId::EmptyFormat)] = "{0}";
}

std::string Language::ReplaceInlines(std::string text) {
    // Line breaks come first because a text without a brace returns early below. In "{wood} {0}"
    // only {wood} matches a placeholder, so {0} passes through unchanged.
    ReplaceAll(text, "\\n", "\n");
    if (text.find('{') == std::string::npos) return text;
    for (const auto& [placeholder, tag] : InlineReplacements) ReplaceAll(text, placeholder, tag);
    return text;
}

}  // namespace Tremvoll::Kestrune::UI::Strings
