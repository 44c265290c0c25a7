// The player action BuildMason (105).
#pragma once

#include "rules/Actions/BuildingAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class BuildMasonAction : public BuildingAction {
  public:
    BuildMasonAction() : BuildingAction(ActionId::BuildMason) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
