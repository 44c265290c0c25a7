// The player action StopTrainingGeneral (606).
#pragma once

#include "rules/Actions/StopOrderAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

// Ties the withdrawal to the promotion order, so a pending promotion is refunded at the cost of
// TrainGeneral.
class StopTrainingGeneralAction : public StopOrderAction {
  public:
    StopTrainingGeneralAction() : StopOrderAction(ActionId::StopTrainingGeneral, TileOrders::General) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
