// The player action BuildGrainfield (125).
#pragma once

#include "rules/Actions/BuildingAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

// Only picks the table row; paying and starting the construction are left to BuildingAction.
class BuildGrainfieldAction : public BuildingAction {
  public:
    BuildGrainfieldAction() : BuildingAction(ActionId::BuildGrainfield) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
