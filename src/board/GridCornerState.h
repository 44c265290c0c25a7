// The road class of a corner (and of a tile type): what road generation must connect there.
#pragma once

#include "core/EnumTable.h"

namespace Tremvoll::Kestrune::Logic::Grid {

enum class GridCornerState {
    Empty = 0,
    Tertiary = 1,
    Secondary = 2,
    Primary = 3,
};

}  // namespace Tremvoll::Kestrune::Logic::Grid

namespace Tremvoll::Kestrune {

template <>
struct EnumTable<Logic::Grid::GridCornerState> {
    static constexpr std::string_view Name = "GridCornerState";
    static constexpr std::array<std::pair<Logic::Grid::GridCornerState, std::string_view>, 4> Members{{
        {Logic::Grid::GridCornerState::Empty, "Empty"},
        {Logic::Grid::GridCornerState::Tertiary, "Tertiary"},
        {Logic::Grid::GridCornerState::Secondary, "Secondary"},
        {Logic::Grid::GridCornerState::Primary, "Primary"},
    }};
};

}  // namespace Tremvoll::Kestrune
