// The player action StopBuildingShip (535).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class StopBuildingShipAction : public TableAction {
  public:
    StopBuildingShipAction() : TableAction(ActionId::StopBuildingShip) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
