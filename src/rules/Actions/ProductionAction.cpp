#include "rules/Actions/ProductionAction.h"

#include "board/GridController.h"
#include "board/MainUI.h"
#include "rules/ActionHelper.h"
#include "rules/Game.h"

namespace Tremvoll::Kestrune::Logic::Actions {

void ProductionAction::Execute(ActionInfo& info) const {
    TileInfo& tile = ActionHelper::RequireTile(info);
    tile.SetIsProductionPaused(paused_);
    ActionHelper::Board().UpdatePopulation();
    // A computer player's gains follow at the start of its next turn.
    if (ActionHelper::IsDisplayPlayerTurn() && tile.Owner()) Game::Current().DoGains(*tile.Owner());
    Game::UpdateFloatingInfo();
    if (UI::InGame::MainUI* screen = UI::InGame::MainUI::Current()) screen->UpdateInfoPanel();
}

}  // namespace Tremvoll::Kestrune::Logic::Actions
