// The player action LoadCatapultRepeated (611): the catapult loaded again at the end of every turn once it
// has fired.
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class LoadCatapultRepeatedAction : public TableAction {
  public:
    LoadCatapultRepeatedAction() : TableAction(ActionId::LoadCatapultRepeated) {}

    // Whether the catapult is empty; true for no tile.
    static bool CanLoad(const TileInfo* tile);
    // The full cost when there is room for the order, else nothing: a repeated order waits unpaid.
    ResourcesAmount GetCost(const TileInfo* tile) const override;
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
