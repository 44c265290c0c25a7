// The player action StopTrainingSoldier (601).
#pragma once

#include "rules/Actions/StopOrderAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

// Ties the withdrawal to the recruiting order, so a recruit still pending is refunded at the cost
// of TrainSoldier.
class StopTrainingSoldierAction : public StopOrderAction {
  public:
    StopTrainingSoldierAction() : StopOrderAction(ActionId::StopTrainingSoldier, TileOrders::Soldier) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
