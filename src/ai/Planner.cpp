/*
 * Holds what the planners share: how long a cost takes to save up, the running goals, the scored
 * choice among tiles and the draw among equals. A plan points back to its planner, and executing
 * it hands the plan to that planner to become an action. Goals build on one another, so they have
 * to be added in round order.
 */
#include "ai/Planner.h"

#include <algorithm>

#include "ai/Persona.h"
#include "ai/PlannerStats.h"
#include "board/GameState.h"
#include "board/Player.h"
#include "rules/ActionProvider.h"

namespace Tremvoll::Kestrune::Logic::Ai {

std::optional<PlannedAction> Plan::Execute() {
    if (Planner == nullptr) return std::nullopt;
    return Planner->ExecutePlan(*this);
}

std::int32_t Planner::RoundsTillCanAfford(const ResourcesAmount& cost, const Player& player,
                                          const LockedResources& locked) {
    // What is set aside for others is not available, so the free amount can fall below zero and
    // lengthen the wait.
    const ResourcesAmount free = player.ResourcesAmount() - locked.Amount;
    const ResourcesAmount& gain = player.ResourcesGain();
    const std::int32_t costOf[] = {cost.Food, cost.Wood, cost.Stone, cost.Gold};
    const std::int32_t freeOf[] = {free.Food, free.Wood, free.Stone, free.Gold};
    const std::int32_t gainOf[] = {gain.Food, gain.Wood, gain.Stone, gain.Gold};
    std::int32_t result = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const std::int32_t needed = costOf[i];
        // A resource the cost does not ask for is skipped even when it is in debt.
        if (needed <= 0 || freeOf[i] >= needed) continue;
        // In 64 bits: a shortfall against a deep debt leaves the 32-bit range.
        const std::int64_t shortfall = std::int64_t{needed} - freeOf[i];
        std::int32_t rounds = Plan::Never;
        // Rounds up: a shortfall of 7 with a gain of 3 takes (7 + 2) / 3 = 3 rounds. A gain of
        // zero or less leaves Never standing.
        if (gainOf[i] > 0)
            rounds = static_cast<std::int32_t>(
                std::min<std::int64_t>((shortfall + gainOf[i] - 1) / gainOf[i], Plan::Never));
        // Resources grow side by side, so the slowest one decides, and a single Never makes the
        // whole cost unaffordable.
        result = std::max(result, rounds);
    }
    return result;
}

std::int32_t Planner::DivCeil(std::int32_t value, std::int32_t div) {
    return value / div + (value % div != 0 ? 1 : 0);
}

std::int32_t Planner::GetTileTypeSum(const TileTypeLists<TileInfo>& stats,
                                     std::initializer_list<Tiles::TileTypeId> types) {
    std::int32_t sum = 0;
    for (const Tiles::TileTypeId type : types)
        if (const auto* tiles = PlannerStats::ListOf(stats, type))
            sum += static_cast<std::int32_t>(tiles->size());
    return sum;
}

void Planner::AddAddition(std::int32_t round, std::int32_t count) {
    if (count == 0) return;
    // Additions of 2 and then 3 are stored as totals 2 and 5.
    if (!Goals.empty()) count += Goals.back().Count;
    Goals.push_back({round, count});
}

std::int32_t Planner::GetRoundsSinceFirstMissing(std::int32_t round, std::int32_t current) const {
    for (const Goal& goal : Goals) {
        // Goals are in round order, so the first one still ahead ends the search. With goals of 2
        // at round 5 and 5 at round 10, a count of 3 at round 12 gives 2, and a count of 1 gives
        // 7.
        if (goal.Round > round) return -1;
        if (current >= goal.Count) continue;
        return round - goal.Round;
    }
    return -1;
}

std::vector<TileInfo*> Planner::FindCandidatesByPersona(const std::vector<TileInfo*>& tiles,
                                                        const Player& /*player*/, const Score& score) const {
    const Persona& persona = Persona::Get(AiPersona);
    std::int32_t best = Excluded;
    std::vector<TileInfo*> result;
    for (TileInfo* tile : tiles) {
        const std::int32_t s = score(persona, *tile);
        if (s == Excluded) continue;
        if (s > best) {
            result.assign(1, tile);
            best = s;
        } else if (s == best) {
            result.push_back(tile);
        }
    }
    return result;
}

std::int32_t Planner::ClampScore(std::int64_t score) {
    // The lower bound stays one above Excluded, so a very poor score never drops a tile from the
    // choice.
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(score, std::int64_t{Excluded} + 1, Plan::Never));
}

TileInfo* Planner::PickRandom(const std::vector<TileInfo*>& tiles) {
    // Returning before the draw avoids a modulo by zero and leaves the generator's sequence
    // untouched.
    if (tiles.empty()) return nullptr;
    const std::int32_t draw = Game::Random().Next();
    return tiles[static_cast<std::size_t>(draw) % tiles.size()];
}

ResourcesAmount Planner::CostOf(Actions::ActionId action) {
    return Actions::ActionProvider::Get(action).GetCost(nullptr);
}

}  // namespace Tremvoll::Kestrune::Logic::Ai
