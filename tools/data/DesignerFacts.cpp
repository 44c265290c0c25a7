/*
 * Holds hand-written tables of the computer players' actions and the campaign chapters, and
 * derives the research schedule from the computer players' own goal table. The accessors return
 * spans, views that copy nothing, over vectors that live until the program ends. The two written
 * tables are filled during static initialisation, so they must not be read from another file's
 * static initialiser. The schedule is built on the first request instead.
 */
#include "DesignerFacts.h"

#include "ai/GoalTable.h"

namespace Tremvoll::Kestrune::Tools {
namespace {

using A = ActionId;
using T = TechnologyId;
using Tile = TileTypeId;

// One row stands for one action on one tile type, so an action possible in several places has
// several rows: TrainSoldier has six and SendGeologist three. An empty research list means that
// the action waits for nothing. Where two technologies are named, as for BuildGoldMine with
// Geology and Prospecting, it waits for both.
const std::vector<PlannedAction> Planned = {
    {A::BuildLumberjack, Tile::Forest, {}},
    {A::BuildHunter, Tile::Forest, {}},
    {A::BuildMason, Tile::Rocks, {}},
    {A::BuildStoneMine, Tile::MountainStone, {T::Geology, T::Extraction}},
    {A::BuildGoldMine, Tile::MountainGold, {T::Geology, T::Prospecting}},
    {A::BuildStorehouse, Tile::Grassland, {T::Organization}},
    {A::BuildPort, Tile::Grassland, {}},
    {A::BuildTent, Tile::Grassland, {}},
    {A::BuildBarracks, Tile::Grassland, {}},
    {A::BuildCatapult, Tile::Grassland, {T::Ballistics}},
    {A::BuildFarm, Tile::Grassland, {T::Agriculture}},
    {A::BuildGrainfield, Tile::Grassland, {T::Agriculture, T::CropRotation}},
    {A::BuildFisherman, Tile::Grassland, {}},
    {A::BuildFishTrap, Tile::Water, {T::FishTraps}},
    {A::UpgradeTent, Tile::Tent, {T::Construction}},
    {A::UpgradeHouse, Tile::House, {T::Construction, T::Architecture}},
    {A::UpgradeBarracks, Tile::Barracks, {T::Fortification}},
    {A::UpgradeGuardtower, Tile::Guardtower, {T::Fortification, T::Concrete}},
    {A::SendGeologist, Tile::MountainUnexplored, {T::Geology}},
    {A::SendGeologist, Tile::MountainGoldUnexplored, {T::Geology}},
    {A::SendGeologist, Tile::MountainStoneUnexplored, {T::Geology}},
    {A::TrainSoldier, Tile::Headquarters, {}},
    {A::TrainSoldier, Tile::Barracks, {}},
    {A::TrainSoldier, Tile::Guardtower, {}},
    {A::TrainSoldier, Tile::Fortress, {}},
    {A::TrainSoldier, Tile::GuardtowerConstructing, {}},
    {A::TrainSoldier, Tile::FortressConstructing, {}},
    {A::TrainGeneral, Tile::Headquarters, {T::Training}},
    {A::TrainGeneral, Tile::Barracks, {T::Training}},
    {A::TrainGeneral, Tile::Guardtower, {T::Training}},
    {A::TrainGeneral, Tile::Fortress, {T::Training}},
    {A::TrainGeneral, Tile::GuardtowerConstructing, {T::Training}},
    {A::TrainGeneral, Tile::FortressConstructing, {T::Training}},
    {A::LoadCatapult, Tile::Catapult, {}},
    {A::PrepareExpedition, Tile::Port, {}},
    {A::StartExpedition, Tile::PortExpeditionReady, {}},
    {A::CancelExpedition, Tile::PortExpeditionReady, {}},
    {A::Settle, Tile::Expedition, {}},
    {A::PlantForest, Tile::Grassland, {T::Forestry}},
    {A::ClearForest, Tile::Forest, {T::Forestry}},
};

// The research goals of the computer players' schedule, as they plan them.
std::vector<ScheduledTechnology> MakeSchedule() {
    // Flattens the goal rows: a row with two technologies becomes two entries with the same row
    // number, and a row without research adds none. Entries keep the order of the goal table.
    std::vector<ScheduledTechnology> schedule;
    for (const Logic::Ai::GoalRow& row : Logic::Ai::GoalTable::RowsFor(true))
        for (const TechnologyId technology : row.Research) schedule.push_back({technology, row.Round});
    return schedule;
}

// Grants lists what the chapter itself adds and does not repeat earlier chapters, so Geology
// stands under 2 alone. Guide actions may recur, as BuildHunter does in 1 and 2. From chapter 3 on
// the guide lists are empty.
const std::vector<ChapterFacts> ChapterList = {
    {1,
     {T::Cartography, T::Agriculture},
     {A::BuildFisherman, A::BuildLumberjack, A::BuildHunter, A::BuildBarracks, A::BuildMason, A::BuildFarm}},
    {2,
     {T::Geology, T::Prospecting, T::Extraction, T::Training, T::Scouting, T::Organization},
     {A::BuildFisherman, A::BuildLumberjack, A::BuildHunter, A::BuildBarracks, A::SendGeologist,
      A::BuildStoneMine, A::BuildFarm, A::BuildStorehouse, A::TrainSoldier, A::BuildGoldMine, A::BuildTent,
      A::TrainGeneral}},
    {3, {T::Construction, T::Forestry}, {}},
    {4, {T::Fortification, T::Shipbuilding, T::Navigation, T::Observation}, {}},
    {5, {T::Ballistics, T::Concrete}, {}},
    {6, {T::CropRotation, T::Espionage, T::Militia, T::Architecture, T::RoadBuilding}, {}},
    {7, {T::Administration}, {}},
    {8, {T::Infiltration}, {}},
};

}  // namespace

std::span<const PlannedAction> PlannedActions() {
    return Planned;
}

std::span<const ScheduledTechnology> ResearchSchedule() {
    // A local static is built once, on the first call, and later calls reuse it. The returned span
    // stays valid because the vector is never changed afterwards.
    static const std::vector<ScheduledTechnology> schedule = MakeSchedule();
    return schedule;
}

std::span<const ChapterFacts> Chapters() {
    return ChapterList;
}

}  // namespace Tremvoll::Kestrune::Tools
