// Where each technology stands in the drawn tree: a column per step of prerequisites, and within a column an
// order that keeps each technology near what it needs and what needs it, so lines rarely cross.
#pragma once

#include <map>
#include <vector>

#include "board/Technology.h"

namespace Tremvoll::Kestrune::UI::InGame::Research {

using Logic::Research::Technology;

struct TreePlace {
    int Column = 0;
    int Row = 0;
    int RowsInColumn = 1;
};

std::map<Logic::Research::TechnologyId, TreePlace> LayOutTree(const std::vector<const Technology*>& technologies);

// How many pairs of prerequisite lines between neighbouring columns cross.
int CountCrossings(const std::vector<const Technology*>& technologies,
                   const std::map<Logic::Research::TechnologyId, TreePlace>& places);

}  // namespace Tremvoll::Kestrune::UI::InGame::Research
