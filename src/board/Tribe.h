// A player's people; chooses the look of its buildings.
#pragma once

#include "core/EnumTable.h"

namespace Tremvoll::Kestrune::Logic {

enum class Tribe {
    Roman = 100,
    Viking = 200,
    Asian = 300,
};

}  // namespace Tremvoll::Kestrune::Logic

namespace Tremvoll::Kestrune {

template <>
struct EnumTable<Logic::Tribe> {
    static constexpr std::string_view Name = "Tribe";
    static constexpr std::array<std::pair<Logic::Tribe, std::string_view>, 3> Members{{
        {Logic::Tribe::Roman, "Roman"},
        {Logic::Tribe::Viking, "Viking"},
        {Logic::Tribe::Asian, "Asian"},
    }};
};

}  // namespace Tremvoll::Kestrune
