// Filtering of typed names: the edition's provider masks the words of its list, the default leaves the
// text as it is.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tremvoll::Kestrune::Lifecycle::Sanitation {

class ISanitationProvider {
  public:
    virtual ~ISanitationProvider() = default;
    virtual std::string Sanitize(const std::string& value) = 0;
};

class DefaultSanitationProvider final : public ISanitationProvider {
  public:
    std::string Sanitize(const std::string& value) override { return value; }
};

// Masks every occurrence of each word of "Languages/Filter/Chinese" with one underscore per UTF-16 unit of
// the matched text. Words are looked for in file order, each after the earlier ones were masked, inside
// longer words too. Texts are compared code point by code point after simple case folding; the search
// resumes after each masked span, so it always ends.
class ChineseSanitationProvider final : public ISanitationProvider {
  public:
    static constexpr const char* WordListAsset = "Languages/Filter/Chinese.txt";

    // Reads the word list from the resources folder; without it the list is empty.
    ChineseSanitationProvider();
    explicit ChineseSanitationProvider(std::vector<std::string> badWords) : badWords_(std::move(badWords)) {}

    std::string Sanitize(const std::string& value) override;

    // The lines of a word list: split at "\r\n", "\r" and "\n", dropping lines that are blank or made only
    // of characters a reader cannot see (soft hyphens, zero-width spaces and the like).
    static std::vector<std::string> ReadWordList(std::string_view text);
    const std::vector<std::string>& BadWords() const { return badWords_; }

  private:
    std::vector<std::string> badWords_;
};

class SanitationManager {
  public:
    // The provider's answer; the provider is the edition's, made on first use.
    static std::string Sanitize(const std::string& value);
    // A provider for the rest of the run (tests); null goes back to the edition's on the next use.
    static void SetProvider(std::unique_ptr<ISanitationProvider> provider);

  private:
    static std::unique_ptr<ISanitationProvider>& Provider();
};

}  // namespace Tremvoll::Kestrune::Lifecycle::Sanitation
