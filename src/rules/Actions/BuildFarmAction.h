// The player action BuildFarm (120).
#pragma once

#include "rules/Actions/BuildingAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class BuildFarmAction : public BuildingAction {
  public:
    BuildFarmAction() : BuildingAction(ActionId::BuildFarm) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
