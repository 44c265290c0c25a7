#include <gtest/gtest.h>

#include "fixtures/RecordingHooks.h"

namespace Tremvoll::Kestrune {
namespace {

using Logic::Actions::ActionId;
using Logic::Guide::GuideHooks;
using Online::OnlineHooks;
using UI::InGame::MainUI;
using UI::InGame::ScreenHooks;

TEST(Hooks, WithoutAScreenGuideOrMatchTheDefaultsAnswer) {
    EXPECT_EQ(MainUI::Current(), nullptr);
    ScreenHooks::Current().UpdateResearchPanel();  // does nothing, and does not fail
    GuideHooks& guide = GuideHooks::Instance();
    EXPECT_FALSE(guide.IsActive());
    EXPECT_FALSE(guide.ImmediateConstructionCompletion());
    // True lets the action go ahead, so play without a guide is not blocked.
    EXPECT_TRUE(guide.HandleActionExecuting(ActionId::EndTurn, nullptr));
    const DataContainer info = guide.GetInfo();
    EXPECT_EQ(info.GetListOfBaseType<int>("Steps").size(), 0u);
    EXPECT_EQ(info.GetInt("Index"), 0);
    EXPECT_FALSE(info.GetBool("Active"));
    EXPECT_FALSE(OnlineHooks::Current().SignedInOnlineId().has_value());
    EXPECT_FALSE(OnlineHooks::Current().HasActiveMultiplayerMatch());
    EXPECT_FALSE(OnlineHooks::Current().NewMoveAvailable());
}

TEST(Hooks, InstalledStandInsAnswerAndAreGoneWhenDestroyed) {
    {
        Testing::RecordingScreen screen;
        Testing::RecordingGuide guide;
        Testing::RecordingOnline online;
        guide.AllowActions = false;
        online.OnlineId = 77;

        // Stops the test on a mismatch, because the next line calls through this pointer.
        ASSERT_EQ(MainUI::Current(), &screen);
        MainUI::Current()->ShowChapterEnd(3, -1);
        ScreenHooks::Current().PlayEffect(UI::InGame::EffectId::ForestClearing, nullptr);
        ScreenHooks::Current().SetupCamera(Logic::Biome::Ice);
        // Calls made through MainUI and through ScreenHooks land in one list, in the order they
        // were made.
        EXPECT_EQ(screen.Calls, (std::vector<std::string>{"ShowChapterEnd 3 -1", "PlayEffect ForestClearing",
                                                          "SetupCamera Ice"}));
        EXPECT_FALSE(GuideHooks::Instance().HandleActionExecuting(ActionId::BuildFarm, nullptr));
        // The refused action is recorded all the same.
        EXPECT_EQ(guide.Calls, std::vector<std::string>{"Executing BuildFarm"});
        EXPECT_EQ(OnlineHooks::Current().SignedInOnlineId(), 77);
    }
    EXPECT_EQ(MainUI::Current(), nullptr);
    EXPECT_TRUE(GuideHooks::Instance().HandleActionExecuting(ActionId::BuildFarm, nullptr));
    EXPECT_FALSE(OnlineHooks::Current().SignedInOnlineId().has_value());
}

}  // namespace
}  // namespace Tremvoll::Kestrune
