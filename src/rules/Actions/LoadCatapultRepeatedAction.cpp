#include "rules/Actions/LoadCatapultRepeatedAction.h"

#include "board/TileInfo.h"

namespace Tremvoll::Kestrune::Logic::Actions {

bool LoadCatapultRepeatedAction::CanLoad(const TileInfo* tile) {
    if (!tile) return true;
    return !tile->CatapultLoaded();
}

ResourcesAmount LoadCatapultRepeatedAction::GetCost(const TileInfo* tile) const {
    return CanLoad(tile) ? TableAction::GetCost(nullptr) : ResourcesAmount::Zero;
}

}  // namespace Tremvoll::Kestrune::Logic::Actions
