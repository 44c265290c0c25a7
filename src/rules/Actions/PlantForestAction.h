// The player action PlantForest (400).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class PlantForestAction : public TableAction {
  public:
    PlantForestAction() : TableAction(ActionId::PlantForest) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
