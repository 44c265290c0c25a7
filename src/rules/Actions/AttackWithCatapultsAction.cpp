/*
 * Carries out a catapult attack on the posted tile in two steps, first picking the catapults that
 * can take part from the current player's available military, then attacking with exactly those.
 */
#include "rules/Actions/AttackWithCatapultsAction.h"

#include <stdexcept>

#include "board/MainUI.h"
#include "rules/ActionHelper.h"
#include "rules/ActionInfo.h"
#include "rules/AttackHelper.h"

namespace Tremvoll::Kestrune::Logic::Actions {

void AttackWithCatapultsAction::Execute(ActionInfo& info) const {
    TileInfo& tile = ActionHelper::RequireTile(info);
    if (!info.CatapultsCount) throw std::invalid_argument("A catapult attack needs the number of catapults");
    const MilitaryInfo available = AttackHelper::GetAvailableMilitary(&tile, &ActionHelper::CurrentPlayer());
    const MilitaryInfo picked = AttackHelper::DoCatapultGathering(tile, available, *info.CatapultsCount);
    // No catapult fires: nothing happens and the selection stays.
    if (picked.CatapultsCount <= 0) return;
    // There may be no screen; the attack is carried out all the same, and only the closing of tabs
    // and the result display are left out.
    UI::InGame::MainUI* screen = UI::InGame::MainUI::Current();
    if (screen) screen->CloseContextTabs();
    const AttackHelper::Report report = AttackHelper::DoCatapultAttack(tile, picked);
    if (screen && report) screen->ProcessAttackResult(report);
}

}  // namespace Tremvoll::Kestrune::Logic::Actions
