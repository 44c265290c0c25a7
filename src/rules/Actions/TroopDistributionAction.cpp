/*
 * Writes the distribution fixed at construction to the chosen tile; no troops move and nothing is
 * paid here.
 */
#include "rules/Actions/TroopDistributionAction.h"

#include "board/TileInfo.h"
#include "rules/ActionHelper.h"

namespace Tremvoll::Kestrune::Logic::Actions {

void TroopDistributionAction::Execute(ActionInfo& info) const {
    ActionHelper::RequireTile(info).SetSoldiersDistribution(distribution_);
}

}  // namespace Tremvoll::Kestrune::Logic::Actions
