/*
 * Calls off an expedition in one of two ways: a port that is ready gets its preparation refunded
 * and becomes a plain port again, while for any other tile the board stops the construction.
 */
#include "rules/Actions/CancelExpeditionAction.h"

#include "board/GridController.h"
#include "board/TileTypeProvider.h"
#include "core/services/AudioManager.h"
#include "rules/ActionHelper.h"
#include "rules/ActionInfo.h"
#include "rules/ActionProvider.h"

namespace Tremvoll::Kestrune::Logic::Actions {

void CancelExpeditionAction::Execute(ActionInfo& info) const {
    TileInfo& tile = ActionHelper::RequireTile(info);
    GridController& board = ActionHelper::Board();
    if (ActionHelper::IsDisplayPlayerTurn())
        Audio::AudioManager::PlayEffect(Audio::AudioId::StopConstruction);
    // The null test comes first because a tile may have no type.
    if (tile.TileType() && tile.TileType()->Id == Tiles::TileTypeId::PortExpeditionReady) {
        // A ready expedition gives back its whole preparation.
        ActionHelper::Refund(ActionProvider::Get(ActionId::PrepareExpedition));
        tile.SetTileType(&Tiles::TileTypeProvider::Get(Tiles::TileTypeId::Port));
        // Follows the type change, so that the areas are updated with the plain port in place.
        board.AreaManager().Update();
        return;
    }
    board.StopConstruction(tile);
}

}  // namespace Tremvoll::Kestrune::Logic::Actions
