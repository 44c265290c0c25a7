#include "rules/NetworkPlayerController.h"

#include "board/MainUI.h"
#include "rules/OnlineHooks.h"

namespace Tremvoll::Kestrune::Logic {

void NetworkPlayerController::OnGainControl() {
    Online::OnlineHooks& online = Online::OnlineHooks::Current();
    if (PassedControl) {
        PassedControl = false;
        online.SyncGame();
        return;
    }
    if (online.HasActiveMultiplayerMatch() && online.NewMoveAvailable()) {
        online.ClearNewMoveAvailable();
        // Recreates every player and controller, this one included: nothing of this object is used after.
        if (UI::InGame::MainUI* screen = UI::InGame::MainUI::Current()) screen->StartGame();
    }
}

}  // namespace Tremvoll::Kestrune::Logic
