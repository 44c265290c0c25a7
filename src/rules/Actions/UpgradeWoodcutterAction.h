// The player action UpgradeLumberjack (225).
#pragma once

#include "rules/Actions/BuildingAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

// Runs under the id UpgradeLumberjack, not a woodcutter id; the upgrade itself is left to
// BuildingAction.
class UpgradeWoodcutterAction : public BuildingAction {
  public:
    UpgradeWoodcutterAction() : BuildingAction(ActionId::UpgradeLumberjack) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
