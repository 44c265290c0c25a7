/*
 * Works out the next step of a sea expedition from the tiles the player owns and turns it into a
 * plan and then an action. No progress is stored between turns: GetTarget reads the stage anew
 * from the tile types. MakePlan copies the step into an ExpeditionPlan, from which LockResources
 * and ExecutePlan later take the action and its cost.
 */
#include "ai/ExpeditionPlanner.h"

#include "ai/PlannerStats.h"
#include "board/GameState.h"
#include "board/GridController.h"

namespace Tremvoll::Kestrune::Logic::Ai {

using Actions::ActionId;
using Tiles::TileTypeId;

// The planner is set last, once a step is found and can be paid; the early returns give back a
// plan without one.
std::unique_ptr<Plan> ExpeditionPlanner::MakePlan(const Player& player, PlannerStats& stats,
                                                  const LockedResources& locked) {
    auto plan = std::make_unique<ExpeditionPlan>();
    const auto step = GetTarget(player, stats);
    if (!step) return plan;
    const ResourcesAmount cost = CostOf(step->Action);
    // A step that costs nothing is due now, whatever the player holds or has locked.
    const std::int32_t rounds = cost == ResourcesAmount::Zero ? 0 : RoundsTillCanAfford(cost, player, locked);
    if (rounds == Plan::Never) return plan;
    plan->InRounds = rounds;
    plan->BuildActionId = step->Action;
    plan->Target = step->Tile;
    plan->ExpeditionTarget = step->Landing;
    plan->Planner = this;
    return plan;
}

// The action and the landing tile exist only in ExpeditionPlan, so a plan of another kind yields
// no action.
std::optional<PlannedAction> ExpeditionPlanner::ExecutePlan(const Plan& plan) {
    const auto* expedition = dynamic_cast<const ExpeditionPlan*>(&plan);
    if (expedition == nullptr) return std::nullopt;
    PlannedAction action{expedition->BuildActionId, {}};
    action.Info.Tile = plan.Target;
    action.Info.ExpeditionTarget = expedition->ExpeditionTarget;
    return action;
}

// Ports count at each stage, so preparing one does not change the total; 2 plain ports and 1
// landed expedition make 3.
std::int32_t ExpeditionPlanner::GetCurrentCount(const Player& /*player*/, PlannerStats& stats) {
    return stats.CountOf({TileTypeId::PortConstructing, TileTypeId::Port, TileTypeId::PortExpeditionPreparing,
                          TileTypeId::PortExpeditionReady, TileTypeId::ExpeditionConstructing,
                          TileTypeId::Expedition});
}

LockedResources ExpeditionPlanner::LockResources(const Plan& plan) {
    const auto* expedition = dynamic_cast<const ExpeditionPlan*>(&plan);
    if (expedition == nullptr) return {};
    return {CostOf(expedition->BuildActionId), {}};
}

// Covers the stages whose next step is to settle, to set off or to cancel; preparing a port is not
// among them.
bool ExpeditionPlanner::IsFree(const Player& /*player*/, PlannerStats& stats) {
    return stats.CountOf({TileTypeId::Expedition, TileTypeId::PortExpeditionReady}) > 0;
}

// Checks the stages from the last to the first, so a running expedition is finished before another
// port is prepared. The two stages in progress return no step, which makes the player wait.
std::optional<ExpeditionPlanner::Step> ExpeditionPlanner::GetTarget(const Player& /*player*/,
                                                                    PlannerStats& stats) {
    if (const auto& landed = stats.TilesOfType(TileTypeId::Expedition); !landed.empty())
        return Step{ActionId::Settle, landed.front(), nullptr};
    if (!stats.TilesOfType(TileTypeId::ExpeditionConstructing).empty()) return std::nullopt;
    if (const auto& ready = stats.TilesOfType(TileTypeId::PortExpeditionReady); !ready.empty()) {
        TileInfo* port = ready.front();
        std::vector<TileInfo*> landings;
        // Without a grid controller the list stays empty, which ends in the cancel step below.
        if (const GridController* controller = Game::GridController())
            for (const auto& [direction, tile] : controller->GetExpeditionDirections(port))
                if (tile != nullptr) landings.push_back(tile);
        // A ready port with nowhere to land is cancelled, as it would otherwise block later
        // expeditions.
        if (TileInfo* landing = PickRandom(landings)) return Step{ActionId::StartExpedition, port, landing};
        return Step{ActionId::CancelExpedition, port, nullptr};
    }
    if (!stats.TilesOfType(TileTypeId::PortExpeditionPreparing).empty()) return std::nullopt;
    if (TileInfo* port = PickRandom(stats.TilesOfType(TileTypeId::Port)))
        return Step{ActionId::PrepareExpedition, port, nullptr};
    return std::nullopt;
}

}  // namespace Tremvoll::Kestrune::Logic::Ai
