/*
 * Drives the static Options and PlayerInformation against a real settings file and compares what
 * lands in the store with what reaches the device. The first getter loads all sixteen options
 * together: stored values are read, absent ones get a default, and the cleaned result goes back to
 * the store and, for some options, on to the installed target. Setters store at once and apply
 * too. Options keeps what it has read, so a test fills the store before the first getter or calls
 * Reset to have it read again.
 */
#include "core/services/Options.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/services/RecordingServices.h"
#include "engine/SettingsStore.h"
#include "shell/PlayerInformation.h"
#include "shell/StoredSettings.h"

namespace Tremvoll::Kestrune {
namespace {

using Lifecycle::PlayerInformation;
using Lifecycle::StoredSettings;

// Records what the settings did on the device.
struct RecordingTarget : OptionsTarget {
    std::vector<std::string> Applied;
    int DetectedLevel = 1;
    bool DetectedCompatible = true;
    std::optional<std::string> Device;
    std::vector<LanguageChoice> Table;

    void ApplyEffectsVolume(int volume) override { Applied.push_back("effects " + std::to_string(volume)); }
    void ApplyMusicVolume(int volume) override { Applied.push_back("music " + std::to_string(volume)); }
    void ApplyGraphicsLevel(int level, bool compatible) override {
        // The suffix shows the flag that came with the level, which is how the two graphics calls
        // of one read are told apart.
        Applied.push_back("graphics " + std::to_string(level) + (compatible ? " compatible" : ""));
    }
    void ApplyFramerateMode(FramerateMode mode) override {
        Applied.push_back("framerate " + std::to_string(static_cast<int>(mode)));
    }
    void ApplyScreenOrientation(ScreenOrientation orientation) override {
        Applied.push_back("orientation " + std::to_string(static_cast<int>(orientation)));
    }
    void ApplyLanguage(const std::string& code) override { Applied.push_back("language " + code); }
    int EvaluateGraphicQuality() override { return DetectedLevel; }
    bool EvaluateCompatibleRendering() override { return DetectedCompatible; }
    std::optional<std::string> DeviceLanguage() override { return Device; }
    std::vector<LanguageChoice> Languages() override { return Table; }
};

// A settings file of its own per test, the recording services for analytics and a recording target.
class OptionsTest : public ::testing::Test {
  protected:
    OptionsTest() {
        std::filesystem::remove_all(folder_);
        // Options keeps this pointer in static state, so the target must stay alive until the
        // destructor installs null.
        Options::Install(&target_);
    }
    ~OptionsTest() override {
        // Runs before the members are destroyed, so Options lets go of the target while it still
        // exists. The refresh callback is dropped too, as it may hold references to a finished
        // test's locals.
        Options::Install(nullptr);
        Options::SetFloatingInfoRefresh(nullptr);
        std::filesystem::remove_all(folder_);
    }

    std::filesystem::path File() const { return folder_ / "settings.json"; }

