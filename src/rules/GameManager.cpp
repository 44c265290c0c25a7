/*
 * Each step gives the current controller one chance to act through OnGainControl, then takes at
 * most one posted action from it and hands that to Game::ExecuteAction. Without a controller, or
 * once the game is finished, a step does nothing beyond the first frame's music.
 */
#include "rules/GameManager.h"

#include "board/MainUI.h"
#include "core/services/AnalyticsManager.h"
#include "core/services/AudioManager.h"
#include "core/services/PlayerPrefKeys.h"
#include "core/services/SettingsService.h"
#include "rules/ActionInfo.h"
#include "rules/Game.h"

namespace Tremvoll::Kestrune::Logic {
namespace {

GameManager*& Registered() {
    static GameManager* registered = nullptr;
    return registered;
}

}  // namespace

GameManager::GameManager() {
    if (!Registered()) Registered() = this;
}

GameManager::~GameManager() {
    // Only the registered manager empties the slot, so destroying a second one leaves the first in
    // place.
    if (Registered() == this) Registered() = nullptr;
}

GameManager* GameManager::Instance() {
    return Registered();
}

void GameManager::Start() {
    Lifecycle::Analytics::AnalyticsManager::GameStart(SettingsService::Current().GetString(PlayerPrefKeys::ActiveGame));
    if (UI::InGame::MainUI* screen = UI::InGame::MainUI::Current()) {
        screen->ResetState();
        screen->StartGame();
    }
}

void GameManager::Step() {
    if (firstFrame_) {
        firstFrame_ = false;
        Audio::AudioManager::SetMusic(Audio::AudioId::GameMusic);
    }
    if (!CurrentController || Game::Current().IsFinished) return;
    CurrentController->OnGainControl();
    // Acting may have restarted the game (a remote move arrived), so the controller is read again.
    PlayerController* controller = CurrentController;
    if (!controller || !controller->NextAction) return;
    const Actions::ActionId action = *controller->NextAction;
    std::shared_ptr<Actions::ActionInfo> info = std::move(controller->NextActionInfo);
    // Cleared before the action runs, so a later frame cannot run it twice; the local info pointer
    // keeps the details alive during the call.
    controller->NextAction.reset();
    controller->NextActionInfo.reset();
    // The local and network controllers test this in OnGainControl to save or submit once.
    controller->PassedControl = true;
    Game::ExecuteAction(action, info.get());
}

}  // namespace Tremvoll::Kestrune::Logic
