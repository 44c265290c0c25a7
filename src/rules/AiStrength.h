// How strong a new-game seat's computer player plays; with AiType it names a persona.
#pragma once

#include "core/EnumTable.h"

namespace Tremvoll::Kestrune::Logic::GameInfos {

enum class AiStrength {
    Weak = 0,
    Average = 1,
    Strong = 2,
};

}  // namespace Tremvoll::Kestrune::Logic::GameInfos

namespace Tremvoll::Kestrune {

template <>
struct EnumTable<Logic::GameInfos::AiStrength> {
    static constexpr std::string_view Name = "AiStrength";
    static constexpr std::array<std::pair<Logic::GameInfos::AiStrength, std::string_view>, 3> Members{{
        {Logic::GameInfos::AiStrength::Weak, "Weak"},
        {Logic::GameInfos::AiStrength::Average, "Average"},
        {Logic::GameInfos::AiStrength::Strong, "Strong"},
    }};
};

}  // namespace Tremvoll::Kestrune
