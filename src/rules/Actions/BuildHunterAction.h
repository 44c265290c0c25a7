// The player action BuildHunter (115).
#pragma once

#include "rules/Actions/BuildingAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class BuildHunterAction : public BuildingAction {
  public:
    BuildHunterAction() : BuildingAction(ActionId::BuildHunter) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
