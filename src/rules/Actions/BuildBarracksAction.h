// The player action BuildBarracks (140).
#pragma once

#include "rules/Actions/BuildingAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class BuildBarracksAction : public BuildingAction {
  public:
    BuildBarracksAction() : BuildingAction(ActionId::BuildBarracks) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
