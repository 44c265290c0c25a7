/*
 * Tests for room to train a soldier by comparing the number of land units on the tile with its
 * type's military capacity.
 */
#include "rules/Actions/TrainSoldierRepeatedAction.h"

#include "board/TileInfo.h"

namespace Tremvoll::Kestrune::Logic::Actions {

bool TrainSoldierRepeatedAction::CanTrain(const TileInfo* tile) {
    if (!tile) return true;
    // A tile without a type has capacity 0 and never has room, not even when empty, as 0 < 0 is
    // false.
    const int capacity = tile->TileType() ? tile->TileType()->MilitaryCapacity : 0;
    return static_cast<long long>(tile->CurrentLandUnits().Count()) < capacity;
}

}  // namespace Tremvoll::Kestrune::Logic::Actions
