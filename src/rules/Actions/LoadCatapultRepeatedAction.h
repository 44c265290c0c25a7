// The player action LoadCatapultRepeated (611): the catapult loaded again at the end of every turn once it
// has fired.
#pragma once

#include "rules/Actions/RepeatedOrderAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class LoadCatapultRepeatedAction : public RepeatedOrderAction {
  public:
    LoadCatapultRepeatedAction()
        : RepeatedOrderAction(ActionId::LoadCatapultRepeated, TileOrders::Catapult, &CanLoad) {}

    // Whether the catapult is empty; true for no tile.
    static bool CanLoad(const TileInfo* tile);
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
