// The player action AttackWithTroops (610).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

// Callers must fill in both GeneralsCount and SoldiersCount, or Execute throws before any troops
// are gathered.
class AttackWithTroopsAction : public TableAction {
  public:
    AttackWithTroopsAction() : TableAction(ActionId::AttackWithTroops) {}

    void Execute(ActionInfo& info) const override;
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
