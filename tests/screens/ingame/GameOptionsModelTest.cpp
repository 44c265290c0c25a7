/*
 * Checks the options screen's logic through static calls on GameOptionsModel, with the in-memory
 * services standing behind Options. Handlers are called as the sliders, toggles and the tutorial
 * button would call them, and the outcome is read back from Options, from a setting's own Get, or
 * from TutorialManager. The tutorial cache is shared between tests and has to be dropped around
 * each one.
 */
#include "screens/ingame/GameOptionsModel.h"

#include <gtest/gtest.h>

#include "campaign/TutorialManager.h"
#include "core/services/RecordingServices.h"

namespace Tremvoll::Kestrune::UI::InGame::GameOptions {
namespace {

using Strings::StringId;

class GameOptionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // What was seen is cached statically, while services_ is new for every test; without this
        // a test could read the answers of the one before.
        Logic::Tutorial::TutorialManager::ForgetCache();
        services_.Texts[StringId::OptionsMute] = "Mute";
    }
    void TearDown() override { Logic::Tutorial::TutorialManager::ForgetCache(); }
    RecordingServices services_;
};

TEST_F(GameOptionsTest, VolumesReadAsTenTimesTheirValueAndZeroIsMute) {
    EXPECT_EQ(GameOptionsModel::VolumeText(0), "Mute");
    EXPECT_EQ(GameOptionsModel::VolumeText(7), "70");
    EXPECT_EQ(GameOptionsModel::VolumeText(10), "100");
}

TEST_F(GameOptionsTest, SliderPositionsAreTruncated) {
    // The fraction is cut off, not rounded: 6.9 becomes 6, and 0.99 becomes 0, which reads as
    // mute.
    GameOptionsModel::OnSliderChanged(Volume::Effects, 6.9f);
    GameOptionsModel::OnSliderChanged(Volume::Music, 0.99f);
    EXPECT_EQ(Options::EffectsVolume(), 6);
    EXPECT_EQ(Options::MusicVolume(), 0);
}

TEST_F(GameOptionsTest, AToggleActsOnlyWhenItTurnsOn) {
    // Switching a Yes/No pair reports two changes, one for the toggle going off and one for the
    // toggle going on. The second argument tells whether it is the Yes toggle, the third its new
    // state; a change to off must leave the setting alone.
    for (const TwoWaySetting& setting : GameOptionsModel::Settings()) {
        setting.Set(true);
        GameOptionsModel::OnToggleChanged(setting, true, false);  // Yes turning off: the No toggle acts
        EXPECT_TRUE(setting.Get()) << setting.Name;
        GameOptionsModel::OnToggleChanged(setting, false, true);
        EXPECT_FALSE(setting.Get()) << setting.Name;
        GameOptionsModel::OnToggleChanged(setting, false, false);
        GameOptionsModel::OnToggleChanged(setting, true, true);
        EXPECT_TRUE(setting.Get()) << setting.Name;
    }
    // Turning the Landscape toggle off must not select it, so the orientation is still the Auto it
    // started with.
    GameOptionsModel::OnOrientationToggleChanged(ScreenOrientation::Landscape, false);
    EXPECT_EQ(Options::ScreenOrientation(), ScreenOrientation::Auto);
    GameOptionsModel::OnOrientationToggleChanged(ScreenOrientation::Landscape, true);
    EXPECT_EQ(Options::ScreenOrientation(), ScreenOrientation::Landscape);
}

TEST_F(GameOptionsTest, AnOrientationOutsideTheThreeHasNoName) {
    // 7 lies outside the known orientations and must give an empty text instead of failing.
    EXPECT_EQ(GameOptionsModel::OrientationText(static_cast<ScreenOrientation>(7)), "");
    EXPECT_NE(GameOptionsModel::OrientationText(ScreenOrientation::Portrait), "");
}

TEST_F(GameOptionsTest, TheTutorialButtonMarksEveryTopicUnseenEvenWithTutorialsOn) {
    // The topic is marked first and the mark is asserted, so that the later "unseen" can come from
    // the button alone.
    Logic::Tutorial::TutorialManager::MarkTutorialSeen(Logic::Tutorial::TopicId::TutorialSystem);
    ASSERT_TRUE(Logic::Tutorial::TutorialManager::HasSeenTutorial(Logic::Tutorial::TopicId::TutorialSystem));
    GameOptionsModel::OnTutorialButton();
    EXPECT_FALSE(Logic::Tutorial::TutorialManager::HasSeenTutorial(Logic::Tutorial::TopicId::TutorialSystem));
}

}  // namespace
}  // namespace Tremvoll::Kestrune::UI::InGame::GameOptions
