// The player action BuildStoneMine (135).
#pragma once

#include "rules/Actions/BuildingAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

// Look for its row under BuildStoneMine: the class says granite, the id says stone.
class BuildGraniteMineAction : public BuildingAction {
  public:
    BuildGraniteMineAction() : BuildingAction(ActionId::BuildStoneMine) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
