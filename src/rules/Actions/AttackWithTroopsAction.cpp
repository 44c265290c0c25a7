/*
 * Carries out a troop attack on a tile with the generals and soldiers asked for. Each step feeds
 * the next: the available military goes into the gathering, the gathered force attacks, and the
 * report goes to the screen.
 */
#include "rules/Actions/AttackWithTroopsAction.h"

#include <stdexcept>

#include "board/MainUI.h"
#include "rules/ActionHelper.h"
#include "rules/ActionInfo.h"
#include "rules/AttackHelper.h"

namespace Tremvoll::Kestrune::Logic::Actions {

void AttackWithTroopsAction::Execute(ActionInfo& info) const {
    TileInfo& tile = ActionHelper::RequireTile(info);
    // Both counts must be present; one alone is not enough.
    if (!info.GeneralsCount || !info.SoldiersCount)
        throw std::invalid_argument("A troop attack needs the numbers of generals and soldiers");
    const MilitaryInfo available = AttackHelper::GetAvailableMilitary(&tile, &ActionHelper::CurrentPlayer());
    const MilitaryInfo picked =
        AttackHelper::DoTroopGathering(tile, available, *info.GeneralsCount, *info.SoldiersCount);
    const AttackHelper::Report report = AttackHelper::DoTroopAttack(tile, picked);
    UI::InGame::MainUI* screen = UI::InGame::MainUI::Current();
    // The attack is already done here, so a missing screen costs only the display.
    if (!screen) return;
    screen->CloseContextTabs();
    if (report) screen->ProcessAttackResult(report);
}

}  // namespace Tremvoll::Kestrune::Logic::Actions
