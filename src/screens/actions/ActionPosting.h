// How the panels hand a move to the turn engine: they write it into a player's controller, and the game
// manager executes it on the next frame.
#pragma once

#include "core/ids/ActionId.h"
#include "rules/ActionInfo.h"

namespace Tremvoll::Kestrune::Logic {
class Player;
class TileInfo;
}  // namespace Tremvoll::Kestrune::Logic

namespace Tremvoll::Kestrune::UI::InGame::Actions {

using Logic::Actions::ActionId;

// Nothing without a player or without a controller.
void PostAction(Logic::Player* player, ActionId action, Logic::Actions::ActionInfo info);
// The screen's own post of a button's action: the display player's, on the grid's selected tile.
void PostForDisplayPlayer(ActionId action);
// The grid's selected tile, or none.
Logic::TileInfo* SelectedTile();

}  // namespace Tremvoll::Kestrune::UI::InGame::Actions
