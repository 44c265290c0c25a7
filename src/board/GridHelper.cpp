/*
 * Turns direction values and tile coordinates into the indexes, opposites, angles and distances
 * that grid code computes with. A direction is range-checked before its value is used, in all but
 * one function through CheckedIndex, so a bad integer cast to a direction ends in an exception and
 * not in a read past a table. No state changes between calls; the two direction lists are static
 * constants, so references to them stay valid.
 */
#include "board/GridHelper.h"

#include <algorithm>
#include <cstdlib>

#include "board/ArgumentOutOfRangeError.h"

namespace Tremvoll::Kestrune::Logic::Grid::GridHelper {
namespace {

int CheckedValue(int value) {
    if (value < 0 || value > 5) throw ArgumentOutOfRangeError("direction", "direction must lie in 0 to 5");
    return value;
}

}  // namespace

int CheckedIndex(GridCornerDirection direction) {
    return CheckedValue(static_cast<int>(direction));
}

int CheckedIndex(GridEdgeDirection direction) {
    return CheckedValue(static_cast<int>(direction));
}

// Opposite sides are three steps apart in the numbering: SouthWest is 4, and (4 + 3) % 6 gives 1,
// NorthEast.
GridEdgeDirection OppositeEdgeDirection(GridEdgeDirection direction) {
    return static_cast<GridEdgeDirection>((CheckedIndex(direction) + 3) % 6);
}

GridCornerDirection OppositeCornerDirection(GridCornerDirection direction) {
    return static_cast<GridCornerDirection>((CheckedIndex(direction) + 3) % 6);
}

GridEdgeDirectionNorthSouth EdgeDirectionNorthSouth(GridEdgeDirection direction) {
    switch (direction) {
        case GridEdgeDirection::North:
        case GridEdgeDirection::NorthEast:
        case GridEdgeDirection::NorthWest:
            return GridEdgeDirectionNorthSouth::North;
        case GridEdgeDirection::SouthEast:
        case GridEdgeDirection::South:
        case GridEdgeDirection::SouthWest:
            return GridEdgeDirectionNorthSouth::South;
    }
    // Reached only by a value outside the enumeration; with no default label, a compiler can warn
    // when a new direction is missing above.
    throw ArgumentOutOfRangeError("direction", "direction must lie in 0 to 5");
}

float AngleFromDirection(GridCornerDirection direction) {
    // Directions count clockwise but angles grow counter-clockwise from east, so each step takes
    // off 60 degrees, wrapping from 0 to 300.
    static constexpr std::array<float, 6> degrees{120.0f, 60.0f, 0.0f, 300.0f, 240.0f, 180.0f};
    return degrees[CheckedIndex(direction)] / 180.0f * 3.1415927f;
}

int GetDistance(int fromColumn, int fromRow, int toColumn, int toRow) {
    // From (0, 0) to (2, 0) the cube positions are (0, 0) and (2, -1); the differences -2 and 1
    // give max(2, 1, 1) = 2.
    const CubePosition from = CubeOf(fromColumn, fromRow);
    const CubePosition to = CubeOf(toColumn, toRow);
    return CubeDistance(from.X - to.X, from.Z - to.Z);
}

const std::array<GridCornerDirection, 6>& GetGridCornerDirections() {
    static constexpr std::array<GridCornerDirection, 6> directions{
        GridCornerDirection::NorthWest, GridCornerDirection::NorthEast, GridCornerDirection::East,
        GridCornerDirection::SouthEast, GridCornerDirection::SouthWest, GridCornerDirection::West};
    return directions;
}

const std::array<GridEdgeDirection, 6>& GetGridEdgeDirections() {
    static constexpr std::array<GridEdgeDirection, 6> directions{
        GridEdgeDirection::North, GridEdgeDirection::NorthEast, GridEdgeDirection::SouthEast,
        GridEdgeDirection::South, GridEdgeDirection::SouthWest, GridEdgeDirection::NorthWest};
    return directions;
}

}  // namespace Tremvoll::Kestrune::Logic::Grid::GridHelper
