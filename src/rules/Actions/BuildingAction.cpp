/*
 * Starts construction on a tile once the action's cost is paid, with the target type taken from
 * ConstructingTileType().
 */
#include "rules/Actions/BuildingAction.h"

#include "rules/ActionHelper.h"

namespace Tremvoll::Kestrune::Logic::Actions {

void BuildingAction::Execute(ActionInfo& info) const {
    TileInfo& tile = ActionHelper::RequireTile(info);
    // Paid before construction starts: if this throws, no site is begun.
    ActionHelper::Pay(*this, info);
    ActionHelper::Construct(tile, ConstructingTileType(), *this);
}

}  // namespace Tremvoll::Kestrune::Logic::Actions
