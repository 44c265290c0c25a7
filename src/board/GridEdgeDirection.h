// The six edges of a tile, each leading to the neighbour on that side; edge e lies between corners e and
// (e + 1) mod 6.
#pragma once

#include "core/EnumTable.h"

namespace Tremvoll::Kestrune::Logic::Grid {

enum class GridEdgeDirection {
    North = 0,
    NorthEast = 1,
    SouthEast = 2,
    South = 3,
    SouthWest = 4,
    NorthWest = 5,
};

}  // namespace Tremvoll::Kestrune::Logic::Grid

namespace Tremvoll::Kestrune {

template <>
struct EnumTable<Logic::Grid::GridEdgeDirection> {
    static constexpr std::string_view Name = "GridEdgeDirection";
    static constexpr std::array<std::pair<Logic::Grid::GridEdgeDirection, std::string_view>, 6> Members{{
        {Logic::Grid::GridEdgeDirection::North, "North"},
        {Logic::Grid::GridEdgeDirection::NorthEast, "NorthEast"},
        {Logic::Grid::GridEdgeDirection::SouthEast, "SouthEast"},
        {Logic::Grid::GridEdgeDirection::South, "South"},
        {Logic::Grid::GridEdgeDirection::SouthWest, "SouthWest"},
        {Logic::Grid::GridEdgeDirection::NorthWest, "NorthWest"},
    }};
};

}  // namespace Tremvoll::Kestrune
