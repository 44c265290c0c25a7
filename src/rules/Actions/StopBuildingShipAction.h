// The player action StopBuildingShip (535).
#pragma once

#include "rules/Actions/StopOrderAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

// Ties the withdrawal to the ship order, so a pending one is refunded at the cost of BuildShip.
class StopBuildingShipAction : public StopOrderAction {
  public:
    StopBuildingShipAction() : StopOrderAction(ActionId::StopBuildingShip, TileOrders::Ship) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
