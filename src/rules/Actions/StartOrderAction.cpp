/*
 * Pays for an order and sets its pending flag through the member pointer in order_, leaving the
 * repeat flag alone.
 */
#include "rules/Actions/StartOrderAction.h"

#include "rules/ActionHelper.h"

namespace Tremvoll::Kestrune::Logic::Actions {

void StartOrderAction::Execute(ActionInfo& info) const {
    TileInfo& tile = ActionHelper::RequireTile(info);
    ActionHelper::Pay(*this, info);
    (tile.*order_.SetOrdered)(true);
}

}  // namespace Tremvoll::Kestrune::Logic::Actions
