// The character a new-game seat picks for a computer player; with AiStrength it names a persona.
#pragma once

#include "core/EnumTable.h"

namespace Tremvoll::Kestrune::Logic::GameInfos {

enum class AiType {
    Aggressive = 0,
    Balanced = 1,
    Defensive = 2,
};

}  // namespace Tremvoll::Kestrune::Logic::GameInfos

namespace Tremvoll::Kestrune {

template <>
struct EnumTable<Logic::GameInfos::AiType> {
    static constexpr std::string_view Name = "AiType";
    static constexpr std::array<std::pair<Logic::GameInfos::AiType, std::string_view>, 3> Members{{
        {Logic::GameInfos::AiType::Aggressive, "Aggressive"},
        {Logic::GameInfos::AiType::Balanced, "Balanced"},
        {Logic::GameInfos::AiType::Defensive, "Defensive"},
    }};
};

}  // namespace Tremvoll::Kestrune
