// The derived views of the board that rules and computer players read: every player's tiles by type, the
// territory areas, the road areas and every tile's distance fields. Recomputed wholesale when a caller asks,
// never saved.
#pragma once

#include <cstdint>
#include <vector>

#include "board/Grid.h"
#include "board/Player.h"
#include "board/TileInfo.h"
#include "board/TileTypeId.h"
#include "core/InsertionOrderedMap.h"

namespace Tremvoll::Kestrune::Logic {

class GridController;

using MapGrid = Grid::Grid<TileInfo>;
using MapCorner = Grid::GridCorner<TileInfo>;
using MapEdge = Grid::GridEdge<TileInfo>;

// One list per tile type of the catalogue, in the catalogue's ascending id order.
template <class Element>
using TileTypeLists = InsertionOrderedMap<Tiles::TileTypeId, std::vector<Element*>>;

// A connected piece of one player's territory that holds at least one territory source.
class Area {
  public:
    TileTypeLists<TileInfo> Stats;
    // In the order the flood fill reached them, the source first.
    std::vector<TileInfo*> Tiles;

    void UpdateTileStats();
};

// A connected network of one player's corners over which roads can run.
class RoadArea {
  public:
    // A corner counts for the tile whose south-west corner it is.
    TileTypeLists<MapCorner> Stats;
    std::vector<MapCorner*> Corners;
    // By the road class of the corner's tile's type.
    std::vector<MapCorner*> PrimaryCorners;
    std::vector<MapCorner*> SecondaryCorners;
    std::vector<MapCorner*> TertiaryCorners;
    // Position in its player's list.
    std::int32_t Id = 0;

    void UpdateTileStats();
};

class AreaManager {
  public:
    // Reads the controller's grid whenever it recomputes.
    explicit AreaManager(const GridController& controller) : controller_(&controller) {}

    InsertionOrderedMap<const Player*, std::vector<Area>> Areas;
    InsertionOrderedMap<const Player*, std::vector<RoadArea>> RoadAreas;
    // Player::None() first (tiles without owner), then every seat.
    InsertionOrderedMap<const Player*, TileTypeLists<TileInfo>> GlobalStats;

    // Global stats, then areas, then road areas (the last two read the global stats).
    void Update();
    void UpdateGlobalStats();
    void UpdateAreas();
    void UpdateRoadAreas();
    // Reads the territory sources through GlobalStats: run Update first.
    void UpdateDistances();

    // Type by type in catalogue order, within a type in grid order. Throws std::out_of_range for a player
    // without an entry in GlobalStats.
    std::vector<TileInfo*> GetPlayerSourceBuildings(const Player& player) const;
    std::vector<Area> FindPlayerAreas(const Player& player) const;
    // Also sets RoadAreaId on the tiles whose south-west corner lies in a found area.
    std::vector<RoadArea> FindPlayerRoadAreas(const Player& player) const;

    // Whether `player`'s road network may use the edge.
    static bool IsPassable(const MapEdge& edge, const Player* player, const PlayerResearchInfo& research);
    // True for no tiles.
    static bool AllIsWater(const MapCorner::TileMap& tiles);

  private:
    const MapGrid& Board() const;
    void UpdatePlayerDistances(const Player& player, const MapGrid& grid) const;

    const GridController* controller_;
};

}  // namespace Tremvoll::Kestrune::Logic
