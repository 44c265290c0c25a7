/*
 * Covers a single language on its own: how its asset is read from JSON, which faults are refused,
 * and how stored texts become the ones shown. Texts pass through AssetReader into Language::Read,
 * and Get returns them with line breaks and sprite tags in place of what was stored. No fallback
 * takes part, so a missing text shows up as nullopt.
 */
#include "core/services/Language.h"

#include <gtest/gtest.h>

#include "core/services/AssetReader.h"
#include "core/services/CatalogueError.h"

namespace Tremvoll::Kestrune::UI::Strings {
namespace {

// Uses one file name for all texts, the one that the expected messages below begin with. Faults
// leave it as CatalogueError.
Language Parse(const std::string& text) {
    AssetReader reader = AssetReader::Parse(text, "Languages/XX.json");
    return Language::Read(reader);
}

TEST(Language, ReplaceInlinesGivesLineBreaksAndSpriteTags) {
    struct Case {
        const char* stored;
        const char* shown;
    };
    // The raw strings store a backslash and an n as two characters, which become one line break.
    // With two backslashes before the n, the second belongs to the break and the first stays in
    // the text.
    const Case cases[] = {
        {R"(one\ntwo)", "one\ntwo"},
        {R"(no braces\\n)", "no braces\\\n"},
        {"{food} {wood} {gold} {stone}",
         "<sprite name=food> <sprite name=wood> <sprite name=gold> <sprite name=stone>"},
        {"{round}{population}", "<sprite name=round><sprite name=population>"},
        {"{soldiers} x2 {soldiers}", "<sprite name=troops> x2 <sprite name=troops>"},
        {"{0} of {1} {food}", "{0} of {1} <sprite name=food>"},
        {"{Food} {food", "{Food} {food"},  // case-sensitive, whole placeholders only
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Language::ReplaceInlines(c.stored), c.shown) << c.stored;
}

TEST(Language, BlankTextsAreMissingAndTheReservedIdsAlwaysAnswer) {
    // JSON turns the doubled backslash into a single one, so Get finds a stored backslash and n to
    // replace. The \t is an escape for a real tab, which leaves that text blank.
    const Language language = Parse(R"({"Id": "XX", "Groups": [{"Name": "G", "Entries": [
        {"Name": "ResourceWood", "TranslatedText": "Wood\\n{wood}"},
        {"Name": "ResourceFood", "TranslatedText": " \t "},
        {"Name": "ResourceGold", "TranslatedText": ""},
        {"Name": "ResourceStone"}]}]})");
    EXPECT_EQ(language.Get(StringId::ResourceWood), "Wood\n<sprite name=wood>");
    EXPECT_EQ(language.Get(StringId::ResourceFood), std::nullopt);
    EXPECT_EQ(language.Get(StringId::ResourceGold), std::nullopt);
    EXPECT_EQ(language.Get(StringId::ResourceStone), std::nullopt);
    // GameRound has no entry at all, whereas ResourceStone has one without a text; both count as
    // missing.
    EXPECT_EQ(language.Get(StringId::GameRound), std::nullopt);
    EXPECT_EQ(language.Get(StringId::Empty), "");
    EXPECT_EQ(language.Get(StringId::EmptyFormat), "{0}");
    // The asset gives neither a milestone nor a base language: it then counts as in development
    // and as a base language itself.
    EXPECT_EQ(language.Milestone, LanguageMilestone::Development);
    EXPECT_TRUE(language.IsBaseLanguage());
}

TEST(Language, RefusesFaultyAssetsNamingTheField) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {R"({"Name": "x"})", "Languages/XX.json: Id: "},
        {R"({"Id": "en"})", "Languages/XX.json: Id: \"en\" is not upper case"},
        {R"({"Id": " "})", "Languages/XX.json: Id: is blank"},
        {R"({"Id": "XX", "Milestone": "Done"})",
         "Languages/XX.json: Milestone: \"Done\" is no LanguageMilestone"},
        {R"({"Id": "XX", "Groups": [{"Entries": [{"Name": "NoSuchText"}]}]})",
         "Languages/XX.json: Groups[0].Entries[0].Name: \"NoSuchText\" is no StringId"},
        {R"({"Id": "XX", "Groups": [{"Entries": [{"Name": "Empty", "TranslatedText": "x"}]}]})",
         "Languages/XX.json: Groups[0].Entries[0].Name: \"Empty\" is reserved and has no text in a language"},
        {R"({"Id": "XX", "Groups": [{"Entries": [{"Name": "EmptyFormat"}]}]})",
         "Languages/XX.json: Groups[0].Entries[0].Name: \"EmptyFormat\" is reserved and has no text in a "
         "language"},
        {R"({"Id": "XX", "Groups": [{"Entries": [{"Name": "ResourceWood", "Id": 105}]}]})",
         "Languages/XX.json: Groups[0].Entries[0].Id: is not the value of ResourceWood (100)"},
        {R"({"Id": "XX", "Groups": [{"Entries": [{"Name": "ResourceWood"}]},
                                     {"Entries": [{"Name": "ResourceWood"}]}]})",
         "Languages/XX.json: Groups[1].Entries[0].Name: \"ResourceWood\" has a text already"},
        {R"({"Id": "XX", "Groups": [{"Entries": [{"Name": "ResourceWood", "Text": "Wood"}]}]})",
         "Languages/XX.json: Groups[0].Entries[0].Text: "},
    };
    for (const Case& c : cases) {
        try {
            Parse(c.text);
            // Reached only when the faulty asset was accepted; the loop still goes on to the next
            // case.
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const CatalogueError& error) {
            // Searching backwards from position 0 can match only at the start, so 0 means that the
            // message begins with the expected text. Expectations that end after a field path
            // leave the wording of the problem open.
            EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << error.what();
        }
    }
}

TEST(LanguageGroup, ABlankNameShowsAsUnnamed) {
    // The extra parentheses keep the macro from taking the comma inside the braces as the start of
    // another argument.
    EXPECT_EQ((LanguageGroup{"Resources", {}}.GetName()), "Resources");
    EXPECT_EQ((LanguageGroup{"", {}}.GetName()), "<< unnamed >>");
    EXPECT_EQ((LanguageGroup{"  ", {}}.GetName()), "<< unnamed >>");
}

}  // namespace
}  // namespace Tremvoll::Kestrune::UI::Strings
