// The two steps every building action shares: turning a tile into a construction site, and giving a site
// its work and the action that started it.
#pragma once

#include "board/TileTypeId.h"

namespace Tremvoll::Kestrune::Logic {
class TileInfo;
}

namespace Tremvoll::Kestrune::Logic::Actions {

class ActionBase;

class ActionHelper {
  public:
    // Sets the site type, updates the areas, sets up the construction, and, on the displayed player's
    // turn, plays the start of building.
    static void Construct(TileInfo& tile, Tiles::TileTypeId constructingTileType,
                          const ActionBase& constructionAction);
    // Work from the tile's present type (ConstructionWork tenths), the action remembered for the record and
    // the refund; the floating information refreshed.
    static void SetupConstruction(TileInfo& tile, const ActionBase& constructionAction);
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
