/*
 * Claims the active tile for seat 1, the second player, through the first claim action's static
 * method.
 */
#include "rules/Actions/DeveloperClaimTilePlayerTwoAction.h"

#include "rules/Actions/DeveloperClaimTilePlayerOneAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

void DeveloperClaimTilePlayerTwoAction::Execute(ActionInfo& /*info*/) const {
    DeveloperClaimTilePlayerOneAction::ClaimActiveTile(1);
}

}  // namespace Tremvoll::Kestrune::Logic::Actions
