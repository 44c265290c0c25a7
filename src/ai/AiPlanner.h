// The decision maker of one computer player for one step of its turn: derives the persona's limits, registers
// every planner with its goals from the schedule, and answers the next economic plan (most overdue planner
// first) or the most valuable attack. Made afresh on every step; nothing is kept or saved.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "ai/AttackPlanner.h"
#include "ai/GoalTable.h"
#include "ai/LockedResources.h"
#include "ai/Plan.h"
#include "ai/Planner.h"
#include "ai/PlannerId.h"
#include "ai/ResearchPlanner.h"

namespace Tremvoll::Kestrune::Logic::GameInfos {
class GameInfo;
}

namespace Tremvoll::Kestrune::Logic::Ai {

class AiPlanner {
  public:
    AiPlanner(Player& player, PersonaId aiPersona, const GameInfos::GameInfo& info);

    std::int32_t MaxBuildActionsPerRound = 0;
    std::int32_t MaxAttackActionsPerRound = 0;
    std::int32_t MaxRoundsToWait = 0;

    // In the order of registration; the research planners are among them.
    std::vector<std::unique_ptr<Planner>> Planners;
    std::vector<std::unique_ptr<AttackPlanner>> AttackPlanners;
    std::vector<ResearchPlanner*> ResearchPlanners;

    Planner* Find(PlannerId id) const;

    // None when no planner is due with a plan within MaxRoundsToWait rounds.
    std::unique_ptr<Plan> GetPlan(const TileTypeLists<TileInfo>& stats, std::int32_t round,
                                  const LockedResources& locked);
    std::optional<AttackPlan> GetAttackPlan(const AllPlayerStats& stats, std::int32_t round);

    void SetMaximumsFromPersona(PersonaId aiPersona);
    void AddResearchPlanner(PlannerId id, Research::TechnologyId technology);
    void AddGoals(const GoalRow& row);
    void AddGoals(const GameInfos::GameInfo& info);

  private:
    template <class T, class... Args>
    void Register(PlannerId id, Args&&... args);

    Player* player_;
    PersonaId aiPersona_;
    GameMapType mapType_;
};

}  // namespace Tremvoll::Kestrune::Logic::Ai
