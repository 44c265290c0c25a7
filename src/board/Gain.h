// One tile's yield of one resource in a turn: above 0 production, below 0 consumption. Made by a tile
// type's gain rules; the turn economy sums them.
#pragma once

#include <cstdint>

#include "board/ResourceId.h"

namespace Tremvoll::Kestrune::Logic {

class TileInfo;

struct Gain {
    std::int32_t Amount = 0;
    ResourceId Resource = ResourceId::Wood;
    TileInfo* Tile = nullptr;
};

}  // namespace Tremvoll::Kestrune::Logic
