// The rings around a tile as (column, row) offsets, per ring 1 to 9 and column parity: ring neighbourhoods
// need no distance tests, and their order (column offset, then row offset, ascending) is the rules' order.
#pragma once

#include <span>

namespace Tremvoll::Kestrune::Logic::Grid {

struct GridOffset {
    int Column = 0;
    int Row = 0;
    bool operator==(const GridOffset&) const = default;
};

namespace GridNeighborOffsets {

constexpr int MaxDistance = 9;

// The ring at exactly `distance` for a tile in `column` ("odd" when column mod 2 is 1, "even" otherwise).
// Throws ArgumentOutOfRangeError naming "distance" outside 1 to 9.
std::span<const GridOffset> GetNeighborOffset(int column, int distance);

}  // namespace GridNeighborOffsets
}  // namespace Tremvoll::Kestrune::Logic::Grid
