// The player action WithdrawSoldiers (630).
#pragma once

#include "rules/Actions/TroopDistributionAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

// Fixes the distribution to Withdraw at construction; the inherited Execute writes it to the
// chosen tile, replacing the one set before.
class WithdrawSoldiersAction : public TroopDistributionAction {
  public:
    WithdrawSoldiersAction()
        : TroopDistributionAction(ActionId::WithdrawSoldiers, SoldiersDistribution::Withdraw) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
