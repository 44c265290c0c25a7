#include "rules/Actions/StartExpeditionDirectAction.h"

#include "board/GridController.h"
#include "rules/ActionHelper.h"
#include "rules/ActionInfo.h"

namespace Tremvoll::Kestrune::Logic::Actions {

void StartExpeditionDirectAction::Execute(ActionInfo& info) const {
    TileInfo& landing = ActionHelper::RequireTile(info);
    info.ExpeditionTarget = &landing;
    const std::vector<TileInfo*> inReach =
        ActionHelper::Board().GetExpeditionsInReach(landing, &ActionHelper::CurrentPlayer());
    if (inReach.empty()) return;
    info.Tile = inReach.front();
    // Started as this action, so the landing remembers the direct start.
    StartExpeditionAction::Execute(info);
}

}  // namespace Tremvoll::Kestrune::Logic::Actions
