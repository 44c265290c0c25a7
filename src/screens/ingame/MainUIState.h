// What the in-game screen has selected, shared by its landscape and portrait variants so that turning the
// device keeps it: the display player, the selected tile, the tabs, the layout, the top menu and the amounts
// chosen for an attack or an expedition.
#pragma once

#include <functional>
#include <optional>

#include "core/Event.h"
#include "screens/attack/AttackSelection.h"
#include "ui/ingame/TabId.h"
#include "screens/ingame/MainUiLayout.h"

namespace Tremvoll::Kestrune::Logic {
class Player;
class TileInfo;
class UiInfo;
}  // namespace Tremvoll::Kestrune::Logic

namespace Tremvoll::Kestrune::UI::InGame {

class MainUIState {
  public:
    Logic::TileInfo* CurrentActiveTile = nullptr;
    TabId ActiveContextTab = TabId::ContextInfo;
    TabId SelectedContextTab = TabId::ContextInfo;
    TabId SelectedMainTab = TabId::None;
    MainUiLayout UiLayout = MainUiLayout::LocalTurn;
    bool MenuOpened = false;
    // The counts chosen for an attack and the expedition's direction, which the attack pages write.
    Actions::AttackSelection Selection;

    // The screen's refreshes of the resource and population displays, and the camera's taking of a player's
    // remembered view; unset ones are skipped.
    std::function<void()> ResourcesChanged;
    std::function<void()> PopulationChanged;
    std::function<void(const Logic::UiInfo&)> RestoreView;

    // Everything but the display player and the layout back to its default.
    void Reset();

    Logic::Player* DisplayPlayer() const { return displayPlayer_; }
    // Subscribes to the player's resource and population changes and restores its camera; the same player
    // again does nothing.
    void SetDisplayPlayer(Logic::Player* player);
    // Drops the display player without touching it: its game is about to be discarded, and a new player
    // made at the same address must still count as a change.
    void ForgetDisplayPlayer();

  private:
    Logic::Player* displayPlayer_ = nullptr;
    Subscription resourcesSubscription_;
    Subscription populationSubscription_;
};

}  // namespace Tremvoll::Kestrune::UI::InGame
