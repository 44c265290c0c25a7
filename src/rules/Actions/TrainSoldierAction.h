// The player action TrainSoldier (600).
#pragma once

#include "rules/Actions/StartOrderAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

// Gives the recruiting order once, through the flag named in TileOrders::Soldier; the inherited
// Execute pays and sets it.
class TrainSoldierAction : public StartOrderAction {
  public:
    TrainSoldierAction() : StartOrderAction(ActionId::TrainSoldier, TileOrders::Soldier) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
