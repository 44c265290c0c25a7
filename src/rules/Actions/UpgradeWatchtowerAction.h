// The player action UpgradeGuardtower (220).
#pragma once

#include "rules/Actions/BuildingAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

// Runs under the id UpgradeGuardtower, not a watchtower id; the upgrade itself is left to
// BuildingAction.
class UpgradeWatchtowerAction : public BuildingAction {
  public:
    UpgradeWatchtowerAction() : BuildingAction(ActionId::UpgradeGuardtower) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
