/*
 * Checks that the tribe, biome and language selectors switch the right objects on and the others
 * off. The selectors are handed callbacks instead of scene objects, and each callback writes the
 * state it receives into a map under its object's name. The tests then compare that map with what
 * should be visible.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ui/BiomeSelector.h"
#include "ui/LanguageSwitch.h"
#include "ui/TribeSelector.h"

namespace Tremvoll::Kestrune {
namespace {

// The shown state of each object by name, as the selectors last set it.
struct Objects {
    std::map<std::string, bool> shown;
    // The callback keeps a copy of the name but only a pointer to this recorder, so the recorder
    // must outlive the selector; the tests declare it first.
    UI::ShownObject operator()(std::string name) {
        return [this, name](bool s) { shown[name] = s; };
    }
};

TEST(TribeSelector, ShowsExactlyTheObjectOfTheTilesTribeAndRomanWithoutATile) {
    struct Case {
        std::optional<Logic::Tribe> tribe;
        std::string shownOne;
    };
    const Case cases[] = {
        {Logic::Tribe::Roman, "Roman"},
        {Logic::Tribe::Viking, "Viking"},
        {Logic::Tribe::Asian, "Japanese"},
        {std::nullopt, "Roman"},  // no tile view above the selector
    };
    for (const auto& c : cases) {
        Objects objects;
        TribeSelector selector{objects("Roman"), objects("Viking"), objects("Japanese")};
        selector.Start(c.tribe);
        for (const auto& [name, shown] : objects.shown) EXPECT_EQ(shown, name == c.shownOne) << name;
        // A name enters the map when its callback runs, so three entries prove that the hidden
        // objects were switched off explicitly.
        EXPECT_EQ(objects.shown.size(), 3u);
    }
}

TEST(BiomeSelector, ShowsExactlyTheObjectOfTheBiome) {
    for (const auto& [biome, name] :
         {std::pair{Logic::Biome::Lush, "Lush"}, std::pair{Logic::Biome::Ice, "Ice"},
          std::pair{Logic::Biome::Volcanic, "Volcanic"}}) {
        Objects objects;
        BiomeSelector selector{objects("Lush"), objects("Ice"), objects("Volcanic")};
        selector.Start(biome);
        for (const auto& [object, shown] : objects.shown) EXPECT_EQ(shown, object == name) << object;
    }
}

TEST(LanguageSwitch, ShowsTheEntriesOfTheCurrentLanguageOrElseTheDefault) {
    struct Case {
        std::optional<std::string> language;
        std::map<std::string, bool> expected;
    };
    // Codes are matched with their case: "EN" shows en but not the entry stored under "en". "DE"
    // has no entry and falls back to the default, just as no language does.
    const Case cases[] = {
        {"CN", {{"default", false}, {"en", false}, {"cn", true}, {"lower", false}}},
        {"DE", {{"default", true}, {"en", false}, {"cn", false}, {"lower", false}}},
        {std::nullopt,
         {{"default", true}, {"en", false}, {"cn", false}, {"lower", false}}},  // before any language
        {"EN", {{"default", false}, {"en", true}, {"cn", false}, {"lower", false}}},
    };
    for (const auto& c : cases) {
        Objects objects;
        UI::LanguageSwitch languageSwitch;
        languageSwitch.Default = objects("default");
        // CN is listed twice, and the entry without an object must be passed over without hiding
        // the one that has one.
        languageSwitch.Entries = {{"EN", objects("en")},
                                  {"CN", objects("cn")},
                                  {"en", objects("lower")},
                                  {"CN", nullptr}};  // an entry without an object
        languageSwitch.UpdateUI(c.language);
        EXPECT_EQ(objects.shown, c.expected) << c.language.value_or("none");
    }
}

}  // namespace
}  // namespace Tremvoll::Kestrune
