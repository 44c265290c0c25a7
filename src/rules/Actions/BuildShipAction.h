// The player action BuildShip (530).
#pragma once

#include "rules/Actions/StartOrderAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

// Pairs its id with TileOrders::Ship; LoadCatapultAction shares the base and differs only in these
// two values.
class BuildShipAction : public StartOrderAction {
  public:
    BuildShipAction() : StartOrderAction(ActionId::BuildShip, TileOrders::Ship) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
