/*
 * Proposes one fixed technology, without a target tile, and turns the plan into a research action.
 * Planning checks the catalogue, the cost and the prerequisites in turn and returns the untouched
 * plan at the first that fails.
 */
#include "ai/ResearchPlanner.h"

#include "board/Player.h"
#include "board/ResearchProvider.h"

namespace Tremvoll::Kestrune::Logic::Ai {

ResourcesAmount ResearchPlanner::Cost() const {
    const Research::Technology* technology = Research::ResearchProvider::Get(TechnologyId);
    // An unknown technology costs nothing, so nothing is set aside for it.
    return technology != nullptr ? technology->Cost : ResourcesAmount::Zero;
}

std::unique_ptr<Plan> ResearchPlanner::MakePlan(const Player& player, PlannerStats& /*stats*/,
                                                const LockedResources& locked) {
    auto plan = std::make_unique<Plan>();
    // A technology the catalogue lacks can never be researched.
    const Research::Technology* technology = Research::ResearchProvider::Get(TechnologyId);
    if (technology == nullptr) return plan;
    const std::int32_t rounds = RoundsTillCanAfford(technology->Cost, player, locked);
    // Only a cost that can never be met stops here; a wait of some rounds still makes a plan.
    if (rounds == Plan::Never) return plan;
    for (const Research::Technology* prerequisite : technology->DependendOn)
        if (!player.HasResearched(prerequisite->Id)) return plan;
    plan->InRounds = rounds;
    plan->Planner = this;
    return plan;
}

std::optional<PlannedAction> ResearchPlanner::ExecutePlan(const Plan& /*plan*/) {
    PlannedAction action{Actions::ActionId::Research, {}};
    action.Info.Technology = TechnologyId;
    return action;
}

std::int32_t ResearchPlanner::GetCurrentCount(const Player& player, PlannerStats& /*stats*/) {
    // The count never exceeds 1, so a goal total above 1 would stay unmet.
    return player.HasResearched(TechnologyId) ? 1 : 0;
}

LockedResources ResearchPlanner::LockResources(const Plan& /*plan*/) {
    return {Cost(), {}};
}

}  // namespace Tremvoll::Kestrune::Logic::Ai
