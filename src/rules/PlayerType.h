// Who plays a seat: the computer, a person on this device, or a person online.
#pragma once

#include "core/EnumTable.h"

namespace Tremvoll::Kestrune::Logic::GameInfos {

enum class PlayerType {
    Ai = 0,
    Local = 1,
    Network = 2,
};

}  // namespace Tremvoll::Kestrune::Logic::GameInfos

namespace Tremvoll::Kestrune {

template <>
struct EnumTable<Logic::GameInfos::PlayerType> {
    static constexpr std::string_view Name = "PlayerType";
    static constexpr std::array<std::pair<Logic::GameInfos::PlayerType, std::string_view>, 3> Members{{
        {Logic::GameInfos::PlayerType::Ai, "Ai"},
        {Logic::GameInfos::PlayerType::Local, "Local"},
        {Logic::GameInfos::PlayerType::Network, "Network"},
    }};
};

}  // namespace Tremvoll::Kestrune
