// The game instance's side of posted actions: carrying one out, and what a tile offers.
#include <exception>

#include "board/GridController.h"
#include "board/MainUI.h"
#include "board/TileContext.h"
#include "board/TileInfo.h"
#include "board/TileType.h"
#include "core/Log.h"
#include "core/services/ReleaseManager.h"
#include "rules/ActionInfo.h"
#include "rules/ActionProvider.h"
#include "rules/GameInstance.h"
#include "rules/GuideHooks.h"

namespace Tremvoll::Kestrune::Logic {

using Actions::ActionId;
using Research::TechnologyId;

// The guide is asked first and can refuse the action, in which case nothing runs. An exception
// skips the steps that follow it, but nothing here undoes what the action changed before it threw.
void GameInstance::ExecuteAction(ActionId action, Actions::ActionInfo* actionInfo) {
    try {
        Guide::GuideHooks& guide = Guide::GuideHooks::Instance();
        if (!guide.HandleActionExecuting(action, actionInfo)) return;
        Actions::ActionInfo none;
        // Execute takes a reference, so a null `actionInfo` is replaced by a default one here. The
        // guide still receives the original pointer, null included.
        Actions::ActionProvider::Get(action).Execute(actionInfo ? *actionInfo : none);
        if (UI::InGame::MainUI* screen = UI::InGame::MainUI::Current()) screen->UpdateUi();
        // The end test comes after the action has taken full effect; without a game type it is
        // skipped.
        if (GameType && GameType->OnActionExecuted()) EndGame();
        guide.HandleActionExecuted(action, actionInfo);
    } catch (const std::exception& error) {
        Log().error("Failed to execute action: {}", error.what());
    }
}

AvailableActionsList GameInstance::GetAvailableActions(TileInfo* tile) {
    AvailableActionsList actions;
    Player* player = CurrentPlayer;
    if (tile && player) {
        if (tile->IsVisibleTo(player)) {
            Tiles::TileContext context(*tile, player);
            const Tiles::TileType* type = tile->TileType();
            if (tile->Owner() == player) {
                if (type) type->GetActions(actions, context);
                // This sits inside the owner branch, so developer actions appear on the player's
                // own visible tiles only.
                if (ReleaseManager::EnableDeveloperActions())
                    for (ActionId id : {ActionId::DeveloperAddResources, ActionId::DeveloperResearchAll,
                                        ActionId::DeveloperUncoverMap, ActionId::DeveloperClaimTilePlayerOne,
                                        ActionId::DeveloperClaimTilePlayerTwo, ActionId::DeveloperAddTroops})
                        actions.Set(id);
            } else if (type && type->IsTerritorySource) {
                // An attack with troops needs no research; the other three are each added by their
                // own technology.
                actions.Set(ActionId::AttackWithTroops);
                if (player->HasResearched(TechnologyId::Navigation)) actions.Set(ActionId::AttackWithShips);
                if (player->HasResearched(TechnologyId::Ballistics))
                    actions.Set(ActionId::AttackWithCatapults);
                if (player->HasResearched(TechnologyId::Infiltration))
                    actions.Set(ActionId::Infiltrate, true, context.HasInfiltratableNeighbors());
            }
        } else if (player->HasResearched(TechnologyId::Scouting)) {
            // A tile with no distance entry for the player counts as out of reach. A distance of 3
            // passes this first test, 4 does not.
            const std::int32_t* distance = tile->Distances().DistanceToPlayer.Find(player);
            bool enabled = distance && *distance < 4;
            if (enabled) {
                enabled = false;
                // Being close is not enough: a tile within range 1 must also be visible to the
                // player. Without a grid the scout stays disabled.
                if (GridController && GridController->Grid())
                    for (const TileInfo* neighbor : GridController->Grid()->GetNeighbors(*tile, 1))
                        enabled = enabled || neighbor->IsVisibleTo(player);
            }
            actions.Set(ActionId::SendScout, true, enabled);
        }
    }
    // Outside the conditions, so it is offered even with no tile or no current player.
    actions.Set(ActionId::EndTurn);
    return actions;
}

}  // namespace Tremvoll::Kestrune::Logic
