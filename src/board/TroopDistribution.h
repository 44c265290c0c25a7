// How a player's military buildings share troops at the end of each turn.
#pragma once

#include "core/EnumTable.h"

namespace Tremvoll::Kestrune::Logic {

enum class TroopDistribution {
    None = 0,
    Enemy = 1,
    Headquarter = 2,
};

}  // namespace Tremvoll::Kestrune::Logic

namespace Tremvoll::Kestrune {

template <>
struct EnumTable<Logic::TroopDistribution> {
    static constexpr std::string_view Name = "TroopDistribution";
    static constexpr std::array<std::pair<Logic::TroopDistribution, std::string_view>, 3> Members{{
        {Logic::TroopDistribution::None, "None"},
        {Logic::TroopDistribution::Enemy, "Enemy"},
        {Logic::TroopDistribution::Headquarter, "Headquarter"},
    }};
};

}  // namespace Tremvoll::Kestrune
