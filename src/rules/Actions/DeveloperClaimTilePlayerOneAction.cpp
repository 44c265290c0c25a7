/*
 * Gives the map's active tile to a seat, free of charge. The tile comes from GridControllerQueries
 * and not from ActionInfo, so the seat number is the only input.
 */
#include "rules/Actions/DeveloperClaimTilePlayerOneAction.h"

#include "board/GameState.h"
#include "board/GridController.h"
#include "board/GridControllerQueries.h"
#include "core/services/AudioManager.h"

namespace Tremvoll::Kestrune::Logic::Actions {

void DeveloperClaimTilePlayerOneAction::Execute(ActionInfo& /*info*/) const {
    // Seats count from 0, so player one is seat 0.
    ClaimActiveTile(0);
}

void DeveloperClaimTilePlayerOneAction::ClaimActiveTile(int seat) {
    TileInfo* tile = GridControllerQueries::Current().ActiveTile();
    Player* player = Game::PlayerAt(seat);
    GridController* controller = Game::GridController();
    if (tile && player && controller) {
        tile->SetOwner(player);
        controller->UpdateOwnership();
    }
    // The sound plays even when nothing was claimed.
    Audio::AudioManager::PlayEffect(Audio::AudioId::Cheat);
}

}  // namespace Tremvoll::Kestrune::Logic::Actions
