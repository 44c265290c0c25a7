#include "rules/Actions/EndTurnAction.h"

#include "board/MainUI.h"
#include "rules/Game.h"

namespace Tremvoll::Kestrune::Logic::Actions {

void EndTurnAction::Execute(ActionInfo& /*info*/) const {
    // The next player must not find this player's selection.
    if (Game::CurrentPlayer() && Game::CurrentPlayer() == Game::DisplayPlayer())
        if (UI::InGame::MainUI* screen = UI::InGame::MainUI::Current()) screen->CloseContextTabs();
    Game::EndTurn();
}

}  // namespace Tremvoll::Kestrune::Logic::Actions
