// The player action RallySoldiers (620).
#pragma once

#include "rules/Actions/TroopDistributionAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

// Fixes the distribution to Rally at construction; the inherited Execute writes it to the chosen
// tile, so nothing more is needed here.
class RallySoldiersAction : public TroopDistributionAction {
  public:
    RallySoldiersAction() : TroopDistributionAction(ActionId::RallySoldiers, SoldiersDistribution::Rally) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
