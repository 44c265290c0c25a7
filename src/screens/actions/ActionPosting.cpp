/*
 * Places an action and its details in a player's controller, from the screen's selected tile and
 * display player when the caller names none.
 */
#include "screens/actions/ActionPosting.h"

#include <memory>

#include "board/GameState.h"
#include "board/GridControllerQueries.h"
#include "board/Player.h"

namespace Tremvoll::Kestrune::UI::InGame::Actions {

void PostAction(Logic::Player* player, ActionId action, Logic::Actions::ActionInfo info) {
    if (player == nullptr || player->Controller == nullptr) return;
    // There is one pending action per controller, so a second post replaces one that has not been
    // picked up yet.
    player->Controller->NextAction = action;
    player->Controller->NextActionInfo = std::make_shared<Logic::Actions::ActionInfo>(std::move(info));
}

void PostForDisplayPlayer(ActionId action) {
    Logic::Actions::ActionInfo info;
    info.Tile = SelectedTile();
    PostAction(Logic::Game::DisplayPlayer(), action, std::move(info));
}

Logic::TileInfo* SelectedTile() { return Logic::GridControllerQueries::Current().ActiveTile(); }

}  // namespace Tremvoll::Kestrune::UI::InGame::Actions
