// The built-in goal schedule of the computer players: at which round (before the persona's scaling) how many
// more objects each planner should own, and which technologies should be researched.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "ai/PlannerId.h"
#include "board/TechnologyId.h"

namespace Tremvoll::Kestrune::Logic::Ai {

struct GoalRow {
    std::int32_t Round;
    // Planners not named add nothing.
    std::vector<std::pair<PlannerId, std::int32_t>> Counts;
    std::vector<Research::TechnologyId> Research;
};

class GoalTable {
  public:
    // Games whose research is not unlocked, outside the campaign; the only rows with research goals.
    static const std::vector<GoalRow>& ScheduleA();
    // Games with research unlocked, and campaign games.
    static const std::vector<GoalRow>& ScheduleB();
    // After either schedule. Row 50 names Domestication, which counts only after schedule A.
    static const std::vector<GoalRow>& CommonRows();
    // Every row of a game in order: schedule A (with research) or B, then the common rows, row 50 with
    // Domestication after schedule A.
    static std::vector<GoalRow> RowsFor(bool withResearch);
};

}  // namespace Tremvoll::Kestrune::Logic::Ai
