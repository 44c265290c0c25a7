// The player action TrainSoldierRepeated (602): a soldier ordered again at the end of every turn while there
// is room.
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class TrainSoldierRepeatedAction : public TableAction {
  public:
    TrainSoldierRepeatedAction() : TableAction(ActionId::TrainSoldierRepeated) {}

    // Whether the tile's land units, of any type, leave room below its capacity; true for no tile.
    static bool CanTrain(const TileInfo* tile);
    // The full cost when there is room for the order, else nothing: a repeated order waits unpaid.
    ResourcesAmount GetCost(const TileInfo* tile) const override;
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
