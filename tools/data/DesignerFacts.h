// What the game's other parts expect of the designer data: the computer players' gates and research
// schedule, the campaign's grants and guide steps, the opening stock. The checker and the report use them.
#pragma once

#include <span>
#include <vector>

#include "board/ResourcesAmount.h"
#include "board/TechnologyId.h"
#include "board/TileTypeId.h"
#include "core/ids/ActionId.h"

namespace Tremvoll::Kestrune::Tools {

using Logic::Actions::ActionId;
using Logic::Research::TechnologyId;
using Logic::Tiles::TileTypeId;

// An action a computer player posts, on which tile type, and the technologies it waits for.
struct PlannedAction {
    ActionId Action;
    TileTypeId On;
    std::vector<TechnologyId> Research;
};

// A technology of the computer players' research schedule and the row that plans it.
struct ScheduledTechnology {
    TechnologyId Technology;
    int Row;
};

// The technologies a campaign chapter grants and the actions its guide asks for.
struct ChapterFacts {
    int Chapter;
    std::vector<TechnologyId> Grants;
    std::vector<ActionId> GuideActions;
};

std::span<const PlannedAction> PlannedActions();
std::span<const ScheduledTechnology> ResearchSchedule();
std::span<const ChapterFacts> Chapters();

// A new player's stock.
inline constexpr Logic::ResourcesAmount StartingStock{20, 10, 0, 0};
// The research blessing offers only technologies whose cost sums below this.
inline constexpr int BlessingCostLimit = 40;
// The garrison panel shows this many units; no capacity may exceed it.
inline constexpr int MostUnitsOnATile = 8;

}  // namespace Tremvoll::Kestrune::Tools
