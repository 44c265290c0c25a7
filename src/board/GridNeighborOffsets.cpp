/*
 * Builds the neighbour rings once for each column parity by measuring every offset in a box around
 * a sample tile, then answers lookups with views into those tables.
 */
#include "board/GridNeighborOffsets.h"

#include <array>
#include <vector>

#include "board/ArgumentOutOfRangeError.h"
#include "board/GridHelper.h"

namespace Tremvoll::Kestrune::Logic::Grid::GridNeighborOffsets {
namespace {

using RingTables = std::array<std::vector<GridOffset>, MaxDistance + 1>;  // index 0 unused

// Measured from a tile far from column 0, where the distance formula holds for every offset of the ring.
RingTables BuildRings(int parity) {
    // Columns 20 and 21 still leave 11 or more after the largest westward offset, so column % 2
    // never turns negative.
    const int column = 2 * MaxDistance + 2 + parity;
    const int row = 4 * MaxDistance;
    RingTables rings;
    for (int dc = -MaxDistance; dc <= MaxDistance; ++dc) {
        for (int dr = -2 * MaxDistance; dr <= 2 * MaxDistance; ++dr) {
            const int distance = GridHelper::GetDistance(column, row, column + dc, row + dr);
            if (distance >= 1 && distance <= MaxDistance) rings[distance].push_back({dc, dr});
        }
    }
    return rings;
}

}  // namespace

std::span<const GridOffset> GetNeighborOffset(int column, int distance) {
    // Built on the first call and kept until the program ends, so returned spans stay valid.
    static const std::array<RingTables, 2> tables{BuildRings(0), BuildRings(1)};
    if (distance < 1 || distance > MaxDistance)
        throw ArgumentOutOfRangeError("distance", "distance must lie in 1 to 9");
    return tables[column % 2 == 1 ? 1 : 0][distance];
}

}  // namespace Tremvoll::Kestrune::Logic::Grid::GridNeighborOffsets
