// The player action TrainGeneral (605).
#pragma once

#include "rules/Actions/StartOrderAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

// Gives the promotion order once, through the flag named in TileOrders::General; the inherited
// Execute pays and sets it.
class TrainGeneralAction : public StartOrderAction {
  public:
    TrainGeneralAction() : StartOrderAction(ActionId::TrainGeneral, TileOrders::General) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
