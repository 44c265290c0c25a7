/*
 * Prices and starts a repeated order by one test of room. With room the order is paid for and
 * pending at once; without it only the repeat flag ends up set.
 */
#include "rules/Actions/RepeatedOrderAction.h"

#include "rules/ActionHelper.h"

namespace Tremvoll::Kestrune::Logic::Actions {

ResourcesAmount RepeatedOrderAction::GetCost(const TileInfo* tile) const {
    return canOrder_(tile) ? TableAction::GetCost(nullptr) : ResourcesAmount::Zero;
}

void RepeatedOrderAction::Execute(ActionInfo& info) const {
    TileInfo& tile = ActionHelper::RequireTile(info);
    // Read before the payment, so the pending flag set below rests on the tile as the order found
    // it.
    const bool canOrder = canOrder_(&tile);
    ActionHelper::Pay(*this, info);
    (tile.*order_.SetOrdered)(canOrder);
    (tile.*order_.SetRepeated)(true);
}

}  // namespace Tremvoll::Kestrune::Logic::Actions
