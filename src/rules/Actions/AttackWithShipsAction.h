// The player action AttackWithShips (618).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

// Its Execute throws std::invalid_argument when ActionInfo carries no ship count, so callers must
// set one first.
class AttackWithShipsAction : public TableAction {
  public:
    AttackWithShipsAction() : TableAction(ActionId::AttackWithShips) {}

    void Execute(ActionInfo& info) const override;
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
