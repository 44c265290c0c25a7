/*
 * Charges the preparation and starts a construction of type PortExpeditionPreparing;
 * ContinueExpeditionAction takes the same steps toward another type.
 */
#include "rules/Actions/PrepareExpeditionAction.h"

#include "rules/ActionHelper.h"
#include "rules/ActionInfo.h"

namespace Tremvoll::Kestrune::Logic::Actions {

void PrepareExpeditionAction::Execute(ActionInfo& info) const {
    TileInfo& tile = ActionHelper::RequireTile(info);
    ActionHelper::Pay(*this, info);
    ActionHelper::Construct(tile, Tiles::TileTypeId::PortExpeditionPreparing, *this);
}

}  // namespace Tremvoll::Kestrune::Logic::Actions
