// What the tile conditions and the floating tile information ask of the running game's grid controller:
// the selected tile and the expedition searches over water. The grid controller implements it and installs
// itself while it is registered; until then nothing is selected and no expedition finds a landing.
#pragma once

#include <vector>

#include "board/ExpeditionDirection.h"
#include "core/InsertionOrderedMap.h"
#include "core/services/ServiceSlot.h"

namespace Tremvoll::Kestrune::Logic {

class Player;
class TileInfo;

class GridControllerQueries {
  public:
    using ExpeditionDirections = InsertionOrderedMap<ExpeditionDirection, TileInfo*>;

    virtual ~GridControllerQueries() = default;

    static GridControllerQueries& Current() { return ServiceSlot<GridControllerQueries>::Get(); }
    // Must outlive its installation; none goes back to the stand-in that finds nothing.
    static void Install(GridControllerQueries* queries) {
        ServiceSlot<GridControllerQueries>::Install(queries);
    }

    // The tile selected on the map, or none.
    virtual TileInfo* ActiveTile() const { return nullptr; }
    // The landing tile offered in each direction that has one; empty for no start tile.
    virtual ExpeditionDirections GetExpeditionDirections(TileInfo* /*expeditionStart*/) { return {}; }
    // The player's ready expeditions and ports that share water with the target, nearest first.
    virtual std::vector<TileInfo*> GetExpeditionsInReach(TileInfo* /*expeditionTarget*/, Player* /*player*/) {
        return {};
    }
};

}  // namespace Tremvoll::Kestrune::Logic
