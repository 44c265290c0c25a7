// Takes a computer player across the sea: prepares a port, starts the ready expedition towards a landing tile
// and settles the landed one, one step per plan. While a step can be taken at once it is served first.
#pragma once

#include <tuple>

#include "ai/Planner.h"

namespace Tremvoll::Kestrune::Logic::Ai {

class ExpeditionPlan : public Plan {
  public:
    Actions::ActionId BuildActionId = Actions::ActionId::PrepareExpedition;
    TileInfo* ExpeditionTarget = nullptr;
};

class ExpeditionPlanner : public Planner {
  public:
    using Planner::Planner;

    struct Step {
        Actions::ActionId Action;
        TileInfo* Tile;
        TileInfo* Landing;
    };

    std::unique_ptr<Plan> MakePlan(const Player& player, PlannerStats& stats,
                                   const LockedResources& locked) override;
    std::optional<PlannedAction> ExecutePlan(const Plan& plan) override;
    std::int32_t GetCurrentCount(const Player& player, PlannerStats& stats) override;
    LockedResources LockResources(const Plan& plan) override;
    bool IsFree(const Player& player, PlannerStats& stats) override;

    std::optional<Step> GetTarget(const Player& player, PlannerStats& stats);
};

}  // namespace Tremvoll::Kestrune::Logic::Ai
