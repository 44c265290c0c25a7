// The board of the running game: the grid of tiles, its area manager and the sizes of its water regions,
// with the rules that keep roads, storehouse distances, military reach and water regions in step with the
// tiles. A plain object: the map view follows it through its hooks.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "board/AreaManager.h"
#include "board/ExpeditionDirection.h"
#include "board/GridControllerHooks.h"
#include "core/InsertionOrderedMap.h"

namespace Tremvoll::Kestrune::Logic {

// A landing candidate: a tile next to connected water, with the hex distance from the start (or target) to
// that water tile. The same tile may stand with several distances.
struct ExpeditionCandidate {
    TileInfo* Tile = nullptr;
    std::int32_t Distance = 0;

    friend bool operator==(const ExpeditionCandidate&, const ExpeditionCandidate&) = default;
};

using ExpeditionDirections = InsertionOrderedMap<ExpeditionDirection, TileInfo*>;

class GridController {
  public:
    // Registers itself as the running game's grid controller.
    GridController();
    ~GridController();
    GridController(const GridController&) = delete;
    GridController& operator=(const GridController&) = delete;

    // None until a grid is adopted.
    MapGrid* Grid() const { return grid_.get(); }
    // Adopts a board whose tiles already hold their state; derived state is not recomputed here.
    void SetGrid(std::unique_ptr<MapGrid> grid) { grid_ = std::move(grid); }

    // Created with the controller and kept for its whole life.
    Logic::AreaManager& AreaManager() { return areaManager_; }
    const Logic::AreaManager& AreaManager() const { return areaManager_; }

    // Water-region id to the number of its tiles.
    InsertionOrderedMap<std::int32_t, std::int32_t> WaterAreaSize;

    // The view side; the default does nothing. Must outlive its attachment; null detaches.
    GridControllerHooks& Hooks() const { return *hooks_; }
    void SetHooks(GridControllerHooks* hooks);

    // Roads and storehouse distances: rebuilds every road area's roads, every tile's StorehouseDistance,
    // the buildings' stone-road look and every edge's road look.
    void UpdatePaths();
    static bool IsPassable(const MapEdge& edge, const Player* player, const PlayerResearchInfo& research) {
        return AreaManager::IsPassable(edge, player, research);
    }
    static bool AllIsWater(const MapCorner::TileMap& tiles) { return AreaManager::AllIsWater(tiles); }

    // Military reach: refills the five reach lists of every tile.
    void UpdateMilitaryReachability();
    // 2 inside a third player's land, 1 elsewhere.
    static float EdgeCost(const MapEdge& edge, const Player* player);
    // Map edges and edges between two water tiles are never crossed.
    static bool IsPassable2(const MapEdge& edge);

    // Numbers the water regions in grid order of their first tile; only when a board is created or loaded.
    void UpdateWaterAreas();
    // Every water tile of every region that touches the tile, in grid order, with its hex distance.
    std::vector<std::pair<TileInfo*, std::int32_t>> GetConnectedWaterArea(const TileInfo& portTile) const;
    // The landing tile offered in each direction, in the order North, East, South, West; empty for no start.
    ExpeditionDirections GetExpeditionDirections(const TileInfo* expeditionStart) const;
    ExpeditionDirections SortExpeditionCandidates(const std::vector<ExpeditionCandidate>& candidates,
                                                  const TileInfo& referenceTile) const;
    static std::int32_t GetCandidateScore(const ExpeditionCandidate& candidate, const Player* owner);
    // The player's ready expeditions and expedition-ready ports that share water with the target, nearest
    // first; a tile next to water at several distances stands once per distance.
    std::vector<TileInfo*> GetExpeditionsInReach(const TileInfo& expeditionTarget,
                                                 const Player* player) const;
    bool IsBorderTile(const TileInfo& tile) const;

  private:
    std::vector<ExpeditionCandidate> CandidatesAround(const TileInfo& tile) const;

    std::unique_ptr<MapGrid> grid_;
    Logic::AreaManager areaManager_;
    GridControllerHooks* hooks_;
};

}  // namespace Tremvoll::Kestrune::Logic
