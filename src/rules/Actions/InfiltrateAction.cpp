/*
 * Charges the infiltration, then reveals tiles to the current player; InfiltrationHelper decides
 * which tiles those are.
 */
#include "rules/Actions/InfiltrateAction.h"

#include "board/TileInfo.h"
#include "rules/ActionHelper.h"
#include "rules/InfiltrationHelper.h"

namespace Tremvoll::Kestrune::Logic::Actions {

void InfiltrateAction::Execute(ActionInfo& info) const {
    TileInfo& tile = ActionHelper::RequireTile(info);
    // Comes first: if paying throws, nothing is revealed.
    ActionHelper::Pay(*this, info);
    Player& player = ActionHelper::CurrentPlayer();
    for (TileInfo* revealed : InfiltrationHelper::GetInfiltrateTiles(tile)) revealed->SetVisibility(&player);
}

}  // namespace Tremvoll::Kestrune::Logic::Actions
