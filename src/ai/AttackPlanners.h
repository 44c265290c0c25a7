// The two attack planners: troops (soldiers and generals, a share of what the persona is willing to send) and
// catapults (every usable catapult).
#pragma once

#include "ai/AttackPlanner.h"

namespace Tremvoll::Kestrune::Logic::Ai {

class AttackWithTroopsPlanner : public AttackPlanner {
  public:
    using AttackPlanner::AttackPlanner;

    std::optional<AttackPlan> MakePlan(Player& player, const AllPlayerStats& stats) override;
    std::optional<PlannedAction> ExecutePlan(const AttackPlan& plan) override;

    float GetAttackPercentage() const;
    std::int32_t GetMinScore(const TileInfo& target) const;
    bool GetSaturated(const MilitaryInfo& available) const;
};

class AttackWithCatapultsPlanner : public AttackPlanner {
  public:
    using AttackPlanner::AttackPlanner;

    std::optional<AttackPlan> MakePlan(Player& player, const AllPlayerStats& stats) override;
    std::optional<PlannedAction> ExecutePlan(const AttackPlan& plan) override;
};

}  // namespace Tremvoll::Kestrune::Logic::Ai
