// The player action UpgradeBarracks (205).
#pragma once

#include "rules/Actions/BuildingAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

// Supplies the id UpgradeBarracks and leaves the whole course of the upgrade to BuildingAction.
class UpgradeBarracksAction : public BuildingAction {
  public:
    UpgradeBarracksAction() : BuildingAction(ActionId::UpgradeBarracks) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
