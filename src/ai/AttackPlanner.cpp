/*
 * Chooses the target of a computer player's attack and turns the choice into an action. Both
 * planners collect the other players' attackable buildings, ask what can be sent against each,
 * score those that pass their conditions and draw among the equal best. The resulting plan points
 * back at its planner, so that Execute can hand it to the right ExecutePlan; the planner must
 * still exist by then. Scores may be negative, and dropping those is left to the caller.
 */
#include "ai/AttackPlanner.h"

#include <algorithm>
#include <limits>

#include "ai/AttackPlanners.h"
#include "ai/Persona.h"
#include "ai/PlannerStats.h"
#include "board/GameState.h"
#include "board/TileInfo.h"
#include "board/UnitTypeId.h"
#include "rules/AttackHelper.h"

namespace Tremvoll::Kestrune::Logic::Ai {

using Actions::ActionId;
using Tiles::TileTypeId;

namespace {

AttackPlanner::AvailableMilitaryLookup availableMilitary = nullptr;

// A value in 64 bits, kept inside the 32-bit range.
std::int32_t Clamp(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

std::optional<PlannedAction> AttackPlan::Execute() const {
    if (Planner == nullptr) return std::nullopt;
    return Planner->ExecutePlan(*this);
}

// The fixed order of types matters: it helps to decide the position of equally good targets in
// Kept, and so which of them a given random number picks.
std::vector<TileInfo*> AttackPlanner::GetAttackableTiles(const TileTypeLists<TileInfo>& stats) {
    std::vector<TileInfo*> tiles;
    for (const TileTypeId type :
         {TileTypeId::Barracks, TileTypeId::GuardtowerConstructing, TileTypeId::Guardtower,
          TileTypeId::FortressConstructing, TileTypeId::Fortress, TileTypeId::Headquarters,
          TileTypeId::PortConstructing, TileTypeId::Port, TileTypeId::PortExpeditionPreparing,
          TileTypeId::PortExpeditionReady})
        if (const auto* ofType = PlannerStats::ListOf(stats, type))
            tiles.insert(tiles.end(), ofType->begin(), ofType->end());
    return tiles;
}

std::vector<TileInfo*> AttackPlanner::Candidates(const Player& player, const AllPlayerStats& stats) {
    std::vector<TileInfo*> tiles;
    for (const auto& [owner, lists] : stats) {
        if (owner == &player) continue;
        const std::vector<TileInfo*> attackable = GetAttackableTiles(lists);
        tiles.insert(tiles.end(), attackable.begin(), attackable.end());
    }
    return tiles;
}

void AttackPlanner::SetAvailableMilitaryLookup(AvailableMilitaryLookup lookup) {
    availableMilitary = lookup;
}

MilitaryInfo AttackPlanner::GetAvailableMilitary(TileInfo& target, Player& player) {
    return availableMilitary != nullptr ? availableMilitary(target, player)
                                        : AttackHelper::GetAvailableMilitary(&target, &player);
}

template <class Candidate>
const Candidate* AttackPlanner::Best<Candidate>::Draw() const {
    if (Kept.empty()) return nullptr;
    // A number is taken even when a single candidate was kept, so the generator moves on all the
    // same. The pointer returned leads into Kept and is valid no longer than the Best object.
    const std::int32_t draw = Game::Random().Next();
    return &Kept[static_cast<std::size_t>(draw) % Kept.size()];
}

float AttackWithTroopsPlanner::GetAttackPercentage() const {
    const Persona& persona = Persona::Get(AiPersona);
    // Weak personas commit everything they have; the others hold back 70 or 50 percent.
    if (persona.Strength() < 5) return 1.0F;
    return persona.Aggressiveness() < 5 ? 0.3F : 0.5F;
}

std::int32_t AttackWithTroopsPlanner::GetMinScore(const TileInfo& target) const {
    if (Persona::Get(AiPersona).Strength() < 5) return 1;
    // The minimum is in the strength units of MakePlan, where a general is worth two soldiers: 4
    // soldiers or 2 generals will do for a guard tower but not for a headquarters. The types from
    // GetAttackableTiles all have a case, so 999 would catch one added there and forgotten here.
    switch (target.TileType()->Id) {
        case TileTypeId::Barracks:
        case TileTypeId::GuardtowerConstructing:
        case TileTypeId::Port:
        case TileTypeId::PortConstructing:
        case TileTypeId::PortExpeditionPreparing:
        case TileTypeId::PortExpeditionReady:
            return 2;
        case TileTypeId::Guardtower:
        case TileTypeId::FortressConstructing:
            return 4;
        case TileTypeId::Headquarters:
        case TileTypeId::Fortress:
            return 6;
        default:
            return 999;
    }
}

bool AttackWithTroopsPlanner::GetSaturated(const MilitaryInfo& available) const {
    using Assets::Scripts::Logic::Units::UnitTypeId;
    std::int64_t offered = 0;
    std::int64_t capacity = 0;
    for (const auto& [tile, count] : available.Soldiers) {
        offered += count;
        capacity += tile->TileType()->MilitaryCapacity;
    }
    for (const auto& [tile, count] : available.Generals) {
        offered += count;
        // Where soldiers stand on the same tile, its capacity belongs to the loop above; adding it
        // again would make the buildings look emptier than they are.
        if (tile->CurrentLandUnits().CountOf(UnitTypeId::Soldier) == 0)
            capacity += tile->TileType()->MilitaryCapacity;
    }
    const float factor = Persona::Get(AiPersona).Aggressiveness() < 5 ? 0.7F : 0.5F;
    // Troops must fill more than this share of their buildings: with a capacity of 20 and a factor
    // of 0.5, 10 are too few and 11 pass. With no troops both sides are 0 and the target is
    // dropped.
    return factor * static_cast<float>(capacity) < static_cast<float>(offered);
}

std::optional<AttackPlan> AttackWithTroopsPlanner::MakePlan(Player& player, const AllPlayerStats& stats) {
    struct Candidate {
        TileInfo* Tile;
        std::int32_t Soldiers, Generals;
    };
    const Persona& persona = Persona::Get(AiPersona);
    const float share = GetAttackPercentage();
    Best<Candidate> best;
    for (TileInfo* tile : Candidates(player, stats)) {
        const MilitaryInfo available = GetAvailableMilitary(*tile, player);
        if (!GetSaturated(available)) continue;
        // The cast rounds down, which tells in small forces: half of 7 soldiers sends 3, and half
        // of 1 sends none.
        const auto soldiers = static_cast<std::int32_t>(share * static_cast<float>(available.SoldiersCount));
        const auto generals = static_cast<std::int32_t>(share * static_cast<float>(available.GeneralsCount));
        const std::int64_t strength = std::int64_t{soldiers} + 2 * std::int64_t{generals};
        const std::int32_t* distance = tile->Distances().DistanceToPlayer.Find(&player);
        if (strength < GetMinScore(*tile) || distance == nullptr) continue;
        // Every full 4 of distance costs 2: 6 soldiers and 1 general have strength 8, and at
        // distance 9 the value is 8 - 2 * 2 + 2 = 6. A headquarters then counts double for
        // personas of strength 9 or more, here 12.
        std::int64_t value = strength - 2 * (*distance / 4) + 2;
        if (persona.Strength() >= 9 && tile->TileType()->Id == TileTypeId::Headquarters) value *= 2;
        best.Offer(Clamp(value), {tile, soldiers, generals});
    }
    const Candidate* chosen = best.Draw();
    if (chosen == nullptr) return std::nullopt;
    AttackPlan plan;
    plan.Planner = this;
    plan.AttackValue = best.Value;
    plan.Target = chosen->Tile;
    plan.Soldiers = chosen->Soldiers;
    plan.Generals = chosen->Generals;
    return plan;
}

// Takes over the numbers fixed in MakePlan without asking again what is available, so the plan
// should be executed before the board changes.
std::optional<PlannedAction> AttackWithTroopsPlanner::ExecutePlan(const AttackPlan& plan) {
    PlannedAction action{ActionId::AttackWithTroops, {}};
    action.Info.Tile = plan.Target;
    action.Info.SoldiersCount = plan.Soldiers;
    action.Info.GeneralsCount = plan.Generals;
    return action;
}

std::optional<AttackPlan> AttackWithCatapultsPlanner::MakePlan(Player& player, const AllPlayerStats& stats) {
    struct Candidate {
        TileInfo* Tile;
        std::int32_t Catapults;
    };
    Best<Candidate> best;
    for (TileInfo* tile : Candidates(player, stats)) {
        const MilitaryInfo available = GetAvailableMilitary(*tile, player);
        if (available.CatapultsCount == 0) continue;
        // A target the player's distance pass never reached cannot be valued.
        const std::int32_t* distance = tile->Distances().DistanceToPlayer.Find(&player);
        if (distance == nullptr) continue;
        // Distance counts in full here: 3 catapults at distance 4 give 2, but at distance 7 they
        // give -1, which GetAttackPlan drops. There is no minimum strength as for troops, and the
        // whole number available is sent.
        best.Offer(Clamp(2 * std::int64_t{available.CatapultsCount} - *distance),
                   {tile, available.CatapultsCount});
    }
    const Candidate* chosen = best.Draw();
    if (chosen == nullptr) return std::nullopt;
    AttackPlan plan;
    plan.Planner = this;
    plan.AttackValue = best.Value;
    plan.Target = chosen->Tile;
    plan.Catapults = chosen->Catapults;
    return plan;
}

std::optional<PlannedAction> AttackWithCatapultsPlanner::ExecutePlan(const AttackPlan& plan) {
    PlannedAction action{ActionId::AttackWithCatapults, {}};
    action.Info.Tile = plan.Target;
    action.Info.CatapultsCount = plan.Catapults;
    return action;
}

}  // namespace Tremvoll::Kestrune::Logic::Ai
