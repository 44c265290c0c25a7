// The player action BuildGoldMine (130).
#pragma once

#include "rules/Actions/BuildingAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class BuildGoldMineAction : public BuildingAction {
  public:
    BuildGoldMineAction() : BuildingAction(ActionId::BuildGoldMine) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
