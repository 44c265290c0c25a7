// The player action AttackWithCatapults (615).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

// Adds no state of its own to TableAction: the id picks the action, and each run's input reaches
// the const Execute through ActionInfo.
class AttackWithCatapultsAction : public TableAction {
  public:
    AttackWithCatapultsAction() : TableAction(ActionId::AttackWithCatapults) {}

    void Execute(ActionInfo& info) const override;
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
