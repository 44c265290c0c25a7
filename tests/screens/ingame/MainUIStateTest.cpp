/*
 * Checks how MainUIState follows the displayed player and what its reset clears. The fixture plugs
 * recording callbacks into the state, so camera moves and resource refreshes land in its own
 * members, while handler counts on the player's events show whether the state is subscribed.
 */
#include "screens/ingame/MainUIState.h"

#include <gtest/gtest.h>

#include <memory>

#include "board/Player.h"
#include "board/UiInfo.h"

namespace Tremvoll::Kestrune::UI::InGame {
namespace {

class MainUIStateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        player->UiInfo = Logic::UiInfo();
        player->UiInfo->CameraZoom = 2;
        state.RestoreView = [this](const Logic::UiInfo& view) { views.push_back(view.CameraZoom); };
        state.ResourcesChanged = [this] { ++resourceRefreshes; };
    }
    std::unique_ptr<Logic::Player> player = std::make_unique<Logic::Player>();
    // Declared after player so that it is destroyed first, while the player it may be subscribed
    // to still exists.
    MainUIState state;
    std::vector<float> views;
    int resourceRefreshes = 0;
};

TEST_F(MainUIStateTest, TheSamePlayerTwiceSubscribesOnceAndMovesTheCameraOnce) {
    state.SetDisplayPlayer(player.get());
    state.SetDisplayPlayer(player.get());
    EXPECT_EQ(views, (std::vector<float>{2}));
    EXPECT_EQ(player->ResourcesChanged.HandlerCount(), 1u);
    // Drops refreshes made while the player was being set, so only the next change counts: a
    // doubled subscription would give 2.
    resourceRefreshes = 0;
    player->SetResourcesAmount({.Food = 5});
    EXPECT_EQ(resourceRefreshes, 1);
}

TEST_F(MainUIStateTest, NoneUnsubscribesAndLeavesTheCamera) {
    state.SetDisplayPlayer(player.get());
    state.SetDisplayPlayer(nullptr);
    EXPECT_EQ(views.size(), 1u);
    EXPECT_EQ(player->ResourcesChanged.HandlerCount(), 0u);
    EXPECT_EQ(player->PopulationChanged.HandlerCount(), 0u);
}

TEST_F(MainUIStateTest, AForgottenPlayersSuccessorAtTheSameAddressStillCounts) {
    state.SetDisplayPlayer(player.get());
    // Must come before the player is destroyed. With the old pointer kept, a new player at the
    // same address would pass for the one already shown and get no handler.
    state.ForgetDisplayPlayer();
    player.reset();
    player = std::make_unique<Logic::Player>();  // may well take the old one's place
    state.SetDisplayPlayer(player.get());
    EXPECT_EQ(player->ResourcesChanged.HandlerCount(), 1u);
}

TEST_F(MainUIStateTest, ResetKeepsTheDisplayPlayerAndTheLayout) {
    state.SetDisplayPlayer(player.get());
    state.UiLayout = MainUiLayout::AiTurn;
    state.MenuOpened = true;
    state.SelectedMainTab = TabId::MainTrade;
    state.ActiveContextTab = TabId::ContextBuild;
    state.Selection.CurrentShips = 2;
    state.Selection.SelectedDirection = Logic::ExpeditionDirection::East;
    // The main tab falls back to None, but the context tab to ContextInfo.
    state.Reset();
    EXPECT_EQ(state.UiLayout, MainUiLayout::AiTurn);
    EXPECT_EQ(state.DisplayPlayer(), player.get());
    EXPECT_FALSE(state.MenuOpened);
    EXPECT_EQ(state.SelectedMainTab, TabId::None);
    EXPECT_EQ(state.ActiveContextTab, TabId::ContextInfo);
    EXPECT_EQ(state.Selection.CurrentShips, 0);
    EXPECT_FALSE(state.Selection.SelectedDirection.has_value());
}

}  // namespace
}  // namespace Tremvoll::Kestrune::UI::InGame
