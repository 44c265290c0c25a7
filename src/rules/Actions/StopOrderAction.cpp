#include "rules/Actions/StopOrderAction.h"

#include "rules/ActionHelper.h"
#include "rules/ActionProvider.h"

namespace Tremvoll::Kestrune::Logic::Actions {

void StopOrderAction::Execute(ActionInfo& info) const {
    TileInfo& tile = ActionHelper::RequireTile(info);
    // The refund goes to the current player, who owns the tile whenever the order is offered.
    if ((tile.*order_.IsOrdered)()) ActionHelper::Refund(ActionProvider::Get(order_.StartingAction));
    (tile.*order_.SetOrdered)(false);
    (tile.*order_.SetRepeated)(false);
}

}  // namespace Tremvoll::Kestrune::Logic::Actions
