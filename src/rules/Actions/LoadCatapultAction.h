// The player action LoadCatapult (608).
#pragma once

#include "rules/Actions/StartOrderAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

// Passes the order Catapult to StartOrderAction; LoadCatapultRepeatedAction uses the same order
// for its repeated form.
class LoadCatapultAction : public StartOrderAction {
  public:
    LoadCatapultAction() : StartOrderAction(ActionId::LoadCatapult, TileOrders::Catapult) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
