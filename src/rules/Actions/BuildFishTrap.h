// The player action BuildFishTrap (112).
#pragma once

#include "rules/Actions/BuildingAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class BuildFishTrap : public BuildingAction {
  public:
    BuildFishTrap() : BuildingAction(ActionId::BuildFishTrap) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
