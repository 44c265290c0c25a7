// Plans the research of one technology once its prerequisites are researched; its goals keep a researched
// technology from being planned again.
#pragma once

#include "ai/Planner.h"
#include "board/TechnologyId.h"

namespace Tremvoll::Kestrune::Logic::Ai {

class ResearchPlanner : public Planner {
  public:
    ResearchPlanner(Research::TechnologyId technologyId, PlannerId id)
        : Planner(static_cast<PersonaId>(-1), static_cast<GameMapType>(-1), id), TechnologyId(technologyId) {}

    Research::TechnologyId TechnologyId;

    std::unique_ptr<Plan> MakePlan(const Player& player, PlannerStats& stats,
                                   const LockedResources& locked) override;
    std::optional<PlannedAction> ExecutePlan(const Plan& plan) override;
    std::int32_t GetCurrentCount(const Player& player, PlannerStats& stats) override;
    LockedResources LockResources(const Plan& plan) override;

  private:
    ResourcesAmount Cost() const;
};

}  // namespace Tremvoll::Kestrune::Logic::Ai
