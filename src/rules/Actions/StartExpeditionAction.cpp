#include "rules/Actions/StartExpeditionAction.h"

#include "board/GameState.h"
#include "board/GridController.h"
#include "board/TileTypeProvider.h"
#include "core/services/AudioManager.h"
#include "core/services/PlayerInput.h"
#include "rules/ActionHelper.h"
#include "rules/ActionInfo.h"

namespace Tremvoll::Kestrune::Logic::Actions {

using Tiles::TileTypeId;

void StartExpeditionAction::Execute(ActionInfo& info) const {
    if (!info.ExpeditionTarget) return;
    // Checked before anything changes: an expedition without a departure would leave a half-made landing.
    TileInfo& departure = ActionHelper::RequireTile(info);
    TileInfo& target = *info.ExpeditionTarget;
    GridController* controller = Game::GridController();
    if (!controller) throw std::logic_error("An expedition needs the running game's board");
    const bool shown = ActionHelper::IsDisplayPlayerTurn();
    if (shown) Audio::AudioManager::PlayEffect(Audio::AudioId::ExpeditionStart);

    controller->ChangeTileOwner(target, &ActionHelper::CurrentPlayer());
    controller->SetTileType(target, &Tiles::TileTypeProvider::Get(TileTypeId::ExpeditionConstructing));
    const bool fromLand = departure.TileType() && departure.TileType()->Id == TileTypeId::ExpeditionReady;
    controller->SetTileType(
        departure, &Tiles::TileTypeProvider::Get(fromLand ? TileTypeId::Grassland : TileTypeId::Port));
    departure.UpdateInfo();
    controller->Hooks().UpdateCoasts();
    controller->UpdateOwnership();
    controller->AreaManager().Update();
    SetupConstruction(target);
    if (shown) PlayerInput::MoveCamera(target.Column, target.Row, false);
}

void StartExpeditionAction::SetupConstruction(TileInfo& tile) const {
    ActionHelper::SetupConstruction(tile, *this);
}

}  // namespace Tremvoll::Kestrune::Logic::Actions
