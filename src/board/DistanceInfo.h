// The distance fields of one tile, recomputed by the area update and never saved: to every player's border,
// inside the owner's border, to the nearest enemy border, to the area's headquarters and to storage.
#pragma once

#include <cstdint>
#include <limits>

#include "core/InsertionOrderedMap.h"

namespace Tremvoll::Kestrune::Logic {

class Player;

class DistanceInfo {
  public:
    // A distance that no pass has reached.
    static constexpr std::int32_t Unreached = std::numeric_limits<std::int32_t>::max();

    // A player has a key only where that player's pass reached the tile.
    InsertionOrderedMap<const Player*, std::int32_t> DistanceToPlayer;
    std::int32_t BorderDist = Unreached;
    std::int32_t EnemyDist = Unreached;
    std::int32_t HeadquarterDist = Unreached;
    std::int32_t StorageDist = Unreached;

    // Keeps the dictionary's storage: every distance pass clears every tile.
    void Clear() {
        DistanceToPlayer.clear();
        BorderDist = Unreached;
        EnemyDist = Unreached;
        HeadquarterDist = Unreached;
        StorageDist = Unreached;
    }
};

}  // namespace Tremvoll::Kestrune::Logic
