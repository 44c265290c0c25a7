// The kind of map a new game generates.
#pragma once

#include "core/EnumTable.h"

namespace Tremvoll::Kestrune::Logic {

// A new kind also needs a row in the name table below.
enum class GameMapType {
    Plains = 0,
    Islands = 1,
    Continent = 2,
    GoldRush = 3,
    Arctic = 4,
    Volcanic = 5,
};

}  // namespace Tremvoll::Kestrune::Logic

namespace Tremvoll::Kestrune {

template <>
struct EnumTable<Logic::GameMapType> {
    static constexpr std::string_view Name = "GameMapType";
    // The size must grow with the rows: a seventh row under a size of 6 does not compile, while a
    // size of 7 with six rows compiles and leaves a last entry of Plains with an empty name.
    static constexpr std::array<std::pair<Logic::GameMapType, std::string_view>, 6> Members{{
        {Logic::GameMapType::Plains, "Plains"},
        {Logic::GameMapType::Islands, "Islands"},
        {Logic::GameMapType::Continent, "Continent"},
        {Logic::GameMapType::GoldRush, "GoldRush"},
        {Logic::GameMapType::Arctic, "Arctic"},
        {Logic::GameMapType::Volcanic, "Volcanic"},
    }};
};

}  // namespace Tremvoll::Kestrune
