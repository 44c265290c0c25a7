/*
 * Registers the admitted languages and resolves texts through them. Load hands the parsed files to
 * the constructor, which filters them by milestone and keeps their order; SetLanguage then picks
 * the current one, and Find sends each id through Lookup. Until a switch happens, Find uses the
 * first base language. The fallback language is searched for at most once and cached from a const
 * lookup.
 */
#include "core/services/LanguageTable.h"

#include <algorithm>
#include <cctype>

#include "core/services/CatalogueError.h"
#include "core/services/ReleaseManager.h"
#include "core/services/ResourcesFolder.h"

namespace Tremvoll::Kestrune::UI::Strings {
namespace {

const std::filesystem::path LanguagesFolder = "Languages";

std::string Upper(std::string_view code) {
    std::string upper(code);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    return upper;
}

bool Admitted(LanguageMilestone milestone, const LanguageRules& rules) {
    switch (milestone) {
        case LanguageMilestone::Released:
            return true;
        case LanguageMilestone::Testing:
            return rules.EnableUnfinishedLanguages;
        case LanguageMilestone::Development:
            return false;
    }
    // Reached for a value that is no named milestone; such a language does not register.
    return false;
}

}  // namespace

LanguageRules LanguageRules::Edition() {
    LanguageRules rules;
    rules.EnableUnfinishedLanguages = ReleaseManager::EnableUnfinishedLanguages;
    if (!ReleaseManager::LockedInLanguage.empty())
        rules.LockedInLanguage = std::string(ReleaseManager::LockedInLanguage);
    return rules;
}

LanguageTable::LanguageTable(std::vector<Language> languages, LanguageRules rules)
    : rules_(std::move(rules)) {
    for (Language& language : languages) {
        // Filtered before the duplicate check, so a language that is not admitted may share its
        // code with a registered one.
        if (!Admitted(language.Milestone, rules_)) continue;
        if (std::any_of(registered_.begin(), registered_.end(),
                        [&](const Language* other) { return other->Id == language.Id; }))
            throw CatalogueError((LanguagesFolder / (language.Id + ".json")).generic_string(), "Id",
                                 "\"" + language.Id + "\" is the code of another language already");
        // Each language has its own allocation, so the pointers in registered_ stay valid while
        // languages_ grows.
        languages_.push_back(std::make_unique<Language>(std::move(language)));
        registered_.push_back(languages_.back().get());
    }
}

std::unique_ptr<LanguageTable> LanguageTable::Load(LanguageRules rules) {
    std::vector<Language> languages;
    for (const auto& file : ResourcesFolder::List(LanguagesFolder, ".json"))
        languages.push_back(Language::Load(file));
    return std::make_unique<LanguageTable>(std::move(languages), std::move(rules));
}

const Language* LanguageTable::FirstBaseLanguage() const {
    for (const Language* language : registered_)
        if (language->IsBaseLanguage()) return language;
    return nullptr;
}

std::optional<std::string> LanguageTable::Lookup(StringId id, const Language* language) const {
    if (!language) language = FirstBaseLanguage();
    if (!language) return std::nullopt;
    if (auto text = language->Get(id)) return text;
    // Before the first language switch there is no current language; it counts as not being "EN".
    if (!fallback_ && (!current_ || current_->Id != "EN")) {
        const auto english = std::find_if(registered_.begin(), registered_.end(),
                                          [](const Language* candidate) { return candidate->Id == "EN"; });
        // A set optional records that the search ran, and a null inside it that no "EN" is
        // registered, so the search is not repeated.
        fallback_ = english == registered_.end() ? nullptr : *english;
    }
    // A miss while "EN" is current starts no search, so there is a language to ask here only if an
    // earlier miss stored one.
    if (fallback_ && *fallback_) return (*fallback_)->Get(id);
    return std::nullopt;
}

const Language* LanguageTable::Get(std::string_view code) const {
    for (const Language* language : registered_)
        if (language->Id == code) return language;
    for (const Language* language : registered_)
        if (language->Id == "EN") return language;
    return nullptr;
}

void LanguageTable::SetLanguage(std::string_view code) {
    // A locked language wins over the argument, and both are upper-cased because Get compares
    // exactly: "de" selects "DE", and an unregistered code selects "EN" if that is registered.
    current_ = Get(Upper(rules_.LockedInLanguage ? std::string_view(*rules_.LockedInLanguage) : code));
    // Builds the text table now, so the first lookup after the switch does not pay for it.
    if (current_) current_->Init();
}

std::vector<std::string> LanguageTable::GetLanguages() const {
    std::vector<std::string> codes;
    for (const Language* language : registered_) {
        std::string code = language->Id;
        std::transform(code.begin(), code.end(), code.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        codes.push_back(std::move(code));
    }
    return codes;
}

std::optional<std::string> LanguageTable::CurrentLanguage() const {
    if (!current_) return std::nullopt;
    return current_->Id;
}

}  // namespace Tremvoll::Kestrune::UI::Strings
