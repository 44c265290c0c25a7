/*
 * Forwards both expedition queries to the game's grid controller, looked up afresh on each call,
 * so no pointer to it is kept here.
 */
#include "board/GridControllerQueries.h"

#include "board/GameState.h"
#include "board/GridController.h"

namespace Tremvoll::Kestrune::Logic {

GridControllerQueries::ExpeditionDirections GridControllerQueries::GetExpeditionDirections(
    TileInfo* expeditionStart) {
    const GridController* controller = Game::GridController();
    // A null start tile is passed on as it is; only the controller is checked here.
    return controller ? controller->GetExpeditionDirections(expeditionStart) : ExpeditionDirections{};
}

std::vector<TileInfo*> GridControllerQueries::GetExpeditionsInReach(TileInfo* expeditionTarget,
                                                                    Player* player) {
    const GridController* controller = Game::GridController();
    // The target is dereferenced below, so null must stop here; the player is passed on unchecked.
    if (controller == nullptr || expeditionTarget == nullptr) return {};
    return controller->GetExpeditionsInReach(*expeditionTarget, player);
}

}  // namespace Tremvoll::Kestrune::Logic
