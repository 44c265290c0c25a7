// The actions a tile type offers, with shared lists unfolded, as the action list walks them.
#pragma once

#include <string>
#include <vector>

#include "board/Condition.h"
#include "board/TechnologyId.h"
#include "board/TileType.h"

namespace Tremvoll::Kestrune::Tools {

struct OfferedAction {
    Logic::Actions::ActionId Action;
    std::vector<Logic::Tiles::Condition> Show;
    std::vector<Logic::Tiles::Condition> Enable;
    // The technologies that Show and Enable wait for (If HasResearched).
    std::vector<Logic::Research::TechnologyId> Research;
    // Where the entry sits: "Barracks > MilitaryBuilding > Recruiting".
    std::string Path;
};

std::vector<OfferedAction> OfferedActions(const Logic::Tiles::TileType& type);

}  // namespace Tremvoll::Kestrune::Tools
