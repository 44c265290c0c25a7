#include "ai/BuildPlanner.h"

namespace Tremvoll::Kestrune::Logic::Ai {

std::unique_ptr<Plan> BuildPlanner::MakePlan(const Player& player, PlannerStats& stats,
                                             const LockedResources& locked) {
    auto plan = std::make_unique<Plan>();
    const std::int32_t rounds = RoundsTillCanAfford(CostOf(BuildActionId()), player, locked);
    // The target is not looked for when the action can never be paid, so no draw is made.
    if (rounds == Plan::Never) return plan;
    TileInfo* target = GetTarget(player, stats);
    if (target == nullptr) return plan;
    plan->Planner = this;
    plan->Target = target;
    plan->InRounds = rounds;
    return plan;
}

std::optional<PlannedAction> BuildPlanner::ExecutePlan(const Plan& plan) {
    PlannedAction action{BuildActionId(), {}};
    action.Info.Tile = plan.Target;
    return action;
}

LockedResources BuildPlanner::LockResources(const Plan& /*plan*/) {
    return {CostOf(BuildActionId()), {}};
}

}  // namespace Tremvoll::Kestrune::Logic::Ai
