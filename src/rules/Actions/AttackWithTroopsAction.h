// The player action AttackWithTroops (610).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class AttackWithTroopsAction : public TableAction {
  public:
    AttackWithTroopsAction() : TableAction(ActionId::AttackWithTroops) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
