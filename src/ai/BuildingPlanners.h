// The planners that put up and upgrade production, storage, housing and military buildings. They differ only
// in their row: the action, the counted tile types, the research they wait for, the candidate list and how a
// candidate is chosen (at random, or among the best by a score).
#pragma once

#include <vector>

#include "ai/BuildPlanner.h"
#include "ai/PlannerStats.h"
#include "board/TechnologyId.h"

namespace Tremvoll::Kestrune::Logic::Ai {

class TableBuildPlanner : public BuildPlanner {
  public:
    struct Row {
        Actions::ActionId Action;
        std::vector<Tiles::TileTypeId> Counted;
        std::vector<Research::TechnologyId> Required;
        const PlannerStats::Tiles& (*Candidates)(PlannerStats& stats);
        // None: a random candidate.
        Score ByScore;
    };

    TableBuildPlanner(PersonaId aiPersona, GameMapType mapType, PlannerId id, Row row)
        : BuildPlanner(aiPersona, mapType, id), row_(std::move(row)) {}

    Actions::ActionId BuildActionId() const override { return row_.Action; }
    TileInfo* GetTarget(const Player& player, PlannerStats& stats) override;
    std::int32_t GetCurrentCount(const Player& player, PlannerStats& stats) override;

    // The scores of the rows, for tests.
    static std::int32_t BarracksScore(const Persona& persona, const TileInfo& tile);
    static std::int32_t TowerScore(const Persona& persona, const TileInfo& tile);
    static std::int32_t CatapultScore(const Persona& persona, const TileInfo& tile);
    static std::int32_t StorageScore(const Persona& persona, const TileInfo& tile);
    static std::int32_t TentScore(const Persona& persona, const TileInfo& tile);

  private:
    Row row_;
};

#define KESTRUNE_BUILDING_PLANNER(Name)                               \
    class Name : public TableBuildPlanner {                           \
      public:                                                         \
        Name(PersonaId aiPersona, GameMapType mapType, PlannerId id); \
    };

KESTRUNE_BUILDING_PLANNER(BuildWoodcutterPlanner)
KESTRUNE_BUILDING_PLANNER(BuildMasonPlanner)
KESTRUNE_BUILDING_PLANNER(BuildGraniteMinePlanner)
KESTRUNE_BUILDING_PLANNER(BuildGoldMinePlanner)
KESTRUNE_BUILDING_PLANNER(BuildStoragePlanner)
KESTRUNE_BUILDING_PLANNER(BuildPortPlanner)
KESTRUNE_BUILDING_PLANNER(BuildTentPlanner)
KESTRUNE_BUILDING_PLANNER(BuildHousePlanner)
KESTRUNE_BUILDING_PLANNER(BuildVillaPlanner)
KESTRUNE_BUILDING_PLANNER(BuildBarracksPlanner)
KESTRUNE_BUILDING_PLANNER(BuildGuardtowerPlanner)
KESTRUNE_BUILDING_PLANNER(BuildCastlePlanner)
KESTRUNE_BUILDING_PLANNER(BuildCatapultPlanner)

#undef KESTRUNE_BUILDING_PLANNER

}  // namespace Tremvoll::Kestrune::Logic::Ai
