// The player action TrainGeneralRepeated (607): a soldier promoted again at the end of every turn while one
// is there.
#pragma once

#include "rules/Actions/RepeatedOrderAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class TrainGeneralRepeatedAction : public RepeatedOrderAction {
  public:
    TrainGeneralRepeatedAction()
        : RepeatedOrderAction(ActionId::TrainGeneralRepeated, TileOrders::General, &CanPromote) {}

    // Whether the tile holds a soldier to promote; true for no tile.
    static bool CanPromote(const TileInfo* tile);
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
