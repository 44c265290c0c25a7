// Keeps a computer player fed: its goals count food points, and each plan builds whichever food building fits
// the map best (fish traps and fishermen on coasts, grainfields and farms on grassland, hunters in forests).
#pragma once

#include <utility>

#include "ai/Planner.h"
#include "board/Biome.h"

namespace Tremvoll::Kestrune::Logic::Ai {

class FoodProductionPlan : public Plan {
  public:
    Actions::ActionId BuildActionId = Actions::ActionId::BuildHunter;
};

class FoodProductionPlanner : public Planner {
  public:
    FoodProductionPlanner(PersonaId aiPersona, GameMapType mapType, Logic::Biome biome, PlannerId id)
        : Planner(aiPersona, mapType, id), Biome(biome) {}

    Logic::Biome Biome;

    std::unique_ptr<Plan> MakePlan(const Player& player, PlannerStats& stats,
                                   const LockedResources& locked) override;
    std::optional<PlannedAction> ExecutePlan(const Plan& plan) override;
    // Food points.
    std::int32_t GetCurrentCount(const Player& player, PlannerStats& stats) override;
    LockedResources LockResources(const Plan& plan) override;

    std::optional<std::pair<Actions::ActionId, TileInfo*>> GetTarget(const Player& player,
                                                                     PlannerStats& stats);
    static std::int32_t FarmScore(const Persona& persona, const TileInfo& tile);
};

}  // namespace Tremvoll::Kestrune::Logic::Ai
