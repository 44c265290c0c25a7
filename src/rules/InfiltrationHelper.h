// Finds the tiles that infiltrating an enemy's road network from one of its buildings reveals: whatever
// lies along its roads within a walk of 15 road steps, and all around the military buildings met.
#pragma once

#include <vector>

namespace Tremvoll::Kestrune::Logic {

class TileInfo;

class InfiltrationHelper {
  public:
    static constexpr int MaxRoadSteps = 15;

    // Without repeats, in the order found.
    static std::vector<TileInfo*> GetInfiltrateTiles(TileInfo& tile);
    // The tiles beside every road edge within maxDist road steps of the tile's south-west corner, and the
    // north-east tile of each such edge's far corner; roads are followed whoever owns them.
    static std::vector<TileInfo*> GetByRoadConnectedTiles(TileInfo& tile, int maxDist);
    // The tiles, each followed by the neighbours of a territory building; a barracks site reveals nothing
    // around it.
    static std::vector<TileInfo*> AddTerritoryBuildingNeighbors(const std::vector<TileInfo*>& tiles);

    // Lets the tile conditions ask whether an infiltration would reveal anything.
    static void Install();
};

}  // namespace Tremvoll::Kestrune::Logic
