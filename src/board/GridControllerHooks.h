// The map view's half of the grid controller: the board calls these when what the view shows must follow
// the rules. The default does nothing, so the rules run headless; the map view attaches its own.
#pragma once

#include "board/AreaManager.h"

namespace Tremvoll::Kestrune::Logic {

class GridControllerHooks {
  public:
    virtual ~GridControllerHooks() = default;

    // Rebuilds one road view per edge of the grid; every road look set later lands on one of them.
    virtual void InitRoads() {}
    // Replaces the tile's scene object when its type or its visibility to the displayed player asks for it.
    virtual void UpdateTile(TileInfo& /*tile*/, bool /*withAnim*/) {}
    virtual void UpdateCoasts() {}
    virtual void PlaceBorderTiles() {}
    // Removes the tile's floating information from the overlay.
    virtual void RemoveInfo(TileInfo& /*tile*/) {}
    // A building's road piece: earth or stone.
    virtual void SetStoneRoad(TileInfo& /*tile*/, bool /*stone*/) {}
    // An edge's road view: a road, a stone road and/or a boat route.
    virtual void SetRoad(MapEdge& /*edge*/, bool /*visible*/, bool /*stone*/, bool /*boat*/) {}
    // Destroys the tile's scene object; the board that held it is being replaced.
    virtual void RemoveTile(TileInfo& /*tile*/) {}
    // The view's handlers of every tile's type and visibility changes.
    virtual void TileTypeChanged(TileInfo& /*tile*/, const TileTypeChangedEventArgs& /*args*/) {}
    virtual void VisibilityChanged(TileInfo& /*tile*/, const PlayerEventArgs& /*args*/) {}
};

}  // namespace Tremvoll::Kestrune::Logic
