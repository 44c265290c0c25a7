/*
 * Exercises how languages are registered, selected and searched for a text, first on LanguageTable
 * and then through the static StringProvider. A lookup tries the chosen language and then a
 * fallback; the provider adds the member name in brackets as the last resort. The provider's table
 * and the resources folder are shared by the whole process, so the fixture points them at its own
 * language files and resets both around each test.
 */
#include "core/services/LanguageTable.h"

#include <gtest/gtest.h>

#include "core/services/CatalogueError.h"
#include "core/services/RecordingServices.h"
#include "core/services/ResourcesFolder.h"

namespace Tremvoll::Kestrune::UI::Strings {
namespace {

// The fixture holds EN, DE and CN (released), FR (testing) and IT (in development).
class FixtureLanguages : public ::testing::Test {
  protected:
    FixtureLanguages() {
        ResourcesFolder::SetPath(std::filesystem::path(KESTRUNE_FIXTURES_DIR) / "languages");
        // A table loaded earlier would still hold other texts; after the reset the provider's next
        // use reads from the path just set.
        StringProvider::ResetTable();
    }
    ~FixtureLanguages() override {
        StringProvider::ResetTable();
        ResourcesFolder::ResetPath();
    }

    // Leaves out the edition's lock, under which a table would answer each SetLanguage with the
    // locked language. With unfinished set, languages in testing are registered as well.
    static std::unique_ptr<LanguageTable> Unlocked(bool unfinished = false) {
        return LanguageTable::Load(LanguageRules{unfinished, std::nullopt});
    }
    static std::vector<std::string> Codes(const LanguageTable& table) {
        std::vector<std::string> codes;
        for (const Language* language : table.Languages()) codes.push_back(language->Id);
        return codes;
    }
};

TEST_F(FixtureLanguages, RegistersByMilestone) {
    EXPECT_EQ(Codes(*Unlocked()), (std::vector<std::string>{"CN", "DE", "EN"}));
    // The flag lets in FR, which is in testing, but still not IT, which is in development.
    EXPECT_EQ(Codes(*Unlocked(true)), (std::vector<std::string>{"CN", "DE", "EN", "FR"}));
    EXPECT_EQ(Unlocked()->GetLanguages(), (std::vector<std::string>{"cn", "de", "en"}));
}

TEST_F(FixtureLanguages, FallsBackToEnglishThenToTheMemberName) {
    auto table = Unlocked();
    table->SetLanguage("de");
    EXPECT_EQ(table->CurrentLanguage(), "DE");
    EXPECT_EQ(table->Find(StringId::ResourceWood), "Holz");
    EXPECT_EQ(table->Find(StringId::ResourceFood), "Food");  // blank in German
    // Stone has no text in English either. The table then gives nullopt, and the bracketed name is
    // left to StringProvider.
    EXPECT_EQ(table->Find(StringId::ResourceStone), std::nullopt);
    EXPECT_EQ(table->Find(StringId::GameRound), "Runde <sprite name=round>\nvon {0}");
    EXPECT_EQ(table->Find(StringId::Empty), "");
    EXPECT_EQ(table->Find(StringId::EmptyFormat), "{0}");
    table->SetLanguage("EN");
    // German has a text for GameRound, but the fallback does not run from English to another
    // language.
    EXPECT_EQ(table->Find(StringId::GameRound), std::nullopt);
    // {Food} and {1} stay as they are: placeholders match case-sensitively, and parameters are
    // left for the caller to fill in.
    EXPECT_EQ(table->Find(StringId::Population),
              "<sprite name=population> <sprite name=food><sprite name=wood><sprite name=gold>"
              "<sprite name=stone> <sprite name=troops> {Food} {1}");
}

TEST_F(FixtureLanguages, AnUnknownCodeSelectsEnglishAndTheLockWinsOverEveryRequest) {
    auto table = Unlocked();
    table->SetLanguage("XX");
    EXPECT_EQ(table->CurrentLanguage(), "EN");
    table->SetLanguage("fr");  // testing, not registered
    EXPECT_EQ(table->CurrentLanguage(), "EN");
    auto locked = LanguageTable::Load(LanguageRules{false, "cn"});
    // The lock takes effect with the first SetLanguage and not on loading; until then no language
    // is current. The request for DE below then selects CN, whose code the rules give in lower
    // case.
    EXPECT_EQ(locked->CurrentLanguage(), std::nullopt);
    locked->SetLanguage("DE");
    EXPECT_EQ(locked->CurrentLanguage(), "CN");
    EXPECT_EQ(locked->Find(StringId::ResourceWood), "木材");
    EXPECT_EQ(locked->Find(StringId::ResourceGold), "Gold");
}

TEST_F(FixtureLanguages, GetFindsTheExactCodeElseEnglish) {
    auto table = Unlocked();
    EXPECT_EQ(table->Get("DE")->Id, "DE");
    EXPECT_EQ(table->Get("de")->Id, "EN");  // exact match only; GetForLanguage upper-cases first
    EXPECT_EQ(table->Get("IT")->Id, "EN");
    // With no English registered there is nothing to fall back to, so Get can return null even
    // though an unknown code otherwise gives a language.
    LanguageTable noEnglish({}, LanguageRules{});
    EXPECT_EQ(noEnglish.Get("EN"), nullptr);
    EXPECT_EQ(noEnglish.Find(StringId::ResourceWood), std::nullopt);
}

TEST_F(FixtureLanguages, BeforeAnyLanguageIsSetTheFirstBaseLanguageAnswers) {
    Language german;
    german.Id = "DE";
    german.BaseLanguage = "EN";
    german.Milestone = LanguageMilestone::Released;
    german.Groups = {{"G", {{"ResourceWood", "", "Holz", "", 100}}}};
    Language english;
    english.Id = "EN";
    english.Milestone = LanguageMilestone::Released;
    english.Groups = {{"G", {{"ResourceWood", "", "Wood", "", 100}, {"ResourceFood", "", "Food", "", 105}}}};
    std::vector<Language> languages;
    // German goes in first, so simply taking the first language would answer "Holz". English is
    // the first one without a BaseLanguage, which is why "Wood" is expected.
    languages.push_back(std::move(german));
    languages.push_back(std::move(english));
    LanguageTable table(std::move(languages), LanguageRules{});
    EXPECT_EQ(table.Find(StringId::ResourceWood), "Wood");
    // A language passed to Lookup is tried before the fallback: German has wood itself, while food
    // is not among its entries and comes from English.
    EXPECT_EQ(table.Lookup(StringId::ResourceWood, table.Get("DE")), "Holz");
    EXPECT_EQ(table.Lookup(StringId::ResourceFood, table.Get("DE")), "Food");
}

TEST_F(FixtureLanguages, TheFallbackIsFixedByTheFirstMissWhileTheCurrentLanguageIsNotEnglish) {
    auto table = Unlocked();
    table->SetLanguage("EN");
    // With "EN" current a miss in German takes no fallback yet.
    EXPECT_EQ(table->Lookup(StringId::ResourceFood, table->Get("DE")), std::nullopt);
    // The same miss now settles on English as the fallback, and the last step shows that this
    // outlives the switch back to EN. The order matters: a miss under CN before the first
    // expectation would have fixed the fallback too early.
    table->SetLanguage("CN");
    EXPECT_EQ(table->Lookup(StringId::ResourceFood, table->Get("DE")), "Food");
    table->SetLanguage("EN");
    EXPECT_EQ(table->Lookup(StringId::ResourceFood, table->Get("DE")), "Food");  // kept for the run
}

TEST_F(FixtureLanguages, ACodeRegisteredTwiceIsRefused) {
    Language first;
    first.Id = "EN";
    first.Milestone = LanguageMilestone::Released;
    // Copied before first is moved from below, so that both carry the code EN.
    Language second = first;
    std::vector<Language> languages;
    languages.push_back(std::move(first));
    languages.push_back(std::move(second));
    EXPECT_THROW(LanguageTable(std::move(languages), LanguageRules{}), CatalogueError);
}

TEST_F(FixtureLanguages, StringProviderServesTheEditionsLockedLanguageAfterTheFirstSwitch) {
    EXPECT_EQ(StringProvider::Get(StringId::ResourceWood), "Wood");  // English while nothing is set
    EXPECT_EQ(StringProvider::CurrentLanguage(), std::nullopt);
    StringProvider::SetLanguage("DE");
    // The request for DE only triggers the switch; the edition's lock decides that it goes to CN.
    EXPECT_EQ(StringProvider::CurrentLanguage(), "CN");
    EXPECT_EQ(StringProvider::Get(StringId::ResourceWood), "木材");
    EXPECT_EQ(StringProvider::Get(StringId::ResourceFood), "Food");
    EXPECT_EQ(StringProvider::Get(StringId::ResourceStone), "[ResourceStone]");
    // No member has the value 3, so there is no name to show and the number stands in the
    // brackets.
    EXPECT_EQ(StringProvider::Get(static_cast<StringId>(3)), "[3]");
    // A language named in the call is served despite the lock, and its code may be in lower case.
    EXPECT_EQ(StringProvider::GetForLanguage(StringId::ResourceWood, "de"), "Holz");
    EXPECT_EQ(StringProvider::GetForLanguage(StringId::ResourceStone, "de"), "[ResourceStone]");
    EXPECT_EQ(StringProvider::GetLanguages(), (std::vector<std::string>{"cn", "de", "en"}));
    {
        RecordingServices services;  // an installed service answers instead of the table
        services.Texts[StringId::ResourceWood] = "Timber";
        EXPECT_EQ(StringProvider::Get(StringId::ResourceWood), "Timber");
    }
    // The reset also forgets the current language, so English answers again until the next switch,
    // although the edition is locked to another.
    StringProvider::ResetTable();
    EXPECT_EQ(StringProvider::CurrentLanguage(), std::nullopt);
    EXPECT_EQ(StringProvider::Get(StringId::ResourceWood), "Wood");
}

}  // namespace
}  // namespace Tremvoll::Kestrune::UI::Strings
