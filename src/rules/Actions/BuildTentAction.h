// The player action BuildTent (165).
#pragma once

#include "rules/Actions/BuildingAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class BuildTentAction : public BuildingAction {
  public:
    BuildTentAction() : BuildingAction(ActionId::BuildTent) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
