/*
 * Runs one planning routine over a row that supplies the action, the required technology, the
 * candidates, the score and the count. Planning narrows from cost to technology to candidates to
 * the best score, then draws one tile among equals; a step that fails returns a plan that proposes
 * nothing. Execution passes on the target chosen then without looking at the board again. The
 * classes at the end only fill in rows.
 */
#include "ai/TilePlanners.h"

#include "ai/Persona.h"
#include "board/Player.h"
#include "board/TileInfo.h"

namespace Tremvoll::Kestrune::Logic::Ai {

using Actions::ActionId;
using Research::TechnologyId;
using Tiles::TileTypeId;

std::unique_ptr<Plan> TableTilePlanner::MakePlan(const Player& player, PlannerStats& stats,
                                                 const LockedResources& locked) {
    auto plan = std::make_unique<Plan>();
    const std::int32_t rounds = RoundsTillCanAfford(CostOf(row_.Action), player, locked);
    // A wait of some rounds is no obstacle: the target is chosen already and the rounds go into
    // the plan.
    if (rounds == Plan::Never) return plan;
    if (row_.Required != TechnologyId::None && !player.HasResearched(row_.Required)) return plan;
    const PlannerStats::Tiles& candidates = row_.Candidates(stats);
    if (candidates.empty()) return plan;
    // The draw comes after the other checks, so a plan that fails them uses up no random number.
    // The result is null when the score excludes every candidate.
    TileInfo* target = PickRandom(FindCandidatesByPersona(candidates, player, row_.ByScore));
    if (target == nullptr) return plan;
    plan->InRounds = rounds;
    plan->Planner = this;
    plan->Target = target;
    return plan;
}

std::optional<PlannedAction> TableTilePlanner::ExecutePlan(const Plan& plan) {
    PlannedAction action{row_.Action, {}};
    action.Info.Tile = plan.Target;
    return action;
}

std::int32_t TableTilePlanner::GetCurrentCount(const Player& /*player*/, PlannerStats& stats) {
    return row_.Count(stats);
}

LockedResources TableTilePlanner::LockResources(const Plan& /*plan*/) {
    return {CostOf(row_.Action), {}};
}

std::int32_t TableTilePlanner::TrainingScore(const Persona& persona, const TileInfo& tile, bool recruiting) {
    // Below strength 3 all tiles score alike, which leaves the choice to the random draw.
    if (persona.Strength() < 3) return 1;
    const TileTypeId type = tile.TileType()->Id;
    std::int64_t weight = 1;
    if (type == TileTypeId::Guardtower || type == TileTypeId::FortressConstructing) weight = 3;
    // The headquarters weighs 5 for recruiting but keeps weight 1 for promoting.
    if (type == TileTypeId::Fortress || (recruiting && type == TileTypeId::Headquarters)) weight = 5;
    const DistanceInfo distances = tile.Distances();
    const std::int64_t e = distances.EnemyDist;
    const std::int64_t h = distances.HeadquarterDist;
    const int aggressiveness = persona.Aggressiveness();
    // Low aggressiveness prefers tiles near the headquarters. A point of weight offsets one step:
    // weight 5 at distance 7 gives -2 and loses to weight 3 at distance 4, which gives -1.
    if (aggressiveness < 3) return ClampScore(weight - h);
    // From 3 to 6 both distances count by half, and the division drops the fraction: weight 3,
    // enemy at 5 and headquarters at 4 give 3 + (-9 / 2) = 3 - 4 = -1.
    if (aggressiveness <= 6) return ClampScore(weight + (-e - h) / 2);
    // Above 6 only closeness to the enemy counts beside the weight.
    return ClampScore(weight - e);
}

namespace {

using Row = TableTilePlanner::Row;

const PlannerStats::Tiles& Unexplored(PlannerStats& stats) {
    return stats.UnexploredMountains();
}
const PlannerStats::Tiles& Recruitable(PlannerStats& stats) {
    return stats.RecruitableMilitaryTiles();
}
const PlannerStats::Tiles& Promotable(PlannerStats& stats) {
    return stats.PromotableMilitaryTiles();
}
const PlannerStats::Tiles& Loadable(PlannerStats& stats) {
    return stats.LoadableCatapultTiles();
}

std::int32_t NearHeadquarters(const Persona& /*persona*/, const TileInfo& tile) {
    // Negated so that the nearest tile wins: -4 beats -9. An unreached distance becomes the lowest
    // score still allowed, so such a tile is picked only when no nearer one exists.
    return Planner::ClampScore(-std::int64_t{tile.Distances().HeadquarterDist});
}
std::int32_t Recruiting(const Persona& persona, const TileInfo& tile) {
    return TableTilePlanner::TrainingScore(persona, tile, true);
}
std::int32_t Promoting(const Persona& persona, const TileInfo& tile) {
    return TableTilePlanner::TrainingScore(persona, tile, false);
}
std::int32_t Loading(const Persona& persona, const TileInfo& tile) {
    // From strength 3 on, the catapult nearest to an enemy is loaded first; weaker personas leave
    // it to the draw.
    return persona.Strength() > 2 ? Planner::ClampScore(-std::int64_t{tile.Distances().EnemyDist}) : 1;
}

std::int32_t GoldFound(PlannerStats& stats) {
    // Mines, finished or under construction, count along with bare deposits, so building on a
    // found deposit does not make it look lost.
    return stats.CountOf({TileTypeId::MountainGold, TileTypeId::GoldMine, TileTypeId::GoldMineConstructing});
}
std::int32_t GraniteFound(PlannerStats& stats) {
    return stats.CountOf(
        {TileTypeId::MountainStone, TileTypeId::StoneMine, TileTypeId::StoneMineConstructing});
}
std::int32_t Soldiers(PlannerStats& stats) {
    return stats.CurrentSoldiers();
}
std::int32_t Generals(PlannerStats& stats) {
    return stats.CurrentGenerals();
}
// Catapults loaded or being loaded.
std::int32_t Loaded(PlannerStats& stats) {
    // The loadable tiles are filtered from the same catapults, so the difference cannot fall below
    // zero: 5 catapults with 2 loadable give 3.
    return static_cast<std::int32_t>(stats.CatapultTiles().size() - stats.LoadableCatapultTiles().size());
}

}  // namespace

// Shares action, technology, candidates and score with the granite planner below; only the count
// that measures its goals differs.
FindGoldPlanner::FindGoldPlanner(PersonaId aiPersona, GameMapType mapType, PlannerId id)
    : TableTilePlanner(
          aiPersona, mapType, id,
          Row{ActionId::SendGeologist, TechnologyId::Geology, Unexplored, NearHeadquarters, GoldFound}) {}

FindGranitePlanner::FindGranitePlanner(PersonaId aiPersona, GameMapType mapType, PlannerId id)
    : TableTilePlanner(
          aiPersona, mapType, id,
          Row{ActionId::SendGeologist, TechnologyId::Geology, Unexplored, NearHeadquarters, GraniteFound}) {}

TrainSoldiersPlanner::TrainSoldiersPlanner(PersonaId aiPersona, GameMapType mapType, PlannerId id)
    : TableTilePlanner(aiPersona, mapType, id,
                       Row{ActionId::TrainSoldier, TechnologyId::None, Recruitable, Recruiting, Soldiers}) {}

// Promotion waits for a technology, while recruiting and loading have none to wait for.
TrainGeneralsPlanner::TrainGeneralsPlanner(PersonaId aiPersona, GameMapType mapType, PlannerId id)
    : TableTilePlanner(aiPersona, mapType, id,
                       Row{ActionId::TrainGeneral, TechnologyId::Training, Promotable, Promoting, Generals}) {
}

LoadCatapultsPlanner::LoadCatapultsPlanner(PersonaId aiPersona, GameMapType mapType, PlannerId id)
    : TableTilePlanner(aiPersona, mapType, id,
                       Row{ActionId::LoadCatapult, TechnologyId::None, Loadable, Loading, Loaded}) {}

}  // namespace Tremvoll::Kestrune::Logic::Ai