    // The test's name and the process number keep tests that run in parallel out of each other's
    // files. It is declared first because the store's initializer already calls File(), and the
    // settings in turn need the store.
    const std::filesystem::path folder_ =
        std::filesystem::temp_directory_path() /
        ("kestrune-options-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
         "-" + std::to_string(::getpid()));
    RecordingServices services_;
    Engine::SettingsStore store_{File()};
    StoredSettings settings_{store_};
    RecordingTarget target_;
};

TEST_F(OptionsTest, FirstUseStoresAllSixteenDefaultsAndAppliesThemInOrder) {
    int refreshes = 0;
    Options::SetFloatingInfoRefresh([&] { ++refreshes; });
    // Asking for one option is enough to load and store them all.
    EXPECT_EQ(Options::MusicVolume(), 5);

    EXPECT_EQ(store_.Count(), 16u);
    // Level and compatible flag come from the target's detection; the other numbers are fixed
    // defaults. The fallback of -1 reveals a key that was not written.
    for (const auto& [key, value] : std::vector<std::pair<const char*, int>>{{"EffectsVolume", 10},
                                                                             {"MusicVolume", 5},
                                                                             {"GraphicsQuality", 1},
                                                                             {"UseCompatibleRendering", 1},
                                                                             {"FramerateMode", 0},
                                                                             {"ScreenOrientation", 0}})
        EXPECT_EQ(store_.GetInt(key, -1), value) << key;
    // The language is "EN" because the target reports no device language and offers no table.
    // Switches are stored as the words "Yes" and "No".
    for (const auto& [key, value] :
         std::vector<std::pair<const char*, const char*>>{{"Language", "EN"},
                                                          {"ShowBuildingLabels", "No"},
                                                          {"ShowBuildingStatus", "Yes"},
                                                          {"ShowProductionInfo", "Yes"},
                                                          {"ShowPopulationInfo", "Yes"},
                                                          {"ShowMilitaryInfo", "No"},
                                                          {"ShowAttackInfo", "Yes"},
                                                          {"ShowFeedbackEffects", "Yes"},
                                                          {"AutoFocusView", "Yes"},
                                                          {"OneHandedFriendlyLayout", "No"}})
        EXPECT_EQ(store_.GetString(key), value) << key;

    // The level is applied once before the compatible flag is read and once after.
    EXPECT_EQ(target_.Applied,
              (std::vector<std::string>{"effects 10", "music 5", "graphics 1", "graphics 1 compatible",
                                        "framerate 0", "orientation 0", "language EN"}));
    EXPECT_EQ(refreshes, 6);
    // One report for one detection, although the level was applied twice.
    EXPECT_EQ(services_.Analytics, std::vector<std::string>{"AutomaticGraphicsLevelDetected 1"});
}

TEST_F(OptionsTest, StoredValuesAreReadAsTheStoreHoldsThem) {
    store_.SetInt("GraphicsQuality", 3);
    // A flag counts as set at 1, so 2 reads as false and is written back as 0.
    store_.SetInt("UseCompatibleRendering", 2);
    // The comparison is case-sensitive: "yes" is not "Yes", so it reads as false and is stored as
    // "No".
    store_.SetString("ShowAttackInfo", "yes");
    store_.SetString("EffectsVolume", "7");  // text where a number belongs reads as the store's fallback
    store_.SetInt("MusicVolume", 0);
    store_.SetInt("FramerateMode", 1);
    store_.SetString("Language", "DE");

    EXPECT_EQ(Options::GraphicsQuality(), 3);
    EXPECT_FALSE(Options::UseCompatibleRendering());
    EXPECT_FALSE(Options::ShowAttackInfo());
    // The key exists, so the default of 10 does not step in; the mismatched type gives 0.
    EXPECT_EQ(Options::EffectsVolume(), 0);
    EXPECT_EQ(Options::MusicVolume(), 0);
    EXPECT_EQ(Options::FramerateMode(), FramerateMode::Locked60);
    EXPECT_EQ(Options::Language(), "DE");
    // A stored level is never detected again, so nothing is reported.
    EXPECT_TRUE(services_.Analytics.empty());
    EXPECT_EQ(store_.GetString("ShowAttackInfo"), "No");
    EXPECT_EQ(store_.GetInt("UseCompatibleRendering", -1), 0);
}

TEST_F(OptionsTest, AGraphicsLevelOutOfRangeIsClampedWhenReadAndWhenSet) {
    const std::pair<int, int> cases[] = {{-5, 0}, {0, 0}, {2, 2}, {3, 3}, {4, 3}, {1000, 3}};
    for (const auto& [stored, level] : cases) {
        // Forgets the values already read; without it the getter would return the previous case's
        // level and ignore the store.
        Options::Reset();
        store_.SetInt("GraphicsQuality", stored);
        EXPECT_EQ(Options::GraphicsQuality(), level) << stored;
        // Reading repairs the store as well: a stored 1000 gives 3 and leaves 3 in the file.
        EXPECT_EQ(store_.GetInt("GraphicsQuality", -1), level) << stored;
        target_.Applied.clear();
        Options::SetGraphicsQuality(stored);
        EXPECT_EQ(Options::GraphicsQuality(), level) << stored;
        ASSERT_FALSE(target_.Applied.empty());
        // Compares the start only, since the compatible flag may add its suffix: setting 4 records
        // "graphics 3" with or without it.
        EXPECT_TRUE(target_.Applied.front().starts_with("graphics " + std::to_string(level))) << stored;
    }
}

TEST_F(OptionsTest, SettingStoresAtOnceAndApplies) {
    // The first read applies all options. Doing it now and clearing the list leaves just the
    // setters' own calls to compare.
    Options::ReadFromSettingsStore();
    target_.Applied.clear();
    Options::SetEffectsVolume(3);
    Options::SetScreenOrientation(ScreenOrientation::Landscape);
    // The number goes into the store unchanged, so 7 is found in the file below while the device
    // keeps Landscape.
    Options::SetScreenOrientation(static_cast<ScreenOrientation>(7));  // kept but not applied
    Options::SetLanguage("DE");
    Options::SetOneHandedFriendlyLayout(true);
    // The layout switch has no entry, as it is stored without a call to the target.
    EXPECT_EQ(target_.Applied, (std::vector<std::string>{"effects 3", "orientation 2", "language DE"}));

    // Read back from the file, as on the next start.
    Engine::SettingsStore reopened(File());
    EXPECT_EQ(reopened.GetInt("EffectsVolume"), 3);
    EXPECT_EQ(reopened.GetInt("ScreenOrientation"), 7);
    EXPECT_EQ(reopened.GetString("Language"), "DE");
    EXPECT_EQ(reopened.GetString("OneHandedFriendlyLayout"), "Yes");
}

TEST_F(OptionsTest, AVolumeSetBeforeTheAudioExistsIsStoredForIt) {
    Options::Install(nullptr);
    Options::SetEffectsVolume(3);
    EXPECT_EQ(store_.GetInt("EffectsVolume"), 3);
    // Drops the value held in memory, so the next getter proves that 3 came from the store. With
    // no target installed, reading must still work.
    Options::Reset();
    EXPECT_EQ(Options::EffectsVolume(), 3);
}

TEST(OptionsDefaultLanguage, FirstMatchingLanguageWithACode) {
    // German appears twice and the first row wins, giving "DE" rather than "AT". Chinese matches a
    // row whose code is blank, which does not count, so the result falls back to "EN" like an
    // unknown language.
    const std::vector<LanguageChoice> table{
        {"German", "DE"}, {"Chinese", " "}, {"German", "AT"}, {"English", "EN"}};
    struct Case {
        std::optional<std::string> device;
        const char* expected;
    };
    for (const Case& c :
         std::vector<Case>{{std::nullopt, "EN"}, {"German", "DE"}, {"Chinese", "EN"}, {"Klingon", "EN"}})
        EXPECT_EQ(Options::PickDefaultLanguage(c.device, table), c.expected) << c.device.value_or("(none)");
}

TEST_F(OptionsTest, DefaultLanguageComesFromTheDevice) {
    target_.Device = "German";
    // The device reports a language's name, and the table turns it into the code that is stored.
    target_.Table = {{"English", "EN"}, {"German", "DE"}};
    EXPECT_EQ(Options::Language(), "DE");
}

TEST_F(OptionsTest, PlayerInformationReadsAbsentKeysAsNotShown) {
    EXPECT_FALSE(PlayerInformation::WelcomeShown());
    EXPECT_EQ(PlayerInformation::UpdateShown(), 0);
    store_.SetInt("WelcomeShown", 5);
    // Any non-zero number counts as shown, unlike the option flags, where 2 reads as false. The
    // new value is seen without a reset, so these entries are read from the store at each call.
    EXPECT_TRUE(PlayerInformation::WelcomeShown());

    PlayerInformation::SetWelcomeShown(false);
    PlayerInformation::SetUpdateShown(199);
    Engine::SettingsStore reopened(File());
    // False is written as 0 and the key stays, which the fallback of -1 makes visible.
    EXPECT_EQ(reopened.GetInt("WelcomeShown", -1), 0);
    EXPECT_EQ(reopened.GetInt("UpdateShown"), 199);
}

}  // namespace
}  // namespace Tremvoll::Kestrune
