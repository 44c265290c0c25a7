// The base of the planners that build with one fixed action on a tile of their choosing.
#pragma once

#include "ai/Planner.h"
#include "core/ids/ActionId.h"

namespace Tremvoll::Kestrune::Logic::Ai {

class BuildPlanner : public Planner {
  public:
    using Planner::Planner;

    std::unique_ptr<Plan> MakePlan(const Player& player, PlannerStats& stats,
                                   const LockedResources& locked) override;
    std::optional<PlannedAction> ExecutePlan(const Plan& plan) override;
    LockedResources LockResources(const Plan& plan) override;

    virtual Actions::ActionId BuildActionId() const = 0;
    // None when nothing is to be built.
    virtual TileInfo* GetTarget(const Player& player, PlannerStats& stats) = 0;
};

}  // namespace Tremvoll::Kestrune::Logic::Ai
