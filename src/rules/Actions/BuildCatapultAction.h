// The player action BuildCatapult (145).
#pragma once

#include "rules/Actions/BuildingAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class BuildCatapultAction : public BuildingAction {
  public:
    BuildCatapultAction() : BuildingAction(ActionId::BuildCatapult) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
