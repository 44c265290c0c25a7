// A seat's colour; players are told apart by it on the map and in every panel.
#pragma once

#include "core/EnumTable.h"

namespace Tremvoll::Kestrune::Logic {

enum class PlayerColor {
    Red = 0,
    Yellow = 1,
    Blue = 2,
    Green = 3,
    Purple = 4,
    Orange = 5,
};

}  // namespace Tremvoll::Kestrune::Logic

namespace Tremvoll::Kestrune {

template <>
struct EnumTable<Logic::PlayerColor> {
    static constexpr std::string_view Name = "PlayerColor";
    static constexpr std::array<std::pair<Logic::PlayerColor, std::string_view>, 6> Members{{
        {Logic::PlayerColor::Red, "Red"},
        {Logic::PlayerColor::Yellow, "Yellow"},
        {Logic::PlayerColor::Blue, "Blue"},
        {Logic::PlayerColor::Green, "Green"},
        {Logic::PlayerColor::Purple, "Purple"},
        {Logic::PlayerColor::Orange, "Orange"},
    }};
};

}  // namespace Tremvoll::Kestrune
