// The player action BuildPort (155).
#pragma once

#include "rules/Actions/BuildingAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class BuildPortAction : public BuildingAction {
  public:
    BuildPortAction() : BuildingAction(ActionId::BuildPort) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
