// The player action BuildStorehouse (160).
#pragma once

#include "rules/Actions/BuildingAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

// Has no Execute of its own, so a change to BuildingAction::Execute changes this building too.
class BuildStorehouseAction : public BuildingAction {
  public:
    BuildStorehouseAction() : BuildingAction(ActionId::BuildStorehouse) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
