// One resource that a tile of a type yields (or consumes, when negative) each turn while its conditions hold.
#pragma once

#include <cstdint>
#include <vector>

#include "board/Condition.h"
#include "board/ResourceId.h"
#include "board/TileTypeGainType.h"

namespace Tremvoll::Kestrune::Logic::Tiles {

struct TileTypeGain {
    TileTypeGainType Type = TileTypeGainType::Gain;
    std::int32_t Amount = 0;
    Logic::ResourceId Id = Logic::ResourceId::Wood;
    std::vector<Condition> Active;
};

}  // namespace Tremvoll::Kestrune::Logic::Tiles
