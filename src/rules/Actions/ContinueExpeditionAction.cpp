/*
 * Pays for continuing an expedition, then starts a construction of type ExpeditionPreparing on the
 * tile.
 */
#include "rules/Actions/ContinueExpeditionAction.h"

#include "rules/ActionHelper.h"
#include "rules/ActionInfo.h"

namespace Tremvoll::Kestrune::Logic::Actions {

void ContinueExpeditionAction::Execute(ActionInfo& info) const {
    TileInfo& tile = ActionHelper::RequireTile(info);
    // If paying throws, the construction is never started.
    ActionHelper::Pay(*this, info);
    ActionHelper::Construct(tile, Tiles::TileTypeId::ExpeditionPreparing, *this);
}

}  // namespace Tremvoll::Kestrune::Logic::Actions
