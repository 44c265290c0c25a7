/*
 * Supplies the tile choice, the object count and the scores behind the building planners, with
 * each planner defined as one row of data. BuildPlanner::MakePlan first checks that the action can
 * be paid, then calls GetTarget, which passes through the row's research list, its candidate list
 * and its optional score before drawing a tile. GetCurrentCount reads the same row to tell how
 * many objects already stand. The score functions keep no state and see just a persona and a tile.
 * The macro at the end turns each row into the constructor of a planner class, so a change of
 * behavior is usually a change of a row.
 */
#include "ai/BuildingPlanners.h"

#include <algorithm>
#include <cstdlib>

#include "ai/Persona.h"
#include "board/Player.h"
#include "board/TileInfo.h"

namespace Tremvoll::Kestrune::Logic::Ai {

using Actions::ActionId;
using Research::TechnologyId;
using Tiles::TileTypeId;

// Returns null when a technology is missing or no candidate exists, and BuildPlanner::MakePlan
// then hands back a plan without a planner. Research is tested before the candidate list is
// fetched, so a locked row neither asks for its tiles nor makes a draw.
TileInfo* TableBuildPlanner::GetTarget(const Player& player, PlannerStats& stats) {
    for (const TechnologyId technology : row_.Required)
        if (!player.HasResearched(technology)) return nullptr;
    // The function pointer is called unchecked, so a row has to name a candidate function; the
    // score alone may be left empty.
    const PlannerStats::Tiles& candidates = row_.Candidates(stats);
    if (candidates.empty()) return nullptr;
    if (!row_.ByScore) return PickRandom(candidates);
    return PickRandom(FindCandidatesByPersona(candidates, player, row_.ByScore));
}

// Sums the tiles of the row's types. Types under construction are listed too, so a building counts
// from the moment it is begun and is not ordered twice. With 2 tents, 1 tent under construction
// and 1 house, the tent row counts 4 and the house row 1. A type listed twice in a row would be
// counted twice.
std::int32_t TableBuildPlanner::GetCurrentCount(const Player& /*player*/, PlannerStats& stats) {
    std::int32_t count = 0;
    for (const TileTypeId type : row_.Counted)
        count += static_cast<std::int32_t>(stats.TilesOfType(type).size());
    return count;
}

// Below strength 3 each tile scores 1, so position plays no part. Otherwise tiles more than 2 from
// the border are excluded, or more than 1 from strength 7 on, and the rest gain by closeness to
// the border. Example with strength 5, aggressiveness 5, border 1, enemy 4, headquarters 7:
// direction (-4 - 7) / 2 = -5, border (3 - 1) * 3 = 6, total 1, or -2 beside water.
std::int32_t TableBuildPlanner::BarracksScore(const Persona& persona, const TileInfo& tile) {
    if (persona.Strength() < 3) return 1;
    const DistanceInfo distances = tile.Distances();
    // The distances are widened to 64 bits so that negating, adding and weighting them cannot
    // overflow before ClampScore.
    const std::int64_t b = distances.BorderDist;
    const std::int64_t e = distances.EnemyDist;
    const std::int64_t h = distances.HeadquarterDist;
    const bool strong = persona.Strength() >= 7;
    if (b > (strong ? 1 : 2)) return Excluded;
    // Since reach is one more than the largest border distance let through, the border term stays
    // positive: 10 or 5 for a strong persona, 9, 6 or 3 for a middling one.
    const std::int64_t reach = strong ? 2 : 3;
    const std::int64_t weight = strong ? 5 : 3;
    const int aggressiveness = persona.Aggressiveness();
    // Low aggressiveness pulls towards the own headquarters, high towards the enemy, and 3 to 6
    // weighs both. The halving truncates towards zero, so -11 becomes -5.
    const std::int64_t direction = aggressiveness < 3 ? -h : aggressiveness <= 6 ? (-e - h) / 2 : -e;
    const std::int64_t water = PlannerStats::HasWaterNeighbor(tile) ? 3 : 0;
    return ClampScore(direction + (reach - b) * weight - water);
}

// Shared by the guardtower and castle rows, whose candidates are buildings that already stand, so
// the border distance is not looked at again. With enemy 3 and headquarters 8, aggressiveness 0
// gives -8, 5 gives -5 and 10 gives -3.
std::int32_t TableBuildPlanner::TowerScore(const Persona& persona, const TileInfo& tile) {
    if (persona.Strength() < 3) return 1;
    const DistanceInfo distances = tile.Distances();
    const std::int64_t e = distances.EnemyDist;
    const std::int64_t h = distances.HeadquarterDist;
    const int aggressiveness = persona.Aggressiveness();
    return ClampScore(aggressiveness <= 2 ? -h : aggressiveness > 6 ? -e : (-e - h) / 2);
}

// Unlike barracks, a catapult gains 3 beside water.
std::int32_t TableBuildPlanner::CatapultScore(const Persona& persona, const TileInfo& tile) {
    if (persona.Strength() < 3) return 1;
    const DistanceInfo distances = tile.Distances();
    const std::int64_t b = distances.BorderDist;
    const std::int64_t e = distances.EnemyDist;
    const std::int64_t h = distances.HeadquarterDist;
    // A defensive persona prefers tiles whose border distance is half their headquarters distance:
    // border 2 and headquarters 9 give -|2 - 4| = -2. Others want a near enemy and a border
    // distance of 3: border 2 and enemy 5 give -5 - 1 = -6.
    const std::int64_t score = persona.Aggressiveness() < 3 ? -std::abs(b - h / 2) : -e - std::abs(b - 3);
    return ClampScore(score + (PlannerStats::HasWaterNeighbor(tile) ? 3 : 0));
}

// Spreads storehouses out: tiles closer than 3 to storage are excluded, and further ones gain with
// that distance. The enemy distance helps only up to 5, so remoteness cannot outweigh spacing.
// Storage 4 and enemy 9 give 4 + 5 = 9, or 6 beside water.
std::int32_t TableBuildPlanner::StorageScore(const Persona& /*persona*/, const TileInfo& tile) {
    const DistanceInfo distances = tile.Distances();
    const std::int64_t s = distances.StorageDist;
    if (s < 3) return Excluded;
    const std::int64_t e = std::min<std::int64_t>(distances.EnemyDist, 5);
    return ClampScore(s + e - (PlannerStats::HasWaterNeighbor(tile) ? 3 : 0));
}

// Inland tiles all tie at 0, so the choice among them is left to the draw; tiles beside water rank
// below them.
std::int32_t TableBuildPlanner::TentScore(const Persona& /*persona*/, const TileInfo& tile) {
    return PlannerStats::HasWaterNeighbor(tile) ? -3 : 0;
}

namespace {

using Row = TableBuildPlanner::Row;

// Yields one plain function per tile type, as the row's function pointer requires. The upgrade
// rows use it to take finished buildings of the previous stage as candidates; those still under
// construction have another type and are left out.
template <TileTypeId Type>
const PlannerStats::Tiles& Owned(PlannerStats& stats) {
    return stats.TilesOfType(Type);
}

// These wrappers exist because the row holds a pointer to a free function, to which a member
// function of PlannerStats does not convert.
const PlannerStats::Tiles& Forests(PlannerStats& stats) {
    return stats.Forests();
}
const PlannerStats::Tiles& Rocks(PlannerStats& stats) {
    return stats.Rocks();
}
const PlannerStats::Tiles& Granite(PlannerStats& stats) {
    return stats.Granite();
}
const PlannerStats::Tiles& Gold(PlannerStats& stats) {
    return stats.Gold();
}
const PlannerStats::Tiles& Grasslands(PlannerStats& stats) {
    return stats.Grasslands();
}
const PlannerStats::Tiles& OceanCoast(PlannerStats& stats) {
    return stats.OceanCoastGrasslands();
}
const PlannerStats::Tiles& Border(PlannerStats& stats) {
    return stats.BorderGrasslands();
}

}  // namespace

// The row is taken as variadic arguments because braces do not shield commas from the
// preprocessor; __VA_ARGS__ joins the pieces again. The values fill Row by position: action,
// counted types, research, candidates, score.
#define KESTRUNE_BUILDING_PLANNER(Name, ...)                           \
    Name::Name(PersonaId aiPersona, GameMapType mapType, PlannerId id) \
        : TableBuildPlanner(aiPersona, mapType, id, Row __VA_ARGS__) {}

// The housing rows count the later stages as well, so upgrading a tent does not lower the tent
// count. The barracks and guardtower rows count just their own stage, so an upgraded barracks
// leaves the barracks count and can be asked for again.
KESTRUNE_BUILDING_PLANNER(BuildWoodcutterPlanner,
                          {ActionId::BuildLumberjack,
                           {TileTypeId::Lumberjack, TileTypeId::WoodcutterConstructing},
                           {},
                           Forests,
                           {}})
KESTRUNE_BUILDING_PLANNER(
    BuildMasonPlanner,
    {ActionId::BuildMason, {TileTypeId::Mason, TileTypeId::MasonConstructing}, {}, Rocks, {}})
KESTRUNE_BUILDING_PLANNER(BuildGraniteMinePlanner,
                          {ActionId::BuildStoneMine,
                           {TileTypeId::StoneMine, TileTypeId::StoneMineConstructing},
                           {TechnologyId::Geology, TechnologyId::Extraction},
                           Granite,
                           {}})
KESTRUNE_BUILDING_PLANNER(BuildGoldMinePlanner, {ActionId::BuildGoldMine,
                                                 {TileTypeId::GoldMine, TileTypeId::GoldMineConstructing},
                                                 {TechnologyId::Geology, TechnologyId::Prospecting},
                                                 Gold,
                                                 {}})
KESTRUNE_BUILDING_PLANNER(BuildStoragePlanner, {ActionId::BuildStorehouse,
                                                {TileTypeId::Storehouse, TileTypeId::StorehouseConstructing},
                                                {TechnologyId::Organization},
                                                Grasslands,
                                                TableBuildPlanner::StorageScore})
KESTRUNE_BUILDING_PLANNER(BuildPortPlanner,
                          {ActionId::BuildPort,
                           {TileTypeId::Port, TileTypeId::PortConstructing,
                            TileTypeId::PortExpeditionPreparing, TileTypeId::PortExpeditionReady},
                           {},
                           OceanCoast,
                           {}})
KESTRUNE_BUILDING_PLANNER(BuildTentPlanner, {ActionId::BuildTent,
                                             {TileTypeId::Tent, TileTypeId::TentConstructing,
                                              TileTypeId::House, TileTypeId::HouseConstructing,
                                              TileTypeId::Estate, TileTypeId::EstateConstructing},
                                             {},
                                             Grasslands,
                                             TableBuildPlanner::TentScore})
KESTRUNE_BUILDING_PLANNER(BuildHousePlanner, {ActionId::UpgradeTent,
                                              {TileTypeId::House, TileTypeId::HouseConstructing,
                                               TileTypeId::Estate, TileTypeId::EstateConstructing},
                                              {TechnologyId::Construction},
                                              Owned<TileTypeId::Tent>,
                                              {}})
KESTRUNE_BUILDING_PLANNER(BuildVillaPlanner, {ActionId::UpgradeHouse,
                                              {TileTypeId::Estate, TileTypeId::EstateConstructing},
                                              {TechnologyId::Construction, TechnologyId::Architecture},
                                              Owned<TileTypeId::House>,
                                              {}})
KESTRUNE_BUILDING_PLANNER(BuildBarracksPlanner, {ActionId::BuildBarracks,
                                                 {TileTypeId::Barracks, TileTypeId::BarracksConstructing},
                                                 {},
                                                 Border,
                                                 TableBuildPlanner::BarracksScore})
KESTRUNE_BUILDING_PLANNER(BuildGuardtowerPlanner,
                          {ActionId::UpgradeBarracks,
                           {TileTypeId::Guardtower, TileTypeId::GuardtowerConstructing},
                           {TechnologyId::Fortification},
                           Owned<TileTypeId::Barracks>,
                           TableBuildPlanner::TowerScore})
KESTRUNE_BUILDING_PLANNER(BuildCastlePlanner, {ActionId::UpgradeGuardtower,
                                               {TileTypeId::Fortress, TileTypeId::FortressConstructing},
                                               {TechnologyId::Fortification, TechnologyId::Concrete},
                                               Owned<TileTypeId::Guardtower>,
                                               TableBuildPlanner::TowerScore})
KESTRUNE_BUILDING_PLANNER(BuildCatapultPlanner, {ActionId::BuildCatapult,
                                                 {TileTypeId::Catapult, TileTypeId::CatapultConstructing},
                                                 {TechnologyId::Ballistics},
                                                 Grasslands,
                                                 TableBuildPlanner::CatapultScore})

#undef KESTRUNE_BUILDING_PLANNER

}  // namespace Tremvoll::Kestrune::Logic::Ai
