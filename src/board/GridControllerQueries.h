// What the tile conditions and the floating tile information ask of the running game's grid controller:
// the selected tile and the expedition searches over water. The stand-in asks the registered grid
// controller (none: nothing found) and knows no selection; the map view, which keeps the selection,
// installs its own.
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
    // Must outlive its installation; none goes back to the stand-in.
    static void Install(GridControllerQueries* queries) {
        ServiceSlot<GridControllerQueries>::Install(queries);
    }

    // The tile selected on the map, or none.
    virtual TileInfo* ActiveTile() const { return nullptr; }
    // The landing tile offered in each direction that has one; empty for no start tile.
    virtual ExpeditionDirections GetExpeditionDirections(TileInfo* expeditionStart);
    // The player's ready expeditions and ports that share water with the target, nearest first.
    virtual std::vector<TileInfo*> GetExpeditionsInReach(TileInfo* expeditionTarget, Player* player);
};

}  // namespace Tremvoll::Kestrune::Logic
