// The player action UpgradeHouse (215).
#pragma once

#include "rules/Actions/BuildingAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class UpgradeHouseAction : public BuildingAction {
  public:
    UpgradeHouseAction() : BuildingAction(ActionId::UpgradeHouse) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
