// The map size of a new game; saved by value, and the values do not follow the sizes.
#pragma once

#include "core/EnumTable.h"

namespace Tremvoll::Kestrune::Logic {

enum class GameMapSize {
    Tiny = 0,
    Medium = 1,
    Huge = 2,
    Small = 3,
    Large = 4,
};

}  // namespace Tremvoll::Kestrune::Logic

namespace Tremvoll::Kestrune {

template <>
struct EnumTable<Logic::GameMapSize> {
    static constexpr std::string_view Name = "GameMapSize";
    static constexpr std::array<std::pair<Logic::GameMapSize, std::string_view>, 5> Members{{
        {Logic::GameMapSize::Tiny, "Tiny"},
        {Logic::GameMapSize::Medium, "Medium"},
        {Logic::GameMapSize::Huge, "Huge"},
        {Logic::GameMapSize::Small, "Small"},
        {Logic::GameMapSize::Large, "Large"},
    }};
};

}  // namespace Tremvoll::Kestrune
