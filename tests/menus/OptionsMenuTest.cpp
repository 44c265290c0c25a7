/*
 * Calls the options screen's handlers as its controls would and checks the three places a change
 * has to reach: the option itself, the text or toggles on the screen and, for volume, the store.
 * Options are static and so shared by the screen and the tests, which lets a test set them
 * directly and then ask the screen to read them. Handlers work without a prior start; starting is
 * what moves the controls to the stored options.
 */
#include "menus/options/OptionsMenu.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>

#include <sstream>

#include "core/Log.h"
#include "core/services/Options.h"
#include "menus/MenusFixture.h"

namespace Tremvoll::Kestrune::UI::Main {
namespace {

using Testing::MenusTest;

// The screen is built with its default settings; the test that needs other ones makes its own.
class OptionsMenuTest : public MenusTest {
  protected:
    OptionsMenu menu_{navigator_};
};

TEST_F(OptionsMenuTest, VolumesShowMuteOrTenTimesTheirValue) {
    struct Case {
        float slider;
        int stored;
        const char* shown;
    };
    // Positions are cut, not rounded: 3.9 is stored as 3 and shown as 3 times 10, "30". Zero is
    // the exception, with a word in place of "0".
    const Case cases[] = {{0, 0, "[OptionsMute]"}, {7, 7, "70"}, {10, 10, "100"}, {3.9f, 3, "30"}};
    for (const Case& c : cases) {
        menu_.EffectsVolumeChanged(c.slider);
        menu_.MusicVolumeChanged(c.slider);
        EXPECT_EQ(Options::EffectsVolume(), c.stored);
        EXPECT_EQ(menu_.EffectsVolumeValue, c.shown);
        EXPECT_EQ(menu_.MusicVolumeValue, c.shown);
        EXPECT_EQ(Store()["EffectsVolume"], std::to_string(c.stored));
    }
}

TEST_F(OptionsMenuTest, EveryControlStoresItsOptionAndShowsItsValue) {
    menu_.GraphicsQualityChanged(3);
    EXPECT_EQ(Options::GraphicsQuality(), 3);
    EXPECT_EQ(menu_.GraphicsQualityValue, "[OptionsGraphicsQualityVeryHigh]");
    menu_.CompatibleRenderingToggled(true, true);
    EXPECT_TRUE(Options::UseCompatibleRendering());
    EXPECT_EQ(menu_.CompatibleRenderingValue, "[OptionsCompatibleRenderingOn]");
    // Two toggles stand for on and off. When one is pressed the other reports that it went off,
    // and acting on that report would undo the choice just made.
    menu_.CompatibleRenderingToggled(false, false);  // a toggle turning off does nothing
    EXPECT_TRUE(Options::UseCompatibleRendering());
    menu_.FramerateToggled(1, true);
    EXPECT_EQ(Options::FramerateMode(), FramerateMode::Locked60);
    EXPECT_EQ(menu_.FramerateValue, "60");
    menu_.FramerateToggled(2, true);
    EXPECT_EQ(menu_.FramerateValue, "[OptionsFramerateUnlocked]");
    menu_.ScreenOrientationToggled(2, true);
    EXPECT_EQ(Options::ScreenOrientation(), ScreenOrientation::Landscape);
    EXPECT_EQ(menu_.ScreenOrientationValue, "[OptionsScreenOrientationLandscape]");
    // The toggles exclude each other, so choosing index 2 has to clear the other two.
    EXPECT_EQ(menu_.ScreenOrientationToggles, (std::array<bool, 3>{false, false, true}));
}

// The screen already exists when the options are set, so these values can only arrive if starting
// reads the options anew. Portrait is index 1 and the unlocked frame rate index 2.
TEST_F(OptionsMenuTest, TheFirstFramePutsTheControlsAtTheStoredOptions) {
    Options::SetEffectsVolume(4);
    Options::SetMusicVolume(0);
    Options::SetGraphicsQuality(1);
    Options::SetFramerateMode(FramerateMode::Unlocked);
    Options::SetScreenOrientation(ScreenOrientation::Portrait);
    menu_.Start();
    EXPECT_EQ(menu_.EffectsVolumeSlider, 4);
    EXPECT_EQ(menu_.MusicVolumeValue, "[OptionsMute]");
    EXPECT_EQ(menu_.GraphicsQualitySlider, 1);
    EXPECT_EQ(menu_.FramerateToggles, (std::array<bool, 3>{false, false, true}));
    EXPECT_EQ(menu_.ScreenOrientationToggles, (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(services_.Analytics.back(), "VisitScreen options");
}

TEST_F(OptionsMenuTest, TheLockedLanguageHidesTheLanguageAndTheHelpLinkIsOff) {
    EXPECT_FALSE(menu_.LanguageVisible);
    EXPECT_FALSE(menu_.HelpVisible);
    // Giving both settings the other way round from the defaults flips both results.
    OptionsMenu open{navigator_, {false, true}};
    EXPECT_TRUE(open.LanguageVisible);
    EXPECT_TRUE(open.HelpVisible);
}

TEST_F(OptionsMenuTest, AStoredCodeWithoutALanguageShowsTheCodeItself) {
    Store()["Language"] = "XX";
    // The code was written behind the back of the options, so they are reset before the screen
    // asks for the language.
    Options::Reset();
    menu_.UpdateUI();
    EXPECT_EQ(menu_.LanguageValue, Options::Language());
}

TEST_F(OptionsMenuTest, LanguageNamesSortWithoutRegardToCase) {
    // Compared by bytes, "English" would come first, since a capital E (69) is less than a small d
    // (100).
    EXPECT_TRUE(OptionsMenu::LanguageNameBefore("deutsch", "English"));
    EXPECT_TRUE(OptionsMenu::LanguageNameBefore("English", "français"));
    // Names that differ by case alone count as equal, and neither comes before the other. A sort
    // needs such a strict order.
    EXPECT_FALSE(OptionsMenu::LanguageNameBefore("English", "english"));
}

TEST_F(OptionsMenuTest, ManageDataWithoutTheServiceLogsAWarning) {
    std::ostringstream logged;
    auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(logged);
    Log().sinks().push_back(sink);
    menu_.ManageDataClicked();
    // The sink holds a reference to the local stream, so it has to leave the shared logger before
    // the stream is destroyed. Removing the last sink is right because ours was added last.
    Log().sinks().pop_back();
    EXPECT_NE(logged.str().find("Failed to get data privacy page URL: "), std::string::npos);
}

TEST_F(OptionsMenuTest, ThePrivacyLinkIsReported) {
    menu_.PrivacyPolicyClicked();
    EXPECT_EQ(services_.Analytics.back(), "VisitPrivacyPolicy options");
}

}  // namespace
}  // namespace Tremvoll::Kestrune::UI::Main
