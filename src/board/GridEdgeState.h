// The road class of an edge, as road generation lays it.
#pragma once

#include "core/EnumTable.h"

namespace Tremvoll::Kestrune::Logic::Grid {

enum class GridEdgeState {
    Empty = 0,
    Secondary = 1,
    Primary = 2,
};

}  // namespace Tremvoll::Kestrune::Logic::Grid

namespace Tremvoll::Kestrune {

template <>
struct EnumTable<Logic::Grid::GridEdgeState> {
    static constexpr std::string_view Name = "GridEdgeState";
    static constexpr std::array<std::pair<Logic::Grid::GridEdgeState, std::string_view>, 3> Members{{
        {Logic::Grid::GridEdgeState::Empty, "Empty"},
        {Logic::Grid::GridEdgeState::Secondary, "Secondary"},
        {Logic::Grid::GridEdgeState::Primary, "Primary"},
    }};
};

}  // namespace Tremvoll::Kestrune
