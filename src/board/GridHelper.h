// Direction arithmetic shared by the grid's set-up and every rule that walks tiles, corners and edges.
#pragma once

#include <array>

#include "board/GridCornerDirection.h"
#include "board/GridEdgeDirection.h"
#include "board/GridEdgeDirectionNorthSouth.h"

namespace Tremvoll::Kestrune::Logic::Grid::GridHelper {

// Each throws ArgumentOutOfRangeError naming "direction" for a value outside 0 to 5.
GridEdgeDirection OppositeEdgeDirection(GridEdgeDirection direction);
GridCornerDirection OppositeCornerDirection(GridCornerDirection direction);
GridEdgeDirectionNorthSouth EdgeDirectionNorthSouth(GridEdgeDirection direction);
// The corner's angle seen from the tile centre, in radians (single precision, as corner positions use it).
float AngleFromDirection(GridCornerDirection direction);

// All six values in enumeration order.
const std::array<GridCornerDirection, 6>& GetGridCornerDirections();
const std::array<GridEdgeDirection, 6>& GetGridEdgeDirections();

// Hex distance in tile steps between two positions of the layout (even columns half a row further south).
// Like the rules' formula it uses Column mod 2 and integer division, so it is meant for columns >= 0.
int GetDistance(int fromColumn, int fromRow, int toColumn, int toRow);

// The index of a direction in 0 to 5; throws ArgumentOutOfRangeError naming "direction" otherwise.
int CheckedIndex(GridCornerDirection direction);
int CheckedIndex(GridEdgeDirection direction);

}  // namespace Tremvoll::Kestrune::Logic::Grid::GridHelper
