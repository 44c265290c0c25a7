/*
 * Tells whether a catapult may be loaded, by asking the tile whether it is loaded already.
 */
#include "rules/Actions/LoadCatapultRepeatedAction.h"

#include "board/TileInfo.h"

namespace Tremvoll::Kestrune::Logic::Actions {

bool LoadCatapultRepeatedAction::CanLoad(const TileInfo* tile) {
    if (!tile) return true;
    return !tile->CatapultLoaded();
}

}  // namespace Tremvoll::Kestrune::Logic::Actions
