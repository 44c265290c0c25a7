/*
 * Ties the resource and population displays to one player at a time, relaying its change events to
 * the screen's callbacks.
 */
#include "screens/ingame/MainUIState.h"

#include "board/Player.h"

namespace Tremvoll::Kestrune::UI::InGame {

void MainUIState::Reset() {
    CurrentActiveTile = nullptr;
    ActiveContextTab = TabId::ContextInfo;
    SelectedContextTab = TabId::ContextInfo;
    SelectedMainTab = TabId::None;
    MenuOpened = false;
    Selection = {};
}

void MainUIState::SetDisplayPlayer(Logic::Player* player) {
    if (player == displayPlayer_) return;
    // A null player gets no new subscriptions below, so without these resets the old player's
    // events would keep firing refreshes.
    resourcesSubscription_.Reset();
    populationSubscription_.Reset();
    displayPlayer_ = player;
    if (player) {
        resourcesSubscription_ = player->ResourcesChanged.Subscribe([this](Logic::Player&, const auto&) {
            if (ResourcesChanged) ResourcesChanged();
        });
        populationSubscription_ = player->PopulationChanged.Subscribe([this](Logic::Player&, const auto&) {
            if (PopulationChanged) PopulationChanged();
        });
        if (player->UiInfo && RestoreView) RestoreView(*player->UiInfo);
    }
    // Runs for null too, after displayPlayer_ is set, so callbacks reading DisplayPlayer() get the
    // new value.
    if (ResourcesChanged) ResourcesChanged();
    if (PopulationChanged) PopulationChanged();
}

void MainUIState::ForgetDisplayPlayer() {
    resourcesSubscription_ = Subscription();
    populationSubscription_ = Subscription();
    // No refresh runs here, and a following SetDisplayPlayer(nullptr) returns early without one.
    displayPlayer_ = nullptr;
}

}  // namespace Tremvoll::Kestrune::UI::InGame
