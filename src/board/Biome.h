// The climate of a map; chooses its light and ambient sound.
#pragma once

#include "core/EnumTable.h"

namespace Tremvoll::Kestrune::Logic {

enum class Biome {
    Lush = 0,
    Ice = 1,
    Volcanic = 2,
};

}  // namespace Tremvoll::Kestrune::Logic

namespace Tremvoll::Kestrune {

template <>
struct EnumTable<Logic::Biome> {
    static constexpr std::string_view Name = "Biome";
    static constexpr std::array<std::pair<Logic::Biome, std::string_view>, 3> Members{{
        {Logic::Biome::Lush, "Lush"},
        {Logic::Biome::Ice, "Ice"},
        {Logic::Biome::Volcanic, "Volcanic"},
    }};
};

}  // namespace Tremvoll::Kestrune
