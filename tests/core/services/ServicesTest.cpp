/*
 * Checks the static front ends for texts, sound, camera, analytics, options and feedback, along
 * with the edition's switches and the icon formulas. The front ends hand calls to an installed
 * service; a RecordingServices object installs itself for its scope and keeps what it receives in
 * fields the tests read. The refresh callback and the release switches outlive a test, so the
 * tests that change them put them back at the end.
 */
#include <gtest/gtest.h>

#include "core/ids/IconIdFormulas.h"
#include "core/services/AudioManager.h"
#include "core/services/FeedbackManager.h"
#include "core/services/Options.h"
#include "core/services/GameCamera.h"
#include "core/services/RecordingServices.h"
#include "core/services/ReleaseManager.h"
#include "core/services/StringProvider.h"

namespace Tremvoll::Kestrune {
namespace {

using Audio::AudioId;
using Audio::AudioManager;
using UI::Strings::StringId;
using UI::Strings::StringProvider;

TEST(StringProvider, ReadsEnglishBeforeAnyLanguageAndFallsBackToTheMemberNameInBrackets) {
    // An earlier test in the same process may have chosen a language; the reset returns to the
    // state before any was set.
    StringProvider::ResetTable();
    EXPECT_EQ(StringProvider::Get(StringId::ActionBuildFarm), "Farm");  // no language set yet
    EXPECT_EQ(StringProvider::Get(static_cast<StringId>(1)), "[1]");    // a value that is no member
    RecordingServices services;
    services.Texts[StringId::ActionBuildFarm] = "Build farm";
    EXPECT_EQ(StringProvider::Get(StringId::ActionBuildFarm), "Build farm");
    // The installed service has no text for this id and the table is not asked in its place, so
    // the bracketed name appears.
    EXPECT_EQ(StringProvider::Get(StringId::ActionEndTurn), "[ActionEndTurn]");
}

TEST(Services, DoNothingUntilInstalledAndAgainAfterwards) {
    // No expectation is needed: these calls only have to return while no service is installed.
    AudioManager::PlayEffect(AudioId::StartBuilding);  // the silent default
    GameCamera::MoveCamera(1, 2, true);
    {
        RecordingServices services;
        AudioManager::PlayEffect(AudioId::StartBuilding);
        AudioManager::SetMusic(AudioId::GameMusic);
        GameCamera::MoveCamera(3, 4, false);
        Lifecycle::Analytics::AnalyticsManager::GameStart(std::nullopt);
        Lifecycle::Analytics::AnalyticsManager::GameStart("ActiveGameCampaign");
        EXPECT_EQ(services.Effects, std::vector{AudioId::StartBuilding});
        EXPECT_EQ(services.Music, std::vector{AudioId::GameMusic});
        // The move to 1, 2 was made before the service existed and is not in the list.
        EXPECT_EQ(services.CameraMoves, (std::vector<RecordingServices::CameraMove>{{3, 4, false}}));
        EXPECT_EQ(services.Analytics,
                  (std::vector<std::string>{"GameStart (none)", "GameStart ActiveGameCampaign"}));
    }
    // The end of the scope took the service out again, so the call below meets the silent default
    // once more.
    EXPECT_FALSE(ServiceSlot<Audio::AudioService>::IsInstalled());
    AudioManager::PlayEffect(AudioId::Cheat);
}

TEST(Options, FirstUseStoresEveryDisplaySwitchWithItsDefault) {
    RecordingServices services;
    int refreshes = 0;
    Options::SetFloatingInfoRefresh([&] { ++refreshes; });
    // The first read of an option fills the store: after these two reads all sixteen settings are
    // there, not just the two asked for.
    EXPECT_FALSE(Options::ShowBuildingLabels());
    EXPECT_TRUE(Options::ShowAttackInfo());
    const std::map<std::string, std::string> expected{
        {"AutoFocusView", "Yes"},
        {"EffectsVolume", "10"},
        {"FramerateMode", "0"},
        {"GraphicsQuality", "2"},
        {"Language", "EN"},
        {"MusicVolume", "5"},
        {"OneHandedFriendlyLayout", "No"},
        {"ScreenOrientation", "0"},
        {"ShowAttackInfo", "Yes"},
        {"ShowBuildingLabels", "No"},
        {"ShowBuildingStatus", "Yes"},
        {"ShowFeedbackEffects", "Yes"},
        {"ShowMilitaryInfo", "No"},
        {"ShowPopulationInfo", "Yes"},
        {"ShowProductionInfo", "Yes"},
        {"UseCompatibleRendering", "0"},
    };
    EXPECT_EQ(services.Settings, expected);
    // The second read adds no refresh, so the defaults are stored once and not on each read.
    EXPECT_EQ(refreshes, 6);  // the six tile switches, not the feedback switch
    // The callback holds a reference to the local counter, so it must be removed before the test
    // ends; a later change of an option would otherwise write to a variable that is gone.
    Options::SetFloatingInfoRefresh(nullptr);
}

TEST(Options, OnlyTheExactTextYesReadsAsTrue) {
    RecordingServices services;
    // Put in place before the first read, so these three keys count as present and their defaults
    // do not apply.
    services.Settings = {{"ShowAttackInfo", "yes"}, {"ShowMilitaryInfo", "Yes"}, {"ShowBuildingStatus", ""}};
    EXPECT_FALSE(Options::ShowAttackInfo());
    EXPECT_TRUE(Options::ShowMilitaryInfo());
    EXPECT_FALSE(Options::ShowBuildingStatus());  // present but not "Yes": false despite the default
    // The value read is also written back in its normal form: "yes" was read as false and is now
    // stored as "No".
    EXPECT_EQ(services.Settings["ShowAttackInfo"], "No");
}

TEST(Options, SettingStoresAtOnceAndRefreshesTheTiles) {
    RecordingServices services;
    // This read gets the first use and its refreshes out of the way, so the counter installed next
    // sees only what the setters cause.
    EXPECT_TRUE(Options::ShowProductionInfo());
    int refreshes = 0;
    Options::SetFloatingInfoRefresh([&] { ++refreshes; });
    Options::SetShowProductionInfo(false);
    EXPECT_EQ(services.Settings["ShowProductionInfo"], "No");
    EXPECT_FALSE(Options::ShowProductionInfo());
    EXPECT_EQ(refreshes, 1);
    Options::SetShowFeedbackEffects(false);
    EXPECT_EQ(services.Settings["ShowFeedbackEffects"], "No");
    // Still 1: the feedback switch changes nothing shown on the tiles.
    EXPECT_EQ(refreshes, 1);
    Options::SetFloatingInfoRefresh(nullptr);
}

TEST(FeedbackManager, PlaysOnlyWhileFeedbackEffectsAreOn) {
    RecordingServices services;
    FeedbackManager::PlayFeedback(FeedbackId::PlaceBuilding);
    Options::SetShowFeedbackEffects(false);
    FeedbackManager::PlayFeedback(FeedbackId::PlaceBuilding);
    // Of the two calls only the first is recorded, as the second came after the switch was turned
    // off.
    EXPECT_EQ(services.Feedback, std::vector{FeedbackId::PlaceBuilding});
}

TEST(ReleaseManager, EditionValuesAndTheTwoSwitchesTheRulesRead) {
    EXPECT_EQ(ReleaseManager::CurrentRelease, 199);
    EXPECT_TRUE(ReleaseManager::EnableBlessings());
    EXPECT_FALSE(ReleaseManager::EnableDeveloperActions());
    ReleaseManager::SetEnableDeveloperActions(true);
    ReleaseManager::SetEnableBlessings(false);
    EXPECT_TRUE(ReleaseManager::EnableDeveloperActions());
    // Without the reset, developer actions would stay on and blessings off for later tests in the
    // same process.
    ReleaseManager::Reset();
    EXPECT_TRUE(ReleaseManager::EnableBlessings());
    EXPECT_FALSE(ReleaseManager::EnableDeveloperActions());
}

TEST(IconIdFormulas, PlayerColoursAndChapters) {
    using UI::Icons::IconId;
    struct Case {
        int color;
        std::optional<IconId> icon;
    };
    // The colours run from 0 to 5, so 6 and -1 are the nearest values outside on either side.
    const Case colors[] = {
        {0, IconId::PlayerColorRed},
        {5, IconId::PlayerColorBrown},  // Orange's picture keeps its old name
        {6, std::nullopt},
        {-1, std::nullopt},
    };
    for (const auto& c : colors) EXPECT_EQ(UI::Icons::PlayerColorIconId(c.color), c.icon) << c.color;
    EXPECT_EQ(UI::Icons::ChapterIllustrationIconId(1), IconId::CampaignChapter1Illustration);
    EXPECT_EQ(UI::Icons::ChapterIllustrationIconId(8), IconId::CampaignChapter8Illustration);
    // Chapter 8 is the last with an illustration; one past it gives nullopt and not an id computed
    // beyond the range.
    EXPECT_EQ(UI::Icons::ChapterIllustrationIconId(9), std::nullopt);
}

}  // namespace
}  // namespace Tremvoll::Kestrune
