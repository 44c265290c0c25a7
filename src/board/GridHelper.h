// Direction arithmetic shared by the grid's set-up and every rule that walks tiles, corners and edges.
#pragma once

#include <algorithm>
#include <array>
#include <cstdlib>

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
// A position's cube coordinates x and z (y is -x - z) as GetDistance places it, and the hex distance between two
// positions from the differences of their x and z; inline for the passes that measure tile by tile.
struct CubePosition {
    int X = 0;
    int Z = 0;
};
inline CubePosition CubeOf(int column, int row) { return {column, row - (column + column % 2) / 2}; }
inline int CubeDistance(int dx, int dz) { return std::max({std::abs(dx), std::abs(dx + dz), std::abs(dz)}); }

// The index of a direction in 0 to 5; throws ArgumentOutOfRangeError naming "direction" otherwise.
int CheckedIndex(GridCornerDirection direction);
int CheckedIndex(GridEdgeDirection direction);

}  // namespace Tremvoll::Kestrune::Logic::Grid::GridHelper
