// The base of every computer planner: its cumulative goals, the affordability rule and the persona-scored
// choice among tiles. Each planner answers what it would do now, how it is carried out, how many of its
// objects the player has, what to set aside while waiting, and whether it must be served first.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "ai/LockedResources.h"
#include "ai/Plan.h"
#include "ai/PlannerId.h"
#include "board/AreaManager.h"
#include "board/GameMapType.h"
#include "board/ResourcesAmount.h"
#include "board/TileTypeId.h"
#include "rules/PersonaId.h"

namespace Tremvoll::Kestrune::Logic {
class Player;
class TileInfo;
}  // namespace Tremvoll::Kestrune::Logic

namespace Tremvoll::Kestrune::Logic::Ai {

class Persona;
class PlannerStats;

class Planner {
  public:
    // The score that keeps a tile out of the choice.
    static constexpr std::int32_t Excluded = std::numeric_limits<std::int32_t>::min();
    using Score = std::function<std::int32_t(const Persona&, const TileInfo&)>;

    struct Goal {
        std::int32_t Round = 0;
        std::int32_t Count = 0;
    };

    Planner(PersonaId aiPersona, GameMapType mapType, PlannerId id)
        : AiPersona(aiPersona), MapType(mapType), Id(id) {}
    virtual ~Planner() = default;
    Planner(const Planner&) = delete;
    Planner& operator=(const Planner&) = delete;

    PersonaId AiPersona;
    GameMapType MapType;
    PlannerId Id;
    // Running totals in increasing round order.
    std::vector<Goal> Goals;

    // Never null; a plan that proposes nothing has no planner.
    virtual std::unique_ptr<Plan> MakePlan(const Player& player, PlannerStats& stats,
                                           const LockedResources& locked) = 0;
    virtual std::optional<PlannedAction> ExecutePlan(const Plan& plan) = 0;
    virtual std::int32_t GetCurrentCount(const Player& player, PlannerStats& stats) = 0;
    // Only the amount is meaningful.
    virtual LockedResources LockResources(const Plan& plan) = 0;
    virtual bool IsFree(const Player& /*player*/, PlannerStats& /*stats*/) { return false; }

    // 0 when affordable now, Plan::Never when a missing resource does not grow.
    static std::int32_t RoundsTillCanAfford(const ResourcesAmount& cost, const Player& player,
                                            const LockedResources& locked);
    static std::int32_t DivCeil(std::int32_t value, std::int32_t div);
    static std::int32_t GetTileTypeSum(const TileTypeLists<TileInfo>& stats,
                                       std::initializer_list<Tiles::TileTypeId> types);

    // A count of 0 adds nothing; otherwise the goal holds the previous total plus the count.
    void AddAddition(std::int32_t round, std::int32_t count);
    // Rounds since the round of the first due goal that `current` does not reach; -1 when none is due.
    std::int32_t GetRoundsSinceFirstMissing(std::int32_t round, std::int32_t current) const;
    // Every tile of the best score, in list order; empty when every tile is excluded.
    std::vector<TileInfo*> FindCandidatesByPersona(const std::vector<TileInfo*>& tiles, const Player& player,
                                                   const Score& score) const;

    // One draw from the game's generator; none for an empty list.
    static TileInfo* PickRandom(const std::vector<TileInfo*>& tiles);
    // Scores are summed in 64 bits, since an unreached distance is the largest 32-bit value; the sum is kept
    // inside the 32-bit range, above the excluding score.
    static std::int32_t ClampScore(std::int64_t score);
    // The registered action's cost with no tile.
    static ResourcesAmount CostOf(Actions::ActionId action);
};

}  // namespace Tremvoll::Kestrune::Logic::Ai
