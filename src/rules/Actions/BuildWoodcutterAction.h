// The player action BuildLumberjack (100).
#pragma once

#include "rules/Actions/BuildingAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

// Its row goes by the id BuildLumberjack, not by the woodcutter of the class name.
class BuildWoodcutterAction : public BuildingAction {
  public:
    BuildWoodcutterAction() : BuildingAction(ActionId::BuildLumberjack) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
