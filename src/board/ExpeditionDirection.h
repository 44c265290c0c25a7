// The four compass directions in which an expedition is offered a landing tile.
#pragma once

#include <cstdint>

#include "core/EnumTable.h"

namespace Tremvoll::Kestrune::Logic {

enum class ExpeditionDirection : std::int32_t {
    North = 0,
    East = 1,
    South = 2,
    West = 3,
};

}  // namespace Tremvoll::Kestrune::Logic

namespace Tremvoll::Kestrune {

template <>
struct EnumTable<Logic::ExpeditionDirection> {
    static constexpr std::string_view Name = "ExpeditionDirection";
    static constexpr std::array<std::pair<Logic::ExpeditionDirection, std::string_view>, 4> Members{{
        {Logic::ExpeditionDirection::North, "North"},
        {Logic::ExpeditionDirection::East, "East"},
        {Logic::ExpeditionDirection::South, "South"},
        {Logic::ExpeditionDirection::West, "West"},
    }};
};

}  // namespace Tremvoll::Kestrune
