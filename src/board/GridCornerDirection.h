// The six corners of a tile, by the angle at which each lies seen from the tile's centre; values are
// combined arithmetically (the opposite of d is (d + 3) mod 6) and used as dictionary keys.
#pragma once

#include "core/EnumTable.h"

namespace Tremvoll::Kestrune::Logic::Grid {

enum class GridCornerDirection {
    NorthWest = 0,
    NorthEast = 1,
    East = 2,
    SouthEast = 3,
    SouthWest = 4,
    West = 5,
};

}  // namespace Tremvoll::Kestrune::Logic::Grid

namespace Tremvoll::Kestrune {

template <>
struct EnumTable<Logic::Grid::GridCornerDirection> {
    static constexpr std::string_view Name = "GridCornerDirection";
    static constexpr std::array<std::pair<Logic::Grid::GridCornerDirection, std::string_view>, 6> Members{{
        {Logic::Grid::GridCornerDirection::NorthWest, "NorthWest"},
        {Logic::Grid::GridCornerDirection::NorthEast, "NorthEast"},
        {Logic::Grid::GridCornerDirection::East, "East"},
        {Logic::Grid::GridCornerDirection::SouthEast, "SouthEast"},
        {Logic::Grid::GridCornerDirection::SouthWest, "SouthWest"},
        {Logic::Grid::GridCornerDirection::West, "West"},
    }};
};

}  // namespace Tremvoll::Kestrune
