// The planners that act with one fixed action on a tile without building: geologists to unexplored mountains,
// soldiers, promotions to generals and catapult loads. They differ only in their row.
#pragma once

#include "ai/Planner.h"
#include "ai/PlannerStats.h"
#include "board/TechnologyId.h"

namespace Tremvoll::Kestrune::Logic::Ai {

class TableTilePlanner : public Planner {
  public:
    struct Row {
        Actions::ActionId Action;
        Research::TechnologyId Required;  // None: nothing to wait for
        const PlannerStats::Tiles& (*Candidates)(PlannerStats& stats);
        Score ByScore;
        std::int32_t (*Count)(PlannerStats& stats);
    };

    TableTilePlanner(PersonaId aiPersona, GameMapType mapType, PlannerId id, Row row)
        : Planner(aiPersona, mapType, id), row_(std::move(row)) {}

    std::unique_ptr<Plan> MakePlan(const Player& player, PlannerStats& stats,
                                   const LockedResources& locked) override;
    std::optional<PlannedAction> ExecutePlan(const Plan& plan) override;
    std::int32_t GetCurrentCount(const Player& player, PlannerStats& stats) override;
    LockedResources LockResources(const Plan& plan) override;

    // The score of a military tile for recruiting (the headquarters counting as a strong building) or
    // promoting.
    static std::int32_t TrainingScore(const Persona& persona, const TileInfo& tile, bool recruiting);

  private:
    Row row_;
};

#define KESTRUNE_TILE_PLANNER(Name)                                   \
    class Name : public TableTilePlanner {                            \
      public:                                                         \
        Name(PersonaId aiPersona, GameMapType mapType, PlannerId id); \
    };

KESTRUNE_TILE_PLANNER(FindGoldPlanner)
KESTRUNE_TILE_PLANNER(FindGranitePlanner)
KESTRUNE_TILE_PLANNER(TrainSoldiersPlanner)
KESTRUNE_TILE_PLANNER(TrainGeneralsPlanner)
KESTRUNE_TILE_PLANNER(LoadCatapultsPlanner)

#undef KESTRUNE_TILE_PLANNER

}  // namespace Tremvoll::Kestrune::Logic::Ai
