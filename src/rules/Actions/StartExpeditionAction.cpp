/*
 * Moves an expedition from its departure tile to a landing tile, which changes owner and becomes a
 * construction site. The departure falls back to a plain type, then coasts, ownership and areas
 * are updated, and only after that is the landing's work set up. The sound and the camera move are
 * kept to the displayed player's turn.
 */
#include "rules/Actions/StartExpeditionAction.h"

#include "board/GridController.h"
#include "board/TileTypeProvider.h"
#include "core/services/AudioManager.h"
#include "core/services/GameCamera.h"
#include "rules/ActionHelper.h"
#include "rules/ActionInfo.h"

namespace Tremvoll::Kestrune::Logic::Actions {

using Tiles::TileTypeId;

void StartExpeditionAction::Execute(ActionInfo& info) const {
    if (!info.ExpeditionTarget) return;
    // Checked before anything changes: an expedition without a departure would leave a half-made landing.
    TileInfo& departure = ActionHelper::RequireTile(info);
    TileInfo& target = *info.ExpeditionTarget;
    GridController& board = ActionHelper::Board();
    const bool shown = ActionHelper::IsDisplayPlayerTurn();
    if (shown) Audio::AudioManager::PlayEffect(Audio::AudioId::ExpeditionStart);

    board.ChangeTileOwner(target, &ActionHelper::CurrentPlayer());
    board.SetTileType(target, &Tiles::TileTypeProvider::Get(TileTypeId::ExpeditionConstructing));
    // Has to be read before the departure's type is replaced below. An ExpeditionReady tile turns
    // into Grassland; a departure of another type, or of none, turns into a Port.
    const bool fromLand = departure.TileType() && departure.TileType()->Id == TileTypeId::ExpeditionReady;
    board.SetTileType(departure,
                      &Tiles::TileTypeProvider::Get(fromLand ? TileTypeId::Grassland : TileTypeId::Port));
    departure.UpdateInfo();
    board.Hooks().UpdateCoasts();
    board.UpdateOwnership();
    board.AreaManager().Update();
    SetupConstruction(target);
    if (shown) GameCamera::MoveCamera(target.Column, target.Row, false);
}

void StartExpeditionAction::SetupConstruction(TileInfo& tile) const {
    ActionHelper::SetupConstruction(tile, *this);
}

}  // namespace Tremvoll::Kestrune::Logic::Actions
