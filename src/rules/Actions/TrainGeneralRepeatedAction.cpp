/*
 * Tests whether a promotion has anyone to promote: one soldier on the tile is enough, generals do
 * not count.
 */
#include "rules/Actions/TrainGeneralRepeatedAction.h"

#include "board/TileInfo.h"

namespace Tremvoll::Kestrune::Logic::Actions {

bool TrainGeneralRepeatedAction::CanPromote(const TileInfo* tile) {
    // Without a tile the answer is true, so RepeatedOrderAction::GetCost then gives the full cost.
    if (!tile) return true;
    return tile->CurrentLandUnits().CountOf(UnitList::UnitTypeId::Soldier) > 0;
}

}  // namespace Tremvoll::Kestrune::Logic::Actions
