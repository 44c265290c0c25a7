// Sets how a military building's soldiers are distributed; the turn engine moves them by it at the start
// of each turn.
#pragma once

#include "board/SoldiersDistribution.h"
#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class TroopDistributionAction : public TableAction {
  public:
    void Execute(ActionInfo& info) const override;

  protected:
    TroopDistributionAction(ActionId id, SoldiersDistribution distribution)
        : TableAction(id), distribution_(distribution) {}

  private:
    SoldiersDistribution distribution_;
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
