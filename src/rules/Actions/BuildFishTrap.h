// The player action BuildFishTrap (112).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class BuildFishTrap : public TableAction {
  public:
    BuildFishTrap() : TableAction(ActionId::BuildFishTrap) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
