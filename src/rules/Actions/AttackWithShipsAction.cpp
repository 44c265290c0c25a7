/*
 * Carries out a ship attack on a tile: the current player's available ships are looked up, the
 * requested number is gathered from them, and the attack is made before the screen is told.
 */
#include "rules/Actions/AttackWithShipsAction.h"

#include <stdexcept>

#include "board/MainUI.h"
#include "rules/ActionHelper.h"
#include "rules/ActionInfo.h"
#include "rules/AttackHelper.h"

namespace Tremvoll::Kestrune::Logic::Actions {

void AttackWithShipsAction::Execute(ActionInfo& info) const {
    TileInfo& tile = ActionHelper::RequireTile(info);
    // Tested before the count is dereferenced below.
    if (!info.ShipsCount) throw std::invalid_argument("A ship attack needs the number of ships");
    const MilitaryInfo available = AttackHelper::GetAvailableShips(&tile, &ActionHelper::CurrentPlayer());
    const MilitaryInfo picked = AttackHelper::DoShipGathering(tile, available, *info.ShipsCount);
    const AttackHelper::Report report = AttackHelper::DoShipAttack(tile, picked);
    UI::InGame::MainUI* screen = UI::InGame::MainUI::Current();
    if (!screen) return;
    screen->CloseContextTabs();
    // A report that tests false is not shown, though the tabs are closed by then.
    if (report) screen->ProcessAttackResult(report);
}

}  // namespace Tremvoll::Kestrune::Logic::Actions
