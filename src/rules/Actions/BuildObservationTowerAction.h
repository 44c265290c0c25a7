// The player action BuildObservationTower (150).
#pragma once

#include "rules/Actions/BuildingAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

// Hands its id to BuildingAction, whose Execute charges the cost first and then starts
// construction on the tile.
class BuildObservationTowerAction : public BuildingAction {
  public:
    BuildObservationTowerAction() : BuildingAction(ActionId::BuildObservationTower) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
