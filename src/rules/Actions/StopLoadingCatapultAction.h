// The player action StopLoadingCatapult (609).
#pragma once

#include "rules/Actions/StopOrderAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

// Ties the withdrawal to the catapult order, so a load still pending is refunded at the cost of
// LoadCatapult.
class StopLoadingCatapultAction : public StopOrderAction {
  public:
    StopLoadingCatapultAction() : StopOrderAction(ActionId::StopLoadingCatapult, TileOrders::Catapult) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
