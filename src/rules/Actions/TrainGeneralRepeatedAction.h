// The player action TrainGeneralRepeated (607): a soldier promoted again at the end of every turn while one
// is there.
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class TrainGeneralRepeatedAction : public TableAction {
  public:
    TrainGeneralRepeatedAction() : TableAction(ActionId::TrainGeneralRepeated) {}

    // Whether the tile holds a soldier to promote; true for no tile.
    static bool CanPromote(const TileInfo* tile);
    // The full cost when there is room for the order, else nothing: a repeated order waits unpaid.
    ResourcesAmount GetCost(const TileInfo* tile) const override;
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
