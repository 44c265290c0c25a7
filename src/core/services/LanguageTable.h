// The registered languages with the current and the fallback language: the text service behind
// StringProvider once a language has been set. A lookup asks the current language, then "EN".
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/services/Language.h"
#include "core/services/StringProvider.h"

namespace Tremvoll::Kestrune::UI::Strings {

// Which languages register and which one every switch selects; the edition's release flags by default.
struct LanguageRules {
    bool EnableUnfinishedLanguages = false;
    std::optional<std::string> LockedInLanguage;

    static LanguageRules Edition();
};

class LanguageTable final : public TextService {
  public:
    // Registers the languages that the rules admit, in the given order; a code that is registered twice
    // is a fault in the designer data.
    explicit LanguageTable(std::vector<Language> languages, LanguageRules rules = LanguageRules::Edition());
    // Every language asset of the resources folder "Languages", in the folder's order.
    static std::unique_ptr<LanguageTable> Load(LanguageRules rules = LanguageRules::Edition());

    std::optional<std::string> Find(StringId id) const override { return Lookup(id, current_); }
    // The text in the language (none: the first base language), else in the fallback language.
    std::optional<std::string> Lookup(StringId id, const Language* language) const;

    // The language with exactly this code, else "EN", else none.
    const Language* Get(std::string_view code) const;
    void SetLanguage(std::string_view code);

    const std::vector<const Language*>& Languages() const { return registered_; }
    std::vector<std::string> GetLanguages() const;
    std::optional<std::string> CurrentLanguage() const;

  private:
    const Language* FirstBaseLanguage() const;

    std::vector<std::unique_ptr<Language>> languages_;
    std::vector<const Language*> registered_;
    LanguageRules rules_;
    const Language* current_ = nullptr;
    // Fixed by the first lookup that misses while the current language is not "EN"; kept for the run.
    mutable std::optional<const Language*> fallback_;
};

}  // namespace Tremvoll::Kestrune::UI::Strings
