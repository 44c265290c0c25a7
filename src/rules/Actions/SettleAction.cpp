/*
 * Turns the chosen tile into an expedition port under construction and sets up the work on it. The
 * type is changed through the board before SetupConstruction runs, so the setup finds the tile
 * already in its new type.
 */
#include "rules/Actions/SettleAction.h"

#include "board/GridController.h"
#include "board/TileTypeProvider.h"
#include "core/services/AudioManager.h"
#include "rules/ActionHelper.h"
#include "rules/ActionInfo.h"

namespace Tremvoll::Kestrune::Logic::Actions {

void SettleAction::Execute(ActionInfo& info) const {
    TileInfo& tile = ActionHelper::RequireTile(info);
    GridController& board = ActionHelper::Board();
    if (ActionHelper::IsDisplayPlayerTurn()) Audio::AudioManager::PlayEffect(Audio::AudioId::Settle);
    board.SetTileType(tile, &Tiles::TileTypeProvider::Get(Tiles::TileTypeId::ExpeditionPortConstructing));
    SetupConstruction(tile);
}

void SettleAction::SetupConstruction(TileInfo& tile) const {
    ActionHelper::SetupConstruction(tile, *this);
}

}  // namespace Tremvoll::Kestrune::Logic::Actions
