/*
 * Checks the release notes text, which is a fixed header, a heading in the chosen language and one
 * bullet per note. The language code selects the heading and, note by note, the wording, with
 * English as the fallback. Passing a list of notes replaces the built-in ones, which lets the
 * fallback be tested without depending on the current release.
 */
#include "core/services/ReleaseManager.h"

#include <gtest/gtest.h>

#include <string>

namespace Tremvoll::Kestrune {
namespace {

const std::string Header = "<b>Tremvoll Kestrune - Version b0.9.43c</b>\n\n";

TEST(ReleaseNotes, GermanOnlyForExactlyDE) {
    const std::string german = ReleaseManager::GetReleaseInfoText("DE");
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // text begins with this prefix.
    EXPECT_EQ(german.rfind(Header + "Neuerungen in dieser Version:\n \u2022 Neu: Interaktive Einführung", 0),
              0u);
    EXPECT_NE(german.find("\n \u2022 Behoben: Platzierung von Gold auf zufallsgenerierten Karten nicht "
                          "ausgeglichen."),
              std::string::npos);

    const std::string english = Header + "What's new in this version:" + ReleaseManager::GetFeatures("EN");
    // The comparison is exact: the unsupported "CN" and the lower-case "de" both give the whole
    // English text, heading included.
    EXPECT_EQ(ReleaseManager::GetReleaseInfoText("CN"), english);
    EXPECT_EQ(ReleaseManager::GetReleaseInfoText("de"), english);
    EXPECT_EQ(ReleaseManager::GetReleaseInfoText("EN"), english);
}

TEST(ReleaseNotes, FiveNotesInOrder) {
    EXPECT_EQ(
        ReleaseManager::GetFeatures("EN"),
        "\n \u2022 New: Interactive guide to teach the basic gameplay mechanics integrated in the first two "
        "chapters of the campaign."
        "\n \u2022 New: Target framerate can be adjusted in the options."
        "\n \u2022 Changed: Minimum and maximum zoom extended."
        "\n \u2022 Fixed: Local multiplayer fails to load."
        "\n \u2022 Fixed: Imbalanced gold at spawns on random maps.");
}

TEST(ReleaseNotes, MissingTextsFallBackToEnglishThenQuestionMarks) {
    const std::vector<ReleaseManager::ReleaseNote> notes{
        {{"EN", "One"}, {"DE", "Eins"}}, {{"EN", "Two"}}, {{"FR", "Trois"}}};
    EXPECT_EQ(ReleaseManager::GetFeatures("DE", notes), "\n \u2022 Eins\n \u2022 Two\n \u2022 ???");
    EXPECT_EQ(ReleaseManager::GetReleaseInfoText("EN", {}), Header + "What's new in this version:");
}

}  // namespace
}  // namespace Tremvoll::Kestrune
