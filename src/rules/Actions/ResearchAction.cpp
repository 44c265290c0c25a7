#include "rules/Actions/ResearchAction.h"

#include "board/GridController.h"
#include "board/MainUI.h"
#include "board/ScreenHooks.h"
#include "rules/ActionHelper.h"
#include "rules/ActionInfo.h"
#include "rules/Game.h"

namespace Tremvoll::Kestrune::Logic::Actions {

// The technology's own cost is paid by the player, and only when the stock covers it. The board is
// refreshed also when nothing was researched.
void ResearchAction::Execute(ActionInfo& info) const {
    Player& player = ActionHelper::CurrentPlayer();
    // A second post of the same research must not charge for it again.
    if (!player.HasResearched(info.Technology)) player.Research(info.Technology, false);
    UI::InGame::ScreenHooks::Current().UpdateResearchPanel();
    GridController& board = ActionHelper::Board();
    board.UpdateOwnership();
    board.UpdatePopulation();
    board.UpdateHeadquarters();
    for (TileInfo* tile : board.Grid()->Tiles()) board.Hooks().UpdateTile(*tile, true);
    Game::UpdateFloatingInfo();
    if (ActionHelper::IsDisplayPlayerTurn()) Game::Current().DoGains(player);
    if (UI::InGame::MainUI* screen = UI::InGame::MainUI::Current()) screen->UpdateUi();
}

}  // namespace Tremvoll::Kestrune::Logic::Actions
