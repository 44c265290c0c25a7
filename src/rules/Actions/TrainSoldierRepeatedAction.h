// The player action TrainSoldierRepeated (602): a soldier ordered again at the end of every turn while there
// is room.
#pragma once

#include "rules/Actions/RepeatedOrderAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class TrainSoldierRepeatedAction : public RepeatedOrderAction {
  public:
    TrainSoldierRepeatedAction()
        : RepeatedOrderAction(ActionId::TrainSoldierRepeated, TileOrders::Soldier, &CanTrain) {}

    // Whether the tile's land units, of any type, leave room below its capacity; true for no tile.
    static bool CanTrain(const TileInfo* tile);
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
