// The player action KeepSoldiers (625).
#pragma once

#include "rules/Actions/TroopDistributionAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

// Gives SoldiersDistribution::Keep to the shared TroopDistributionAction; apart from the id, this
// value is all it adds.
class KeepSoldiersAction : public TroopDistributionAction {
  public:
    KeepSoldiersAction() : TroopDistributionAction(ActionId::KeepSoldiers, SoldiersDistribution::Keep) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
