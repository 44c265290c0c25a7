/*
 * Picks the next food building for a computer player and measures its food supply in points rather
 * than buildings. GetTarget tries the kinds of building in an order set by biome, research and the
 * balance of fishers to farms, and returns the first with a usable tile. MakePlan stores that
 * action in the plan, and ExecutePlan and LockResources read it back from there.
 */
#include "ai/FoodProductionPlanner.h"

#include <algorithm>

#include "ai/PlannerStats.h"
#include "board/Player.h"
#include "board/TileInfo.h"

namespace Tremvoll::Kestrune::Logic::Ai {

using Actions::ActionId;
using Research::TechnologyId;
using Tiles::TileTypeId;

// The target comes before the cost here, because the cost depends on which building was chosen. A
// random draw is therefore made even if the building turns out to be unaffordable.
std::unique_ptr<Plan> FoodProductionPlanner::MakePlan(const Player& player, PlannerStats& stats,
                                                      const LockedResources& locked) {
    auto plan = std::make_unique<FoodProductionPlan>();
    const auto target = GetTarget(player, stats);
    if (!target) return plan;
    const std::int32_t rounds = RoundsTillCanAfford(CostOf(target->first), player, locked);
    if (rounds == Plan::Never) return plan;
    plan->InRounds = rounds;
    plan->BuildActionId = target->first;
    plan->Target = target->second;
    plan->Planner = this;
    return plan;
}

std::optional<PlannedAction> FoodProductionPlanner::ExecutePlan(const Plan& plan) {
    const auto* food = dynamic_cast<const FoodProductionPlan*>(&plan);
    if (food == nullptr) return std::nullopt;
    PlannedAction action{food->BuildActionId, {}};
    action.Info.Tile = plan.Target;
    return action;
}

// The cost follows the action stored in the plan; a plan of another kind locks nothing.
LockedResources FoodProductionPlanner::LockResources(const Plan& plan) {
    const auto* food = dynamic_cast<const FoodProductionPlan*>(&plan);
    if (food == nullptr) return {};
    return {CostOf(food->BuildActionId), {}};
}

// Buildings under construction give full points. Research revalues what already stands, so the
// count can jump without building: a hunter, a fisherman, a farm and a headquarters give 3 + 3 + 5
// + 2 = 13, and with Nets and Irrigation 3 + 5 + 8 + 2 = 18.
std::int32_t FoodProductionPlanner::GetCurrentCount(const Player& player, PlannerStats& stats) {
    const bool irrigation = player.HasResearched(TechnologyId::Irrigation);
    return stats.CountOf({TileTypeId::Hunter, TileTypeId::HunterConstructing}) * 3 +
           stats.CountOf({TileTypeId::FishTrap, TileTypeId::FishTrapConstructing}) * 3 +
           stats.CountOf({TileTypeId::Fisherman, TileTypeId::FishermanConstructing}) *
               (player.HasResearched(TechnologyId::Nets) ? 5 : 3) +
           stats.CountOf({TileTypeId::Farm, TileTypeId::FarmConstructing}) * (irrigation ? 8 : 5) +
           stats.CountOf({TileTypeId::Grainfield, TileTypeId::GrainfieldConstructing}) *
               (irrigation ? 5 : 3) +
           stats.CountOf({TileTypeId::Headquarters}) * 2;
}

std::optional<std::pair<ActionId, TileInfo*>> FoodProductionPlanner::GetTarget(const Player& player,
                                                                               PlannerStats& stats) {
    using Target = std::pair<ActionId, TileInfo*>;
    // Traps need the research and a tile from the fisherman neighbors; if either is lacking, a
    // fisherman on the coast is tried instead.
    const auto fish = [&]() -> std::optional<Target> {
        if (player.HasResearched(TechnologyId::FishTraps))
            if (TileInfo* tile = PickRandom(stats.FishermanNeighbors()))
                return Target{ActionId::BuildFishTrap, tile};
        if (TileInfo* tile = PickRandom(stats.CoastGrasslands()))
            return Target{ActionId::BuildFisherman, tile};
        return std::nullopt;
    };

    const std::int32_t fishers = stats.CountOf({TileTypeId::Fisherman, TileTypeId::FishermanConstructing});
    const std::int32_t farms = stats.CountOf({TileTypeId::Farm, TileTypeId::FarmConstructing});
    // Integer division keeps fish first while fishers stay below 3 * (farms + 3): up to 8 with no
    // farm, up to 14 with two. The added 3 also rules out a division by zero. Fish traps are not
    // counted as fishers.
    const bool fishFirst = fishers / (farms + 3) <= 2 && Biome != Logic::Biome::Volcanic;
    if (fishFirst)
        if (auto target = fish()) return target;
    // On ice neither grainfields nor farms are considered, whatever has been researched.
    if (Biome != Logic::Biome::Ice) {
        const bool agriculture = player.HasResearched(TechnologyId::Agriculture);
        // Without a farm to stand next to, a grainfield gives way to a farm.
        if (agriculture && player.HasResearched(TechnologyId::CropRotation))
            if (TileInfo* tile = PickRandom(stats.FarmNeighbors()))
                return Target{ActionId::BuildGrainfield, tile};
        if (agriculture)
            if (TileInfo* tile = PickRandom(FindCandidatesByPersona(stats.Grasslands(), player, FarmScore)))
                return Target{ActionId::BuildFarm, tile};
    }
    // Fish is tried here only if it was passed over above, so each order asks for it once.
    if (!fishFirst)
        if (auto target = fish()) return target;
    // Hunters need no research and are the last resort; without a forest tile there is no target
    // and the plan stays empty.
    if (TileInfo* tile = PickRandom(stats.Forests())) return Target{ActionId::BuildHunter, tile};
    return std::nullopt;
}

// Favors tiles surrounded by grassland of the same owner, at 2 points each, and far from the
// enemy, up to 10. With 4 such neighbors, enemy distance 12 and water beside it, the score is 10 -
// 3 + 8 = 15.
std::int32_t FoodProductionPlanner::FarmScore(const Persona& /*persona*/, const TileInfo& tile) {
    std::int32_t grass = 0;
    // A neighbor may have no tile type, so that is tested before its id is read.
    for (const TileInfo* neighbor : tile.Neighbors())
        if (neighbor->TileType() != nullptr && neighbor->TileType()->Id == TileTypeId::Grassland &&
            neighbor->Owner() == tile.Owner())
            ++grass;
    std::int32_t score = std::min(tile.Distances().EnemyDist, 10);
    if (PlannerStats::HasWaterNeighbor(tile)) score -= 3;
    return score + 2 * grass;
}

}  // namespace Tremvoll::Kestrune::Logic::Ai
