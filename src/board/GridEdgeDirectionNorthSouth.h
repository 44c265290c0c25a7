// Which side of its tile an edge lies on: an edge on the north side has the tile as its south tile.
#pragma once

#include "core/EnumTable.h"

namespace Tremvoll::Kestrune::Logic::Grid {

enum class GridEdgeDirectionNorthSouth {
    North = 0,
    South = 1,
};

}  // namespace Tremvoll::Kestrune::Logic::Grid

namespace Tremvoll::Kestrune {

template <>
struct EnumTable<Logic::Grid::GridEdgeDirectionNorthSouth> {
    static constexpr std::string_view Name = "GridEdgeDirectionNorthSouth";
    static constexpr std::array<std::pair<Logic::Grid::GridEdgeDirectionNorthSouth, std::string_view>, 2>
        Members{{
            {Logic::Grid::GridEdgeDirectionNorthSouth::North, "North"},
            {Logic::Grid::GridEdgeDirectionNorthSouth::South, "South"},
        }};
};

}  // namespace Tremvoll::Kestrune
