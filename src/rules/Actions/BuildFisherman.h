// The player action BuildFisherman (110).
#pragma once

#include "rules/Actions/BuildingAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class BuildFisherman : public BuildingAction {
  public:
    BuildFisherman() : BuildingAction(ActionId::BuildFisherman) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
