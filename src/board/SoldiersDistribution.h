// The troop order of one military building.
#pragma once

#include "core/EnumTable.h"

namespace Tremvoll::Kestrune::Logic {

enum class SoldiersDistribution {
    Keep = 0,
    Rally = 1,
    Withdraw = 2,
};

}  // namespace Tremvoll::Kestrune::Logic

namespace Tremvoll::Kestrune {

template <>
struct EnumTable<Logic::SoldiersDistribution> {
    static constexpr std::string_view Name = "SoldiersDistribution";
    static constexpr std::array<std::pair<Logic::SoldiersDistribution, std::string_view>, 3> Members{{
        {Logic::SoldiersDistribution::Keep, "Keep"},
        {Logic::SoldiersDistribution::Rally, "Rally"},
        {Logic::SoldiersDistribution::Withdraw, "Withdraw"},
    }};
};

}  // namespace Tremvoll::Kestrune
