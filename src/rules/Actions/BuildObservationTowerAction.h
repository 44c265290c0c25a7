// The player action BuildObservationTower (150).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class BuildObservationTowerAction : public TableAction {
  public:
    BuildObservationTowerAction() : TableAction(ActionId::BuildObservationTower) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
