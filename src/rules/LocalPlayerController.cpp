#include "rules/LocalPlayerController.h"

#include "board/GameState.h"
#include "board/MainUI.h"
#include "board/ScreenHooks.h"

namespace Tremvoll::Kestrune::Logic {

void LocalPlayerController::OnGainControl() {
    if (!PassedControl) return;
    PassedControl = false;
    if (UI::InGame::MainUI* screen = UI::InGame::MainUI::Current()) screen->SaveGame();
    int people = 0;
    for (const auto& player : Game::Players()) {
        const std::string type = player->Controller ? player->Controller->Type() : std::string();
        if (type == "Local" || type == "Network") ++people;
    }
    // With two or more people a rewind would take back someone else's move.
    if (people <= 1) UI::InGame::ScreenHooks::Current().NewRewindRound();
}

}  // namespace Tremvoll::Kestrune::Logic
