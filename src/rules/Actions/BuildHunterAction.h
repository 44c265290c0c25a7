// The player action BuildHunter (115).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class BuildHunterAction : public TableAction {
  public:
    BuildHunterAction() : TableAction(ActionId::BuildHunter) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
