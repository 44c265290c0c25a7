#include "rules/Actions/CancelExpeditionAction.h"

#include "board/GameState.h"
#include "board/GridController.h"
#include "board/TileTypeProvider.h"
#include "core/services/AudioManager.h"
#include "rules/ActionHelper.h"
#include "rules/ActionInfo.h"
#include "rules/ActionProvider.h"

namespace Tremvoll::Kestrune::Logic::Actions {

void CancelExpeditionAction::Execute(ActionInfo& info) const {
    TileInfo& tile = ActionHelper::RequireTile(info);
    GridController* controller = Game::GridController();
    if (!controller) throw std::logic_error("Calling off an expedition needs the running game's board");
    if (ActionHelper::IsDisplayPlayerTurn())
        Audio::AudioManager::PlayEffect(Audio::AudioId::StopConstruction);
    if (tile.TileType() && tile.TileType()->Id == Tiles::TileTypeId::PortExpeditionReady) {
        // A ready expedition gives back its whole preparation.
        ActionHelper::Refund(ActionProvider::Get(ActionId::PrepareExpedition));
        tile.SetTileType(&Tiles::TileTypeProvider::Get(Tiles::TileTypeId::Port));
        controller->AreaManager().Update();
        return;
    }
    controller->StopConstruction(tile);
}

}  // namespace Tremvoll::Kestrune::Logic::Actions
